/*
 * Checks the help pages against one another, the lookup of a topic by word or page name, and the
 * rendering of help HTML as plain text. The first tests walk the page list, so a new page,
 * contents entry or link is covered without a new case. The word tests go from a spelling through
 * HelpTopic to an HTML section and then through HelpPlainText, since what a user reads is the
 * rendered text. The rendering itself is pinned down by small HTML samples at a width of 30, then
 * checked for line length over the real pages.
 */
#include "language/WordSpellings.h"
#include "ui/Help.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "support/RowName.h"
#include "ui/HelpText.h"

namespace {

// Every href="page.html#anchor" of html.
std::vector<std::string> Links(std::string_view html) {
    std::vector<std::string> links;
    const std::string_view open = "href=\"";
    for (std::size_t at = html.find(open); at != std::string_view::npos;
         at = html.find(open, at + 1)) {
        const std::size_t start = at + open.size();
        // The value runs up to the next quote. With no closing quote, find gives npos and substr
        // cuts the length at the end of the page, so the link then holds the rest of the text.
        links.emplace_back(html.substr(start, html.find('"', start) - start));
    }
    return links;
}

// Contents and pages are compared in both directions: an entry must name an existing page, and a
// page must occur among the entries. The set folds repeated entries into one, so a page listed
// twice still counts as 1.
TEST(HelpPages, ContentsListsEveryPageAndEveryPageHasATitle) {
    std::set<std::string> listed;
    for (const SHelpContentsEntry& entry : HelpContents()) {
        EXPECT_NE(FindHelpPage(entry.m_page), nullptr) << entry.m_page;
        EXPECT_FALSE(entry.m_title.empty()) << entry.m_page;
        listed.insert(entry.m_page);
    }
    // With an empty page list the loop below would pass without checking anything.
    ASSERT_FALSE(HelpPages().empty());
    for (const SHelpPage& page : HelpPages()) {
        EXPECT_FALSE(HelpPageTitle(page).empty()) << page.m_name;
        // The contents page is the one page that need not list itself.
        if (page.m_name != kHelpContentsPage) {
            EXPECT_EQ(listed.count(page.m_name), 1u) << page.m_name;
        }
    }
}

// A link has three forms here: "page.html", "page.html#anchor" and "#anchor" within the same page.
// The lookup covers help pages alone, so a link to anything else fails the test.
TEST(HelpPages, EveryLinkReachesAPageAndAnAnchorInIt) {
    for (const SHelpPage& page : HelpPages())
        for (const std::string& link : Links(page.m_html)) {
            SCOPED_TRACE(std::string(page.m_name) + " -> " + link);
            const std::size_t hash = link.find('#');
            // A hash at position 0 means the page holding the link. Without a hash, substr(0,
            // npos) yields the whole link as the page name.
            const std::string target = hash == 0 ? page.m_name : link.substr(0, hash);
            const SHelpPage* linked = FindHelpPage(target);
            // Fatal, because linked is dereferenced below; the first link without a page therefore
            // ends the test for the remaining pages too.
            ASSERT_NE(linked, nullptr);
            if (hash != std::string::npos) {
                // The anchor is searched as literal text, so a page must write it exactly as <a
                // name="...">, with no other attribute in between.
                const std::string anchor = "<a name=\"" + link.substr(hash + 1) + "\">";
                EXPECT_NE(std::string_view(linked->m_html).find(anchor), std::string_view::npos);
            }
        }
}

struct WordCase {
    const char* word;
    const char* page;
    const char* mentions; // a text the topic must hold
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WordCase. A failing case then shows its word instead of the bytes of the struct.
void PrintTo(const WordCase& c, std::ostream* os) {
    *os << c.word;
}

class HelpWord : public ::testing::TestWithParam<WordCase> {};

// The text is searched after rendering, so the mentions column is written with plain characters
// such as quotes and >>, not with HTML entities.
TEST_P(HelpWord, HasATopicOfItsOwn) {
    const WordCase& c = GetParam();
    const std::optional<SHelpTopic> topic = HelpTopic(c.word);
    ASSERT_TRUE(topic.has_value());
    EXPECT_EQ(topic->m_page, c.page);
    const std::string text = HelpPlainText(topic->m_html);
    EXPECT_NE(text.find(c.mentions), std::string::npos) << text;
    // A lookup that returned the full page would still contain the expected text, so the length
    // bound is what catches it.
    EXPECT_LT(text.size(), 2000u) << "the section of the word, not its whole page";
}

// Every word of the language, the statements and the registers that carry results.
const WordCase kWords[] = {
    {"init", "words.html", "init(\"1/(x+y-1)\",8,8)"},
    {"c_av", "words.html", "column means"},
    {"c_su", "words.html", "column sums"},
    {"c_co", "words.html", "cross products"},
    {"tra", "words.html", "transpose"},
    {"transpose", "words.html", "transpose"},
    {"inv", "words.html", "Matrix in Dlg is not square"},
    {"inverse", "words.html", "inverse"},
    {"abs", "words.html", "modulus"},
    {"hess", "words.html", "Hessenberg"},
    {"det", "words.html", "DETERMINANT"},
    {"cond", "words.html", "CONDITION NUMBER"},
    {"norm_1", "words.html", "1_norm"},
    {"norm_2", "words.html", "approx. 2_norm"},
    {"norm_max", "words.html", "max_norm"},
    {"p_pivot", "words.html", "in Y"},
    {"c_pivot", "words.html", "complete pivoting"},
    {"qr_solve", "words.html", "Q in Z"},
    {"backward_sub", "words.html", "upper triangular"},
    {"forward_sub", "words.html", "lower triangular"},
    {"lu_decomp", "words.html", "Composite matrix L/U"},
    {"cholesky", "words.html", "Positive Definite"},
    {"qr_factor", "words.html", "Householder"},
    {"qr_alg", "words.html", "Do you also want approximate eigenvectors?"},
    {"power_method", "words.html", "largest modulus"},
    {"svd", "words.html", "largest first"},
    {"rank", "words.html", "max(m,n)"},
    {"pinv", "words.html", "U is [0.04 0.08; 0.08 0.16]"},
    {"lstsq", "words.html", "Its residual norm is 0.8164966"},
    {"eigh", "words.html", "ascending"},
    {"expm", "words.html", "scaling and squaring"},
    {"trace", "words.html", "is 12"},
    {"norm_f", "words.html", "Frobenius"},
    {"kron", "words.html", "Kronecker"},
    {"set", "language.html", "set(\"x+y\",2,3)"},
    {"rows", "language.html", "rows(1..3)"},
    {"cols", "language.html", "cols(2..3)"},
    {"exr", "language.html", "exr(1,2)"},
    {"exc", "language.html", "exc(1,2)"},
    {"elmrowop", "language.html", "elmrowop(2,1,1/4)"},
    {"@", "language.html", "@1/5"},
    {">>", "language.html", ">>A"},
    {"<@", "language.html", "<@My matrix"},
    {"%+", "language.html", "error parsing - no 2nd operand for %+"},
    {"*", "language.html", "WARNING Attempted to MULTIPLY two nonconformal objects."},
    {"sqrt", "formulas.html", "sqrt(-4)"},
    {"u_ra", "formulas.html", "random"},
    {"i(", "formulas.html", "imaginary unit"},
};

// GoogleTest allows only letters, digits and underscores in these names, and they must be unique.
// Other characters become x and their character code: "@" gives x64, ">>" gives x62x62 and "i("
// gives ix40.
INSTANTIATE_TEST_SUITE_P(Language, HelpWord, ::testing::ValuesIn(kWords), [](const auto& row) {
    std::string name;
    for (char c : std::string(row.param.word))
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '_'
                    ? std::string(1, c)
                    : "x" + std::to_string(int(c));
    return name;
});

// A word's help opens with its line from the word table, then its section,
// which ends at the next word.
TEST(HelpTopic, SectionEndsAtTheNextWord) {
    const std::optional<std::string> text = HelpTopicText("p_pivot");
    ASSERT_TRUE(text.has_value());
    const std::string line = std::string(FindWord("p_pivot")->m_help) + "\n\n";
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test:
    // table line, blank line, then the heading of the section.
    EXPECT_EQ(text->rfind(line + "p_pivot(A,b)\n", 0), 0u) << *text;
    EXPECT_EQ(text->find("c_pivot(A,b)"), std::string::npos);
}

// The page of words lists every word of the table that is typed as a command
// or in one (matrix words, init and the statements), each with a section of
// its own; and every word of a formula has a section on the formulas page.
TEST(HelpTopic, TheWordTableHasItsHelp) {
    const SHelpPage* page = FindHelpPage("words.html");
    ASSERT_NE(page, nullptr);
    const std::string html = page->m_html;
    // The search for list entries starts at this heading, so a link elsewhere above it does not
    // count. If the heading is missing, substr gets npos and throws, which fails the test.
    const std::string list = html.substr(html.find("Every word:"));
    for (const SWord& row : kWordTable) {
        const std::string word(row.m_spelling);
        // These kinds are left out before the lookup, so a table row of such a kind needs no topic
        // and no help line.
        if (row.m_kind == EWordKind::Internal || row.m_kind == EWordKind::Variable ||
            row.m_kind == EWordKind::Constant)
            continue;
        const std::optional<SHelpTopic> topic = HelpTopic(word);
        ASSERT_TRUE(topic.has_value()) << word;
        EXPECT_FALSE(row.m_help.empty()) << word;
        // Words used in formulas belong to the other page, so they leave the loop before the check
        // of the list on words.html.
        if (row.m_kind == EWordKind::ScalarFunction || row.m_kind == EWordKind::RandomWord) {
            EXPECT_EQ(topic->m_page, "formulas.html") << word;
            continue;
        }
        // The closing bracket before the word and the tag after it make this a match of the whole
        // link text: an entry for "inverse" does not satisfy "inv".
        EXPECT_NE(list.find(">" + word + "</a>"), std::string::npos) << word << " is not listed";
    }
}

// A page is found with or without its .html ending and has an empty anchor, meaning the page as a
// whole. A word is found whatever its case, and its anchor is the lower-case spelling. Unknown and
// empty input give no value.
TEST(HelpTopic, PagesByNameCaseAndUnknownWords) {
    ASSERT_TRUE(HelpTopic("registers").has_value());
    EXPECT_EQ(HelpTopic("registers")->m_anchor, "");
    EXPECT_EQ(HelpTopic("registers.html")->m_page, "registers.html");
    ASSERT_TRUE(HelpTopic("P_PIVOT").has_value());
    EXPECT_EQ(HelpTopic("P_PIVOT")->m_anchor, "p_pivot");
    EXPECT_FALSE(HelpTopic("frobnicate").has_value());
    EXPECT_FALSE(HelpTopic("").has_value());
    EXPECT_FALSE(HelpTopicText("frobnicate").has_value());
}

TEST(HelpTopic, TopicsListsThePagesAndTheWords) {
    // Falling back to an empty string turns a missing topic into failed searches below instead of
    // an access to an empty optional.
    const std::string text = HelpTopicText("topics").value_or("");
    for (const char* part : {"registers", "Getting started", "p_pivot", "qr_alg", "elmrowop"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

struct PlainCase {
    const char* name;
    const char* html;
    const char* text;
};

void PrintTo(const PlainCase& c, std::ostream* os) {
    *os << c.name;
}

class HelpPlain : public ::testing::TestWithParam<PlainCase> {};

// The width of 30 decides the wrapping rows. Six words of four letters with five blanks make 29
// characters, and a seventh would make 34, so it moves down. In a list item the marker takes 4 of
// the 30, which leaves room for five words (28), and the next line is indented by 4 to stand under
// the text.
TEST_P(HelpPlain, RendersForAConsole) {
    EXPECT_EQ(HelpPlainText(GetParam().html, 30), GetParam().text);
}

const PlainCase kPlainCases[] = {
    {"HeadingAndParagraph", "<h3>det(A)</h3>\n<p>The   determinant,\n shown.</p>",
     "det(A)\n\nThe determinant, shown.\n"},
    {"TitleIsLeftOut", "<html><head><title>T</title></head><body><p>x</p></body></html>", "x\n"},
    {"EntitiesDecoded", "<p>&lt;@text and &gt;&gt;A &amp; &quot;q&quot;</p>",
     "<@text and >>A & \"q\"\n"},
    {"ExampleKeptAsWritten",
     "<p>Try</p><pre>\ninit(\"x\",5,1)   a column\n  >>R\n</pre><p>then</p>",
     "Try\n\ninit(\"x\",5,1)   a column\n  >>R\n\nthen\n"},
    {"ListItems", "<ul><li>one</li><li>two</li></ul>", "  - one\n  - two\n"},
    {"NumberedItems", "<ol><li>a</li><li>b</li></ol>", "  1. a\n  2. b\n"},
    {"DefinitionsIndented", "<dl><dt>U</dt><dd>the display</dd></dl>", "U\n    the display\n"},
    {"LongTextWrapsAtTheWidth", "<p>aaaa bbbb cccc dddd eeee ffff gggg hhhh</p>",
     "aaaa bbbb cccc dddd eeee ffff\ngggg hhhh\n"},
    {"WrappedItemKeepsItsIndent", "<ul><li>aaaa bbbb cccc dddd eeee ffff gg</li></ul>",
     "  - aaaa bbbb cccc dddd eeee\n    ffff gg\n"},
    {"Superscript", "<p>A<sup>H</sup>A</p>", "A^HA\n"},
};

INSTANTIATE_TEST_SUITE_P(Html, HelpPlain, ::testing::ValuesIn(kPlainCases), RowName());

TEST(HelpPlain, EveryPageRendersWithinTheWidthOutsideItsExamples) {
    for (const SHelpPage& page : HelpPages()) {
        const std::string text = HelpPlainText(page.m_html);
        // A link tag left in the output would mean markup reached the reader.
        EXPECT_EQ(text.find("<a "), std::string::npos) << page.m_name;
        std::size_t start = 0;
        for (std::size_t end = text.find('\n'); end != std::string::npos;
             start = end + 1, end = text.find('\n', start)) {
            const std::string line = text.substr(start, end - start);
            // Examples keep their columns of blanks and may run longer.
            const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
            // Two blanks after the indent mark a line as an example, which is not measured. The
            // indent is skipped first because list items and definitions begin with blanks too,
            // and those lines must keep to the width.
            if (line.find("  ", indent) == std::string::npos) {
                EXPECT_LE(line.size(), kHelpTextWidth) << page.m_name << ": " << line;
            }
        }
    }
}

} // namespace
