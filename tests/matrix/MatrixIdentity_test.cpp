// The identity comparison of CMatrix against an independent field-by-field
// comparison through the public getters: a part that one of them forgets
// shows as a disagreement between the two.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "matrix/Matrix.h"

namespace {

// Comparing the bytes instead of using == tells 0.0 from -0.0, which the "element sign of zero"
// case below depends on. It also lets a NaN match a NaN with the same bits, where == would report
// a difference.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The lengths are compared first because the element loop runs to a's length while reading both
// vectors.
bool SameRow(const CVector& a, const CVector& b) {
    if (a.GetLength() != b.GetLength() || a.Start() != b.Start() || a.Stop() != b.Stop() ||
        a.IsSingle() != b.IsSingle() || a.SingleIndex() != b.SingleIndex())
        return false;
    // Data() gives the stored elements whatever the band is, so two rows that read alike through
    // ElementAt but hold different values outside their bands count as different here.
    for (std::uint32_t j = 0; j < a.GetLength(); ++j)
        if (!SameBits(a.Data()[j].m_re, b.Data()[j].m_re) ||
            !SameBits(a.Data()[j].m_im, b.Data()[j].m_im))
            return false;
    return true;
}

// The row counts must be found equal before the last loop, which uses a's count to index the rows
// of both matrices.
bool FieldByField(const CMatrix& a, const CMatrix& b) {
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols() || a.RowMap() != b.RowMap() ||
        a.ColMap() != b.ColMap() || a.RowSwaps() != b.RowSwaps() || a.ColSwaps() != b.ColSwaps())
        return false;
    if (!SameBits(a.Determinant().m_re, b.Determinant().m_re) ||
        !SameBits(a.Determinant().m_im, b.Determinant().m_im) ||
        !SameBits(a.Condition(), b.Condition()) || !SameBits(a.Norm1(), b.Norm1()) ||
        !SameBits(a.Norm2(), b.Norm2()) || !SameBits(a.NormMax(), b.NormMax()))
        return false;
    if (a.HasDeterminant() != b.HasDeterminant() || a.HasCondition() != b.HasCondition() ||
        a.HasNorm1() != b.HasNorm1() || a.HasNorm2() != b.HasNorm2() ||
        a.HasNormMax() != b.HasNormMax() || a.IsRealKnown() != b.IsRealKnown() ||
        a.IsReal() != b.IsReal() || a.IsDiagonal() != b.IsDiagonal() ||
        a.IsUpperHessenberg() != b.IsUpperHessenberg() ||
        a.IsTransposeMarked() != b.IsTransposeMarked())
        return false;
    if (a.Caption() != b.Caption() || a.Kind() != b.Kind() || a.InitFormula() != b.InitFormula() ||
        a.InitLower() != b.InitLower() || a.InitUpper() != b.InitUpper())
        return false;
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        if (!SameRow(a.Row(i), b.Row(i))) return false;
    return true;
}

// Row i is (1+i, 1+i, 1+i + 0.5i), where the last i is the imaginary unit. The 0.5 keeps the
// matrix from being real, and element (1, 1) is 2 + 0i, so the first case below can change nothing
// but the sign of its zero.
CMatrix Operand() {
    CMatrix m(3, 3, "");
    for (std::uint32_t i = 0; i < 3; ++i)
        for (std::uint32_t j = 0; j < 3; ++j)
            m.SetElement(i, j, CComplex(1.0 + i, j == 2 ? 0.5 : 0.0));
    m.SetInitTexts("x+y", "1", "3");
    return m;
}

// The copy constructor leaves the init texts; a copy that is identical takes them too.
CMatrix CopyOf(const CMatrix& m) {
    CMatrix copy(m);
    copy.SetInitTexts(m.InitFormula(), m.InitLower(), m.InitUpper());
    return copy;
}

// Each case applies its change to a fresh copy, so no change builds on another. The untouched copy
// must match under both comparisons and the changed one must fail both.
TEST(MatrixIdentity, AgreesWithAFieldByFieldComparisonOnEveryPart) {
    struct SCase {
        const char* name;
        std::function<void(CMatrix&)> change;
        // True only for the realness scan, the one change that IsIdenticalButForScan must
        // overlook.
        bool bScanOnly = false;
    };
    const SCase cases[] = {
        {"element sign of zero", [](CMatrix& m) { m.SetElement(1, 1, CComplex(1.0 + 1, -0.0)); }},
        {"band", [](CMatrix& m) { m.Row(0).SetBand(0, 1); }},
        {"single element", [](CMatrix& m) { m.Row(2).SetSingle(2); }},
        {"row map", [](CMatrix& m) { m.SwapRowMapEntries(0, 1); }},
        {"row interchanges", [](CMatrix& m) { m.CountRowSwap(); }},
        {"column interchanges", [](CMatrix& m) { m.CountColSwap(); }},
        {"determinant", [](CMatrix& m) { m.SetDeterminant(CComplex(2.0, 0.0)); }},
        {"condition", [](CMatrix& m) { m.SetCondition(3.0); }},
        {"norm 1", [](CMatrix& m) { m.SetNorm1(4.0); }},
        {"norm 2", [](CMatrix& m) { m.SetNorm2(5.0); }},
        {"max norm", [](CMatrix& m) { m.SetNormMax(6.0); }},
        {"unverified value", [](CMatrix& m) { m.KeepUnverifiedResults(CComplex(7.0), 8.0, 9.0); }},
        {"Hessenberg mark", [](CMatrix& m) { m.MarkUpperHessenberg(); }},
        {"transpose mark", [](CMatrix& m) { m.MarkTranspose(); }},
        {"caption", [](CMatrix& m) { m.SetCaption("other"); }},
        {"init texts", [](CMatrix& m) { m.SetInitTexts("x", "1", "3"); }},
        {"kind", [](CMatrix& m) { m.SetSize(3, 3, "diagonal"); }},
        {"realness scan", [](CMatrix& m) { m.ScanReal(); }, true},
    };
    const CMatrix a = Operand();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CMatrix same = CopyOf(a);
        EXPECT_TRUE(a.IsIdenticalTo(same));
        EXPECT_TRUE(FieldByField(a, same));
        CMatrix changed = CopyOf(a);
        c.change(changed);
        // This guards the next expectation: it proves that the change is visible through the
        // getters, so a match reported by IsIdenticalTo would mean that it overlooked that part.
        EXPECT_FALSE(FieldByField(a, changed));
        EXPECT_FALSE(a.IsIdenticalTo(changed));
        EXPECT_EQ(a.IsIdenticalButForScan(changed), c.bScanOnly);
    }
}

// Both matrices end as 1 x 1 with the value 2, but the first began with a row of 300 elements. The
// comparisons must stop at the length and leave Capacity() out.
TEST(MatrixIdentity, SpareCapacityDoesNotCount) {
    CMatrix wide(1, 300, "");
    CMatrix narrow(1, 1, "");
    narrow.SetElement(0, 0, CComplex(2.0, 0.0));
    wide.CopyContents(narrow); // keeps storage sized for 300 elements
    wide.SetSize(1, 1, "");
    wide.SetElement(0, 0, CComplex(2.0, 0.0));
    EXPECT_TRUE(FieldByField(wide, narrow));
    EXPECT_TRUE(wide.IsIdenticalTo(narrow));
}

} // namespace
