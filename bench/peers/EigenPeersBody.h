// The peer operations, included once per vector level by EigenPeersAvx2.cpp
// and EigenPeersSse2.cpp, each of which names the namespace Eigen lives in
// there (so no template instance is shared between the two levels) and the
// accessor to define. No include guard: meant to be included more than once.

#include <Eigen/Dense>
#include <Eigen/Eigenvalues>
#include <Eigen/SVD>
#include <unsupported/Eigen/MatrixFunctions>

#include "PeerOperands.h"

namespace KORV_PEER_NAMESPACE {
namespace {

using benchmatrices::SPeerMatrix;

// The Map views the operand's array without copying, which relies on Eigen's default column-major
// order and on data holding rows * cols elements. Returning by value then copies it into a matrix
// that owns its storage.
Eigen::MatrixXcd ToEigen(const SPeerMatrix& m) {
    return Eigen::Map<const Eigen::MatrixXcd>(m.data.data(), m.rows, m.cols);
}

// Largest column sum of moduli. For rows (1, -2) and (3, 4i) the column sums are 4 and 6, so the
// result is 6.
double Norm1(const Eigen::MatrixXcd& m) {
    return m.cwiseAbs().colwise().sum().maxCoeff();
}

// The factorization is inside the loop, so each iteration pays for it as well as for the solve. b
// must have one column, because the solution is stored in a vector.
void PartialPivotSolve(benchmark::State& s, const SPeerMatrix& a, const SPeerMatrix& b) {
    const Eigen::MatrixXcd ea = ToEigen(a), eb = ToEigen(b);
    for (auto _ : s) {
        Eigen::PartialPivLU<Eigen::MatrixXcd> lu(ea);
        // solve returns a lazy expression; naming the vector type makes it compute here, within
        // the timed region.
        Eigen::VectorXcd x = lu.solve(eb);
        benchmark::DoNotOptimize(x.data());
    }
}

// Differs from PartialPivotSolve only in the factorization, which searches the whole remaining
// block for each pivot and so permutes columns as well as rows.
void FullPivotSolve(benchmark::State& s, const SPeerMatrix& a, const SPeerMatrix& b) {
    const Eigen::MatrixXcd ea = ToEigen(a), eb = ToEigen(b);
    for (auto _ : s) {
        Eigen::FullPivLU<Eigen::MatrixXcd> lu(ea);
        Eigen::VectorXcd x = lu.solve(eb);
        benchmark::DoNotOptimize(x.data());
    }
}

// The second operand is unnamed because an inverse needs none; it stays in the signature so that
// the function fits PeerBody.
void PartialPivotInverse(benchmark::State& s, const SPeerMatrix& a, const SPeerMatrix&) {
    const Eigen::MatrixXcd ea = ToEigen(a);
    for (auto _ : s) {
        // The inverse expression refers to the temporary factorization, so it must be evaluated
        // into a matrix within this statement; auto would leave it referring to a destroyed
        // object.
        Eigen::MatrixXcd inverse = Eigen::PartialPivLU<Eigen::MatrixXcd>(ea).inverse();
        benchmark::DoNotOptimize(inverse.data());
    }
}

void FullPivotInverse(benchmark::State& s, const SPeerMatrix& a, const SPeerMatrix&) {
    const Eigen::MatrixXcd ea = ToEigen(a);
    for (auto _ : s) {
        Eigen::MatrixXcd inverse = Eigen::FullPivLU<Eigen::MatrixXcd>(ea).inverse();
        benchmark::DoNotOptimize(inverse.data());
    }
}

// The determinant is the product of the LU diagonal with the sign of the row permutation, so
// nearly the whole cost is the factorization.
void Determinant(benchmark::State& s, const SPeerMatrix& a, const SPeerMatrix&) {
    const Eigen::MatrixXcd ea = ToEigen(a);
    for (auto _ : s) {
        std::complex<double> d = Eigen::PartialPivLU<Eigen::MatrixXcd>(ea).determinant();
        benchmark::DoNotOptimize(d);
    }
}

// LLT reads only the lower triangle and expects a Hermitian positive definite a.
void Cholesky(benchmark::State& s, const SPeerMatrix& a, const SPeerMatrix&) {
    const Eigen::MatrixXcd ea = ToEigen(a);
    for (auto _ : s) {
        Eigen::LLT<Eigen::MatrixXcd> llt(ea);
        // matrixLLT gives the solver's own storage, so no triangular factor is copied out inside
        // the timing.
        benchmark::DoNotOptimize(llt.matrixLLT().data());
    }
}

// Forms the explicit inverse and multiplies the two 1-norms; both norms are taken inside the loop
// and timed. For diag(2, 4) they are 4 and 0.5, giving 2.
void PartialPivotCondition(benchmark::State& s, const SPeerMatrix& a, const SPeerMatrix&) {
    const Eigen::MatrixXcd ea = ToEigen(a);
    for (auto _ : s) {
        const Eigen::MatrixXcd inverse = Eigen::PartialPivLU<Eigen::MatrixXcd>(ea).inverse();
        double cond = Norm1(ea) * Norm1(inverse);
        benchmark::DoNotOptimize(cond);
    }
}

void FullPivotCondition(benchmark::State& s, const SPeerMatrix& a, const SPeerMatrix&) {
    const Eigen::MatrixXcd ea = ToEigen(a);
    for (auto _ : s) {
        const Eigen::MatrixXcd inverse = Eigen::FullPivLU<Eigen::MatrixXcd>(ea).inverse();
        double cond = Norm1(ea) * Norm1(inverse);
        benchmark::DoNotOptimize(cond);
    }
}

void QrSolve(benchmark::State& s, const SPeerMatrix& a, const SPeerMatrix& b) {
    const Eigen::MatrixXcd ea = ToEigen(a), eb = ToEigen(b);
    for (auto _ : s) {
        // Our word also leaves Q in a register, so the peer forms Q too.
        Eigen::HouseholderQR<Eigen::MatrixXcd> qr(ea);
        // The solve applies the stored reflectors directly and does not use the dense q formed
        // below.
        Eigen::VectorXcd x = qr.solve(eb);
        // householderQ is only a sequence of reflectors; assigning it to a matrix is what
        // multiplies them out.
        Eigen::MatrixXcd q = qr.householderQ();
        benchmark::DoNotOptimize(x.data());
        benchmark::DoNotOptimize(q.data());
    }
}

void Hessenberg(benchmark::State& s, const SPeerMatrix& a, const SPeerMatrix&) {
    const Eigen::MatrixXcd ea = ToEigen(a);
    for (auto _ : s) {
        Eigen::HessenbergDecomposition<Eigen::MatrixXcd> hd(ea);
        // The decomposition keeps H packed together with its reflectors, so this copies H out with
        // zeros below the subdiagonal. The unitary factor is not formed.
        Eigen::MatrixXcd h = hd.matrixH();
        benchmark::DoNotOptimize(h.data());
    }
}

// The false flag skips the vector work, so only eigenvalues may be read from this solver.
void Eigenvalues(benchmark::State& s, const SPeerMatrix& a, const SPeerMatrix&) {
    const Eigen::MatrixXcd ea = ToEigen(a);
    for (auto _ : s) {
        Eigen::ComplexEigenSolver<Eigen::MatrixXcd> solver(ea, false);
        benchmark::DoNotOptimize(solver.eigenvalues().data());
    }
}

void Eigenvectors(benchmark::State& s, const SPeerMatrix& a, const SPeerMatrix&) {
    const Eigen::MatrixXcd ea = ToEigen(a);
    for (auto _ : s) {
        Eigen::ComplexEigenSolver<Eigen::MatrixXcd> solver(ea, true);
        benchmark::DoNotOptimize(solver.eigenvectors().data());
    }
}

// Thin factors must be requested at construction, otherwise matrixU and matrixV are not available.
// For a square a they are the full n by n factors.
void Svd(benchmark::State& s, const SPeerMatrix& a, const SPeerMatrix&) {
    const Eigen::MatrixXcd ea = ToEigen(a);
    for (auto _ : s) {
        Eigen::BDCSVD<Eigen::MatrixXcd> svd(ea, Eigen::ComputeThinU | Eigen::ComputeThinV);
        benchmark::DoNotOptimize(svd.matrixU().data());
        benchmark::DoNotOptimize(svd.matrixV().data());
    }
}

// The solver reads only the lower triangle, so a has to be Hermitian for the result to belong to
// the whole matrix.
void Eigh(benchmark::State& s, const SPeerMatrix& a, const SPeerMatrix&) {
    const Eigen::MatrixXcd ea = ToEigen(a);
    for (auto _ : s) {
        Eigen::SelfAdjointEigenSolver<Eigen::MatrixXcd> solver(ea, Eigen::ComputeEigenvectors);
        benchmark::DoNotOptimize(solver.eigenvectors().data());
    }
}

void Expm(benchmark::State& s, const SPeerMatrix& a, const SPeerMatrix&) {
    const Eigen::MatrixXcd ea = ToEigen(a);
    for (auto _ : s) {
        // exp returns a proxy, and the assignment to a matrix does the computing.
        Eigen::MatrixXcd e = ea.exp();
        benchmark::DoNotOptimize(e.data());
    }
}

} // namespace
} // namespace KORV_PEER_NAMESPACE

// The macro expands to one of the accessors declared in PeerOperands.h; the qualified name makes a
// misspelt accessor a compile error.
const benchmatrices::SEigenPeers& benchmatrices::KORV_PEER_ACCESSOR() {
    using namespace KORV_PEER_NAMESPACE;
    // Filled by position, so the order must follow the members of SEigenPeers. The operations
    // share one pointer type, so swapping two entries, such as Svd and Eigh, would still compile
    // and time the wrong operation under each name.
    static const SEigenPeers peers{KORV_PEER_LEVEL,
                                   PartialPivotSolve,
                                   FullPivotSolve,
                                   PartialPivotInverse,
                                   FullPivotInverse,
                                   Determinant,
                                   Cholesky,
                                   PartialPivotCondition,
                                   FullPivotCondition,
                                   QrSolve,
                                   Hessenberg,
                                   Eigenvalues,
                                   Eigenvectors,
                                   Svd,
                                   Eigh,
                                   Expm};
    return peers;
}
