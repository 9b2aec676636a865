/*
 * Checks how a matrix warning becomes a message box: its code is turned into a text, a reporter
 * shows it and counts it, and a scope decides which reporter receives it. The recording box stands
 * in for the user, keeping what was shown and giving scripted answers. The count belongs to the
 * reporter, so each test makes its own and starts from zero.
 */
#include "matrix/Warnings.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/MessageBox.h"

namespace {
TEST(Warnings, FourBoxesThenNoticeThenSilence) {
    CRecordingMessageBox box;
    CWarningReporter reporter(&box);
    // The fifth report shows the notice in place of its own text, with only an OK button since
    // there is nothing left to cancel. Later reports show nothing until ResetCount, after which
    // the next one makes the sixth box.
    for (int k = 0; k < 5; ++k)
        reporter.Report(EWarning::ZeroPivotNoPivoting);
    ASSERT_EQ(box.Shown().size(), 5u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(box.Shown()[k].text, "WARNING A zero pivot was found in LU_Decomp.");
        EXPECT_EQ(box.Shown()[k].buttons, EButtons::OKCancel);
    }
    EXPECT_EQ(box.Shown()[4].text, "Too many errormessages");
    EXPECT_EQ(box.Shown()[4].buttons, EButtons::OK);
    reporter.Report(EWarning::ZeroPivotNoPivoting);
    EXPECT_EQ(box.Shown().size(), 5u);
    reporter.ResetCount();
    reporter.Report(EWarning::NearZeroPivot);
    EXPECT_EQ(box.Shown().size(), 6u);
}

// A detail follows the code's text after a blank and counts as any warning.
TEST(Warnings, DetailFollowsTheTextAndCounts) {
    CRecordingMessageBox box;
    CWarningReporter reporter(&box);
    // The detail has one digit after the point, so 5.55e-17 rounds to 5.6e-17. Its exponent is not
    // padded: 1.0 gives e+0, where printf would give e+00.
    for (int k = 0; k < 5; ++k)
        reporter.Report(EWarning::NearZeroPivot, RcondDetail(5.551115123125783e-17));
    ASSERT_EQ(box.Shown().size(), 5u);
    EXPECT_EQ(box.Shown()[0].text,
              "WARNING A near zero pivot was found in findPivot. rcond about 5.6e-17");
    EXPECT_EQ(box.Shown()[4].text, "Too many errormessages");
    EXPECT_EQ(RcondDetail(2.5e-300), "rcond about 2.5e-300");
    EXPECT_EQ(RcondDetail(1.0), "rcond about 1.0e+0");
}

// Cancel on the second box silences reports three to six, and the notice about too many messages
// does not follow, so two boxes remain.
TEST(Warnings, CancelSilencesWithoutNotice) {
    CRecordingMessageBox box;
    box.ScriptAnswer(EAnswer::OK);
    box.ScriptAnswer(EAnswer::Cancel);
    CWarningReporter reporter(&box);
    for (int k = 0; k < 6; ++k)
        reporter.Report(EWarning::IndexOutOfRange);
    EXPECT_EQ(box.Shown().size(), 2u);
}

TEST(Warnings, TextTable) {
    // The comparison is exact, so the blank at the end of this text and the spelling "occured" in
    // others are part of what callers get. Correcting a text means changing it here too.
    EXPECT_STREQ(WarningText(EWarning::CholeskyNotSquare),
                 "WARNING A non square matrix is input to choleskyDecomp zero returned ");
    EXPECT_STREQ(WarningText(EWarning::ZeroDiagonal),
                 "WARNING a zero occured on the main diagonal in bckward substitution");
    // Every name shows the text of the number it stands for.
    const std::pair<EWarning, const char*> texts[] = {
        {EWarning::VectorConstruction, "WARNING Error in Construction parameters of CVector."},
        {EWarning::IndexOutOfRange, "WARNING Error in indexing occured in CVector."},
        {EWarning::InvalidBand,
         "Error! attempting to install invalid start/stop values in vector."},
        {EWarning::AddNonconformal, "WARNING Attempted to ADD two nonconformal objects."},
        {EWarning::MultiplyNonconformal, "WARNING Attempted to MULTIPLY two nonconformal objects."},
        {EWarning::InnerProductNonconformal,
         "WARNING Attempted an INNERPRODUCT of two nonconformal objects."},
        {EWarning::OversizedVector,
         "WARNING Attempted to insert an oversized vector into a matrix."},
        {EWarning::NotSquare, "WARNING matrix is not Square."},
        {EWarning::SubmatrixDimensions, "WARNING An error occured in the dimensions of Submatrix."},
        {EWarning::NearZeroPivot, "WARNING A near zero pivot was found in findPivot."},
        {EWarning::ZeroPivotNoPivoting, "WARNING A zero pivot was found in LU_Decomp."},
        {EWarning::QRLimits, "WARNING limits in QR factorization are incorrect."},
        {EWarning::SubtractNonconformal,
         "WARNING An unknown errorflag was set in ZoduVov or Dozizez"},
        {EWarning::LUNotSquare, "WARNING An unknown errorflag was set in ZoduVov or Dozizez"},
    };
    // The number of the warning is added to the failure message, because several codes share one
    // text and the text alone would not tell which failed.
    for (const auto& [warning, text] : texts)
        EXPECT_STREQ(WarningText(warning), text) << static_cast<unsigned>(warning);
    // Gaps in the numbering and values far beyond it must give the general text, so a number cast
    // to EWarning still yields a readable message.
    for (unsigned code : {4u, 8u, 9u, 16u, 17u, 19u, 1000u})
        EXPECT_STREQ(WarningText(static_cast<EWarning>(code)),
                     "WARNING An unknown errorflag was set in ZoduVov or Dozizez");
}

// The first and third warnings reach the outer box and the second only the inner one, which shows
// that leaving a scope brings back the reporter that was active before. A fourth arriving at the
// outer box would raise its count to three.
TEST(Warnings, ScopesNestAndRestore) {
    CRecordingMessageBox outerBox, innerBox;
    CWarningReporter outer(&outerBox), inner(&innerBox);
    {
        CWarningScope outerScope(outer);
        ReportMatrixWarning(EWarning::IndexOutOfRange);
        {
            CWarningScope innerScope(inner);
            ReportMatrixWarning(EWarning::InvalidBand);
        }
        ReportMatrixWarning(EWarning::AddNonconformal);
    }
    ReportMatrixWarning(
        EWarning::MultiplyNonconformal); // no reporter installed: counted nowhere visible
    EXPECT_EQ(outerBox.Shown().size(), 2u);
    EXPECT_EQ(innerBox.Shown().size(), 1u);
}
} // namespace
