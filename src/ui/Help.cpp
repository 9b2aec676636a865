/*
 * Finds help text in the embedded HTML pages and delivers it as pages, sections or plain text.
 * HelpPages builds the expanded pages once, and the lookups, contents list and anchor list all
 * read from that. HelpTopic tries page names first and anchors second, cutting the anchor's
 * section out of its page. HelpTopicText adds the line from the word table and turns the HTML into
 * plain text. The parsing is plain string search, so pages must write their tags exactly as they
 * are spelled here.
 */
#include "ui/Help.h"

#include "language/WordSpellings.h"

#include <algorithm>

#include "ui/ExchangeFormatsHelp.h"
#include "ui/HelpText.h"

// Every page as written in src/ui/help (defined by the generated HelpPages.cpp).
std::span<const SHelpPage> EmbeddedHelpPages();

namespace {

// A page with the generated parts in place of their marks.
std::string ExpandedPage(std::string html) {
    const std::string mark = kExchangeFormatsMark;
    // The search resumes at the start of the inserted table, so the table must not contain the
    // mark itself or the loop would not end.
    for (std::size_t at = html.find(mark); at != std::string::npos; at = html.find(mark, at))
        html.replace(at, mark.size(), ExchangeFormatsHtml());
    return html;
}

// Works character by character into a new string, so the ampersands it adds are not escaped again.
std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// The text between open and close after from, or "" (pos receives the end).
std::string Between(std::string_view text, std::string_view open, std::string_view close,
                    std::size_t& pos) {
    // For "<title>A</title>" from 0, start is 0 and end is 8, so "A" is returned and pos becomes
    // 16. An empty open matches right at pos, which takes the text from there up to close.
    const std::size_t start = text.find(open, pos);
    // An empty result alone is ambiguous, since the text between may be empty; callers must test
    // pos for npos to learn that nothing was found.
    if (start == std::string_view::npos) return pos = std::string_view::npos, std::string();
    const std::size_t end = text.find(close, start + open.size());
    if (end == std::string_view::npos) return pos = std::string_view::npos, std::string();
    pos = end + close.size();
    return std::string(text.substr(start + open.size(), end - start - open.size()));
}

// The last opening tag before pos among those given (by their "<name").
std::size_t LastTagBefore(std::string_view html, std::size_t pos,
                          std::initializer_list<std::string_view> tags) {
    std::size_t best = std::string_view::npos;
    for (std::string_view tag : tags) {
        // A tag that begins exactly at pos counts too. The greatest position wins, which is the
        // tag nearest to the anchor.
        const std::size_t at = html.rfind(tag, pos);
        if (at != std::string_view::npos && (best == std::string_view::npos || at > best))
            best = at;
    }
    return best;
}

// The first of tags at or after pos, or the end of the body.
std::size_t FirstTagAfter(std::string_view html, std::size_t pos,
                          std::initializer_list<std::string_view> tags) {
    // A missing tag gives npos, the largest value, so the minimum below ignores it.
    std::size_t best = html.find("</body>", pos);
    if (best == std::string_view::npos) best = html.size();
    for (std::string_view tag : tags)
        best = std::min(best, html.find(tag, pos));
    return best;
}

// The section of html whose heading (or definition term) holds the anchor at anchorPos.
std::string SectionAround(std::string_view html, std::size_t anchorPos) {
    const std::size_t start = LastTagBefore(html, anchorPos, {"<h1", "<h2", "<h3", "<dt"});
    if (start == std::string_view::npos) return {};
    // The search for the end begins after the opening tag; from start it would find the section's
    // own heading and return nothing.
    const std::size_t contentFrom = html.find('>', start);
    std::size_t end = html.size();
    // The third character tells the tags apart: the digit of "<h1" to "<h3", or the t of "<dt",
    // which falls to the default. A section ends at a heading of its own or a higher level, so an
    // h2 section keeps its h3 parts.
    switch (html[start + 2]) {
    case '1':
        end = FirstTagAfter(html, contentFrom, {"<h1"});
        break;
    case '2':
        end = FirstTagAfter(html, contentFrom, {"<h1", "<h2"});
        break;
    case '3':
        end = FirstTagAfter(html, contentFrom, {"<h1", "<h2", "<h3"});
        break;
    default:
        end = FirstTagAfter(html, contentFrom, {"<dt", "</dl>"});
        break;
    }
    return std::string(html.substr(start, end - start));
}

std::optional<SHelpTopic> AnchorTopic(std::string_view word) {
    // The word is escaped as the pages write it, and the closing quote makes the match whole:
    // "sin" does not find "sinh".
    const std::string anchor = "<a name=\"" + EscapeHtml(word) + "\">";
    for (const SHelpPage& page : HelpPages()) {
        const std::string_view html = page.m_html;
        const std::size_t at = html.find(anchor);
        // Pages are searched in their embedded order, and the first one with the anchor supplies
        // the topic.
        if (at == std::string_view::npos) continue;
        return SHelpTopic{page.m_name, std::string(word), SectionAround(html, at)};
    }
    return std::nullopt;
}

} // namespace

std::span<const SHelpPage> HelpPages() {
    // Owns the expanded text for the rest of the run. It is built on the first call and must stay
    // unchanged, because the page list below points into these strings.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> expanded;
        for (const SHelpPage& page : EmbeddedHelpPages())
            expanded.push_back(ExpandedPage(page.m_html));
        return expanded;
    }();
    // Initialised after texts, whose entries it pairs with the embedded names by index. Callers
    // may keep pointers to these pages, as the list is not rebuilt.
    static const std::vector<SHelpPage> pages = [] {
        std::vector<SHelpPage> list;
        const std::span<const SHelpPage> embedded = EmbeddedHelpPages();
        for (std::size_t k = 0; k < embedded.size(); ++k)
            list.push_back({embedded[k].m_name, texts[k].c_str()});
        return list;
    }();
    return pages;
}

const SHelpPage* FindHelpPage(std::string_view name) {
    for (const SHelpPage& page : HelpPages())
        if (name == page.m_name) return &page;
    return nullptr;
}

std::string HelpPageTitle(const SHelpPage& page) {
    std::size_t pos = 0;
    return Between(page.m_html, "<title>", "</title>", pos);
}

std::vector<SHelpContentsEntry> HelpContents() {
    std::vector<SHelpContentsEntry> entries;
    const SHelpPage* index = FindHelpPage(kHelpContentsPage);
    if (index == nullptr) return entries;
    const std::string_view html = index->m_html;
    // Reading starts at the first list, so links in the text before it are not taken as contents.
    std::size_t pos = html.find("<ul>");
    while (pos != std::string_view::npos) {
        const std::string target = Between(html, "<a href=\"", "\">", pos);
        if (pos == std::string_view::npos) break;
        // pos now stands just behind the link's opening tag, so the empty opening mark yields the
        // link text up to its end tag.
        const std::string title = Between(html, "", "</a>", pos);
        // Links whose target is not the exact name of an embedded page are left out.
        if (FindHelpPage(target)) entries.push_back({target, title});
    }
    return entries;
}

std::optional<SHelpTopic> HelpTopic(std::string_view word) {
    if (word.empty()) return std::nullopt;
    // A page can be asked for with or without ".html". A page name takes precedence over an anchor
    // of the same name and returns the whole page.
    for (const std::string& name : {std::string(word), std::string(word) + ".html"})
        if (const SHelpPage* page = FindHelpPage(name))
            return SHelpTopic{page->m_name, "", page->m_html};
    if (auto topic = AnchorTopic(word)) return topic;
    std::string lower(word);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The spelling as given has already been tried, so a second search is worthwhile just when
    // lowering changed something.
    if (lower != word) return AnchorTopic(lower);
    return std::nullopt;
}

std::vector<std::string> HelpAnchors() {
    std::vector<std::string> anchors;
    for (const SHelpPage& page : HelpPages()) {
        std::size_t pos = 0;
        while (true) {
            const std::string name = Between(page.m_html, "<a name=\"", "\">", pos);
            // Tests pos and not the name, since an empty anchor name would otherwise end the scan
            // early.
            if (pos == std::string_view::npos) break;
            // Undoes the escaping in the page, so a name written with "&lt;" comes back with "<"
            // and can be passed to HelpTopic again.
            anchors.push_back(DecodeHtmlEntities(name));
        }
    }
    return anchors;
}

namespace {

// The topics by the names :help takes, then every word with a topic of its own.
std::string TopicList() {
    std::string text = "Topics (:help NAME):\n";
    for (const SHelpContentsEntry& entry : HelpContents()) {
        std::string name = entry.m_page.substr(0, entry.m_page.rfind(".html"));
        // Pads to 18 characters but leaves at least two spaces: a name of 10 fills up to 18, one
        // of 17 grows to 19.
        name.resize(std::max<std::size_t>(name.size() + 2, 18), ' ');
        text += "  " + name + entry.m_title + "\n";
    }
    std::string words;
    // Anchors that share their name with a page are skipped, since asking for them opens that
    // page.
    for (const std::string& anchor : HelpAnchors())
        if (FindHelpPage(anchor + ".html") == nullptr) words += " " + anchor;
    // Drops the leading space; with no words the start must be 0, because substr(1) on an empty
    // string throws. The words are escaped since they pass through the HTML converter, which could
    // take a "<" for a tag.
    return text + "\nWords and statements:\n" +
           HelpPlainText("<p>" + EscapeHtml(words.substr(words.empty() ? 0 : 1)) + "</p>");
}

} // namespace

std::optional<std::string> HelpTopicText(std::string_view word) {
    if (word == "topics") return TopicList();
    // A word of the language opens with its line from the word table.
    const SWord* row = FindWord(word);
    const std::string line = row != nullptr ? std::string(row->m_help) + "\n\n" : std::string();
    // A known word is looked up by the spelling in its table row, which need not be the text the
    // user typed.
    const std::optional<SHelpTopic> topic = HelpTopic(row != nullptr ? row->m_spelling : word);
    // A word with a table row but no topic still gets its line; the result is empty just when both
    // are absent.
    if (!topic) {
        if (row == nullptr) return std::nullopt;
        return line;
    }
    return line + HelpPlainText(topic->m_html);
}
