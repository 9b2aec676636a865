#include "words/LinearCommands.h"

#include <algorithm>
#include <cmath>

#include "algorithms/DenseOperators.h"
#include "algorithms/ForwardSubstitution.h"
#include "algorithms/Norm2Estimate.h"
#include "algorithms/RowKernels.h"
#include "algorithms/WordAccuracy.h"

using namespace rowkernels;

namespace {
constexpr const char* kRowsNotEqual = "number of columns in matrix_1 not equal rows in matrix_2";
constexpr const char* kRowsNotEqualShort = "number of columns in matrix_1 != rows in matrix_2";
constexpr double kMissedMargin = 1e-8; // relative: a lower bound this far above the estimate
} // namespace

void CommandLuDecomp(COperandStack& stack) {
    CMatrix& x = stack.Current();
    if (!x.IsSquare()) {
        stack.Message("Matrix is not square no action taken");
        return;
    }
    stack.Algorithms().LU_Decomp(x);
    const std::uint32_t n = x.Rows();
    CMatrix& upper = stack.Next(1);
    CMatrix& lower = stack.Next(2);
    upper.SetSize(n, n, "");
    lower.SetSize(n, n, "");
    for (std::uint32_t f = 0; f < n; ++f) {
        for (std::uint32_t i = 0; i <= f; ++i)
            Store(upper, i, f, ElementOf(x, i, f));
        for (std::uint32_t j = f + 1; j < n; ++j)
            Store(lower, j, f, ElementOf(x, j, f));
        Store(lower, f, f, CComplex(1.0, 0.0));
    }
    x.SetCaption("Composite matrix L/U, L is in (X) and U is in (Y)");
    lower.SetCaption("Lower triangular matrix L of LU decompostion, U in (Y)");
    upper.SetCaption("Upper triangular matrix U of LU decompostion, L in (X)");
    stack.Designate(kRegX, lower);
    stack.Designate(kRegY, upper);
}

void CommandBackwardSub(COperandStack& stack) {
    CMatrix& u = stack.Below();
    CMatrix& b = stack.Current();
    if (b.Rows() != u.Cols()) {
        stack.Message(kRowsNotEqual);
        return;
    }
    if (RefuseNonSquare(u)) return;
    const CMatrix operand(u), rightHandSide(b);
    stack.Algorithms().BackSubstitute(u, b);
    stack.SetAccuracy(accuracy::TriangularSolve("backward_sub", operand, rightHandSide, b, true));
    u.SetCaption("LHS Matrix of backward subst. Assumed upper tri-angular");
    b.SetCaption("Solution (in X) via backward subst. LHS is in (Y)");
    stack.Designate(kRegY, u);
    stack.Designate(kRegX, b);
}

void CommandForwardSub(COperandStack& stack) {
    CMatrix& l = stack.Below();
    CMatrix& b = stack.Current();
    if (b.Rows() != l.Cols()) {
        stack.Message(kRowsNotEqual);
        return;
    }
    if (RefuseNonSquare(l)) return;
    const CMatrix& operand = l; // the substitution leaves l as it is
    b.CoverAll();               // the solution fills in beyond narrow bands
    const CMatrix rightHandSide(b);
    ForwardSubstitute(l, b);
    stack.SetAccuracy(accuracy::TriangularSolve("forward_sub", operand, rightHandSide, b, false));
    l.SetCaption("LHS Matrix of forward subst. Assumed lower tri-angular");
    b.SetCaption("Solution (in Z) via forward subst. LHS is in (X)");
    stack.Designate(kRegX, l);
    stack.Designate(kRegZ, b);
}

void CommandPPivot(COperandStack& stack) {
    CMatrix& a = stack.Below();
    CMatrix& b = stack.Current();
    if (a.Cols() != b.Rows()) {
        stack.Message(kRowsNotEqualShort);
        return;
    }
    if (RefuseNonSquare(a)) return;
    const CMatrix operand(a), rightHandSide(b);
    stack.Algorithms().EliminatePartial(a, b);
    stack.Algorithms().BackSubstitute(a, b);
    stack.SetAccuracy(accuracy::EliminationSolve(
        "p_pivot", operand, rightHandSide, a, b,
        {stack.Algorithms().RowPivots(), stack.Algorithms().ColPivots()}));
    a.SetCaption("Upper triangular matrix U of the LU decomposition via partial pivoting");
    b.SetCaption("Solution (in X) via partial pivoting, The U of the LU decomposition is in (Y)");
    stack.Designate(kRegY, a);
    stack.Designate(kRegX, b);
}

void CommandCPivot(COperandStack& stack) {
    CMatrix& a = stack.Below();
    CMatrix& b = stack.Current();
    if (a.Cols() != b.Rows()) {
        stack.Message(kRowsNotEqual);
        return;
    }
    if (RefuseNonSquare(a)) return;
    b.ResetRowMap();
    const CMatrix operand(a), rightHandSide(b);
    CMatrixAlgorithms& algorithms = stack.Algorithms();
    algorithms.EliminateComplete(a, b);
    algorithms.BackSubstitute(a, b);
    if (a.IsSquare()) {
        // The cache ends as the determinant of the triangular factor itself.
        a.SetDeterminant(DiagonalProduct(a));
    }
    a.SetCaption("Upper tri-matrix U of the LU decomposition via complete pivoting");
    algorithms.UnscrambleRows(b);
    stack.SetAccuracy(accuracy::EliminationSolve("c_pivot", operand, rightHandSide, a, b,
                                                 {algorithms.RowPivots(), algorithms.ColPivots()}));
    stack.Designate(kRegY, a);
    stack.Designate(kRegX, b);
    b.SetCaption("Solution (X) via complete pivoting,the U of LU decomposition is in (Y)");
}

void CommandInv(COperandStack& stack) {
    CMatrix& x = stack.Current();
    if (!x.IsSquare()) {
        // The elimination needs a square matrix: the operand stays as it was.
        stack.Message("Matrix in Dlg is not square");
        return;
    }
    CMatrix& next = stack.Next();
    next = stack.Algorithms().Inverse(x);
    stack.SetAccuracy(accuracy::Inverse("inv", denseops::DenseCopy(x), next));
    x = next;
}

// A factorization that failed (not positive definite) computes no determinant
// of the operand: its caches stay as they were, a valid one keeping its value.
void CommandCholesky(COperandStack& stack) {
    CMatrix& x = stack.Current();
    const bool bComplexOperand = !x.ScanReal();
    const CMatrix::CCachedResults before = x.CachedResults();
    bool bFactored = false;
    std::vector<ECholeskyDoubt> doubts;
    const CMatrix factor = stack.Algorithms().choleskyDecomp(x, &doubts, &bFactored);
    for (const ECholeskyDoubt doubt : doubts)
        stack.Message(doubt == ECholeskyDoubt::NotPositiveDefinite ? kCholeskyNotPositiveDefinite
                                                                   : kCholeskyNotHermitian);
    if (bFactored) stack.SetAccuracy(accuracy::Cholesky("cholesky", x, factor));
    x = factor;
    if (bFactored) {
        const CComplex product = DiagonalProduct(x);
        x.SetDeterminant(CComplex(product.m_re * product.m_re - product.m_im * product.m_im,
                                  2.0 * product.m_re * product.m_im));
    } else {
        x.RestoreCachedResults(before);
    }
    x.SetCaption("Cholesky G (X), transpose(G) is in (Y), Forward / Backward Sub for solution");
    stack.Designate(kRegX, x);
    CMatrix& next = stack.Next();
    x.MarkTranspose();
    next.TakeFrom(x);
    // A complex Hermitian A is G·Gᴴ, so its backward solve needs the conjugate
    // transpose. A real A keeps the plain transpose Gᵀ: its G is complex only when
    // A is not positive definite, and for [1 2; 2 1], say, G·Gᵀ = A but G·Gᴴ ≠ A.
    if (bComplexOperand) ConjugateInPlace(next);
    next.SetCaption("transpose of Cholesky G");
    stack.Designate(kRegY, next);
}

void CommandPowerMethod(COperandStack& stack) {
    const bool bStartGiven = stack.Top() >= 2;
    CMatrix& a = bStartGiven ? stack.Below() : stack.Current();
    if (!a.IsSquare()) {
        stack.Message(kNotSquareNoAction);
        return;
    }
    if (!bStartGiven) stack.Push();
    CMatrix& v = stack.Current();
    if (!bStartGiven) {
        // An omitted start vector is the vector of ones, whatever the slot held.
        v.SetSize(a.Cols(), 1, "");
        for (std::uint32_t i = 0; i < a.Cols(); ++i)
            v.Row(i).Data()[0] = CComplex(1.0, 0.0);
    }
    stack.Algorithms().PowerMethod(a, v);
    v.SetCaption("Approximate eigenvector for max absolute eigenvalue via power method");
    stack.Designate(kRegY, v);
    a.SetCaption("Approximate max absolute eigenvalue (X)via power method, approx. vector in (Y)");
    stack.Pop();
    stack.Designate(kRegX, stack.Current());
}

void CommandNorm1(COperandStack& stack) {
    CMatrix& x = stack.Current();
    if (!x.HasNorm1()) x.SetNorm1(MatrixNorm(x, 1));
}

void CommandNormMax(COperandStack& stack) {
    CMatrix& x = stack.Current();
    if (x.HasNormMax()) return;
    x.SetNormMax(MatrixNorm(x, 0));
}

void CommandNorm2(COperandStack& stack) {
    if (!stack.HasOperand()) return; // no slot below to receive the value
    CMatrix& x = stack.Current();
    if (x.HasNorm2()) return;
    // X·2^−e with 2^e near its largest modulus: the squares of Xᴴ·X then neither
    // overflow nor underflow, and the scaling is exact for elements of ordinary size.
    const double largest = MaxModulus(x);
    const int exponent = std::isfinite(largest) && largest != 0.0 ? std::ilogb(largest) : 0;
    ScaleByPowerOfTwo(x, -exponent);
    CMatrix& next = stack.Next();
    x.MarkTranspose();
    next.TakeFrom(x);
    // Xᴴ·X: its dominant eigenvalue is the square of the 2-norm also for complex X.
    ConjugateInPlace(next);
    const CMatrix product = next * x;
    double lowerBound = 0.0;
    double estimate = DominantEstimate(stack.Algorithms(), product, x, next, lowerBound);
    // A start vector orthogonal to the dominant eigenvector (the ones for
    // [2 −1; −1 2]) meets a smaller eigenvalue or none at all. A second start
    // with no such structure tells: its Rayleigh quotient, a lower bound of
    // the dominant eigenvalue, then lies above the estimate.
    CMatrix again, start(product.Cols(), 1, "");
    const std::vector<CComplex> generic = GenericStartVector(product.Cols());
    for (std::uint32_t i = 0; i < product.Cols(); ++i)
        start.Row(i).Data()[0] = generic[i];
    DominantEstimate(stack.Algorithms(), product, again, start, lowerBound);
    if (std::isnan(estimate) || lowerBound > estimate * (1.0 + kMissedMargin))
        estimate = lowerBound;
    const double value = largest == 0.0 ? 0.0 : std::ldexp(std::sqrt(estimate), exponent);
    CMatrix& below = stack.Below();
    below.SetNorm2(value);
    stack.Pop();
}

void CommandCond(COperandStack& stack) {
    CMatrix& x = stack.Current();
    if (x.HasCondition()) return;
    if (!x.IsSquare()) {
        stack.Message(kNotSquareNoAction);
        return;
    }
    CMatrix& next = stack.Next(1);
    next = x;
    const CMatrix inverse = stack.Algorithms().Inverse(next);
    CMatrix& after = stack.Next(2);
    after = inverse;
    // An exactly zero pivot: the inverse does not exist, whatever the
    // replaced diagonal made of it.
    const bool bSingular = stack.Algorithms().LastPivotRatio() == 0.0;
    const double product = MatrixNorm(next, 1) * MatrixNorm(after, 1);
    x.SetCondition(bSingular ? INFINITY : product);
}

// Through elimination with partial pivoting: without it a tiny pivot ruins the
// product (and an exactly zero one leaves no value at all).
void CommandDet(COperandStack& stack) {
    CMatrix& x = stack.Current();
    if (x.HasDeterminant()) return;
    CMatrix& next = stack.Next();
    next = x;
    CMatrixAlgorithms& algorithms = stack.Algorithms();
    if (!next.IsSquare()) {
        algorithms.LU_Decomp(next); // LUNotSquare; the cache keeps its placeholder
    } else {
        // The probe right-hand side only serves the accuracy figures: the
        // determinant is the triangle's diagonal.
        CMatrix probe = accuracy::DeterminantProbe(next.Rows());
        algorithms.EliminatePartial(next, probe, false);
        if (next.Determinant() == 0.0) next.SetDeterminant(CComplex(0.0, 0.0));
        stack.SetAccuracy(accuracy::Determinant("det", x, next, probe));
    }
    x.SetDeterminant(next.Determinant());
}
