#include "language/Tokenizer.h"

#include <array>
#include <cstring>
// strtod_l and the C locale object (POSIX).
#include <locale.h>
#include <stdlib.h>

#include "algorithms/RegisterLetters.h"
#include "language/Tokens.h"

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

// Characters a numeric literal may continue with, given the one before.
bool ContinuesNumber(char c, char previous) {
    if (IsDigit(c) || c == '.') return true;
    if (c == 'e') return IsDigit(previous) || previous == '.';
    if (c == '+' || c == '-') return previous == 'e';
    return false;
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
        const size_t matched = std::strlen(keyword.m_match);
        if (m_text.compare(pos, matched, keyword.m_match) != 0) continue;
        if (keyword.m_token == Tokens::kInit) return CaptureInit(pos);
        size_t length = static_cast<size_t>(keyword.m_nLength);
        for (const char* tail = keyword.m_tail;
             *tail != '\0' && pos + length < size && m_text[pos + length] == *tail; ++tail)
            ++length;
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
    size_t end = start;
    while (end < m_text.size() && !IsUpper(m_text[end]))
        ++end;
    // "init(...)*A": the operator before the register stays in the expression.
    if (end < m_text.size() && end > start && IsOneOf(m_text[end - 1], "+-*^%&")) --end;
    m_initTexts.push_back(m_text.substr(start, end - start));
    m_text[pos] = Tokens::Char(Tokens::kInit);
    m_text.replace(pos + 1, end - pos - 1, end - pos - 1, ' ');
    return end;
}

void CTokenizer::ConvertToPostfix() {
    m_stack.assign(1, '(');
    m_nDepth = 0;
    m_bNegation = false;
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
            HandleSeparator(c);
            ++pos;
            continue;
        }
        // Right after a letter only a separator counts; "AB" reads as "A".
        if (pos < size) HandleSeparator(m_text[pos++]);
    }
    for (size_t i = m_stack.size(); i-- > 1;)
        if (m_stack[i] != '(') m_postfix += m_stack[i];
    m_stack.resize(1);
}

size_t CTokenizer::ReadNumber(size_t pos) {
    const size_t start = pos;
    ++pos;
    while (pos < m_text.size() && ContinuesNumber(m_text[pos], m_text[pos - 1]))
        ++pos;
    m_constants.push_back(LiteralValue(m_text.substr(start, pos - start)));
    m_postfix += Tokens::kConstant;
    ExpectOperand(false);
    return pos;
}

void CTokenizer::HandleSeparator(char c) {
    if (c == ' ' || c == '\n') return;
    if (c == '(') {
        m_stack += '(';
        ++m_nDepth;
        ExpectOperand(true);
        return;
    }
    if (c == ')') {
        // A ")" without its "(" is ignored.
        if (m_nDepth == 0) return;
        while (m_stack.back() != '(') {
            m_postfix += m_stack.back();
            m_stack.pop_back();
        }
        m_stack.pop_back();
        --m_nDepth;
        ExpectOperand(false);
        return;
    }
    if (c == '-' && m_bNegation) {
        // A prefix operator pops nothing: in 2^-x the power waits for -x.
        m_stack += Tokens::Char(Tokens::kNegate);
        return;
    }
    if (!IsOperator(c)) return;
    PushOperator(c);
    // The init word stands for the matrix it generates: a minus after it subtracts.
    ExpectOperand(Tokens::Byte(c) != Tokens::kInit);
}

void CTokenizer::PushOperator(char op) {
    const int precedence = Tokens::Precedence(op);
    while (m_stack.back() != '(' && Tokens::Precedence(m_stack.back()) >= precedence) {
        m_postfix += m_stack.back();
        m_stack.pop_back();
    }
    m_stack += op;
}
