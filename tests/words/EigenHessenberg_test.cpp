// hess: a hand-computed example, small orders, the similarity properties for the
// four kinds of matrices, real operands giving the real reflections' values
// to the last bit, and the caches of U.

#include <gtest/gtest.h>

#include "EigenTestSupport.h"
#include "algorithms/EigenPlainReference.h"

#if KORV_HAVE_EIGEN
#include <Eigen/Eigenvalues>
#endif

using namespace eigentest;

namespace {

// Reduces a matrix with the hess word on a stack of its own and hands back a copy of slot 1, which
// the tests compare with hand-made, plain real or Eigen results. The message check sits here, so
// every reduction in these tests must also run without showing a text. Since the stack lives only
// for the call, nothing carries over between two reductions, and the caller's matrix stays
// available for comparison.
CMatrix Hess(const CMatrix& a) {
    CEigenStack s;
    s.Push(a);
    CommandHess(s.m_stack);
    EXPECT_TRUE(s.Texts().empty());
    return s.Slot(1);
}

TEST(EigenHessenberg, HessenbergOperandBecomesDAD) {
    // Already in Hessenberg form, yet each reflection still flips a sign. The first turns the 5
    // into −5 and the 9 into −9, the second turns that −9 back into 9, which gives D = diag(1, −1,
    // −1, 1). Element (3, 2) becomes −1 · 12 = −12.
    const CMatrix h = Hess(FromRows({{1, 2, 3, 4}, {5, 6, 7, 8}, {0, 9, 10, 11}, {0, 0, 12, 13}}));
    const CMatrix expected =
        FromRows({{1, -2, -3, 4}, {-5, 6, 7, -8}, {0, 9, 10, -11}, {0, 0, -12, 13}});
    EXPECT_LE(MaxDifference(h, expected), 1e-14);
    EXPECT_TRUE(h.IsUpperHessenberg());
}

TEST(EigenHessenberg, OrdersOneAndTwoUnchangedButFlagged) {
    // Nothing lies below the subdiagonal at these orders, so no reflection is needed, but the
    // result must still be marked as Hessenberg.
    for (const CMatrix& a :
         {FromRows({{CComplex(1, 2)}}), FromRows({{1, 2}, {3, CComplex(4, 1)}})}) {
        const CMatrix h = Hess(a);
        EXPECT_TRUE(SameElements(h, a));
        EXPECT_TRUE(h.IsUpperHessenberg());
    }
}

// Rows with narrow bands or in single-element mode reduce as they read.
TEST(EigenHessenberg, BandedRowsReduceAsTheyRead) {
    for (const char* kind : {"upperhessenberg", "diagonal"}) {
        SCOPED_TRACE(kind);
        CMatrix a(6, 6, kind);
        const CMatrix values = RandomMatrix(6, EKind::ComplexGeneral, 11);
        // Writes all 36 elements through the raw data, also where the row's band may not reach. A
        // reduction that took raw data for the matrix would pick up numbers that ElementAt does
        // not report.
        for (std::uint32_t i = 0; i < 6; ++i)
            for (std::uint32_t j = 0; j < 6; ++j)
                a.Row(i).Data()[j] = values.ElementAt(i, j);
        CMatrix operand; // as the slot holds it: assignment keeps single rows single
        operand = a;
        CMatrix asRead(6, 6, "");
        for (std::uint32_t i = 0; i < 6; ++i)
            for (std::uint32_t j = 0; j < 6; ++j)
                asRead.Row(i).Data()[j] = operand.ElementAt(i, j);
        EXPECT_LE(MaxDifference(Hess(a), Hess(asRead)), 1e-14);
    }
}

TEST(EigenHessenberg, ClearsTheCachesOfU) {
    CMatrix a = RandomMatrix(5, EKind::RealGeneral, 7);
    // A planted value, not computed from the elements, so a result that kept it would carry a
    // wrong determinant. The other two caches hold real values of the input.
    a.SetDeterminant(CComplex(3, 0));
    a.SetCondition(a.Condition());
    a.SetNorm1(a.Norm1());
    const CMatrix h = Hess(a);
    EXPECT_FALSE(h.HasDeterminant() || h.HasCondition() || h.HasNorm1());
}

// Left without the square root, as both sides of the comparison are squared.
double FrobeniusSquared(const CMatrix& a) {
    double sum = 0.0;
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        for (std::uint32_t j = 0; j < a.Cols(); ++j)
            sum += Norm2(a.ElementAt(i, j));
    return sum;
}

CComplex Trace(const CMatrix& a) {
    CComplex t;
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        t += a.ElementAt(i, i);
    return t;
}

// A unitary similarity: zero below the subdiagonal, trace and Frobenius norm kept,
// Hermitian input stays Hermitian tridiagonal, real input stays real.
TEST(EigenHessenberg, UnitarySimilarityForAllKinds) {
    for (EKind kind : {EKind::RealSymmetric, EKind::RealGeneral, EKind::ComplexGeneral,
                       EKind::ComplexHermitian}) {
        for (unsigned n : {3u, 4u, 9u, 25u, 60u}) {
            SCOPED_TRACE(std::string(KindName(kind)) + " order " + std::to_string(n));
            const CMatrix a = RandomMatrix(n, kind, 1000 + n);
            const CMatrix h = Hess(a);
            ASSERT_TRUE(AllFinite(h));
            // Grows with the order and the largest element: at order 60 and largest modulus 1 it
            // is 6e-13.
            const double tol = 1e-14 * n * MaxModulus(a);
            for (std::uint32_t i = 0; i < n; ++i)
                for (std::uint32_t j = 0; j + 1 < i; ++j)
                    EXPECT_EQ(h.ElementAt(i, j), CComplex());
            EXPECT_LE(Abs(Trace(h) - Trace(a)), tol);
            EXPECT_NEAR(FrobeniusSquared(h), FrobeniusSquared(a), 1e-13 * n * FrobeniusSquared(a));
            const bool hermitian = kind == EKind::RealSymmetric || kind == EKind::ComplexHermitian;
            if (hermitian) {
                // Symmetry and the zeros below the subdiagonal together force zeros above the
                // superdiagonal, but those are computed, so they are held to the tolerance only.
                EXPECT_LE(MaxDifference(h, ConjugateTranspose(h)), tol);
                for (std::uint32_t i = 0; i < n; ++i)
                    for (std::uint32_t j = i + 2; j < n; ++j)
                        EXPECT_LE(Abs(h.ElementAt(i, j)), tol);
            }
            if (kind == EKind::RealSymmetric || kind == EKind::RealGeneral) {
                for (std::uint32_t i = 0; i < n; ++i)
                    for (std::uint32_t j = 0; j < n; ++j)
                        EXPECT_EQ(h.ElementAt(i, j).m_im, 0.0);
            }
#if KORV_HAVE_EIGEN
            Eigen::MatrixXcd ea(n, n), eh(n, n);
            for (std::uint32_t i = 0; i < n; ++i)
                for (std::uint32_t j = 0; j < n; ++j) {
                    ea(i, j) = {a.ElementAt(i, j).m_re, a.ElementAt(i, j).m_im};
                    eh(i, j) = {h.ElementAt(i, j).m_re, h.ElementAt(i, j).m_im};
                }
            // The false argument leaves out the eigenvectors, which are not compared.
            const Eigen::VectorXcd la =
                Eigen::ComplexEigenSolver<Eigen::MatrixXcd>(ea, false).eigenvalues();
            const Eigen::VectorXcd lh =
                Eigen::ComplexEigenSolver<Eigen::MatrixXcd>(eh, false).eigenvalues();
            // The solver may list the two sets in different orders, so they are matched with each
            // other instead of compared index by index. The bound is relative to the largest
            // eigenvalue modulus.
            EXPECT_LE(MatchDistance({la.data(), la.data() + n}, {lh.data(), lh.data() + n}),
                      1e-9 * la.cwiseAbs().maxCoeff());
#endif
        }
    }
}

TEST(EigenHessenberg, RealOperandsKeepTheRealReflectionValues) {
    for (EKind kind : {EKind::RealSymmetric, EKind::RealGeneral}) {
        for (unsigned n : {3u, 6u, 17u}) {
            SCOPED_TRACE(std::string(KindName(kind)) + " order " + std::to_string(n));
            const CMatrix a = RandomMatrix(n, kind, 2000 + n);
            const Dense plain = PlainHessenberg(ToDense(a));
            const CMatrix h = Hess(a);
            for (std::uint32_t i = 0; i < n; ++i)
                for (std::uint32_t j = 0; j < n; ++j)
                    EXPECT_EQ(h.ElementAt(i, j).m_re, plain[i][j]) << i << "," << j;
        }
    }
}

} // namespace
