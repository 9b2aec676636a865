/*
 * Converts HTML to console text in two stages. HelpPlainText cuts the input into text and tags and
 * hands them in document order to CPlainTextBuilder, which collects them as blocks; the last block
 * is the one being filled. Flags for the title, an example, an ordered list and a pending gap
 * carry over between calls, so the order of calls matters. Render comes last and lays the blocks
 * out, wrapping running text through Wrap.
 */
#include "ui/HelpText.h"

#include <vector>

namespace {

// One output block: a line of running text (wrapped, its continuation lines
// indented as deep as its prefix) or a preformatted text kept as it is.
struct SBlock {
    std::string m_prefix; // "  - ", "    ", or ""
    std::string m_text;
    bool m_bVerbatim = false;
    bool m_bGapBefore = false; // a blank line separates it from the block before
};

class CPlainTextBuilder {
public:
    void Text(std::string_view text);
    void Tag(std::string_view tag);
    std::string Render(std::size_t width) const;

private:
    void OpenTag(std::string_view name);
    void CloseTag(std::string_view name);
    void Start(std::string prefix, bool gap, bool verbatim = false);
    std::vector<SBlock> m_blocks;
    int m_nOrdered = 0; // the number of the next item of an ordered list; 0 outside one
    bool m_bInPre = false;
    bool m_bInTitle = false;
    // Set when a block closes or a list opens, and used up by the next Start, so several closings
    // in a row still give a single blank line.
    bool m_bGapPending = false;
};

void CPlainTextBuilder::Start(std::string prefix, bool gap, bool verbatim) {
    m_blocks.push_back({std::move(prefix), "", verbatim, gap || m_bGapPending});
    m_bGapPending = false;
}

void CPlainTextBuilder::Text(std::string_view raw) {
    if (m_bInTitle) return;
    // Decoding comes after the split into tags, so a decoded < stays text. Outside an example,
    // &nbsp; becomes a blank like the others and collapses with them.
    const std::string text = DecodeHtmlEntities(raw);
    if (m_bInPre) {
        m_blocks.back().m_text += text;
        return;
    }
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        // Text after a closed block (a paragraph, an example) begins a block of its own.
        const bool closed = m_blocks.empty() || m_blocks.back().m_bVerbatim || m_bGapPending;
        // A run of blanks shrinks to one space, and blanks at the start of a block or between
        // blocks vanish. closed has to be tested first: it covers the empty list, on which back()
        // is not allowed.
        if (blank &&
            (closed || m_blocks.back().m_text.empty() || m_blocks.back().m_text.back() == ' '))
            continue;
        if (closed) Start("", false);
        m_blocks.back().m_text += blank ? ' ' : c;
    }
}

// Closing one of these asks for a blank line before what follows. On opening, only h1, h2, h3 and
// p get this far, because OpenTag handles the lists earlier.
bool IsBlockTag(std::string_view name) {
    return name == "h1" || name == "h2" || name == "h3" || name == "p" || name == "dl" ||
           name == "ul" || name == "ol";
}

void CPlainTextBuilder::Tag(std::string_view tag) {
    const bool closing = !tag.empty() && tag[0] == '/';
    std::string_view name = closing ? tag.substr(1) : tag;
    name = name.substr(0, name.find_first_of(" /"));
    if (closing)
        CloseTag(name);
    else
        OpenTag(name);
}

void CPlainTextBuilder::OpenTag(std::string_view name) {
    if (name == "title") {
        m_bInTitle = true;
    } else if (name == "pre") {
        m_bInPre = true;
        Start("", true, true);
    } else if (name == "ul" || name == "ol" || name == "dl") {
        // A list starts no block of its own; its first item takes the pending gap, and the simple
        // items after it follow without blank lines.
        m_nOrdered = name == "ol" ? 1 : 0;
        m_bGapPending = true;
    } else if (IsBlockTag(name)) {
        Start("", true);
    } else if (name == "li") {
        Start(m_nOrdered ? "  " + std::to_string(m_nOrdered++) + ". " : "  - ", false);
    } else if (name == "dt") {
        Start("", false);
    } else if (name == "dd") {
        Start("    ", false);
    } else if (name == "br") {
        Start(m_blocks.empty() ? "" : m_blocks.back().m_prefix, false);
    } else if (name == "sup") {
        // Keeps powers readable: x with a raised 2 comes out as x^2.
        Text("^");
    }
}

void CPlainTextBuilder::CloseTag(std::string_view name) {
    if (name == "title") {
        m_bInTitle = false;
    } else if (name == "pre" || IsBlockTag(name)) {
        if (name == "pre") m_bInPre = false;
        if (name == "ol") m_nOrdered = 0;
        m_bGapPending = true;
    }
}

// Appends words to out, wrapped at width, continuation lines indented like the prefix.
void Wrap(const SBlock& block, std::size_t width, std::string& out) {
    // As long as the prefix, so a line of just this length holds no word yet, and continuation
    // lines align under the text.
    const std::string indent(block.m_prefix.size(), ' ');
    std::string line = block.m_prefix;
    std::size_t pos = 0;
    const std::string& text = block.m_text;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(pos, end - pos);
        const bool lineEmpty = line.size() == indent.size();
        // The 1 is the space before the word: at width 78 a line of 70 still takes a word of 7,
        // but one of 8 moves to the next line. A word longer than the width is not split.
        if (!lineEmpty && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line = indent;
        }
        if (line.size() != indent.size()) line += ' ';
        line += word;
        pos = end + 1;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    out += line + "\n";
}

std::string CPlainTextBuilder::Render(std::size_t width) const {
    std::string out;
    for (const SBlock& block : m_blocks) {
        // A block without text leaves neither its prefix nor its gap behind, so an empty paragraph
        // adds no blank line.
        if (!block.m_bVerbatim && block.m_text.find_first_not_of(' ') == std::string::npos)
            continue;
        if (block.m_bGapBefore && !out.empty()) out += "\n";
        if (block.m_bVerbatim) {
            std::string text = block.m_text;
            if (!text.empty() && text.front() == '\n') text.erase(0, 1);
            while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
                text.pop_back();
            out += text + "\n";
        } else {
            Wrap(block, width, out);
        }
    }
    return out;
}

} // namespace

std::string DecodeHtmlEntities(std::string_view text) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&nbsp;", ' '}};
    std::string out;
    // The output is not read again, so &amp;lt; gives &lt; and not <.
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, c] : kEntities)
            if (text.compare(i, entity.size(), entity) == 0) {
                out += c;
                i += entity.size();
                replaced = true;
                break;
            }
        if (replaced) continue;
        if (text.compare(i, 2, "&#") == 0) {
            const std::size_t end = text.find(';', i);
            // The limit leaves room for four digits, which keeps code far from overflow: &#65;
            // gives A. A code outside 1 to 127 is consumed without output.
            if (end != std::string_view::npos && end - i <= 6) {
                int code = 0;
                for (std::size_t k = i + 2; k < end && text[k] >= '0' && text[k] <= '9'; ++k)
                    code = code * 10 + (text[k] - '0');
                if (code > 0 && code < 128) out += static_cast<char>(code);
                i = end + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::string HelpPlainText(std::string_view html, std::size_t width) {
    CPlainTextBuilder builder;
    std::size_t pos = 0;
    while (pos < html.size()) {
        const std::size_t open = html.find('<', pos);
        builder.Text(html.substr(pos, open == std::string_view::npos ? open : open - pos));
        if (open == std::string_view::npos) break;
        const std::size_t close = html.find('>', open);
        // A < without a closing > ends the conversion, and the rest is dropped.
        if (close == std::string_view::npos) break;
        builder.Tag(html.substr(open + 1, close - open - 1));
        pos = close + 1;
    }
    return builder.Render(width);
}
