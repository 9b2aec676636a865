// qr_alg: hand-computed examples, matrices on which the shifted step stands still,
// the eigenvector question and the eigenvectors, agreement with the real
// reflections' values for real symmetric matrices, and the eigenvalues of
// random matrices of four kinds against an independent solver.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "EigenTestSupport.h"
#include "algorithms/EigenPlainReference.h"

#if KORV_HAVE_EIGEN
#include <Eigen/Eigenvalues>
#endif

using namespace eigentest;

namespace {

// Runs qr_alg on a as the first operand, answering the eigenvector question
// (when asked) with answer; returns the final matrix left in the operand.
CMatrix QrAlg(CEigenStack& s, const CMatrix& a, EAnswer answer = EAnswer::Yes) {
    s.Answer(answer);
    s.Push(a);
    CommandQrAlg(s.m_stack);
    return s.Slot(1);
}

// ‖A·x − λ·x‖ (largest element) for column k of vectors and the k-th diagonal
// element of result.
double EigenpairResidual(const CMatrix& a, const CMatrix& result, const CMatrix& vectors,
                         std::uint32_t k) {
    const std::uint32_t n = vectors.Rows();
    const CMatrix x = vectors.Submatrix(0, k, n - 1, k);
    CMatrix lambdaX(x);
    for (std::uint32_t i = 0; i < n; ++i)
        lambdaX.Row(i).Data()[0] = result.ElementAt(k, k) * x.ElementAt(i, 0);
    return MaxDifference(Product(a, x), lambdaX);
}

std::vector<std::complex<double>> Values(std::initializer_list<std::complex<double>> v) {
    return v;
}

TEST(EigenQRAlgorithm, HandComputedExamplesGiveTheirDiagonalInOrder) {
    struct CCase {
        const char* name;
        CMatrix a;
        std::vector<double> diagonal;
    };
    const std::vector<CCase> cases = {
        {"Tridiagonal3",
         FromRows({{2, 1, 0}, {1, 2, 1}, {0, 1, 2}}),
         {2 - std::sqrt(2.0), 2, 2 + std::sqrt(2.0)}},
        {"Symmetric4",
         FromRows({{4, 1, 2, 0.5}, {1, 3, 0, 1}, {2, 0, 5, 2}, {0.5, 1, 2, 6}}),
         {8.4438931476, 1.5178496980, 4.5622730175, 3.4759841369}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEigenStack s;
        const CMatrix result = QrAlg(s, c.a);
        for (std::uint32_t i = 0; i < c.diagonal.size(); ++i) {
            EXPECT_NEAR(result.ElementAt(i, i).m_re, c.diagonal[i], 5e-11);
            EXPECT_EQ(result.ElementAt(i, i).m_im, 0.0);
        }
        for (std::uint32_t i = 1; i < c.diagonal.size(); ++i)
            EXPECT_LE(Abs(result.ElementAt(i, i - 1)), 1e-12);
        EXPECT_EQ(result.Caption(), "SPREAD holds final matrix in QR sequence(X), approx "
                                    "eigenVectors are in (Y)-if computed");
        EXPECT_TRUE(SameElements(s.Register(kRegX), c.a));
        EXPECT_TRUE(s.Texts().empty());
    }
}

// Matrices whose first shifted steps give a zero column or stand still.
TEST(EigenQRAlgorithm, StandingStillMatricesStillConverge) {
    const std::complex<double> i(0, 1);
    const double h = std::sqrt(3.0) / 2;
    struct CCase {
        const char* name;
        CMatrix a;
        std::vector<std::complex<double>> eigenvalues;
    };
    const std::vector<CCase> cases = {
        {"Rotation", FromRows({{0, 1}, {-1, 0}}), Values({i, -i})},
        {"Cyclic3", FromRows({{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}),
         Values({1.0, {-0.5, h}, {-0.5, -h}})},
        {"ICyclic3",
         FromRows({{0, 0, CComplex(0, 1)}, {CComplex(0, 1), 0, 0}, {0, CComplex(0, 1), 0}}),
         Values({i, i * std::complex<double>(-0.5, h), i * std::complex<double>(-0.5, -h)})},
        {"Cyclic5",
         FromRows(
             {{0, 0, 0, 0, 1}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}}),
         {}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::complex<double>> expected = c.eigenvalues;
        if (expected.empty())
            for (int k = 0; k < 5; ++k)
                expected.push_back(std::polar(1.0, 2 * M_PI * k / 5));
        CEigenStack s;
        const CMatrix result = QrAlg(s, c.a);
        ASSERT_TRUE(AllFinite(result));
        EXPECT_LE(MatchDistance(Diagonal(result), expected), 1e-10);
    }
}

TEST(EigenQRAlgorithm, AsksForEigenvectorsAboveOrderSix) {
    struct CCase {
        std::uint32_t n;
        EAnswer answer;
        bool asked, computed;
    };
    for (const CCase& c : {CCase{6, EAnswer::No, false, true}, CCase{7, EAnswer::Yes, true, true},
                           CCase{7, EAnswer::No, true, false}}) {
        SCOPED_TRACE("order " + std::to_string(c.n));
        CEigenStack s;
        s.Register(kRegY) = FromRows({{42}});
        s.Register(kRegZ) = FromRows({{43}});
        QrAlg(s, RandomMatrix(c.n, EKind::RealSymmetric, c.n), c.answer);
        EXPECT_EQ(s.Texts().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(s.Texts()[0], "Do you also want approximate eigenvectors?");
            EXPECT_EQ(s.m_capture.Messages().Shown()[0].buttons, EButtons::YesNo);
        }
        EXPECT_EQ(s.Register(kRegY).Rows(), c.computed ? c.n : 1u);
        EXPECT_EQ(s.Register(kRegZ).Rows(), c.computed ? c.n : 1u);
    }
}

// The final matrix holds other elements than the input, so no cached result of it holds.
TEST(EigenQRAlgorithm, FinalMatrixCarriesNoCachedResult) {
    CMatrix a = FromRows({{4, 1}, {2, 3}});
    a.SetNorm1(6);
    a.SetDeterminant(a.Determinant());
    a.SetCondition(a.Condition());
    CEigenStack s;
    const CMatrix result = QrAlg(s, a);
    EXPECT_FALSE(result.HasNorm1() || result.HasDeterminant() || result.HasCondition());
}

TEST(EigenQRAlgorithm, OneByOneHasUnitEigenvector) {
    CEigenStack s;
    const CMatrix result = QrAlg(s, FromRows({{CComplex(3, -2)}}));
    EXPECT_EQ(result.ElementAt(0, 0), CComplex(3, -2));
    EXPECT_EQ(s.Register(kRegY).ElementAt(0, 0), CComplex(1, 0));
    EXPECT_EQ(s.Register(kRegZ).ElementAt(0, 0), CComplex(1, 0));
}

// Each column k of register Y has 2-norm 1 and A·x ≈ S(k,k)·x; register Z holds the last.
TEST(EigenQRAlgorithm, EigenvectorsAreNormalisedSolutions) {
    for (EKind kind : {EKind::RealSymmetric, EKind::ComplexGeneral, EKind::ComplexHermitian}) {
        for (unsigned n : {2u, 4u, 6u, 12u}) {
            SCOPED_TRACE(std::string(KindName(kind)) + " order " + std::to_string(n));
            const CMatrix a = RandomMatrix(n, kind, 3000 + n);
            CEigenStack s;
            const CMatrix result = QrAlg(s, a);
            const CMatrix& vectors = s.Register(kRegY);
            ASSERT_EQ(vectors.Rows(), n);
            ASSERT_EQ(vectors.Cols(), n);
            for (std::uint32_t k = 0; k < n; ++k) {
                const CMatrix x = vectors.Submatrix(0, k, n - 1, k);
                double norm = 0.0;
                for (std::uint32_t i = 0; i < n; ++i)
                    norm += Norm2(x.ElementAt(i, 0));
                EXPECT_NEAR(norm, 1.0, 1e-13);
                EXPECT_LE(EigenpairResidual(a, result, vectors, k), 1e-9 * n);
            }
            EXPECT_TRUE(SameElements(s.Register(kRegZ), vectors.Submatrix(0, n - 1, n - 1, n - 1)));
        }
    }
}

// An earlier command of the same text can point X, Y and Z at one matrix; the
// eigenvectors are still those of the input, and the shared matrix ends with
// what was written last (the vectors when Y is among the sharers).
TEST(EigenQRAlgorithm, EigenvectorsSurviveSharedResultRegisters) {
    struct CCase {
        const char* name;
        int shared1, shared2;
    };
    for (const CCase& c :
         {CCase{"ZIsX", kRegZ, kRegX}, CCase{"YIsX", kRegY, kRegX}, CCase{"YIsZ", kRegY, kRegZ}}) {
        SCOPED_TRACE(c.name);
        const std::uint32_t n = 4;
        const CMatrix a = RandomMatrix(n, EKind::ComplexGeneral, 3100);
        CEigenStack s;
        s.m_stack.Designate(c.shared1, *s.m_stack.Designated(c.shared2));
        const CMatrix result = QrAlg(s, a);
        const CMatrix& vectors = *s.m_stack.Designated(kRegY);
        ASSERT_EQ(vectors.Rows(), n);
        ASSERT_EQ(vectors.Cols(), n);
        for (std::uint32_t k = 0; k < n; ++k)
            EXPECT_LE(EigenpairResidual(a, result, vectors, k), 1e-9 * n) << k;
        if (c.shared1 != kRegY) {
            EXPECT_TRUE(SameElements(*s.m_stack.Designated(kRegZ),
                                     vectors.Submatrix(0, n - 1, n - 1, n - 1)));
        }
        EXPECT_TRUE(s.Texts().empty());
    }
}

// Rows stored with narrow bands (a generated tridiagonal matrix, single-element
// rows) give the eigenvectors of the matrix as it reads.
TEST(EigenQRAlgorithm, EigenvectorsOfBandedRowsAreThoseOfTheMatrixAsRead) {
    const std::uint32_t n = 5;
    const CMatrix values = RandomMatrix(n, EKind::RealSymmetric, 3200);
    CMatrix tridiagonal(values), single(values);
    for (std::uint32_t i = 0; i < n; ++i) {
        tridiagonal.Row(i).SetBand(i > 0 ? i - 1 : 0, i + 1 < n ? i + 1 : n - 1);
        single.Row(i).SetSingle(i);
    }
    for (const CMatrix* banded : {&tridiagonal, &single}) {
        SCOPED_TRACE(banded == &single ? "single" : "tridiagonal");
        CEigenStack s;
        const CMatrix result = QrAlg(s, *banded);
        // The operand as the slot holds it (assignment keeps single rows single).
        CMatrix asRead(n, n, "");
        for (std::uint32_t i = 0; i < n; ++i)
            for (std::uint32_t j = 0; j < n; ++j)
                asRead.Row(i).Data()[j] = s.Register(kRegX).ElementAt(i, j);
        const CMatrix& vectors = s.Register(kRegY);
        for (std::uint32_t k = 0; k < n; ++k) {
            ASSERT_TRUE(AllFinite(vectors.Submatrix(0, k, n - 1, k))) << k;
            EXPECT_LE(EigenpairResidual(asRead, result, vectors, k), 1e-9 * n) << k;
        }
    }
}

TEST(EigenQRAlgorithm, NegligibleEigenvectorComponentsAreExactlyZero) {
    CEigenStack s;
    QrAlg(s, FromRows({{1, 0, 0}, {0, 2, 0}, {0, 0, 3}}));
    for (std::uint32_t i = 0; i < 3; ++i)
        for (std::uint32_t k = 0; k < 3; ++k)
            EXPECT_EQ(s.Register(kRegY).ElementAt(i, k), CComplex(i == k ? 1 : 0, 0))
                << i << "," << k;
}

// Real symmetric operands stay exactly real and give the eigenvalues of the
// real reflections written out in full. Which eigenvalue lands where is not
// compared beyond the hand-computed examples: six steps per block run on after the
// block has converged, and whether the last one still runs depends on the
// last bits of a subdiagonal entry near 1e-75, so the deflation path may
// legitimately differ from the full-matrix form.
TEST(EigenQRAlgorithm, RealSymmetricStaysRealWithRealReflectionEigenvalues) {
    for (unsigned n : {2u, 3u, 5u, 8u, 13u}) {
        for (unsigned seed = 0; seed < 3; ++seed) {
            SCOPED_TRACE("order " + std::to_string(n) + " seed " + std::to_string(seed));
            const CMatrix a = RandomMatrix(n, EKind::RealSymmetric, 4000 + 10 * n + seed);
            const Dense plain = PlainEigenvalueStage(ToDense(a));
            std::vector<std::complex<double>> plainDiagonal;
            for (std::uint32_t i = 0; i < n; ++i)
                plainDiagonal.emplace_back(plain[i][i]);
            CEigenStack s;
            const CMatrix result = QrAlg(s, a, EAnswer::No);
            EXPECT_LE(MatchDistance(Diagonal(result), plainDiagonal), 1e-12);
            for (std::uint32_t i = 0; i < n; ++i)
                for (std::uint32_t j = 0; j < n; ++j)
                    EXPECT_EQ(result.ElementAt(i, j).m_im, 0.0);
        }
    }
}

#if KORV_HAVE_EIGEN
TEST(EigenQRAlgorithm, RandomMatricesMatchIndependentEigenvalues) {
    for (EKind kind : {EKind::RealSymmetric, EKind::RealGeneral, EKind::ComplexGeneral,
                       EKind::ComplexHermitian}) {
        for (unsigned n = 1; n <= 60; ++n) {
            SCOPED_TRACE(std::string(KindName(kind)) + " order " + std::to_string(n));
            const CMatrix a = RandomMatrix(n, kind, 5000 + n + 100 * static_cast<unsigned>(kind));
            CEigenStack s;
            const CMatrix result = QrAlg(s, a, EAnswer::No);
            ASSERT_TRUE(AllFinite(result));
            Eigen::MatrixXcd ea(n, n);
            for (std::uint32_t i = 0; i < n; ++i)
                for (std::uint32_t j = 0; j < n; ++j)
                    ea(i, j) = {a.ElementAt(i, j).m_re, a.ElementAt(i, j).m_im};
            const Eigen::VectorXcd expected =
                Eigen::ComplexEigenSolver<Eigen::MatrixXcd>(ea, false).eigenvalues();
            EXPECT_LE(MatchDistance(Diagonal(result), {expected.data(), expected.data() + n}),
                      1e-8 * expected.cwiseAbs().maxCoeff());
        }
    }
}
#endif

} // namespace
