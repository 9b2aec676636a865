#pragma once
// The help: HTML pages shipped inside the program (src/ui/help/*.html), the
// contents the index page links to, and the topic of one word of the language,
// so the desktop help window and the console's :help WORD show one text.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SHelpPage {
    const char* m_name; // file name, "words.html"
    const char* m_html;
};

// Every page, in name order, with the table of the exchange formats in place.
std::span<const SHelpPage> HelpPages();
// The page of that file name, or nullptr.
const SHelpPage* FindHelpPage(std::string_view name);

inline constexpr std::string_view kHelpContentsPage = "index.html";

// The text of a page's <title>.
std::string HelpPageTitle(const SHelpPage& page);

struct SHelpContentsEntry {
    std::string m_page;  // "words.html"
    std::string m_title; // the link's text
};
// The topics the contents page links to, in its order.
std::vector<SHelpContentsEntry> HelpContents();

struct SHelpTopic {
    std::string m_page;   // the page holding it
    std::string m_anchor; // "" for a whole page
    std::string m_html;   // the section: from its heading up to the next one of its rank
};
// The help for word: the page named word (with or without ".html"), else the
// section under the anchor named word (a word of the language such as
// p_pivot, or a statement such as >>); nothing when no page knows it.
std::optional<SHelpTopic> HelpTopic(std::string_view word);

// Every anchor name of every page, in page order: the words :help knows.
std::vector<std::string> HelpAnchors();

// The console's :help WORD: the topic of word as plain text; for "topics" the
// list of topics and of the words that have help. Nothing for an unknown word.
std::optional<std::string> HelpTopicText(std::string_view word);
