// Every example of the help pages whose result the page states runs here
// through the document: the examples are the <pre> blocks whose lines carry a
// <!--check ...--> annotation, one document per block, its lines in order,
// and the numbered lists of steps whose items carry one (the <code> commands
// of each item in order, the check after the item's last).
// An annotation names what the line leaves: a register's elements to the
// digits shown (at least the display's 7; "U=[1 2; 3 4]", "S=0+2i" for the
// scalar register), a message box's exact text, the start of the accuracy
// line, and the registers the line changes ("changes=U X Y", "changes=" none).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "algorithms/Accuracy.h"
#include "document/KorvDoc.h"
#include "platform/MessageBox.h"
#include "support/RowName.h"
#include "ui/Help.h"
#include "ui/HelpText.h"
#include "words/RegisterLetters.h"

namespace {

// A command to run and the checks to make after it. An empty check still requires the command to
// run without failing.
struct SExampleLine {
    std::string command;
    std::string check; // the annotation's text, empty for none
};

struct SExample {
    std::string name; // page and first line, for the test's name
    std::vector<SExampleLine> lines;
};

void PrintTo(const SExample& example, std::ostream* out) {
    *out << example.name;
}

// Strips blanks only; tabs and line ends stay. The early return is needed because substr with npos
// as its start would throw on a text that is all blanks.
std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Splits one line of a <pre> block into command and annotation. A line that begins with two blanks
// gives an empty command, which CheckedExamples drops.
SExampleLine ReadLine(std::string line) {
    SExampleLine read;
    const std::size_t open = line.find("<!--check");
    if (open != std::string::npos) {
        const std::size_t close = line.find("-->", open);
        // 9 is the length of "<!--check", so the text kept runs from just after that mark to just
        // before the closing one.
        read.check = Trim(line.substr(open + 9, close - open - 9));
        line.erase(open);
    }
    // Entities are decoded after the annotation is cut off, so a "<" written as an entity in the
    // command cannot be taken for the start of one.
    line = DecodeHtmlEntities(line);
    // The command ends where two blanks start the comment beside it.
    read.command = Trim(line.substr(0, line.find("  ")));
    return read;
}

// The lines of a numbered list of steps: each item's <code> commands in
// order, the item's annotation after its last.
std::vector<SExampleLine> ListLines(const std::string& list) {
    std::vector<SExampleLine> lines;
    for (std::size_t item = list.find("<li>"); item != std::string::npos;
         item = list.find("<li>", item + 1)) {
        // The search below stays inside this item's text, so commands and annotation of later
        // items are not picked up here.
        const std::string text = list.substr(item, list.find("</li>", item) - item);
        for (std::size_t code = text.find("<code>"); code != std::string::npos;
             code = text.find("<code>", code + 1)) {
            const std::size_t start = code + 6;
            lines.push_back(
                {DecodeHtmlEntities(text.substr(start, text.find("</code>", start) - start)), ""});
        }
        // Read after the item's commands have been added, so back() is the item's last command.
        // The emptiness test covers an annotation that comes before any command. ReadLine gets
        // text starting at the annotation, so its command is empty and just the check is used.
        const std::size_t check = text.find("<!--check");
        if (!lines.empty() && check != std::string::npos)
            lines.back().check = ReadLine(text.substr(check)).check;
    }
    return lines;
}

// Scans each page twice, first for numbered lists and then for <pre> blocks, and keeps those with
// at least one annotation. Lines without one are kept too, since later lines may depend on what
// they leave in the document.
std::vector<SExample> CheckedExamples() {
    std::vector<SExample> examples;
    for (const SHelpPage& page : HelpPages()) {
        const std::string html = page.m_html;
        for (std::size_t at = html.find("<ol>"); at != std::string::npos;
             at = html.find("<ol>", at + 1)) {
            const std::string list = html.substr(at, html.find("</ol>", at) - at);
            if (list.find("<!--check") == std::string::npos) continue;
            // The count of examples so far keeps names unique across pages, as GoogleTest requires
            // of the cases in a suite.
            std::string name =
                std::string(page.m_name) + "_steps_" + std::to_string(examples.size());
            // Test names may hold only letters, digits and underscores. "words.html" becomes
            // "words_html", and the last test of the file relies on that form to get the page
            // back.
            std::replace_if(
                name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
            examples.push_back({name, ListLines(list)});
        }
        // The tag is searched without its ">" so that one with attributes is found too; the text
        // then starts after the next ">".
        for (std::size_t at = html.find("<pre"); at != std::string::npos;
             at = html.find("<pre", at + 1)) {
            const std::size_t start = html.find('>', at) + 1;
            const std::string block = html.substr(start, html.find("</pre>", start) - start);
            if (block.find("<!--check") == std::string::npos) continue;
            SExample example;
            std::istringstream lines(block);
            for (std::string line; std::getline(lines, line);)
                if (SExampleLine read = ReadLine(line); !read.command.empty())
                    example.lines.push_back(read);
            std::string name = std::string(page.m_name) + "_" + std::to_string(examples.size());
            std::replace_if(
                name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
            example.name = name;
            examples.push_back(example);
        }
    }
    return examples;
}

// key=value pairs separated by ';', a value in [...] or "..." kept whole.
std::map<std::string, std::string> ReadChecks(const std::string& text) {
    std::map<std::string, std::string> checks;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t equals = text.find('=', at);
        if (equals == std::string::npos) break;
        const std::string key = Trim(text.substr(at, equals - at));
        std::size_t end = equals + 1;
        // Moves past the closing bracket or quote before looking for the separator. In "U=[1 2; 3
        // 4]; changes=U" the first ";" belongs to the matrix, and the second one ends the value.
        if (end < text.size() && (text[end] == '[' || text[end] == '"'))
            end = text.find(text[end] == '[' ? ']' : '"', end + 1) + 1;
        end = text.find(';', end);
        std::string value = Trim(text.substr(equals + 1, end - equals - 1));
        // Quotes are removed, while brackets stay for ReadRows to strip. If a key is given twice,
        // the later value replaces the earlier.
        if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
        checks[key] = value;
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return checks;
}

// The number the page writes is what value shows: equal to the last digit
// given, and to at least 7 significant digits.
bool ShowsAs(double value, const std::string& written, double scale) {
    const double number = std::strtod(written.c_str(), nullptr);
    // Zero has no significant digits and no logarithm, so it is judged against scale, the size of
    // the matrix it stands in.
    if (number == 0.0) return std::fabs(value) <= 1e-14 * scale;
    std::size_t digits = 0;
    bool bLeading = true;
    // Counts significant digits: zeros before the first other digit do not count, later ones do,
    // and the exponent is left out. "0.0250" has 3.
    for (char c : written) {
        if (c == 'e' || c == 'E') break;
        if (c < '0' || c > '9') continue;
        if (c != '0') bLeading = false;
        if (!bLeading) ++digits;
    }
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(number))));
    const int shown = static_cast<int>(std::max<std::size_t>(digits, 7));
    // Allows half a unit in the last digit compared. For "3.14" the exponent is 0 and the digits
    // are raised to 7, giving 5e-7; "123.45678" has 8 digits and exponent 2, giving 5e-6.
    return std::fabs(value - number) <= 0.5 * std::pow(10.0, exponent - shown + 1);
}

// "a+bi", "-2i" or "a" as its two parts.
CComplex ReadComplex(const std::string& text) {
    if (text.empty() || text.back() != 'i') return CComplex(std::strtod(text.c_str(), nullptr), 0);
    // Looks for the last sign before the final "i". "0+2i" splits at 1 into "0" and "+2"; "-2i"
    // has its sign at 0, so it is purely imaginary.
    const std::size_t split = text.find_last_of("+-", text.size() - 2);
    if (split == std::string::npos || split == 0)
        return CComplex(0.0, std::strtod(text.c_str(), nullptr));
    return CComplex(std::strtod(text.substr(0, split).c_str(), nullptr),
                    std::strtod(text.substr(split, text.size() - split - 1).c_str(), nullptr));
}

// [a b; c d] as rows of number texts.
std::vector<std::vector<std::string>> ReadRows(const std::string& text) {
    // The numbers stay as text because ShowsAs needs to see how many digits were written. "[1 2; 3
    // 4]" gives the rows "1", "2" and "3", "4".
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text.substr(1, text.size() - 2));
    for (std::string row; std::getline(in, row, ';');) {
        std::istringstream numbers(row);
        rows.emplace_back();
        for (std::string number; numbers >> number;)
            rows.back().push_back(number);
    }
    return rows;
}

void ExpectMatrix(const CMatrix& m, const std::string& written) {
    const auto rows = ReadRows(written);
    // The sizes are asserted, not just expected, because the loops below index the written rows by
    // the matrix's own size.
    ASSERT_EQ(m.Rows(), rows.size()) << written;
    ASSERT_EQ(m.Cols(), rows[0].size()) << written;
    // The largest absolute value in the matrix sets how much rounding error may stand where the
    // page writes 0.
    double scale = 0.0;
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        for (std::uint32_t j = 0; j < m.Cols(); ++j)
            scale = std::max(scale, Abs(m.ElementAt(i, j)));
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        for (std::uint32_t j = 0; j < m.Cols(); ++j) {
            const CComplex element = m.ElementAt(i, j);
            EXPECT_TRUE(ShowsAs(element.m_re, rows[i][j], scale))
                << "(" << i + 1 << "," << j + 1 << ") is " << element.m_re << ", written "
                << rows[i][j];
            // Matrix annotations hold real numbers, so the imaginary parts have to vanish within
            // the same rounding allowance.
            EXPECT_TRUE(ShowsAs(element.m_im, "0", scale)) << "(" << i + 1 << "," << j + 1 << ")";
        }
}

// Compares exactly, without tolerance: a register altered by the smallest rounding counts as
// changed.
bool SameMatrix(const CMatrix& a, const CMatrix& b) {
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols()) return false;
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        for (std::uint32_t j = 0; j < a.Cols(); ++j)
            if (!(a.ElementAt(i, j) == b.ElementAt(i, j))) return false;
    return true;
}

// Collects the matrices themselves, not pointers into the document, so a map taken before a
// command can be set against one taken after it.
std::map<char, CMatrix> Registers(CKorvDoc& doc) {
    std::map<char, CMatrix> registers;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (registers::IsRegisterLetter(letter)) registers[letter] = *doc.GetRegister(letter);
    return registers;
}

class HelpExample : public testing::TestWithParam<SExample> {};

// Runs all lines of an example on one document, so each command starts from the registers the
// earlier ones left. The checks come after the command and are visited in key order, not in the
// order written.
TEST_P(HelpExample, RunsAsThePageStates) {
    CRecordingMessageBox messages;
    CKorvDoc doc(messages);
    for (const SExampleLine& line : GetParam().lines) {
        SCOPED_TRACE(line.command);
        // The registers are read and the recorded messages dropped before each command, so both
        // checks concern this line alone.
        const std::map<char, CMatrix> before = Registers(doc);
        messages.Clear();
        doc.EvaluateCommand(line.command);
        const std::map<std::string, std::string> checks = ReadChecks(line.check);
        // A line that states a message may be one that is refused, so success is demanded just of
        // lines that state none.
        if (!checks.contains("message")) {
            EXPECT_TRUE(doc.LastOutcome().Ran()) << doc.LastOutcome().m_message;
        }
        for (const auto& [key, value] : checks) {
            if (key == "message") {
                const std::vector<std::string> shown = messages.Texts();
                EXPECT_NE(std::find(shown.begin(), shown.end(), value), shown.end()) << value;
            } else if (key == "accuracy") {
                // Stops here if no accuracy was recorded, as the next lines dereference it. The
                // rfind from position 0 tests that the line begins with the written text.
                ASSERT_TRUE(doc.LastAccuracy().has_value());
                EXPECT_EQ(AccuracyLine(*doc.LastAccuracy()).rfind(value, 0), 0u)
                    << AccuracyLine(*doc.LastAccuracy());
            } else if (key == "changes") {
                // Comparing whole sets catches both a register that changed unannounced and one
                // that was named but stayed the same. An empty value requires that no register
                // changed.
                std::set<char> written, changed;
                for (char letter : value)
                    if (letter != ' ') written.insert(letter);
                for (const auto& [letter, matrix] : Registers(doc))
                    if (!SameMatrix(matrix, before.at(letter))) changed.insert(letter);
                EXPECT_EQ(changed, written);
            } else if (key == "S") {
                const CComplex expected = ReadComplex(value);
                // The tolerance is relative, with 1e-12 added so that a part written as 0 leaves
                // room for rounding. For a part of 2 it is about 1e-6.
                EXPECT_NEAR(doc.Scalar().m_re, expected.m_re,
                            5e-7 * std::fabs(expected.m_re) + 1e-12);
                EXPECT_NEAR(doc.Scalar().m_im, expected.m_im,
                            5e-7 * std::fabs(expected.m_im) + 1e-12);
            } else {
                // Any other key must be a single register letter, so a misspelled check name fails
                // here instead of being passed over.
                ASSERT_EQ(key.size(), 1u) << key;
                ExpectMatrix(*doc.GetRegister(key[0]), value);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpExample, testing::ValuesIn(CheckedExamples()), RowName());

// Guards against examples silently dropping out: a page whose annotations are no longer found
// would otherwise just yield fewer cases. The page is the part of the name before "_html", so
// "words_html_3" counts for "words".
TEST(HelpExamples, EveryPageWithResultsHasCheckedExamples) {
    std::set<std::string> pages;
    for (const SExample& example : CheckedExamples())
        pages.insert(example.name.substr(0, example.name.find("_html")));
    EXPECT_TRUE(pages.contains("words"));
    EXPECT_TRUE(pages.contains("language"));
    EXPECT_TRUE(pages.contains("formulas"));
    EXPECT_TRUE(pages.contains("start"));
}

} // namespace
