#include "words/EigenCommands.h"

#include <algorithm>

#include "algorithms/DenseOperators.h"
#include "algorithms/EigenVectors.h"
#include "algorithms/EigenvalueDeflation.h"
#include "algorithms/RowKernels.h"
#include "algorithms/WordAccuracy.h"
#include "matrix/Warnings.h"

namespace {

constexpr std::uint32_t kQuestionAbove = 6; // larger orders ask before computing eigenvectors

constexpr const char* kNotSquare = "Matrix sent to qr_alg() is not square";
constexpr const char* kAskEigenvectors = "Do you also want approximate eigenvectors?";
constexpr const char* kDimensionMismatch = "number of columns in matrix_1 != rows in matrix_2";

// slot := Qᵀ carrying the transpose mark, so that the copy the interpreter takes
// from it (into a register) is Q itself.
void StoreMarkedQ(CMatrix& slot, const CMatrix& q) {
    const std::uint32_t order = q.Rows();
    slot.SetSize(order, order, "");
    for (std::uint32_t i = 0; i < order; ++i)
        for (std::uint32_t j = 0; j < order; ++j)
            slot.Row(i).Data()[j] = q.Row(j).Data()[i]; // BuildQ leaves full rows
    slot.MarkTranspose();
}

// The register matrix behind operand-table entry index, or spare when none is set.
CMatrix& RegisterOr(COperandStack& stack, int index, CMatrix& spare) {
    return stack.Designated(index) != nullptr ? *stack.Designated(index) : spare;
}

} // namespace

void CommandHess(COperandStack& stack) {
    CMatrix& x = stack.Current();
    if (RefuseNonSquare(x)) return;
    stack.Workspace().ReduceToHessenberg(x);
    x.InvalidateCaches();
}

void CommandQrFactor(COperandStack& stack) {
    CMatrix& x = stack.Current();
    if (RefuseNonSquare(x)) return;
    CMatrix& y = stack.Next();
    CAlgorithmWorkspace& workspace = stack.Workspace();
    CMatrix noRightHandSide;
    const CDenseMatrix operand = denseops::DenseCopy(x);
    workspace.HouseholderQR(x, noRightHandSide, false);
    workspace.BuildR();
    workspace.BuildQ();
    stack.SetAccuracy(accuracy::QRFactor("qr_factor", operand, workspace.m_Q, workspace.m_R));
    StoreMarkedQ(y, workspace.m_Q);
    x = workspace.m_R;
    x.SetCaption(
        "Upper triangular matrix R of QR factorization of Matrix 1, (Y) holds unitary matrix Q");
    y.SetCaption("Unitary matrix Q obtained from QR factorization");
    stack.Designate(kRegY, y);
    stack.Designate(kRegX, x);
}

void CommandQrSolve(COperandStack& stack) {
    CMatrix& a = stack.Below();
    CMatrix& b = stack.Current();
    if (a.Cols() != b.Rows()) {
        stack.Message(kDimensionMismatch);
        return;
    }
    if (RefuseNonSquare(a)) return;
    CMatrix& next = stack.Next();
    CAlgorithmWorkspace& workspace = stack.Workspace();
    const CDenseMatrix operand = denseops::DenseCopy(a), rightHandSide = denseops::DenseCopy(b);
    workspace.HouseholderQR(a, b, false);
    workspace.BuildR();
    workspace.BuildQ();
    a = workspace.m_R;
    StoreMarkedQ(next, workspace.m_Q);
    next.SetCaption("Unitary-matrix Q of the QR decomposition.");
    stack.Designate(kRegZ, next);
    stack.Algorithms().ReportNearSingular(a); // |r_kk| as the pivots
    stack.Algorithms().BackSubstitute(a, b);
    stack.SetAccuracy(
        accuracy::QRSolve("qr_solve", operand, rightHandSide, workspace.m_Q, workspace.m_R, b));
    a.SetDeterminant(rowkernels::DiagonalProduct(a));
    // b's elements are now the solution: no result cached for the right-hand side holds.
    b.InvalidateCaches();
    a.SetCaption("Upper tri-matrix R of the QR decomposition.");
    b.SetCaption("Solution via QR factoring and back subst.");
    stack.Designate(kRegY, a);
    stack.Designate(kRegX, b);
}

void CommandQrAlg(COperandStack& stack) {
    CMatrix& a = stack.Current();
    if (!a.IsSquare() || a.IsEmpty()) {
        stack.Message(kNotSquare);
        return;
    }
    CMatrix spareX, spareY, spareZ;
    // X may share its register with Y or Z, which the vectors overwrite: the
    // figures use a copy of the operand and only a whole set of vectors.
    const CDenseMatrix operand = denseops::DenseCopy(a);
    CMatrix& input = RegisterOr(stack, kRegX, spareX);
    input = a;
    CMatrix t(input);
    stack.Workspace().ReduceToHessenberg(t);
    const CMatrix hessenberg(t);
    const CMatrix s = DeflateEigenvalues(stack.Workspace(), std::move(t));
    a = s;
    // S carries the input's caches through its copies; its elements differ, so none holds.
    a.InvalidateCaches();
    a.SetCaption(
        "SPREAD holds final matrix in QR sequence(X), approx eigenVectors are in (Y)-if computed");
    if (s.Rows() > kQuestionAbove && stack.Ask(kAskEigenvectors, EButtons::YesNo) == EAnswer::No)
        return;
    CMatrix& vectors = RegisterOr(stack, kRegY, spareY);
    ApproximateEigenvectors(input, hessenberg, stack.Workspace(), s, vectors,
                            RegisterOr(stack, kRegZ, spareZ));
    if (vectors.Rows() == s.Rows() && vectors.Cols() == s.Rows())
        stack.SetAccuracy(accuracy::Eigenpairs("qr_alg", operand, s, vectors));
}
