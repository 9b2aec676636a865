/*
 * Splits a command into lexemes, staying one ahead of its user. The constructor scans the first
 * lexeme into m_next; Take hands that one out and scans its successor, so a fault in the text is
 * raised while the lexeme before it is being taken. Faults leave by exception through Refuse, with
 * a position counted from m_nBase so that a scanner over part of a command reports places in the
 * whole. In number list mode a dot belongs to the range sign "..", not to a number.
 */
#include "language/CheckScanner.h"

#include <cstdio>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsWordStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsWordChar(char c) {
    return IsWordStart(c) || IsDigit(c);
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
// char may be signed; without this step bytes from 0x80 up would compare as negative numbers.
unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

// The code point of the UTF-8 sequence at text[pos] and its byte count; a byte
// that starts no valid sequence counts alone, with code point 0xFFFFFFFF.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t pos) {
    const unsigned char lead = Byte(text[pos]);
    // Lead bytes 0xC0 and 0xC1 are left out because they could only begin overlong forms; 0x80 to
    // 0xBF are continuation bytes and start nothing.
    std::size_t count = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // These bytes miss the first test above and are given 3 by the second, so they are reset here.
    if (lead >= 0xF8) count = 0;
    if (count == 0 || pos + count > text.size()) return {0xFFFFFFFF, 1};
    // The mask keeps the payload bits of the lead byte. For E2 88 92 it is 0x0F, leaving 2; adding
    // 6 bits from each of the next two bytes gives 0x88 and then 0x2212.
    char32_t code = lead & (0x7F >> count);
    for (std::size_t k = 1; k < count; ++k) {
        const unsigned char next = Byte(text[pos + k]);
        if ((next & 0xC0) != 0x80) return {0xFFFFFFFF, 1};
        code = (code << 6) | (next & 0x3F);
    }
    return {code, count};
}

// What a pasted character most likely stands for.
const char* PastedHint(char32_t code) {
    switch (code) {
    case 0x2212:
    case 0x2013:
    case 0x2014:
    case 0x2010:
    case 0x2011:
        return ": type - for a minus";
    case 0x00D7:
    case 0x00B7:
    case 0x22C5:
    case 0x2217:
        return ": type * for a product";
    case 0x00F7:
    case 0x2215:
        return ": type / for a quotient";
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D:
        return ": type \" for a quote";
    case 0x00A0:
    case 0x2009:
    case 0x202F:
        return ": type a plain blank";
    default:
        // An empty hint lets the message end after "is not understood"; the others begin with a
        // colon because they are appended to it.
        return "";
    }
}

std::string CodePointText(char32_t code) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
    return buffer;
}

} // namespace

// Does not return, and callers count on that: they have no return of their own after it. A length
// of 0 becomes 1 so that the fault covers at least one character.
void Refuse(std::size_t pos, std::size_t length, std::string message) {
    throw SFaultFound{SCommandFault{pos, length == 0 ? 1 : length, std::move(message)}};
}

std::string Quoted(const SLexeme& lexeme) {
    if (lexeme.m_kind == ELexeme::End) return "the end of the command";
    return "\"" + std::string(lexeme.m_text) + "\"";
}

CCheckScanner::CCheckScanner(std::string_view text, std::size_t base, bool numberList)
    : m_text(text), m_nBase(base), m_bNumberList(numberList) {
    Scan();
}

SLexeme CCheckScanner::Take() {
    // Copied first, because Scan overwrites m_next.
    const SLexeme taken = m_next;
    Scan();
    return taken;
}

SLexeme CCheckScanner::Make(ELexeme kind, std::size_t start, std::size_t end) const {
    return SLexeme{kind, m_nBase + start, m_text.substr(start, end - start)};
}

void CCheckScanner::Scan() {
    while (m_nPos < m_text.size() && IsBlank(m_text[m_nPos]))
        ++m_nPos;
    const std::size_t start = m_nPos;
    // m_nPos stays at the end of the text, so further calls of Take keep giving End.
    if (start >= m_text.size()) {
        m_next = SLexeme{ELexeme::End, m_nBase + m_text.size(), {}};
        return;
    }
    const char c = m_text[start];
    const char after = start + 1 < m_text.size() ? m_text[start + 1] : '\0';
    // ".5" is a number only outside number lists. In a list "1..5" must come out as 1, the range
    // sign and 5.
    if (IsDigit(c) || (c == '.' && IsDigit(after) && !m_bNumberList)) return ScanNumber(start);
    if (IsWordStart(c)) {
        std::size_t end = start + 1;
        while (end < m_text.size() && IsWordChar(m_text[end]))
            ++end;
        m_nPos = end;
        m_next = Make(ELexeme::Word, start, end);
        return;
    }
    ELexeme kind = ELexeme::Operator;
    std::size_t end = start + 1;
    switch (c) {
    case '(':
        kind = ELexeme::Open;
        break;
    case ')':
        kind = ELexeme::Close;
        break;
    case ',':
        kind = ELexeme::Comma;
        break;
    case '+':
    case '-':
    case '*':
    case '/':
    case '^':
        break;
    case '%':
    case '$':
        if (after == '+') end = start + 2; // "%+" and "$+" are one operator
        break;
    case '.':
        // A lone dot is refused, and so are two dots outside a number list. RefuseCharacter
        // throws, so the lines below run only for a range.
        if (!m_bNumberList || after != '.') RefuseCharacter(start);
        kind = ELexeme::Range;
        end = start + 2;
        break;
    case '"': {
        // There is no escape for a quote inside the text: the next one closes it. The lexeme keeps
        // both quotes.
        const std::size_t close = m_text.find('"', start + 1);
        if (close == std::string_view::npos)
            Refuse(m_nBase + start, 1, "the text in quotes has no closing \"");
        kind = ELexeme::Quoted;
        end = close + 1;
        break;
    }
    default:
        RefuseCharacter(start);
    }
    m_nPos = end;
    m_next = Make(kind, start, end);
}

// Takes in surplus points as well, so that "1.2.3" is refused as one piece instead of being split
// into "1.2" and ".3".
void CCheckScanner::ScanNumber(std::size_t start) {
    std::size_t end = start;
    std::size_t points = 0;
    while (end < m_text.size() &&
           (IsDigit(m_text[end]) || (!m_bNumberList && m_text[end] == '.'))) {
        points += m_text[end] == '.' ? 1 : 0;
        ++end;
    }
    // An exponent counts only with its digits: 1e-3 and 1E-3, not 2e alone.
    if (!m_bNumberList && end < m_text.size() && (m_text[end] == 'e' || m_text[end] == 'E')) {
        std::size_t digits = end + 1;
        if (digits < m_text.size() && (m_text[digits] == '+' || m_text[digits] == '-')) ++digits;
        // Only here does end move past the e. For "2e" or "2e+" it stays behind the 2, and the e
        // is scanned next as a word.
        if (digits < m_text.size() && IsDigit(m_text[digits])) {
            end = digits;
            while (end < m_text.size() && IsDigit(m_text[end]))
                ++end;
        }
    }
    const std::string_view text = m_text.substr(start, end - start);
    if (points > 1)
        Refuse(m_nBase + start, text.size(), "\"" + std::string(text) + "\" is not a number");
    m_nPos = end;
    m_next = Make(ELexeme::Number, start, end);
}

// Each path ends in Refuse, so this throws whatever the character is.
void CCheckScanner::RefuseCharacter(std::size_t start) const {
    const char c = m_text[start];
    const std::size_t pos = m_nBase + start;
    if (Byte(c) >= 0x80) {
        const auto [code, bytes] = DecodeUtf8(m_text, start);
        if (code == 0xFFFFFFFF) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "0x%02X", Byte(c));
            Refuse(pos, 1,
                   std::string("the byte ") + buffer + " is not a character of the language");
        }
        // The fault spans all bytes of the sequence, so that a character of several bytes is
        // marked whole.
        Refuse(pos, bytes,
               "\"" + std::string(m_text.substr(start, bytes)) + "\" (" + CodePointText(code) +
                   ") is not understood" + PastedHint(code));
    }
    // Tab, carriage return and line feed do not get here, since Scan skips them as blanks.
    if (Byte(c) < 0x20 || c == 0x7F)
        Refuse(pos, 1, "the control character " + CodePointText(Byte(c)) + " is not understood");
    Refuse(pos, 1, "\"" + std::string(1, c) + "\" is not understood");
}
