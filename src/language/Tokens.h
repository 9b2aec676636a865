#pragma once
// The token bytes of the command language, the keyword table that produces them
// and the operator precedence of the postfix conversion. This is the one place
// the byte values are defined; the matrix and scalar evaluators read them here.

#include <cstddef>

namespace Tokens {

// One byte per keyword. Read as a signed char every token is negative.
// Negation is written by the postfix conversion, never by the first pass.
inline constexpr unsigned char kNegate = 0xD6;      // unary minus
inline constexpr unsigned char kRandom = 0xD7;      // u_ra, u_rand (see kRandomValue)
inline constexpr unsigned char kColCount = 0xD8;    // c_co
inline constexpr unsigned char kColAverage = 0xD9;  // c_av
inline constexpr unsigned char kColSum = 0xDA;      // c_su
inline constexpr unsigned char kQrAlg = 0xDB;       // qr_alg
inline constexpr unsigned char kPowerMethod = 0xDC; // power_method
inline constexpr unsigned char kBackwardSub = 0xDD; // backward_sub
inline constexpr unsigned char kForwardSub = 0xDE;  // forward_sub
inline constexpr unsigned char kQrFactor = 0xDF;    // qr_factor
inline constexpr unsigned char kLuDecomp = 0xE0;    // lu_decomp
inline constexpr unsigned char kCholesky = 0xE1;    // cholesky
inline constexpr unsigned char kQrSolve = 0xE2;     // qr_solve
inline constexpr unsigned char kPPivot = 0xE3;      // p_pivot
inline constexpr unsigned char kCPivot = 0xE4;      // c_pivot
inline constexpr unsigned char kInit = 0xE5;        // init
inline constexpr unsigned char kNormMax = 0xE6;     // norm_max
inline constexpr unsigned char kNorm2 = 0xE7;       // norm_2
inline constexpr unsigned char kNorm1 = 0xE8;       // norm_1
inline constexpr unsigned char kHess = 0xE9;        // hess
inline constexpr unsigned char kCond = 0xEA;        // cond
inline constexpr unsigned char kDet = 0xEB;         // det
inline constexpr unsigned char kInverse = 0xEC;     // inv ... inverse
inline constexpr unsigned char kTranspose = 0xED;   // tra ... transpose
// A random value in 0..1, an operand like a number: u_rand() and u_ra() in the
// first pass, and a kRandom where the postfix conversion expects a value and no
// "(" follows. A kRandom left in the postfix text is u_rand(a,w) or a u_rand w,
// uniform within w of a.
inline constexpr unsigned char kRandomValue = 0xEE;
inline constexpr unsigned char kSinh = 0xEF;
inline constexpr unsigned char kArg = 0xF0;
inline constexpr unsigned char kAbs = 0xF1;
inline constexpr unsigned char kImag = 0xF2; // "i(": multiply by the imaginary unit
inline constexpr unsigned char kSqrt = 0xF3;
inline constexpr unsigned char kLog = 0xF4;
inline constexpr unsigned char kLn = 0xF5;
inline constexpr unsigned char kExp = 0xF6;
inline constexpr unsigned char kAtan = 0xF7;
inline constexpr unsigned char kAcos = 0xF8;
inline constexpr unsigned char kAsin = 0xF9;
inline constexpr unsigned char kCot = 0xFA;
inline constexpr unsigned char kCsc = 0xFB;
inline constexpr unsigned char kSec = 0xFC;
inline constexpr unsigned char kTan = 0xFD;
inline constexpr unsigned char kCos = 0xFE;
inline constexpr unsigned char kSin = 0xFF;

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
// True for every byte the postfix conversion treats as a word operator (0xD6 to 0xFF).
constexpr bool IsTokenByte(char c) {
    return Byte(c) >= 0xD6;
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
    const char* m_match;
    int m_nLength;
    const char* m_tail;
    unsigned char m_token;
};

// The keywords in matching order: at each position the first entry that
// matches wins. Entries are grouped by first letter, so the order within a
// group is the order in which that letter's keywords are tried. "init" is
// matched here and then captures its argument text (see CTokenizer).
inline constexpr SKeyword kKeywords[] = {
    {"asin", 4, "", kAsin},
    {"atan", 4, "", kAtan},
    {"acos", 4, "", kAcos},
    {"abs", 3, "", kAbs},
    {"arg", 3, "", kArg},
    {"back", 12, "", kBackwardSub},
    {"cond", 4, "", kCond},
    {"cos", 3, "", kCos},
    {"cot", 3, "", kCot},
    {"csc", 3, "", kCsc},
    {"c_av", 4, "g", kColAverage},
    {"c_su", 4, "m", kColSum},
    {"c_co", 4, "v", kColCount},
    {"c_pi", 7, "", kCPivot},
    {"chol", 8, "", kCholesky},
    {"det", 3, "", kDet},
    {"exp", 3, "", kExp},
    {"forw", 11, "", kForwardSub},
    {"hess", 4, "", kHess},
    {"i(", 1, "", kImag},
    {"inv", 3, "erse", kInverse},
    {"init", 4, "", kInit},
    {"ln", 2, "", kLn},
    {"log", 3, "", kLog},
    {"lu_d", 9, "", kLuDecomp},
    {"mu", 2, "", 0},
    {"norm_1", 6, "", kNorm1},
    {"norm_2", 6, "", kNorm2},
    {"norm_max", 8, "", kNormMax},
    {"p_pi", 7, "", kPPivot},
    {"powe", 12, "", kPowerMethod},
    {"qr_s", 8, "", kQrSolve},
    {"qr_a", 6, "", kQrAlg},
    {"qr_f", 9, "", kQrFactor},
    {"sinh", 4, "", kSinh},
    {"sin", 3, "", kSin},
    {"sec", 3, "", kSec},
    {"sqrt", 4, "", kSqrt},
    {"tan", 3, "", kTan},
    {"tra", 3, "nspose", kTranspose},
    {"u_rand()", 8, "", kRandomValue},
    {"u_ra()", 6, "", kRandomValue},
    {"u_ra", 4, "nd", kRandom},
    {"$+", 2, "", 0},
    {"%+", 2, "", 0},
};

// Precedence of the postfix conversion for a byte range of operators.
struct SPrecedence {
    unsigned char m_first;
    unsigned char m_last;
    int m_nPrecedence;
};

// Negation ranks with "*" and "/": it binds tighter than a sum, a product pops
// it (-x*y is (-x)*y), and a power does not (-x^2 is -(x^2)).
// The random word between two values (a u_rand w) ranks below everything, so
// it applies last; written as u_rand(a,w) it is applied at its ")" as a word.
// kRandomValue is an operand and never stands on the operator stack.
inline constexpr SPrecedence kPrecedences[] = {
    {kColCount, 0xFF, 4},   // the column words and the other function words
    {'^', '^', 3},          // power
    {'*', '*', 2},          // product
    {'/', '/', 2},          // quotient
    {kNegate, kNegate, 2},  // unary minus
    {'+', '+', 1},          // sum
    {'-', '-', 1},          // difference
    {'%', '%', 1},          // horizontal join
    {'$', '$', 1},          // vertical join
    {kRandom, kRandom, -1}, // a u_rand w
    {'(', '(', -1},         // "(" when compared
};

// Precedence of an operator byte (or "(") in the postfix conversion.
constexpr int Precedence(char c) {
    for (const SPrecedence& p : kPrecedences)
        if (Byte(c) >= p.m_first && Byte(c) <= p.m_last) return p.m_nPrecedence;
    return 0;
}

// The value of "pi" in formulas.
inline constexpr double kPi = 3.141592653589793;

} // namespace Tokens
