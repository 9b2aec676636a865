/*
 * Runs the dense decompositions and measures on the current operand and writes the main result
 * back over it; further factors go into the slots after it and are designated as registers. Words
 * that can refuse an operand do so before writing to a slot. Where accuracy figures are given,
 * they are computed from a dense copy of the operand before the result replaces it.
 */
#include "words/DecompositionCommands.h"

#include <cstdio>
#include <string>

#include "algorithms/DenseOperators.h"
#include "algorithms/HermitianEigen.h"
#include "algorithms/MatrixExponential.h"
#include "algorithms/MatrixMeasures.h"
#include "algorithms/SingularValues.h"
#include "algorithms/WordAccuracy.h"
#include "matrix/ElementLimit.h"

namespace {

// Every result of shape rows x cols may be built, or the box says why nothing happened.
bool Fits(COperandStack& stack, std::uint32_t rows, std::uint32_t cols) {
    if (matrixlimit::MatrixFits(rows, cols)) return true;
    stack.Message(kResultTooLarge);
    return false;
}

// The k x k matrix with values on its diagonal (real), zeros elsewhere.
CMatrix DiagonalOf(const std::vector<double>& values) {
    const std::uint32_t k = static_cast<std::uint32_t>(values.size());
    CMatrix diagonal(k, k, "");
    for (std::uint32_t i = 0; i < k; ++i)
        diagonal.Row(i).Data()[i] = CComplex(values[i], 0.0);
    // The values went straight into the row storage, so the scan for real elements has to come
    // after the loop.
    diagonal.ScanReal();
    return diagonal;
}

// slot := the 1 x 1 value with its caption.
void LeaveNumber(CMatrix& slot, const CComplex& value, const char* caption) {
    // Resizing gives up the operand held in the slot, so callers work out value before the call.
    slot.SetSize(1, 1, "");
    slot.Row(0).Data()[0] = value;
    slot.SetCaption(caption);
}

// Called after the results are stored: a run that did not converge still leaves its values, with
// the message as a caution.
void WarnUnconverged(COperandStack& stack, bool bConverged) {
    if (!bConverged) stack.Message(kNotConverged);
}

} // namespace

void CommandSvd(COperandStack& stack) {
    CMatrix& a = stack.Current();
    if (a.IsEmpty() || !Fits(stack, a.Rows(), a.Cols())) return;
    const CDenseMatrix operand = denseops::DenseCopy(a);
    const SSingularValues svd = SingularValueDecomposition(operand, true);
    stack.SetAccuracy(accuracy::SingularValues("svd", operand, svd));
    CMatrix& left = stack.Next(1);
    CMatrix& right = stack.Next(2);
    left = svd.m_left.ToMatrix();
    right = svd.m_right.ToMatrix();
    // The values stay in the current slot as a square diagonal matrix, while X and Y name the two
    // slots after it. For [0 2; 1 0] the diagonal holds 2 and 1.
    a = DiagonalOf(svd.m_values);
    a.SetCaption(kSvdValuesCaption);
    left.SetCaption(kSvdLeftCaption);
    right.SetCaption(kSvdRightCaption);
    stack.Designate(kRegX, left);
    stack.Designate(kRegY, right);
    WarnUnconverged(stack, svd.m_bConverged);
}

void CommandRank(COperandStack& stack) {
    CMatrix& a = stack.Current();
    if (a.IsEmpty()) return;
    // The flag is false because only the values are read here; the other words that decompose pass
    // true and use the vectors.
    const SSingularValues svd = SingularValueDecomposition(CDenseMatrix(a), false);
    // By the rule in the caption, a 3 x 2 operand with singular values 5 and 1e-17 has a threshold
    // near 3.3e-15, hence rank 1. The shape must be read before LeaveNumber makes the slot 1 x 1.
    const std::uint32_t rank = NumericalRank(svd.m_values, a.Rows(), a.Cols());
    LeaveNumber(a, CComplex(static_cast<double>(rank), 0.0), kRankCaption);
    WarnUnconverged(stack, svd.m_bConverged);
}

void CommandPinv(COperandStack& stack) {
    CMatrix& a = stack.Current();
    // The pseudo-inverse has the transposed shape, so the limit is checked with the sizes swapped:
    // a 2 x 5 operand gives 5 x 2.
    if (a.IsEmpty() || !Fits(stack, a.Cols(), a.Rows())) return;
    const SSingularValues svd = SingularValueDecomposition(CDenseMatrix(a), true);
    a = PseudoInverse(svd, a.Rows(), a.Cols()).ToMatrix();
    a.SetCaption(kPinvCaption);
    WarnUnconverged(stack, svd.m_bConverged);
}

void CommandLstsq(COperandStack& stack) {
    CMatrix& a = stack.Below();
    CMatrix& b = stack.Current();
    if (a.Rows() != b.Rows()) {
        stack.Message(kRowsDiffer);
        return;
    }
    // The solution has a row for each column of A and a column for each right-hand side: 10 x 3
    // with 10 x 2 gives 3 x 2.
    if (a.IsEmpty() || b.IsEmpty() || !Fits(stack, a.Cols(), b.Cols())) return;
    const CDenseMatrix dense = denseops::DenseCopy(a);
    const SSingularValues svd = SingularValueDecomposition(dense, true);
    double residual = 0.0;
    const CDenseMatrix rightHandSide = denseops::DenseCopy(b);
    const CDenseMatrix solution = LeastSquares(dense, svd, rightHandSide, residual);
    stack.SetAccuracy(
        accuracy::LeastSquares("lstsq", dense, rightHandSide, svd, solution, residual));
    // The solution takes the place of the right-hand side, while A below it stays as it was.
    b = solution.ToMatrix();
    // The caption text, the label and a number of 15 digits come to under 90 characters, so
    // nothing is cut off.
    char text[160];
    std::snprintf(text, sizeof text, "%s, residual norm %.15g", kLstsqCaption, residual);
    b.SetCaption(text);
    stack.Designate(kRegX, b);
    WarnUnconverged(stack, svd.m_bConverged);
}

void CommandEigh(COperandStack& stack) {
    CMatrix& a = stack.Current();
    if (a.IsEmpty()) return;
    const CDenseMatrix dense = denseops::DenseCopy(a);
    // Each element must match the conjugate of its mirror image: [2 i; -i 2] passes, [1 2; 3 1] is
    // refused.
    if (!IsHermitianWithinRounding(dense)) {
        stack.Message(kNotHermitian);
        return;
    }
    const SHermitianEigen eigen = HermitianEigen(dense, true);
    stack.SetAccuracy(accuracy::HermitianEigenpairs("eigh", dense, eigen));
    CMatrix& vectors = stack.Next();
    vectors = eigen.m_vectors.ToMatrix();
    vectors.SetCaption(kEighVectorsCaption);
    // Column k of the vectors belongs to the k-th diagonal value, so the two must keep the same
    // order.
    a = DiagonalOf(eigen.m_values);
    a.SetCaption(kEighValuesCaption);
    stack.Designate(kRegX, vectors);
    WarnUnconverged(stack, eigen.m_bConverged);
}

void CommandExpm(COperandStack& stack) {
    CMatrix& a = stack.Current();
    if (!a.IsSquare() || a.IsEmpty()) {
        stack.Message(kNotSquareNoAction);
        return;
    }
    a = MatrixExponential(CDenseMatrix(a)).ToMatrix();
    a.SetCaption(kExpmCaption);
}

void CommandTrace(COperandStack& stack) {
    CMatrix& a = stack.Current();
    LeaveNumber(a, Trace(a), kTraceCaption);
}

void CommandNormF(COperandStack& stack) {
    CMatrix& a = stack.Current();
    const double norm = FrobeniusNorm(CDenseMatrix(a));
    LeaveNumber(a, CComplex(norm, 0.0), kNormFCaption);
    a.ScanReal();
}

void CommandKron(COperandStack& stack) {
    const CMatrix& a = stack.Below();
    CMatrix& b = stack.Current();
    // The products are taken in 64 bits because 32 could wrap: 70000 times 70000 rows is
    // 4,900,000,000, which would become 605,032,704 and might pass the limit. The casts below run
    // only once both sizes are known to fit.
    const std::uint64_t rows = std::uint64_t{a.Rows()} * b.Rows();
    const std::uint64_t cols = std::uint64_t{a.Cols()} * b.Cols();
    if (rows > UINT32_MAX || cols > UINT32_MAX ||
        !Fits(stack, static_cast<std::uint32_t>(rows), static_cast<std::uint32_t>(cols)))
        return;
    // b is both an operand and the destination; the product is complete before the assignment
    // replaces it.
    b = Kronecker(a, b);
    b.SetCaption(kKronCaption);
}
