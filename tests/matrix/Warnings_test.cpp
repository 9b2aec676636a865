#include "matrix/Warnings.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"

namespace {
TEST(Warnings, FourBoxesThenNoticeThenSilence) {
    CRecordingMessageBox box;
    CWarningReporter reporter(&box);
    for (int k = 0; k < 5; ++k)
        reporter.Report(13);
    ASSERT_EQ(box.Shown().size(), 5u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(box.Shown()[k].text, "WARNING A zero pivot was found in LU_Decomp.");
        EXPECT_EQ(box.Shown()[k].buttons, EButtons::OKCancel);
    }
    EXPECT_EQ(box.Shown()[4].text, "Too many errormessages");
    EXPECT_EQ(box.Shown()[4].buttons, EButtons::OK);
    reporter.Report(13);
    EXPECT_EQ(box.Shown().size(), 5u);
    reporter.ResetCount();
    reporter.Report(12);
    EXPECT_EQ(box.Shown().size(), 6u);
}

// A detail follows the code's text after a blank and counts as any warning.
TEST(Warnings, DetailFollowsTheTextAndCounts) {
    CRecordingMessageBox box;
    CWarningReporter reporter(&box);
    for (int k = 0; k < 5; ++k)
        reporter.Report(12, RcondDetail(5.551115123125783e-17));
    ASSERT_EQ(box.Shown().size(), 5u);
    EXPECT_EQ(box.Shown()[0].text,
              "WARNING A near zero pivot was found in findPivot. rcond about 5.6e-17");
    EXPECT_EQ(box.Shown()[4].text, "Too many errormessages");
    EXPECT_EQ(RcondDetail(2.5e-300), "rcond about 2.5e-300");
    EXPECT_EQ(RcondDetail(1.0), "rcond about 1.0e+0");
}

TEST(Warnings, CancelSilencesWithoutNotice) {
    CRecordingMessageBox box;
    box.ScriptAnswer(EAnswer::OK);
    box.ScriptAnswer(EAnswer::Cancel);
    CWarningReporter reporter(&box);
    for (int k = 0; k < 6; ++k)
        reporter.Report(1);
    EXPECT_EQ(box.Shown().size(), 2u);
}

TEST(Warnings, TextTable) {
    EXPECT_STREQ(WarningText(15),
                 "WARNING A non square matrix is input to choleskyDecomp zero returned ");
    EXPECT_STREQ(WarningText(14),
                 "WARNING a zero occured on the main diagonal in bckward substitution");
    for (unsigned code : {4u, 8u, 9u, 16u, 17u, 19u, 1000u})
        EXPECT_STREQ(WarningText(code),
                     "WARNING An unknown errorflag was set in ZoduVov or Dozizez");
}

TEST(Warnings, ScopesNestAndRestore) {
    CRecordingMessageBox outerBox, innerBox;
    CWarningReporter outer(&outerBox), inner(&innerBox);
    {
        CWarningScope outerScope(outer);
        ReportMatrixWarning(1);
        {
            CWarningScope innerScope(inner);
            ReportMatrixWarning(2);
        }
        ReportMatrixWarning(3);
    }
    ReportMatrixWarning(5); // no reporter installed: counted nowhere visible
    EXPECT_EQ(outerBox.Shown().size(), 2u);
    EXPECT_EQ(innerBox.Shown().size(), 1u);
}
} // namespace
