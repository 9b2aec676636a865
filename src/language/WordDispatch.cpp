// The actions of the matrix words the word table names. Words of one operand act on the
// current operand, which is slot 0 (the copy of U) when nothing was pushed;
// the words that need a second operand (the solves, the power method) and
// norm_2 (whose result goes to the slot below) do nothing until one is pushed;
// negation with nothing pushed lacks its operand and says so.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "language/ExprEvaluator.h"
#include "language/Generators.h"
#include "language/Tokens.h"
#include "platform/CommandAbandoned.h"
#include "words/EigenCommands.h"
#include "words/LinearCommands.h"

namespace {

template <AlgorithmCommand command> void WithOperand(CExprEvaluator& e) {
    if (e.HasOperand()) command(e);
}

} // namespace

namespace matrixwords {

void Det(CExprEvaluator& e) {
    CommandDet(e);
}
void Cond(CExprEvaluator& e) {
    CommandCond(e);
}
void Norm1(CExprEvaluator& e) {
    CommandNorm1(e);
}
void NormMax(CExprEvaluator& e) {
    CommandNormMax(e);
}
void Inverse(CExprEvaluator& e) {
    CommandInv(e);
}
void Hess(CExprEvaluator& e) {
    CommandHess(e);
}
void LuDecomp(CExprEvaluator& e) {
    CommandLuDecomp(e);
}
void Cholesky(CExprEvaluator& e) {
    CommandCholesky(e);
}
void QrFactor(CExprEvaluator& e) {
    CommandQrFactor(e);
}
void QrAlg(CExprEvaluator& e) {
    CommandQrAlg(e);
}
void QrSolve(CExprEvaluator& e) {
    WithOperand<CommandQrSolve>(e);
}
void PPivot(CExprEvaluator& e) {
    WithOperand<CommandPPivot>(e);
}
void CPivot(CExprEvaluator& e) {
    WithOperand<CommandCPivot>(e);
}
void BackwardSub(CExprEvaluator& e) {
    WithOperand<CommandBackwardSub>(e);
}
void ForwardSub(CExprEvaluator& e) {
    WithOperand<CommandForwardSub>(e);
}
void PowerMethod(CExprEvaluator& e) {
    WithOperand<CommandPowerMethod>(e);
}

// X gets the mark, N takes the plain transpose, X takes N. A transpose has the
// same determinant, but not the same norms or condition number.
void Transpose(CExprEvaluator& e) {
    CMatrix& x = e.Current();
    CMatrix& next = e.Next();
    x.MarkTranspose();
    next.TakeFrom(x);
    x = next;
    x.InvalidateNorms();
}

// Moduli of the band elements (or of the single element) as real values.
void Modulus(CExprEvaluator& e) {
    CMatrix& x = e.Current();
    CMatrix& next = e.Next();
    next = x;
    for (std::uint32_t i = 0; i < next.Rows(); ++i) {
        CVector& row = next.Row(i);
        CComplex* data = row.Data();
        if (row.IsSingle()) {
            data[row.SingleIndex()] = CComplex(Abs(data[row.SingleIndex()]), 0.0);
            continue;
        }
        for (std::uint32_t k = row.Start(); k <= row.Stop() && k < row.GetLength(); ++k)
            data[k] = CComplex(Abs(data[k]), 0.0);
    }
    next.InvalidateCaches();
    next.ScanReal();
    x = next;
}

// Unary minus: X := 0 - X over each row's band, so zero parts stay +0.
// A minus with nothing to negate ("-" alone) lacks its operand, as "+" does.
void Negate(CExprEvaluator& e) {
    if (!e.HasOperand()) {
        e.Message("error parsing - no 2nd operand for -");
        return;
    }
    CMatrix& x = e.Current();
    CMatrix& next = e.Next();
    next = x;
    next.ZeroAll();
    next -= x;
    next.InvalidateCaches();
    x = next;
}

void ColumnMeans(CExprEvaluator& e) {
    const CMatrix means = e.Current().ColumnMeans();
    e.Current() = means;
}

void ColumnSums(CExprEvaluator& e) {
    const CMatrix sums = e.Current().ColumnSums(1);
    e.Current() = sums;
}

void CrossProducts(CExprEvaluator& e) {
    CMatrix& x = e.Current();
    // The centring matrix is rows x rows and the result columns x columns.
    if (!matrixlimit::MatrixFits(x.Rows(), x.Rows()) ||
        !matrixlimit::MatrixFits(x.Cols(), x.Cols())) {
        e.Message(kTooLargeMessage);
        return;
    }
    CMatrix& next = e.Next(1);
    CMatrix& after = e.Next(2);
    CentredCrossProducts(x, next, after);
}

// The 2-norm estimate forms Xᴴ·X, columns x columns: refuse what cannot be held.
void Norm2(CExprEvaluator& e) {
    if (!e.HasOperand()) return;
    const std::uint64_t cols = e.Current().Cols();
    if (!e.Current().HasNorm2() && !matrixlimit::MatrixFits(cols, cols)) {
        e.Message(kTooLargeMessage);
        return;
    }
    CommandNorm2(e);
}

// a u_rand w, also written u_rand(a,w): a number uniform within w of a.
void RandomWithinSpread(CExprEvaluator& e) {
    if (!e.HasOperand()) return;
    e.Pop();
    CMatrix& centre = e.Current();
    const CMatrix& spread = e.Next();
    const auto isNumber = [](const CMatrix& m) { return m.Rows() == 1 && m.Cols() == 1; };
    if (!isNumber(centre) || !isNumber(spread)) throw CCommandAbandoned(kRandomOperandsMessage);
    const CComplex value = RandomWithin(centre.ElementAt(0, 0), spread.ElementAt(0, 0), e.Random());
    centre.CoverRow(0, 0, 0);
    centre.SetElement(0, 0, value);
    centre.InvalidateCaches();
}

// Pushes a new operand and fills it from the next captured init text.
void Init(CExprEvaluator& e) {
    const std::string text = e.NextInitText();
    e.Push();
    CMatrix& slot = e.Current();
    const SInitRequest request = ParseInit(slot, text);
    // A refused init abandons the whole command, so U and every register stay.
    if (!Generate(slot, request, e.Random())) throw CCommandAbandoned(kTooLargeMessage);
}

} // namespace matrixwords

bool CExprEvaluator::ApplyWord(unsigned char token) {
    const SWord* word = WordOfToken(token);
    if (word == nullptr || word->m_matrix == nullptr) return false; // scalar functions
    word->m_matrix(*this);
    return true;
}
