/*
 * Checks CVector, above all how its band governs what is read, stored and combined. Elements
 * outside the band read as zero, yet storage behind them may hold other values, so several tests
 * narrow the band, act, and widen it again to see what was really stored. Refused calls are
 * checked through a CWarningCapture created before them.
 */
#include "matrix/Vector.h"

#include <gtest/gtest.h>

#include "support/ComplexPrinter.h"
#include "support/WarningCapture.h"

namespace {
// Element k holds k + 1, so Ramp(4) is 1, 2, 3, 4.
CVector Ramp(std::uint32_t length) {
    CVector v(length);
    for (std::uint32_t k = 0; k < length; ++k)
        v.SetElement(k, CComplex(k + 1.0, 0));
    return v;
}

// An index equal to the length reads zero silently; the warning begins one further on, here at 4
// for a length of 3.
TEST(Vector, ReadsBeyondLengthWarnOnlyPastTheEnd) {
    CWarningCapture warnings;
    CVector v = Ramp(3);
    EXPECT_EQ(v.ElementAt(3), 0.0);
    EXPECT_TRUE(warnings.None());
    EXPECT_EQ(v.ElementAt(4), 0.0);
    EXPECT_TRUE(warnings.Saw(EWarning::IndexOutOfRange));
}

// The second band runs backwards and the third stops at 4, one past the last index. Each is
// refused with a warning and leaves the band 1 to 2 in place.
TEST(Vector, InvalidBandIsRefused) {
    CWarningCapture warnings;
    CVector v(4);
    v.SetBand(1, 2);
    v.SetBand(3, 2);
    v.SetBand(0, 4);
    EXPECT_EQ(warnings.Texts().size(), 2u);
    EXPECT_EQ(v.Start(), 1u);
    EXPECT_EQ(v.Stop(), 2u);
}

// The 5 is dropped when it is stored and not merely hidden, so widening the band does not bring it
// back.
TEST(Vector, StoresOutsideBandAreDiscarded) {
    CVector v(4);
    v.SetBand(2, 3);
    v.SetElement(0, CComplex(5, 0));
    v.SetElement(3, CComplex(7, 0));
    v.SetBand(0, 3);
    EXPECT_EQ(v.ElementAt(0), 0.0);
    EXPECT_EQ(v.ElementAt(3), 7.0);
}

// Shrinking from 250 to 210 cuts the capacity down too, while shrinking from 150 to 120 keeps the
// old one.
TEST(Vector, CapacityRule) {
    CVector big(250);
    big.Resize(210, 0);
    EXPECT_EQ(big.Capacity(), 210u);
    EXPECT_EQ(big.GetLength(), 210u);

    CVector mid(150);
    mid.Resize(120, 0);
    EXPECT_EQ(mid.Capacity(), 150u);
    EXPECT_EQ(mid.GetLength(), 120u);

    CVector kept = Ramp(5);
    kept.SetBand(1, 2);
    // A resize to 0 keeps the length of 5, but it clears the elements and opens the band to its
    // full width.
    kept.Resize(0, 0);
    EXPECT_EQ(kept.GetLength(), 5u);
    EXPECT_EQ(kept.Start(), 0u);
    EXPECT_EQ(kept.Stop(), 4u);
    for (std::uint32_t k = 0; k < 5; ++k)
        EXPECT_EQ(kept.ElementAt(k), 0.0);
}

TEST(Vector, AssignmentTakesSourceBandAndSingleElement) {
    CVector source = Ramp(4);
    source.SetBand(1, 2);
    CVector target(9);
    target = source;
    EXPECT_EQ(target.GetLength(), 4u);
    EXPECT_EQ(target.ElementAt(0), 0.0);
    EXPECT_EQ(target.ElementAt(2), 3.0);

    CVector single = Ramp(4);
    single.SetSingle(2);
    target = single;
    EXPECT_TRUE(target.IsSingle());
    EXPECT_EQ(target.SingleIndex(), 2u);
    EXPECT_EQ(target.ElementAt(2), 3.0);
    EXPECT_EQ(target.ElementAt(1), 0.0);
}

// The full product is 1 + 4 + 9 + 16 = 30. Bands without overlap give zero quietly, whereas
// lengths 4 and 5 give zero with a warning.
TEST(Vector, InnerProductOverBandOverlap) {
    CWarningCapture warnings;
    CVector a = Ramp(4), b = Ramp(4);
    EXPECT_EQ(a.InnerProduct(b), 30.0);
    a.SetBand(0, 1);
    b.SetBand(2, 3);
    EXPECT_EQ(a.InnerProduct(b), 0.0);
    EXPECT_TRUE(warnings.None());
    EXPECT_EQ(Ramp(4).InnerProduct(Ramp(5)), 0.0);
    EXPECT_TRUE(warnings.Saw(EWarning::InnerProductNonconformal));
}

TEST(Vector, AdditionKeepsTargetBand) {
    CVector target = Ramp(4);
    target.SetBand(2, 3);
    // Addition works on storage outside the target's band as well: element 0 becomes 1 + 1 = 2 but
    // reads zero until the band is widened.
    target += Ramp(4);
    EXPECT_EQ(target.ElementAt(0), 0.0);
    EXPECT_EQ(target.ElementAt(1), 0.0);
    EXPECT_EQ(target.ElementAt(3), 8.0);
    target.SetBand(0, 3);
    EXPECT_EQ(target.ElementAt(0), 2.0); // the sum was stored outside the band
}

// Covering widens the band with zeros, never showing what was stored outside it.
TEST(Vector, CoverWidensWithZeros) {
    CVector row = Ramp(5);
    row.SetBand(2, 3);
    EXPECT_TRUE(row.Cover(0, 0));
    EXPECT_EQ(row.Start(), 0u);
    EXPECT_EQ(row.Stop(), 3u);
    EXPECT_EQ(row.ElementAt(0), 0.0);
    EXPECT_EQ(row.ElementAt(1), 0.0);
    EXPECT_EQ(row.ElementAt(2), 3.0);
    EXPECT_FALSE(row.Cover(1, 3)); // already covered
    EXPECT_FALSE(row.Cover(2, 5)); // beyond the length: nothing
    // In single mode, covering the element itself changes nothing, while covering another column
    // ends that mode.
    row.SetSingle(2);
    EXPECT_FALSE(row.Cover(2, 2)); // the single element itself
    EXPECT_TRUE(row.IsSingle());
    EXPECT_TRUE(row.Cover(3, 3));
    EXPECT_FALSE(row.IsSingle());
}

TEST(Vector, MismatchedLengthsWarnAndLeaveTarget) {
    CWarningCapture warnings;
    CVector target = Ramp(3);
    target += Ramp(4);
    target -= Ramp(4);
    EXPECT_EQ(target.ElementAt(2), 3.0);
    ASSERT_EQ(warnings.Texts().size(), 2u);
    EXPECT_EQ(warnings.Texts()[0], WarningText(EWarning::AddNonconformal));
    // Subtraction has a warning code but no text of its own, so the general text appears.
    EXPECT_EQ(warnings.Texts()[1], "WARNING An unknown errorflag was set in ZoduVov or Dozizez");
}

TEST(Vector, ConjugateScaleAndSums) {
    CVector v(3);
    v.SetElement(0, CComplex(1, 2));
    v.SetElement(1, CComplex(3, -4));
    v.SetBand(0, 1);
    const CVector c = v.Conjugate();
    EXPECT_EQ(c.ElementAt(0), CComplex(1, -2));
    EXPECT_EQ(c.Stop(), 1u);
    const CVector s = CComplex(0, 1) * v;
    EXPECT_EQ(s.ElementAt(0), CComplex(-2, 1));
    // (1+2i)² is -3 + 4i and (3-4i)² is -7 - 24i. With one factor conjugated the squares of the
    // absolute values remain, 5 + 25 = 30.
    EXPECT_EQ(CVector::SumProducts(v, v, 0, 1), CComplex(1 - 4 + 9 - 16, 4 - 24));
    EXPECT_EQ(CVector::SumProductsConj(v, v, 0, 1), CComplex(30, 0));
    CWarningCapture warnings;
    // A range whose end lies before its start gives zero and a warning.
    EXPECT_EQ(CVector::SumProducts(v, v, 2, 1), 0.0);
    EXPECT_TRUE(warnings.Saw(EWarning::InnerProductNonconformal));
}
} // namespace
