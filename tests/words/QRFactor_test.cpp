// qr_factor and qr_solve: a hand-computed example, Q·R = A with a unitary Q for real
// and complex operands (nearly isotropic columns among them), real operands
// giving the values of the straightforward real reflections, and bad input.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EigenTestSupport.h"
#include "algorithms/EigenPlainReference.h"

using namespace eigentest;

namespace {

// R is declared before Q and QrFactor returns its braced pair in that order; both are CMatrix, so
// swapping the members would still compile and exchange the factors.
struct CFactors {
    CMatrix r, q;
};

// Runs qr_factor on a as the first operand; returns R (the operand) and the Q
// that the interpreter would copy into register Y.
CFactors QrFactor(CEigenStack& s, const CMatrix& a) {
    s.Push(a);
    CommandQrFactor(s.m_stack);
    // Registers are compared by address: X has to designate the operand's own slot, which now
    // holds R, and Y the slot above it.
    EXPECT_EQ(s.m_stack.Designated(kRegX), &s.Slot(1));
    EXPECT_EQ(s.m_stack.Designated(kRegY), &s.Slot(2));
    return {s.Slot(1), s.Delivered(kRegY)};
}

// The first column (4, 2, 1) has norm √21 ≈ 4.5826, and the reflection gives R a diagonal of
// opposite sign to the pivot 4, so Q's first column is (4, 2, 1) / −√21. Those quotients are
// written to four decimals, hence the tolerance 5e-5, while the diagonal is held to 1e-14.
TEST(QRFactor, HandComputedExampleGivesItsFirstColumnAndDiagonal) {
    CEigenStack s;
    const CFactors f = QrFactor(s, FromRows({{4, 1, 2}, {2, 3, 1}, {1, 2, 5}}));
    EXPECT_NEAR(f.q.ElementAt(0, 0).m_re, -0.8729, 5e-5);
    EXPECT_NEAR(f.q.ElementAt(1, 0).m_re, -0.4364, 5e-5);
    EXPECT_NEAR(f.q.ElementAt(2, 0).m_re, -0.2182, 5e-5);
    EXPECT_NEAR(f.r.ElementAt(0, 0).m_re, -std::sqrt(21.0), 1e-14);
    EXPECT_EQ(
        s.Slot(1).Caption(),
        "Upper triangular matrix R of QR factorization of Matrix 1, (Y) holds unitary matrix Q");
    EXPECT_EQ(f.q.Caption(), "Unitary matrix Q obtained from QR factorization");
    EXPECT_TRUE(s.Texts().empty());
}

// With nothing below the pivot there is nothing to eliminate: R is the operand, complex phase
// included, and Q is exactly 1, so both comparisons are exact.
TEST(QRFactor, OneByOneGivesOperandAndUnitQ) {
    CEigenStack s;
    const CFactors f = QrFactor(s, FromRows({{CComplex(-3, 2)}}));
    EXPECT_EQ(f.r.ElementAt(0, 0), CComplex(-3, 2));
    EXPECT_EQ(f.q.ElementAt(0, 0), CComplex(1, 0));
}

// The name alone does not identify a case, since the random kinds repeat it for several orders;
// the test adds the order to its trace.
struct CFactorCase {
    const char* name;
    CMatrix a;
};

CMatrix NearlyIsotropic() {
    // The column (−i, −1 + ulp) is one ulp away from a zero sum of squares.
    const double nearOne = std::nextafter(1.0, 2.0);
    // Here (−i)² is −1 and nearOne² about 1 + 4.4e-16, so the sum of squares without conjugation
    // is about 4.4e-16, while the sum of squared moduli is about 2. A reflection scaled by the
    // first sum would divide by almost nothing.
    return FromRows({{CComplex(0, -1), 1}, {-nearOne, CComplex(2, 1)}});
}

// A matrix of the given kind (narrow row bands, or single-element rows) with
// random elements where its rows can hold them.
CMatrix Banded(std::uint32_t n, const char* kind) {
    CMatrix m(n, n, kind);
    const CMatrix values = RandomMatrix(n, EKind::ComplexGeneral, 77 + n);
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j)
            m.Row(i).Data()[j] = values.ElementAt(i, j);
    // The result can differ from values wherever a row cannot hold an element, so checks must
    // compare with this matrix and not with the random source.
    return m;
}

std::vector<CFactorCase> FactorCases() {
    // Each fixed operand strains one step. The Isotropic column gives (−i)² + (−1)² = 0 although
    // it is not zero; in SmallBelowNegativePivot the square 1e-24 vanishes beside 4; in Huge the
    // squares near 1e400 exceed the range of a double, so a norm formed without scaling would
    // overflow.
    std::vector<CFactorCase> cases = {
        {"NearlyIsotropic", NearlyIsotropic()},
        {"Isotropic", FromRows({{CComplex(0, -1), 1}, {-1, CComplex(2, 1)}})},
        {"CancellingPivot", FromRows({{CComplex(-1, 0.5), 1, 0},
                                      {1, CComplex(0, 2), 1},
                                      {CComplex(0, 1), 3, CComplex(1, -1)}})},
        {"SmallBelowNegativePivot", FromRows({{CComplex(-2, 1e-9), 1}, {1e-12, 1}})},
        {"ZeroFirstColumn", FromRows({{0, 1, 2}, {0, 3, 4}, {0, 5, 7}})},
        {"ZeroMiddleColumn", FromRows({{1, 0, 2}, {0, 0, 4}, {0, 0, 7}})},
        {"Huge", FromRows({{1e200, 3e199}, {-2e200, 1e200}})},
        {"HessenbergRows", Banded(5, "upperhessenberg")},
        {"DiagonalRows", Banded(4, "diagonal")},
    };
    // The seed follows the order, so a failure can be repeated: order 5 uses 105 for the real
    // matrix and 205 for the complex one.
    for (unsigned n : {2u, 5u, 12u, 30u}) {
        cases.push_back({"RealGeneral", RandomMatrix(n, EKind::RealGeneral, 100 + n)});
        cases.push_back({"ComplexGeneral", RandomMatrix(n, EKind::ComplexGeneral, 200 + n)});
    }
    return cases;
}

TEST(QRFactor, QTimesRReproducesOperandAndQIsUnitary) {
    for (const CFactorCase& c : FactorCases()) {
        SCOPED_TRACE(c.name + std::string(" order ") + std::to_string(c.a.Rows()));
        CEigenStack s;
        const CFactors f = QrFactor(s, c.a);
        // Finiteness is settled first because a NaN can drop out of a maximum and leave a
        // difference looking small.
        ASSERT_TRUE(AllFinite(f.r) && AllFinite(f.q));
        // The floor keeps the bound above zero even for an operand whose elements are all zero.
        const double size = std::max(MaxModulus(c.a), std::numeric_limits<double>::min());
        const double n = c.a.Rows();
        // The bound grows with the order and the largest element: for Huge, n = 2 and size about
        // 2e200 allow an error of about 1.8e186. The unitarity check has no such factor, because
        // Q's elements do not scale with A.
        EXPECT_LE(MaxDifference(Product(f.q, f.r), c.a), 20 * n * 2.3e-16 * size);
        EXPECT_LE(MaxDifference(Product(ConjugateTranspose(f.q), f.q), Identity(c.a.Rows())),
                  20 * n * 2.3e-16);
        // Exact comparison: elements below the diagonal must be true zeros, not rounding residue.
        for (std::uint32_t i = 0; i < f.r.Rows(); ++i)
            for (std::uint32_t j = 0; j < i; ++j)
                EXPECT_EQ(f.r.ElementAt(i, j), CComplex());
    }
}

// Skipping the first reflection leaves row 0 alone and keeps Q's first diagonal element at +1. The
// second column below row 0 is then still (3, 5), which gives the modulus √(9 + 25) = √34.
TEST(QRFactor, ZeroColumnNeedsNoReflectionAndLeavesZeroDiagonal) {
    CEigenStack s;
    const CFactors f = QrFactor(s, FromRows({{0, 1, 2}, {0, 3, 4}, {0, 5, 7}}));
    EXPECT_EQ(f.r.ElementAt(0, 0), CComplex());
    EXPECT_EQ(f.q.ElementAt(0, 0), CComplex(1, 0));
    EXPECT_NEAR(Abs(f.r.ElementAt(1, 1)), std::sqrt(34.0), 1e-13);
}

// Real operands: R as the real reflections give it, to the last bit, and Q to rounding.
TEST(QRFactor, RealOperandsKeepTheRealReflectionValues) {
    for (unsigned n : {1u, 2u, 3u, 7u, 16u}) {
        for (unsigned seed = 0; seed < 3; ++seed) {
            SCOPED_TRACE("order " + std::to_string(n) + " seed " + std::to_string(seed));
            const CMatrix a = RandomMatrix(n, EKind::RealGeneral, 300 + 10 * n + seed);
            const CPlainQR plain = PlainFactor(ToDense(a), false);
            CEigenStack s;
            const CFactors f = QrFactor(s, a);
            for (std::uint32_t i = 0; i < n; ++i)
                for (std::uint32_t j = 0; j < n; ++j) {
                    // R must match exactly, so even a reordered sum in the factorization can fail
                    // here; Q is allowed 1e-14 per order, for example 1.6e-13 at order 16.
                    EXPECT_EQ(f.r.ElementAt(i, j).m_re, plain.r[i][j]) << i << "," << j;
                    EXPECT_EQ(f.r.ElementAt(i, j).m_im, 0.0);
                    EXPECT_NEAR(f.q.ElementAt(i, j).m_re, plain.q[i][j], 1e-14 * n);
                    EXPECT_EQ(f.q.ElementAt(i, j).m_im, 0.0);
                }
        }
    }
}

// The two-row factorization of an upper Hessenberg matrix: Q·R = A, Q unitary.
TEST(QRFactor, HessenbergModeFactorsHessenbergMatrices) {
    for (EKind kind : {EKind::RealGeneral, EKind::ComplexGeneral}) {
        for (unsigned n : {2u, 3u, 8u, 20u}) {
            SCOPED_TRACE(std::string(KindName(kind)) + " order " + std::to_string(n));
            CMatrix a = RandomMatrix(n, kind, 600 + n);
            // Clears everything left of the subdiagonal, for example columns 0 and 1 of row 3.
            // Order 2 has no such element, so the loop does not run.
            for (std::uint32_t i = 2; i < n; ++i)
                for (std::uint32_t j = 0; j + 1 < i; ++j)
                    a.Row(i).Data()[j] = CComplex();
            CAlgorithmWorkspace workspace;
            CMatrix none;
            // The factorization must come before BuildR and BuildQ, which work from what it leaves
            // in the workspace. The checks below read a again, so they also rely on this call
            // leaving it unchanged.
            workspace.HouseholderQR(a, none, true);
            workspace.BuildR();
            workspace.BuildQ();
            EXPECT_LE(MaxDifference(Product(workspace.m_Q, workspace.m_R), a), 1e-14 * n);
            EXPECT_LE(MaxDifference(Product(ConjugateTranspose(workspace.m_Q), workspace.m_Q),
                                    Identity(n)),
                      1e-14 * n);
            // The empty matrix passed beside a must come back empty.
            EXPECT_TRUE(SameElements(none, CMatrix()));
        }
    }
}

// Returns the second slot, where the solution has replaced b; R and Q stay on the caller's stack
// for further checks.
CMatrix SolveOperands(CEigenStack& s, const CMatrix& a, const CMatrix& b) {
    s.Push(a);
    s.Push(b);
    CommandQrSolve(s.m_stack);
    return s.Slot(2);
}

TEST(QRSolve, SolvesAndLeavesRWithDeterminantAndQ) {
    for (EKind kind : {EKind::RealGeneral, EKind::ComplexGeneral}) {
        for (unsigned n : {1u, 3u, 10u, 40u}) {
            SCOPED_TRACE(std::string(KindName(kind)) + " order " + std::to_string(n));
            const CMatrix a = RandomMatrix(n, kind, 400 + n);
            // The end indices are inclusive: all n rows and two columns, or the single column
            // there is when n is 1.
            const CMatrix b = RandomMatrix(n, kind, 500 + n).Submatrix(0, 0, n - 1, n > 1 ? 1 : 0);
            CEigenStack s;
            const CMatrix x = SolveOperands(s, a, b);
            EXPECT_LE(MaxDifference(Product(a, x), b), 1e-11 * n);
            const CMatrix r = s.Slot(1);
            const CMatrix q = s.Delivered(kRegZ);
            EXPECT_LE(MaxDifference(Product(q, r), a), 1e-13 * n);
            ASSERT_TRUE(r.HasDeterminant());
            // The cached value belongs to R, as the product of its diagonal; det(A) also contains
            // the factor det(Q). Equality is exact, so the order of multiplication matters.
            CComplex det(1, 0);
            for (std::uint32_t i = 0; i < n; ++i)
                det *= r.ElementAt(i, i);
            EXPECT_EQ(r.Determinant(), det);
            // The register layout differs from qr_factor: X designates the solution, Y is R and Z
            // is Q.
            EXPECT_EQ(s.m_stack.Designated(kRegX), &s.Slot(2));
            EXPECT_EQ(s.m_stack.Designated(kRegY), &s.Slot(1));
            EXPECT_EQ(s.m_stack.Designated(kRegZ), &s.Slot(3));
            EXPECT_EQ(r.Caption(), "Upper tri-matrix R of the QR decomposition.");
            EXPECT_EQ(x.Caption(), "Solution via QR factoring and back subst.");
            EXPECT_EQ(q.Caption(), "Unitary-matrix Q of the QR decomposition.");
        }
    }
}

// The right-hand side's caches described b; the solution replaces it, so none holds.
TEST(QRSolve, OneByOneDividesAndCachesTheDeterminant) {
    CEigenStack s;
    CMatrix b = FromRows({{CComplex(2, 6)}});
    // Filling both caches beforehand gives the final check something to detect: 2+6i kept as a
    // determinant would be wrong for the solution 0.5+1.5i.
    b.SetDeterminant(b.Determinant());
    b.SetNorm1(b.Norm1());
    const CMatrix x = SolveOperands(s, FromRows({{4}}), b);
    EXPECT_EQ(x.ElementAt(0, 0), CComplex(0.5, 1.5));
    EXPECT_EQ(s.Slot(1).Determinant(), CComplex(4, 0));
    EXPECT_FALSE(x.HasDeterminant() || x.HasNorm1());
}

// Bad input: the message or warning shown, and every slot and register as it was.
TEST(QRBadInput, RefusedWithMessageAndNothingChanged) {
    struct CBadCase {
        const char* name;
        AlgorithmCommand command;
        std::vector<CMatrix> operands;
        std::string message;
    };
    const CMatrix wide = FromRows({{1, 2, 3}, {4, 5, 6}});
    // In QrSolveNotSquare the 1×2 matrix has as many columns as b has rows, so the size comparison
    // passes and only squareness can refuse it.
    const std::vector<CBadCase> cases = {
        {"QrSolveRowsDiffer",
         CommandQrSolve,
         {FromRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}), FromRows({{1}, {2}})},
         "number of columns in matrix_1 != rows in matrix_2"},
        {"QrSolveNotSquare",
         CommandQrSolve,
         {FromRows({{1, 2}}), FromRows({{1}, {2}})},
         WarningText(EWarning::NotSquare)},
        {"QrFactorNotSquare", CommandQrFactor, {wide}, WarningText(EWarning::NotSquare)},
        {"HessNotSquare", CommandHess, {wide}, WarningText(EWarning::NotSquare)},
        {"QrAlgNotSquare", CommandQrAlg, {wide}, "Matrix sent to qr_alg() is not square"},
    };
    for (const CBadCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEigenStack s;
        for (const CMatrix& m : c.operands)
            s.Push(m);
        // Taken after the pushes, so that any later difference in the table comes from the command
        // alone.
        const std::array<CMatrix*, kRegisterCount> pointers = s.m_stack.RegisterTable();
        c.command(s.m_stack);
        EXPECT_EQ(s.Texts(), std::vector<std::string>{c.message});
        for (std::size_t i = 0; i < c.operands.size(); ++i)
            EXPECT_TRUE(SameElements(s.Slot(static_cast<int>(i) + 1), c.operands[i]));
        EXPECT_EQ(s.m_stack.RegisterTable(), pointers);
        // Unchanged pointers are not enough: the register matrices themselves must still be empty,
        // which shows that no partial result was delivered.
        for (const CMatrix& r : s.m_registers)
            EXPECT_TRUE(SameElements(r, CMatrix()));
    }
}

} // namespace
