// The QR and eigenvalue words typed as command texts: what U and the result
// registers X, Y and Z hold after EvaluateCommand.

#include <gtest/gtest.h>

#include <cmath>

#include "document/KorvDocFixture.h"

namespace {

using EigenCommandsTest = DocumentTest;

TEST_F(EigenCommandsTest, QrFactorLeavesRInUAndXAndQInY) {
    const MatrixRows a = {{4, 1, 2}, {2, 3, 1}, {1, 2, 5}};
    Set('U', a);
    m_doc.EvaluateCommand("qr_factor(U)");
    // The first column (4, 2, 1) has length √(16 + 4 + 1) = √21, and R takes it with a minus sign.
    // Q's first column is therefore (4, 2, 1) / -4.5826, the three values checked below.
    EXPECT_NEAR(Reg('U').ElementAt(0, 0).m_re, -std::sqrt(21.0), 1e-14);
    for (std::uint32_t i = 0; i < 3; ++i)
        for (std::uint32_t j = 0; j < 3; ++j) {
            EXPECT_EQ(Reg('X').ElementAt(i, j), Reg('U').ElementAt(i, j));
            if (j < i) {
                // Below the diagonal R must hold exact zeros, not small rounding remainders.
                EXPECT_EQ(Reg('X').ElementAt(i, j), CComplex());
            }
        }
    const CMatrix& q = Reg('Y');
    EXPECT_NEAR(q.ElementAt(0, 0).m_re, -0.8729, 5e-5);
    EXPECT_NEAR(q.ElementAt(1, 0).m_re, -0.4364, 5e-5);
    EXPECT_NEAR(q.ElementAt(2, 0).m_re, -0.2182, 5e-5);
    // Multiplying in place changes the left factor, so Q is copied first. Q times R must give the
    // input back.
    CMatrix product = q;
    product *= Reg('X');
    EXPECT_TRUE(approx::RowsNear(product, a, approx::Relative(1e-14)));
    EXPECT_EQ(q.Caption(), "Unitary matrix Q obtained from QR factorization");
    EXPECT_TRUE(m_messages.Shown().empty());
}

TEST_F(EigenCommandsTest, QrSolveLeavesSolutionRAndQ) {
    Set('U', {{2, 1}, {CComplex(0, 1), 3}});
    // The right side is chosen so that the solution is (1, 1): 2 + 1 = 3 and i + 3 = 3 + i.
    Set('R', {{3}, {CComplex(3, 1)}});
    m_doc.EvaluateCommand("qr_solve(U,R)");
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{1}, {1}}, approx::Relative(1e-14)));
    EXPECT_TRUE(approx::RowsNear(Reg('X'), {{1}, {1}}, approx::Relative(1e-14)));
    // Here Q is in Z and R in Y, because X holds the solution. Their product is the original
    // matrix.
    CMatrix product = Reg('Z');
    product *= Reg('Y');
    EXPECT_TRUE(approx::RowsNear(product, {{2, 1}, {CComplex(0, 1), 3}}, approx::Relative(1e-14)));
    EXPECT_TRUE(Reg('Y').HasDeterminant());
}

TEST_F(EigenCommandsTest, HessOfHessenbergMatrixFlipsSigns) {
    // The matrix already has zeros below the first subdiagonal, yet the signs change. The result
    // is D*U*D with D = diag(1, -1, -1, 1), so 2 in row 1 becomes 1 * 2 * -1 = -2 while the
    // eigenvalues stay the same.
    Set('U', {{1, 2, 3, 4}, {5, 6, 7, 8}, {0, 9, 10, 11}, {0, 0, 12, 13}});
    m_doc.EvaluateCommand("hess(U)");
    EXPECT_TRUE(approx::RowsNear(Reg('U'),
                                 {{1, -2, -3, 4}, {-5, 6, 7, -8}, {0, 9, 10, -11}, {0, 0, -12, 13}},
                                 approx::Relative(1e-14)));
}

TEST_F(EigenCommandsTest, QrAlgLeavesEigenvaluesInputAndEigenvectors) {
    const MatrixRows a = {{2, 1, 0}, {1, 2, 1}, {0, 1, 2}};
    Set('U', a);
    m_doc.EvaluateCommand("qr_alg(U)");
    const double r = std::sqrt(2.0);
    // The eigenvalues 2 - √2, 2 and 2 + √2 are expected in rising order on U's diagonal.
    EXPECT_NEAR(Reg('U').ElementAt(0, 0).m_re, 2 - r, 1e-13);
    EXPECT_NEAR(Reg('U').ElementAt(1, 1).m_re, 2, 1e-13);
    EXPECT_NEAR(Reg('U').ElementAt(2, 2).m_re, 2 + r, 1e-13);
    // Zero tolerance: X must hold the input itself, not a recomputed matrix.
    EXPECT_TRUE(approx::RowsNear(Reg('X'), a, approx::Relative(0.0)));
    // The eigenvector of 2 + √2 is (1, √2, 1)/2 up to a unit factor.
    const CMatrix& z = Reg('Z');
    // An eigenvector is fixed only up to a factor of size 1. The first element gives that factor,
    // which is then applied to the expected √2/2 of the second.
    const CComplex phase = z.ElementAt(0, 0) / CComplex(0.5, 0);
    EXPECT_NEAR(Abs(phase), 1.0, 1e-12);
    EXPECT_LE(Abs(z.ElementAt(1, 0) - phase * CComplex(r / 2, 0)), 1e-12);
    // Z's first column must equal Y's last one exactly, the column that belongs to the largest
    // eigenvalue.
    EXPECT_TRUE(approx::RowsNear(Reg('Y').Submatrix(0, 2, 2, 2),
                                 {{z.ElementAt(0, 0)}, {z.ElementAt(1, 0)}, {z.ElementAt(2, 0)}},
                                 approx::Relative(0.0)));
    EXPECT_TRUE(m_messages.Shown().empty());
}

} // namespace
