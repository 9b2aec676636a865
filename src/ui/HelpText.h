#pragma once
// The help pages as plain text for a console: tags dropped, headings,
// paragraphs and list items on lines of their own, preformatted examples kept
// as written, entities decoded, running text wrapped.

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kHelpTextWidth = 78;

// The text of html, a page or a section of one of the help pages.
std::string HelpPlainText(std::string_view html, std::size_t width = kHelpTextWidth);

// text with &lt; &gt; &amp; &quot; &nbsp; and &#N; replaced by their characters.
std::string DecodeHtmlEntities(std::string_view text);
