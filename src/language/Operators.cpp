// The matrix operators of the postfix walk. Slot 0 holds U, so an operator
// met with one pushed operand takes U as its left operand.

#include <algorithm>
#include <cstdint>
#include <string>

#include "language/ExprEvaluator.h"

namespace {

bool SameShape(const CMatrix& a, const CMatrix& b) {
    return a.Rows() == b.Rows() && a.Cols() == b.Cols();
}

std::uint64_t RowsOf(const CMatrix& m) {
    return m.IsTransposeMarked() ? m.Cols() : m.Rows();
}
std::uint64_t ColsOf(const CMatrix& m) {
    return m.IsTransposeMarked() ? m.Rows() : m.Cols();
}

// Elements of the joined matrix; zero counts as one so that row storage is bounded too.
std::uint64_t JoinElements(const CMatrix& a, const CMatrix& b, bool horizontal) {
    if (horizontal)
        return matrixlimit::CountedDimension(std::min(RowsOf(a), RowsOf(b))) *
               matrixlimit::CountedDimension(ColsOf(a) + ColsOf(b));
    return matrixlimit::CountedDimension(RowsOf(a) + RowsOf(b)) *
           matrixlimit::CountedDimension(std::min(ColsOf(a), ColsOf(b)));
}

} // namespace

bool CExprEvaluator::PopRightOperand(const char* name) {
    if (m_nTop == 0) {
        Message(std::string("error parsing - no 2nd operand for ") + name);
        return false;
    }
    --m_nTop;
    return true;
}

void CExprEvaluator::ApplyOperator(char op) {
    switch (op) {
    case '+':
    case '-': {
        if (!PopRightOperand(op == '+' ? "+" : "-")) return;
        CMatrix& left = Current();
        const CMatrix& right = Next();
        const bool changes = SameShape(left, right);
        if (op == '+')
            left += right;
        else
            left -= right;
        if (changes) left.InvalidateCaches();
        return;
    }
    case '*': {
        if (!PopRightOperand("*")) return;
        CMatrix& left = Current();
        const CMatrix& right = Next();
        // A conformable product has L's rows and R's columns; refuse one beyond the limit.
        if (left.Cols() == right.Rows() && matrixlimit::CountedDimension(left.Rows()) *
                                                   matrixlimit::CountedDimension(right.Cols()) >
                                               matrixlimit::kMaxMatrixElements) {
            Message(kTooLargeMessage);
            return;
        }
        left *= right;
        return;
    }
    case '%':
    case '$': {
        if (!PopRightOperand(op == '%' ? "%+" : "$+")) return;
        CMatrix& left = Current();
        CMatrix& right = Next();
        if (JoinElements(left, right, op == '%') > matrixlimit::kMaxMatrixElements) {
            Message(kTooLargeMessage);
            return;
        }
        const CMatrix joined = op == '%' ? m_algorithms.JoinHorizontal(left, right)
                                         : m_algorithms.JoinVertical(left, right);
        left = joined;
        return;
    }
    case '/': {
        if (m_nTop == 0) return;
        CMatrix& left = Below();
        const CMatrix& right = Current();
        if (!left.IsSquare() || !right.IsSquare()) return;
        --m_nTop;
        if (left.IsEmpty() || right.IsEmpty()) return;
        left.CoverRow(0, 0, 0); // the quotient is stored also outside a band
        left.SetElement(0, 0, left.ElementAt(0, 0) / right.ElementAt(0, 0));
        left.InvalidateCaches();
        return;
    }
    default:
        return; // letters, "^" and anything else are no matrix operators
    }
}
