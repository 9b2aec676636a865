#include "language/Tokenizer.h"

#include <array>
#include <cstring>
// strtod_l and the C locale object (POSIX).
#include <locale.h>
#include <stdlib.h>

#include "language/Tokens.h"
#include "words/RegisterLetters.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// Scalar variables a to e, m and u to z.
bool IsVariable(char c) {
    return (c >= 'a' && c <= 'e') || c == 'm' || (c >= 'u' && c <= 'z');
}

// Characters that begin some keyword: every other position is passed over
// without trying the keyword table.
constexpr std::array<bool, 256> MakeKeywordStarts() {
    std::array<bool, 256> starts{};
    for (const Tokens::SKeyword& keyword : Tokens::kKeywords)
        starts[static_cast<unsigned char>(keyword.m_match[0])] = true;
    return starts;
}
constexpr std::array<bool, 256> kKeywordStarts = MakeKeywordStarts();

// True when c is one of the characters of set (never for the zero byte).
bool IsOneOf(char c, const char* set) {
    return c != '\0' && std::strchr(set, c) != nullptr;
}

bool IsOperator(char c) {
    return IsOneOf(c, "*/+-^%$") || Tokens::IsTokenByte(c);
}

bool IsExponentMark(char c) {
    return c == 'e' || c == 'E';
}

// True when an exponent starts at pos of text: "e" or "E" after a digit or ".",
// then digits, optionally signed. So 1E-3 is a number, while in 2E or 2E-A the
// letter stays a letter (the register E).
bool ExponentAt(const std::string& text, size_t pos) {
    if (pos == 0 || !IsExponentMark(text[pos])) return false;
    if (!IsDigit(text[pos - 1]) && text[pos - 1] != '.') return false;
    size_t digit = pos + 1;
    if (digit < text.size() && (text[digit] == '+' || text[digit] == '-')) ++digit;
    return digit < text.size() && IsDigit(text[digit]);
}

// The C locale, whatever locale the program runs in (the desktop toolkit takes
// the user's, whose decimal point may be a comma).
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Decimal value of a literal in the C locale: its longest leading number, 0 when
// it has none. Beyond the range of a double strtod gives infinity, and below it
// zero or the nearest subnormal, whatever the number of digits.
double LiteralValue(const std::string& literal) {
    const char* first = literal.c_str();
    char* end = nullptr;
    const double value = strtod_l(first, &end, CLocale());
    return end == first ? 0.0 : value;
}

} // namespace

void CTokenizer::Tokenize(const std::string& text) {
    SetText(text);
    MakePostfix();
}

void CTokenizer::MakePostfix() {
    m_postfix.clear();
    m_constants.clear();
    m_initTexts.clear();
    ReplaceKeywords();
    ConvertToPostfix();
}

void CTokenizer::ReplaceKeywords() {
    size_t pos = 0;
    while (pos < m_text.size())
        pos = MatchKeyword(pos);
}

size_t CTokenizer::MatchKeyword(size_t pos) {
    const size_t size = m_text.size();
    const char first = m_text[pos];
    if (Tokens::IsForeignByte(first)) {
        m_text[pos] = ' ';
        return pos + 1;
    }
    if (!kKeywordStarts[static_cast<unsigned char>(first)]) return pos + 1;
    for (const Tokens::SKeyword& keyword : Tokens::kKeywords) {
        if (keyword.m_match[0] != first) continue;
        if (m_text.compare(pos, keyword.m_match.size(), keyword.m_match) != 0) continue;
        if (keyword.m_token == Tokens::kInit) return CaptureInit(pos);
        size_t length = static_cast<size_t>(keyword.m_nLength);
        for (const char tail : keyword.m_tail) {
            if (pos + length >= size || m_text[pos + length] != tail) break;
            ++length;
        }
        // A keyword that claims characters past the end of the text stops there.
        if (length > size - pos) length = size - pos;
        if (keyword.m_token != 0) m_text[pos] = Tokens::Char(keyword.m_token);
        m_text.replace(pos + 1, length - 1, length - 1, ' ');
        return pos + length;
    }
    return pos + 1;
}

size_t CTokenizer::CaptureInit(size_t pos) {
    const size_t start = pos + 4;
    const size_t end = InitTextEnd(start);
    m_initTexts.push_back(m_text.substr(start, end - start));
    m_text[pos] = Tokens::Char(Tokens::kInit);
    m_text.replace(pos + 1, end - pos - 1, end - pos - 1, ' ');
    return end;
}

size_t CTokenizer::InitTextEnd(size_t start) const {
    const size_t size = m_text.size();
    size_t open = start;
    while (open < size && m_text[open] == ' ')
        ++open;
    if (open < size && m_text[open] == '(') {
        // Through the matching ")"; parentheses inside a quoted formula do not count.
        size_t depth = 0;
        bool quoted = false;
        for (size_t k = open; k < size; ++k) {
            const char c = m_text[k];
            if (c == '"') quoted = !quoted;
            if (quoted) continue;
            if (c == '(') ++depth;
            if (c == ')' && --depth == 0) return k + 1;
        }
        return size; // never closed: the rest of the text is the argument
    }
    // Without "(" the argument runs to the next capital letter, and an
    // operator just before that letter stays in the expression.
    size_t end = start;
    while (end < size && !IsUpper(m_text[end]))
        ++end;
    if (end < size && end > start && IsOneOf(m_text[end - 1], "+-*^%&")) --end;
    return end;
}

void CTokenizer::ConvertToPostfix() {
    m_stack.assign(1, '(');
    m_nDepth = 0;
    m_calls.clear();
    ExpectOperand(true);
    const size_t size = m_text.size();
    size_t pos = 0;
    while (pos < size) {
        const char c = m_text[pos];
        if (IsDigit(c) || c == '.') {
            pos = ReadNumber(pos);
            continue;
        }
        if (registers::IsRegisterLetter(c) || IsVariable(c)) {
            m_postfix += c;
            ExpectOperand(false);
            ++pos;
        } else if (c == 'p') {
            // "p" is pi and takes the character after it with it.
            m_constants.push_back(Tokens::kPi);
            m_postfix += Tokens::kConstant;
            ExpectOperand(false);
            pos = pos + 2 < size ? pos + 2 : size;
        } else {
            pos = HandleSeparator(pos);
            continue;
        }
        // Right after a letter only a separator counts; "AB" reads as "A".
        if (pos < size) pos = HandleSeparator(pos);
    }
    for (size_t i = m_stack.size(); i-- > 1;)
        if (m_stack[i] != '(') m_postfix += m_stack[i];
    m_stack.resize(1);
}

size_t CTokenizer::ReadNumber(size_t pos) {
    const size_t start = pos;
    const size_t size = m_text.size();
    while (pos < size && (IsDigit(m_text[pos]) || m_text[pos] == '.'))
        ++pos;
    if (pos < size && ExponentAt(m_text, pos)) {
        pos += 2; // the mark and the sign or first digit
        while (pos < size && IsDigit(m_text[pos]))
            ++pos;
    }
    m_constants.push_back(LiteralValue(m_text.substr(start, pos - start)));
    m_postfix += Tokens::kConstant;
    ExpectOperand(false);
    return pos;
}

size_t CTokenizer::HandleSeparator(size_t pos) {
    const char c = m_text[pos];
    if (Tokens::Byte(c) == Tokens::kRandom) return ReadRandom(pos);
    if (Tokens::Byte(c) == Tokens::kRandomValue) {
        PushRandomValue();
        return pos + 1;
    }
    if (c == ' ' || c == '\n') return pos + 1;
    if (c == '(') {
        m_stack += '(';
        ++m_nDepth;
        ExpectOperand(true);
        return pos + 1;
    }
    if (c == ')') {
        CloseParenthesis();
        return pos + 1;
    }
    // A comma separates the values of u_rand(a,w): a minus after it negates.
    if (c == ',') {
        ExpectOperand(true);
        return pos + 1;
    }
    if (c == '-' && m_bNegation) {
        // A prefix operator pops nothing: in 2^-x the power waits for -x.
        m_stack += Tokens::Char(Tokens::kNegate);
        return pos + 1;
    }
    if (!IsOperator(c)) return pos + 1;
    PushOperator(c);
    // The init word stands for the matrix it generates: a minus after it subtracts.
    ExpectOperand(Tokens::Byte(c) != Tokens::kInit);
    return pos + 1;
}

void CTokenizer::CloseParenthesis() {
    // A ")" without its "(" is ignored.
    if (m_nDepth == 0) return;
    while (m_stack.back() != '(') {
        m_postfix += m_stack.back();
        m_stack.pop_back();
    }
    m_stack.pop_back();
    // The ")" of u_rand(a,w) applies the word that waits below its "(".
    if (!m_calls.empty() && m_calls.back() == m_nDepth) {
        m_postfix += m_stack.back();
        m_stack.pop_back();
        m_calls.pop_back();
    }
    --m_nDepth;
    ExpectOperand(false);
}

size_t CTokenizer::ReadRandom(size_t pos) {
    if (!m_bNegation) {
        PushOperator(Tokens::Char(Tokens::kRandom));
        ExpectOperand(true);
        return pos + 1;
    }
    const size_t open = SkipBlanks(pos + 1);
    if (open < m_text.size() && m_text[open] == '(') {
        const size_t close = SkipBlanks(open + 1);
        if (close < m_text.size() && m_text[close] == ')') {
            PushRandomValue();
            return close + 1;
        }
        // Waits below its "(" without popping anything, as a prefix operator does.
        m_stack += Tokens::Char(Tokens::kRandom);
        m_calls.push_back(m_nDepth + 1);
        return pos + 1;
    }
    PushRandomValue();
    return pos + 1;
}

void CTokenizer::PushRandomValue() {
    m_postfix += Tokens::Char(Tokens::kRandomValue);
    ExpectOperand(false);
}

size_t CTokenizer::SkipBlanks(size_t pos) const {
    while (pos < m_text.size() && (m_text[pos] == ' ' || m_text[pos] == '\n'))
        ++pos;
    return pos;
}

void CTokenizer::PushOperator(char op) {
    const int precedence = Tokens::Precedence(op);
    while (m_stack.back() != '(' && Tokens::Precedence(m_stack.back()) >= precedence) {
        m_postfix += m_stack.back();
        m_stack.pop_back();
    }
    m_stack += op;
}
