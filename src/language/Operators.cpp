// The matrix operators of the postfix walk. Slot 0 holds U, so an operator
// met with one pushed operand takes U as its left operand. A 1 x 1 operand on
// either side of "*" scales; "/" divides by a 1 x 1 operand only; "^" is the
// power of a square matrix to a whole number.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "language/ExprEvaluator.h"
#include "platform/CommandAbandoned.h"
#include "platform/Progress.h"

namespace {

bool SameShape(const CMatrix& a, const CMatrix& b) {
    return a.Rows() == b.Rows() && a.Cols() == b.Cols();
}

// Whether the joined matrix may be built: the shorter operand's rows (or
// columns) beside the sum of the other dimension.
bool JoinFits(const CMatrix& a, const CMatrix& b, bool horizontal) {
    if (horizontal)
        return matrixlimit::MatrixFits(std::min(a.RowsAsRead(), b.RowsAsRead()),
                                       std::uint64_t{a.ColsAsRead()} + b.ColsAsRead());
    return matrixlimit::MatrixFits(std::uint64_t{a.RowsAsRead()} + b.RowsAsRead(),
                                   std::min(a.ColsAsRead(), b.ColsAsRead()));
}

bool IsOneByOne(const CMatrix& m) {
    return m.Rows() == 1 && m.Cols() == 1;
}

// Every element inside each row's band (or the single element) divided by
// divisor; the zeros outside the bands stay zero.
void DivideElements(CMatrix& m, const CComplex& divisor) {
    m.CarryOutTransposeMark();
    for (std::uint32_t i = 0; i < m.Rows(); ++i) {
        CVector& row = m.Row(i);
        CComplex* data = row.Data();
        for (std::uint32_t k = row.UsedFrom(); k <= row.UsedTo() && k < row.GetLength(); ++k)
            data[k] = data[k] / divisor;
    }
    m.InvalidateCaches();
}

// left * right for a 1 x 1 right that left does not conform to: the same
// scaling as right * left, so A*2 and 2*A agree element for element.
void ScaleByRight(CMatrix& left, const CMatrix& right) {
    left.CarryOutTransposeMark();
    CMatrix scaled(right);
    scaled *= left;
    left = std::move(scaled);
}

} // namespace

bool CExprEvaluator::PopRightOperand(const char* name) {
    if (!HasOperand()) {
        Message(std::string("error parsing - no 2nd operand for ") + name);
        return false;
    }
    Pop();
    return true;
}

void CExprEvaluator::ApplyOperator(char op) {
    switch (op) {
    case '+':
    case '-':
        if (PopRightOperand(op == '+' ? "+" : "-")) ApplySum(op == '+');
        return;
    case '*':
        if (PopRightOperand("*")) ApplyProduct();
        return;
    case '%':
    case '$':
        if (PopRightOperand(op == '%' ? "%+" : "$+")) ApplyJoin(op == '%');
        return;
    case '/':
        if (!HasOperand()) return; // "/" alone does nothing
        Pop();
        ApplyDivision();
        return;
    case '^':
        if (!HasOperand()) return;
        Pop();
        ApplyPower();
        return;
    default:
        return; // letters and anything else are no matrix operators
    }
}

void CExprEvaluator::ApplySum(bool bAdd) {
    CMatrix& left = Current();
    const CMatrix& right = Next();
    const bool changes = SameShape(left, right);
    if (bAdd)
        left += right;
    else
        left -= right;
    if (changes) left.InvalidateCaches();
}

void CExprEvaluator::ApplyProduct() {
    CMatrix& left = Current();
    const CMatrix& right = Next();
    // A conformable product has L's rows and R's columns; refuse one beyond the limit.
    // Abandoned, so the registers an operand already changed (an init) are put back.
    if (left.Cols() == right.Rows() && !matrixlimit::MatrixFits(left.Rows(), right.Cols()))
        throw CCommandAbandoned(kTooLargeMessage);
    if (left.Cols() != right.Rows() && IsOneByOne(right))
        ScaleByRight(left, right);
    else
        left *= right;
}

void CExprEvaluator::ApplyJoin(bool bHorizontal) {
    CMatrix& left = Current();
    const CMatrix& right = Next();
    if (!JoinFits(left, right, bHorizontal)) throw CCommandAbandoned(kTooLargeMessage);
    const CMatrix joined = bHorizontal ? Algorithms().JoinHorizontal(left, right)
                                       : Algorithms().JoinVertical(left, right);
    left = joined;
}

void CExprEvaluator::ApplyDivision() {
    const CMatrix& right = Next();
    if (!IsOneByOne(right)) throw CCommandAbandoned(kDivideMessage);
    DivideElements(Current(), right.ElementAt(0, 0));
}

namespace {

// The exponent of a matrix power: a 1 x 1 real whole number from 0 to 2^53
// (beyond it doubles are no longer whole numbers one by one).
bool WholeExponent(const CMatrix& exponent, std::uint64_t& k) {
    if (!IsOneByOne(exponent)) return false;
    const CComplex value = exponent.ElementAt(0, 0);
    if (value.m_im != 0.0 || !(value.m_re >= 0.0) || value.m_re > 9007199254740992.0 ||
        value.m_re != std::trunc(value.m_re))
        return false;
    k = static_cast<std::uint64_t>(value.m_re);
    return true;
}

CMatrix Identity(std::uint32_t order) {
    CMatrix identity(order, order);
    for (std::uint32_t i = 0; i < order; ++i)
        identity.SetElement(i, i, CComplex(1.0, 0.0));
    return identity;
}

// base^k for k >= 2 by repeated squaring: about 2 log2(k) products.
CMatrix RepeatedSquares(const CMatrix& base, std::uint64_t k) {
    const double steps = std::floor(std::log2(static_cast<double>(k)));
    CMatrix square(base);
    CMatrix result;
    bool started = false;
    for (double step = 0.0;; step += 1.0) {
        if ((k & 1u) != 0) {
            if (started)
                result *= square;
            else
                result = square;
            started = true;
        }
        k >>= 1;
        if (k == 0) return result;
        Progress::Checkpoint(Progress::Fraction(step, steps), "Matrix power");
        square *= square;
    }
}

} // namespace

void CExprEvaluator::ApplyPower() {
    CMatrix& base = Current();
    std::uint64_t k = 0;
    if (!WholeExponent(Next(), k)) throw CCommandAbandoned(kPowerMessage);
    if (!base.IsSquare()) throw CCommandAbandoned(kNotSquareMessage);
    if (k == 1) return;
    base.CarryOutTransposeMark();
    if (k == 0) {
        base = Identity(base.Rows());
        return;
    }
    // The square, the result and the copy a product makes live beside the base.
    ReserveWork(3 * matrixlimit::MatrixBytes(base.Rows(), base.Cols()));
    base = RepeatedSquares(base, k);
}
