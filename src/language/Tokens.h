#pragma once
// The token bytes of the command language, the keyword table that produces them
// and the operator precedence of the postfix conversion. This is the one place
// the byte values are defined; the matrix and scalar evaluators read them here.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "language/WordTable.h"

namespace Tokens {

// The tokens the evaluators name, each the byte of its row in the word table.
// Read as a signed char every token is negative.
inline constexpr unsigned char kNegate = TokenOf("(negation)"); // written by the second pass
inline constexpr unsigned char kRandom = TokenOf("u_rand");     // u_rand(a,w), a u_rand w
// A random value in 0..1, an operand like a number: u_rand() and u_ra() in the
// first pass, and a kRandom where the postfix conversion expects a value and no
// "(" follows.
inline constexpr unsigned char kRandomValue = TokenOf("(random value)");
inline constexpr unsigned char kColCount = TokenOf("c_co");
inline constexpr unsigned char kColAverage = TokenOf("c_av");
inline constexpr unsigned char kColSum = TokenOf("c_su");
inline constexpr unsigned char kQrAlg = TokenOf("qr_alg");
inline constexpr unsigned char kPowerMethod = TokenOf("power_method");
inline constexpr unsigned char kBackwardSub = TokenOf("backward_sub");
inline constexpr unsigned char kForwardSub = TokenOf("forward_sub");
inline constexpr unsigned char kQrFactor = TokenOf("qr_factor");
inline constexpr unsigned char kLuDecomp = TokenOf("lu_decomp");
inline constexpr unsigned char kCholesky = TokenOf("cholesky");
inline constexpr unsigned char kQrSolve = TokenOf("qr_solve");
inline constexpr unsigned char kPPivot = TokenOf("p_pivot");
inline constexpr unsigned char kCPivot = TokenOf("c_pivot");
inline constexpr unsigned char kInit = TokenOf("init");
inline constexpr unsigned char kNormMax = TokenOf("norm_max");
inline constexpr unsigned char kNorm2 = TokenOf("norm_2");
inline constexpr unsigned char kNorm1 = TokenOf("norm_1");
inline constexpr unsigned char kHess = TokenOf("hess");
inline constexpr unsigned char kCond = TokenOf("cond");
inline constexpr unsigned char kDet = TokenOf("det");
inline constexpr unsigned char kInverse = TokenOf("inv");
inline constexpr unsigned char kTranspose = TokenOf("tra");
inline constexpr unsigned char kSinh = TokenOf("sinh");
inline constexpr unsigned char kArg = TokenOf("arg");
inline constexpr unsigned char kAbs = TokenOf("abs");
inline constexpr unsigned char kImag = TokenOf("i"); // "i(": multiply by the imaginary unit
inline constexpr unsigned char kSqrt = TokenOf("sqrt");
inline constexpr unsigned char kLog = TokenOf("log");
inline constexpr unsigned char kLn = TokenOf("ln");
inline constexpr unsigned char kExp = TokenOf("exp");
inline constexpr unsigned char kAtan = TokenOf("atan");
inline constexpr unsigned char kAcos = TokenOf("acos");
inline constexpr unsigned char kAsin = TokenOf("asin");
inline constexpr unsigned char kCot = TokenOf("cot");
inline constexpr unsigned char kCsc = TokenOf("csc");
inline constexpr unsigned char kSec = TokenOf("sec");
inline constexpr unsigned char kTan = TokenOf("tan");
inline constexpr unsigned char kCos = TokenOf("cos");
inline constexpr unsigned char kSin = TokenOf("sin");

// Placeholder of a numeric constant in the postfix text.
inline constexpr char kConstant = '&';

// The byte of a postfix character, for comparing it with a token.
constexpr unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}
// A token as a character of a postfix text.
constexpr char Char(unsigned char token) {
    return static_cast<char>(token);
}
// True for every byte that is a word's token (kFirstToken and up).
constexpr bool IsTokenByte(char c) {
    return WordOfToken(Byte(c)) != nullptr;
}
// True for a byte at or above 0x80 of a typed text. The language is ASCII: only
// the first pass writes such bytes (the tokens), so one that was typed, such as
// a byte of a UTF-8 character, is an unrecognised character and counts as a blank.
constexpr bool IsForeignByte(char c) {
    return Byte(c) >= 0x80;
}

// One keyword of the first pass. At a position the text must show m_match; the
// keyword then occupies m_nLength characters (at least the match), extended by
// as many leading characters of m_tail as follow in order. The first character
// becomes m_token and the rest become blanks; a token of 0 keeps the first
// character (the rewrites "$+" to "$", "%+" to "%" and "mu" to "m").
struct SKeyword {
    std::string_view m_match;
    int m_nLength;
    std::string_view m_tail;
    unsigned char m_token;
};

// The rewrites of the first pass that are no words.
inline constexpr SKeyword kRewrites[] = {{"mu", 2, "", 0}, {"$+", 2, "", 0}, {"%+", 2, "", 0}};

inline constexpr std::size_t kKeywordCount = [] {
    std::size_t count = std::size(kRewrites);
    for (const SWord& word : kWordTable)
        for (const SMatch& match : word.m_matches)
            count += match.m_text.empty() ? 0 : 1;
    return count;
}();

// The keywords in matching order: the word table's first-pass texts and the
// rewrites, longer texts first, so that at each position the longest one that
// matches wins (sinh before sin, u_rand() before u_ra). "init" is matched here
// and then captures its argument text (see CTokenizer).
inline constexpr std::array<SKeyword, kKeywordCount> kKeywords = [] {
    std::array<SKeyword, kKeywordCount> keywords{};
    std::size_t n = 0;
    for (std::size_t row = 0; row < kWordCount; ++row)
        for (const SMatch& match : kWordTable[row].m_matches)
            if (!match.m_text.empty())
                keywords[n++] = {match.m_text, match.m_nOccupied, match.m_tail,
                                 static_cast<unsigned char>(kFirstToken + row)};
    for (const SKeyword& rewrite : kRewrites)
        keywords[n++] = rewrite;
    std::sort(keywords.begin(), keywords.end(), [](const SKeyword& a, const SKeyword& b) {
        return a.m_match.size() > b.m_match.size();
    });
    return keywords;
}();

// Precedence of an operator character in the postfix conversion.
struct SPrecedence {
    char m_operator;
    int m_nPrecedence;
};

// The operators; the words take theirs from the word table (function words 4,
// negation 2 with "*" and "/", the random word between two values -1, last).
inline constexpr SPrecedence kPrecedences[] = {
    {'^', 3},  // power
    {'*', 2},  // product
    {'/', 2},  // quotient
    {'+', 1},  // sum
    {'-', 1},  // difference
    {'%', 1},  // horizontal join
    {'$', 1},  // vertical join
    {'(', -1}, // "(" when compared
};

// Precedence of an operator byte, a word's token or "(" in the postfix conversion.
constexpr int Precedence(char c) {
    if (const SWord* word = WordOfToken(Byte(c))) return word->m_nPrecedence;
    for (const SPrecedence& p : kPrecedences)
        if (p.m_operator == c) return p.m_nPrecedence;
    return 0;
}

// The value of "pi" in formulas.
inline constexpr double kPi = 3.141592653589793;

} // namespace Tokens
