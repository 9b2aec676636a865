#pragma once
// The one table of the language's words. Each row lists a word once: its
// spelling and the other spellings accepted, what it applies to, its operands,
// its precedence in the postfix conversion, how the first pass recognises it,
// the function that carries it out and its help line. The token bytes, the
// first pass's keywords, the precedences, both evaluators' dispatch, the
// whole-command check with its hints and the console's :help all come from
// here: adding a word is one row, its kernel and its tests.
//
// A row's token is kFirstToken plus its index, so no byte is numbered by hand;
// the checks at the end of this file fail to compile when two rows collide.

#include <array>
#include <cstddef>
#include <string_view>

#include "matrix/Complex.h"

class CExprEvaluator;

enum class EWordKind {
    Internal,       // written by the postfix conversion, never typed (negation)
    MatrixWord,     // acts on matrices: inv(A), p_pivot(A,R)
    Generator,      // init("formula",rows,cols)
    ScalarFunction, // acts on numbers in a formula: sin(x)
    RandomWord,     // u_rand: a random value, or u_ra(a,w)
    Constant,       // pi
    Variable,       // x, y, z and their other names
    Statement,      // rows(...), set(...), ...: only at the start of a command
};

using MatrixAction = void (*)(CExprEvaluator&);
using ScalarAction = CComplex (*)(const CComplex&);

// The actions the rows name: the matrix words are defined with the matrix
// evaluator's dispatch (WordDispatch.cpp), the scalar functions with the
// scalar evaluator (ScalarEvaluator.cpp).
namespace matrixwords {
void Det(CExprEvaluator&);
void Cond(CExprEvaluator&);
void Norm1(CExprEvaluator&);
void Norm2(CExprEvaluator&);
void NormMax(CExprEvaluator&);
void Inverse(CExprEvaluator&);
void Transpose(CExprEvaluator&);
void Modulus(CExprEvaluator&);
void Hess(CExprEvaluator&);
void LuDecomp(CExprEvaluator&);
void Cholesky(CExprEvaluator&);
void QrFactor(CExprEvaluator&);
void QrAlg(CExprEvaluator&);
void ColumnMeans(CExprEvaluator&);
void ColumnSums(CExprEvaluator&);
void CrossProducts(CExprEvaluator&);
void QrSolve(CExprEvaluator&);
void PPivot(CExprEvaluator&);
void CPivot(CExprEvaluator&);
void BackwardSub(CExprEvaluator&);
void ForwardSub(CExprEvaluator&);
void PowerMethod(CExprEvaluator&);
void Init(CExprEvaluator&);
void Negate(CExprEvaluator&);
void RandomWithinSpread(CExprEvaluator&);
void Svd(CExprEvaluator&);
void Rank(CExprEvaluator&);
void Pinv(CExprEvaluator&);
void Lstsq(CExprEvaluator&);
void Eigh(CExprEvaluator&);
void Expm(CExprEvaluator&);
void Trace(CExprEvaluator&);
void NormF(CExprEvaluator&);
void Kron(CExprEvaluator&);
} // namespace matrixwords

namespace scalarwords {
CComplex Abs(const CComplex&);
CComplex Arg(const CComplex&);
CComplex Imag(const CComplex&);
CComplex Sqrt(const CComplex&);
CComplex Exp(const CComplex&);
CComplex Ln(const CComplex&);
CComplex Log(const CComplex&);
CComplex Sin(const CComplex&);
CComplex Cos(const CComplex&);
CComplex Tan(const CComplex&);
CComplex Cot(const CComplex&);
CComplex Sec(const CComplex&);
CComplex Csc(const CComplex&);
CComplex Sinh(const CComplex&);
CComplex Atan(const CComplex&);
CComplex UnitDisc(const CComplex&);
} // namespace scalarwords

// How the first pass recognises a word at a position: the text must show
// m_text; the word then occupies m_nOccupied characters (at least the text),
// extended by as many leading characters of m_tail as follow in order.
struct SMatch {
    std::string_view m_text;
    int m_nOccupied = 0;
    std::string_view m_tail;
};

struct SWord {
    std::string_view m_spelling; // as the help names it; in parentheses for an internal token
    std::string_view m_others;   // the other spellings accepted, blank separated
    EWordKind m_kind;
    int m_nOperands;                 // of a matrix word; 0 for the others
    int m_nPrecedence;               // in the postfix conversion; 0 for operands and non-tokens
    std::array<SMatch, 2> m_matches; // empty texts: not recognised by the first pass
    MatrixAction m_matrix;           // in a matrix expression; nullptr: no action
    ScalarAction m_scalar;           // in a formula; nullptr: none
    std::string_view m_help;         // one line: what it does, with an example
};

namespace words_detail {
using K = EWordKind;
namespace M = matrixwords;
namespace S = scalarwords;
constexpr int kWord = 4;     // function words apply to the operand that follows
constexpr int kNegation = 2; // ranks with "*" and "/": -x*y is (-x)*y, -x^2 is -(x^2)
constexpr int kLast = -1;    // a u_rand w: applies after everything else
constexpr std::array<SMatch, 2> None{};
constexpr std::array<SMatch, 2> Match(std::string_view text, int occupied,
                                      std::string_view tail = "") {
    return {SMatch{text, occupied, tail}, SMatch{}};
}
constexpr std::array<SMatch, 2> Exact(std::string_view text) {
    return Match(text, static_cast<int>(text.size()));
}
} // namespace words_detail

// The words. Rows of one first letter need no order among themselves: the first
// pass tries longer texts first.
inline constexpr SWord kWordTable[] = {
    // clang-format off
    {"(negation)", "", words_detail::K::Internal, 1, words_detail::kNegation, words_detail::None,
     matrixwords::Negate, nullptr, "negation, written -A"},
    {"u_rand", "u_ra", words_detail::K::RandomWord, 0, words_detail::kLast,
     words_detail::Match("u_ra", 4, "nd"), matrixwords::RandomWithinSpread, nullptr,
     "u_rand is a random number in 0..1; u_ra(a,w) and a u_rand w are random within w of a"},
    {"(random value)", "", words_detail::K::Internal, 0, 0,
     {SMatch{"u_rand()", 8, ""}, SMatch{"u_ra()", 6, ""}}, nullptr, nullptr,
     "a random value, written u_rand() or u_ra()"},
    {"c_co", "c_cov", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Match("c_co", 4, "v"), matrixwords::CrossProducts, nullptr,
     "c_co(A): the centred sums of squares and cross products of A's columns"},
    {"c_av", "c_avg", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Match("c_av", 4, "g"), matrixwords::ColumnMeans, nullptr,
     "c_av(A): the row of A's column means"},
    {"c_su", "c_sum", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Match("c_su", 4, "m"), matrixwords::ColumnSums, nullptr,
     "c_su(A): the row of A's column sums"},
    {"qr_alg", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Match("qr_a", 6), matrixwords::QrAlg, nullptr,
     "qr_alg(A): the eigenvalues of a square A by the shifted QR algorithm"},
    {"power_method", "", words_detail::K::MatrixWord, 2, words_detail::kWord,
     words_detail::Match("powe", 12), matrixwords::PowerMethod, nullptr,
     "power_method(A,R): the dominant eigenvalue of A from the start vector R"},
    {"backward_sub", "", words_detail::K::MatrixWord, 2, words_detail::kWord,
     words_detail::Match("back", 12), matrixwords::BackwardSub, nullptr,
     "backward_sub(A,R): solves A*x = R for an upper triangular A"},
    {"forward_sub", "", words_detail::K::MatrixWord, 2, words_detail::kWord,
     words_detail::Match("forw", 11), matrixwords::ForwardSub, nullptr,
     "forward_sub(A,R): solves A*x = R for a lower triangular A"},
    {"qr_factor", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Match("qr_f", 9), matrixwords::QrFactor, nullptr,
     "qr_factor(A): the Householder factors A = Q*R"},
    {"lu_decomp", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Match("lu_d", 9), matrixwords::LuDecomp, nullptr,
     "lu_decomp(A): the factors L and U of a square A"},
    {"cholesky", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Match("chol", 8), matrixwords::Cholesky, nullptr,
     "cholesky(A): the Cholesky factor of a Hermitian positive definite A"},
    {"qr_solve", "", words_detail::K::MatrixWord, 2, words_detail::kWord,
     words_detail::Match("qr_s", 8), matrixwords::QrSolve, nullptr,
     "qr_solve(A,R): solves A*x = R by QR factoring"},
    {"p_pivot", "", words_detail::K::MatrixWord, 2, words_detail::kWord,
     words_detail::Match("p_pi", 7), matrixwords::PPivot, nullptr,
     "p_pivot(A,R): solves A*x = R by elimination with partial pivoting"},
    {"c_pivot", "", words_detail::K::MatrixWord, 2, words_detail::kWord,
     words_detail::Match("c_pi", 7), matrixwords::CPivot, nullptr,
     "c_pivot(A,R): solves A*x = R by elimination with complete pivoting"},
    {"init", "", words_detail::K::Generator, 0, words_detail::kWord,
     words_detail::Exact("init"), matrixwords::Init, nullptr,
     "init(\"formula\",rows,cols): a matrix whose element x, y is the formula"},
    {"norm_max", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Exact("norm_max"), matrixwords::NormMax, nullptr,
     "norm_max(A): the largest row sum of moduli"},
    {"norm_2", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Exact("norm_2"), matrixwords::Norm2, nullptr,
     "norm_2(A): an estimate of the 2-norm by the power method"},
    {"norm_1", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Exact("norm_1"), matrixwords::Norm1, nullptr,
     "norm_1(A): the largest column sum of moduli"},
    {"hess", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Exact("hess"), matrixwords::Hess, nullptr,
     "hess(A): A reduced to upper Hessenberg form"},
    {"cond", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Exact("cond"), matrixwords::Cond, nullptr,
     "cond(A): the condition number in the 1-norm"},
    {"det", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Exact("det"), matrixwords::Det, nullptr, "det(A): the determinant"},
    {"inv", "inverse inve inver invers", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Match("inv", 3, "erse"), matrixwords::Inverse, nullptr,
     "inv(A): the inverse of a square A"},
    {"tra", "transpose tran trans transp transpo transpos", words_detail::K::MatrixWord, 1,
     words_detail::kWord, words_detail::Match("tra", 3, "nspose"), matrixwords::Transpose, nullptr,
     "tra(A): the transpose of A, without conjugation"},
    {"sinh", "", words_detail::K::ScalarFunction, 0, words_detail::kWord,
     words_detail::Exact("sinh"), nullptr, scalarwords::Sinh, "sinh(x): the hyperbolic sine"},
    {"arg", "", words_detail::K::ScalarFunction, 0, words_detail::kWord,
     words_detail::Exact("arg"), nullptr, scalarwords::Arg, "arg(x): the argument, as a real value"},
    {"abs", "", words_detail::K::MatrixWord, 1, words_detail::kWord, words_detail::Exact("abs"),
     matrixwords::Modulus, scalarwords::Abs,
     "abs(A): every element replaced by its modulus; abs(x) in a formula"},
    {"i", "", words_detail::K::ScalarFunction, 0, words_detail::kWord,
     words_detail::Match("i(", 1), nullptr, scalarwords::Imag,
     "i(r): r times the imaginary unit"},
    {"sqrt", "", words_detail::K::ScalarFunction, 0, words_detail::kWord,
     words_detail::Exact("sqrt"), nullptr, scalarwords::Sqrt,
     "sqrt(x): the principal square root: sqrt(-4) is 2i"},
    {"log", "", words_detail::K::ScalarFunction, 0, words_detail::kWord,
     words_detail::Exact("log"), nullptr, scalarwords::Log,
     "log(x): the base-10 logarithm of the modulus"},
    {"ln", "", words_detail::K::ScalarFunction, 0, words_detail::kWord,
     words_detail::Exact("ln"), nullptr, scalarwords::Ln, "ln(x): the principal natural logarithm"},
    {"exp", "", words_detail::K::ScalarFunction, 0, words_detail::kWord,
     words_detail::Exact("exp"), nullptr, scalarwords::Exp,
     "exp(x): the exponential; above 70 in modulus 1e100"},
    {"atan", "", words_detail::K::ScalarFunction, 0, words_detail::kWord,
     words_detail::Exact("atan"), nullptr, scalarwords::Atan, "atan(x): returns its argument"},
    {"acos", "", words_detail::K::ScalarFunction, 0, words_detail::kWord,
     words_detail::Exact("acos"), nullptr, scalarwords::UnitDisc,
     "acos(x): returns its argument (1e100 outside -1..1)"},
    {"asin", "", words_detail::K::ScalarFunction, 0, words_detail::kWord,
     words_detail::Exact("asin"), nullptr, scalarwords::UnitDisc,
     "asin(x): returns its argument (1e100 outside -1..1)"},
    {"cot", "", words_detail::K::ScalarFunction, 0, words_detail::kWord,
     words_detail::Exact("cot"), nullptr, scalarwords::Cot, "cot(x): the cotangent"},
    {"csc", "", words_detail::K::ScalarFunction, 0, words_detail::kWord,
     words_detail::Exact("csc"), nullptr, scalarwords::Csc, "csc(x): the cosecant"},
    {"sec", "", words_detail::K::ScalarFunction, 0, words_detail::kWord,
     words_detail::Exact("sec"), nullptr, scalarwords::Sec, "sec(x): the secant"},
    {"tan", "", words_detail::K::ScalarFunction, 0, words_detail::kWord,
     words_detail::Exact("tan"), nullptr, scalarwords::Tan, "tan(x): the tangent"},
    {"cos", "", words_detail::K::ScalarFunction, 0, words_detail::kWord,
     words_detail::Exact("cos"), nullptr, scalarwords::Cos, "cos(x): the complex cosine"},
    {"sin", "", words_detail::K::ScalarFunction, 0, words_detail::kWord,
     words_detail::Exact("sin"), nullptr, scalarwords::Sin, "sin(x): the complex sine"},
    {"svd", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Exact("svd"), matrixwords::Svd, nullptr,
     "svd(A): A = X*U*Y^H, the singular values largest first on U's diagonal, vectors in X and Y"},
    {"rank", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Exact("rank"), matrixwords::Rank, nullptr,
     "rank(A): the singular values above max(m,n)*eps*sigma1 counted: rank of [1 2; 2 4] is 1"},
    {"pinv", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Exact("pinv"), matrixwords::Pinv, nullptr,
     "pinv(A): the Moore-Penrose pseudo-inverse through the singular value decomposition"},
    {"lstsq", "", words_detail::K::MatrixWord, 2, words_detail::kWord,
     words_detail::Exact("lstsq"), matrixwords::Lstsq, nullptr,
     "lstsq(A,R): the least-squares solution of least norm of A*x = R, with its residual norm"},
    {"eigh", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Exact("eigh"), matrixwords::Eigh, nullptr,
     "eigh(A): a Hermitian A's eigenvalues ascending on U's diagonal, orthonormal vectors in X"},
    {"expm", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Exact("expm"), matrixwords::Expm, nullptr,
     "expm(A): the matrix exponential of a square A by scaling and squaring"},
    {"trace", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Exact("trace"), matrixwords::Trace, nullptr,
     "trace(A): the sum of the diagonal elements"},
    {"norm_f", "", words_detail::K::MatrixWord, 1, words_detail::kWord,
     words_detail::Exact("norm_f"), matrixwords::NormF, nullptr,
     "norm_f(A): the Frobenius norm, the root of the sum of squared moduli"},
    {"kron", "", words_detail::K::MatrixWord, 2, words_detail::kWord,
     words_detail::Exact("kron"), matrixwords::Kron, nullptr,
     "kron(A,B): the Kronecker product, block (i,j) is A(i,j)*B"},
    // Words without a token of their own: the second pass and the statements read them.
    {"pi", "", words_detail::K::Constant, 0, 0, words_detail::None, nullptr, nullptr,
     "pi: 3.141592653589793"},
    {"x", "u", words_detail::K::Variable, 0, 0, words_detail::None, nullptr, nullptr,
     "x (also u): the row number"},
    {"y", "v m mu", words_detail::K::Variable, 0, 0, words_detail::None, nullptr, nullptr,
     "y (also v, m): the column number"},
    {"z", "w", words_detail::K::Variable, 0, 0, words_detail::None, nullptr, nullptr,
     "z (also w): 1"},
    {"rows", "", words_detail::K::Statement, 0, 0, words_detail::None, nullptr, nullptr,
     "rows(list): U becomes the listed rows of U: rows(1..3)"},
    {"cols", "", words_detail::K::Statement, 0, 0, words_detail::None, nullptr, nullptr,
     "cols(list): U becomes the listed columns of U: cols(2..3)"},
    {"exr", "", words_detail::K::Statement, 0, 0, words_detail::None, nullptr, nullptr,
     "exr(a,b): exchanges rows a and b of U"},
    {"exc", "", words_detail::K::Statement, 0, 0, words_detail::None, nullptr, nullptr,
     "exc(a,b): exchanges columns a and b of U"},
    {"elmrowop", "", words_detail::K::Statement, 0, 0, words_detail::None, nullptr, nullptr,
     "elmrowop(i,j,c): adds c times row j to row i; elmrowop(i,c) multiplies row i by c"},
    {"set", "", words_detail::K::Statement, 0, 0, words_detail::None, nullptr, nullptr,
     "set(\"formula\",row,col): writes one element of U"},
    // clang-format on
};

// Token bytes start here: typed bytes at or above it are refused by the
// whole-command check and blanked by the first pass before it writes tokens.
inline constexpr unsigned kFirstToken = 0x80;
inline constexpr std::size_t kWordCount = std::size(kWordTable);

namespace words_detail {
// The row of a spelling (or other spelling); the count when there is none.
constexpr std::size_t RowOf(std::string_view word) {
    for (std::size_t i = 0; i < kWordCount; ++i) {
        const SWord& row = kWordTable[i];
        if (row.m_spelling == word && !word.empty()) return i;
        std::string_view others = row.m_others;
        while (!others.empty()) {
            const std::size_t blank = others.find(' ');
            if (others.substr(0, blank) == word) return i;
            others =
                blank == std::string_view::npos ? std::string_view() : others.substr(blank + 1);
        }
    }
    return kWordCount;
}

// Every spelling names one row: no two rows share a spelling.
constexpr bool SpellingsAreUnique() {
    for (std::size_t i = 0; i < kWordCount; ++i) {
        const SWord& row = kWordTable[i];
        if (!row.m_spelling.empty() && RowOf(row.m_spelling) != i) return false;
        std::string_view others = row.m_others;
        while (!others.empty()) {
            const std::size_t blank = others.find(' ');
            if (RowOf(others.substr(0, blank)) != i) return false;
            others =
                blank == std::string_view::npos ? std::string_view() : others.substr(blank + 1);
        }
    }
    return true;
}

// No two first-pass texts are the same.
constexpr bool MatchesAreUnique() {
    for (std::size_t i = 0; i < kWordCount; ++i)
        for (const SMatch& a : kWordTable[i].m_matches)
            for (std::size_t j = 0; j < kWordCount && !a.m_text.empty(); ++j)
                for (const SMatch& b : kWordTable[j].m_matches)
                    if ((i != j || &a != &b) && a.m_text == b.m_text) return false;
    return true;
}
} // namespace words_detail

static_assert(kFirstToken + kWordCount <= 0x100, "the words need more token bytes than a byte has");
static_assert(words_detail::SpellingsAreUnique(), "two words share a spelling");
static_assert(words_detail::MatchesAreUnique(), "two words share a first-pass text");

// The token of a word (by any of its spellings); compiling fails for a word
// that is not in the table.
consteval unsigned char TokenOf(std::string_view word) {
    const std::size_t row = words_detail::RowOf(word);
    if (row == kWordCount) throw "no such word";
    return static_cast<unsigned char>(kFirstToken + row);
}

// The row of a token byte; nullptr for a byte that is no word's token.
constexpr const SWord* WordOfToken(unsigned char token) {
    if (token < kFirstToken || token - kFirstToken >= kWordCount) return nullptr;
    return &kWordTable[token - kFirstToken];
}

// The row of a spelling; nullptr for any other text.
constexpr const SWord* FindWordRow(std::string_view word) {
    const std::size_t row = words_detail::RowOf(word);
    return row == kWordCount ? nullptr : &kWordTable[row];
}
