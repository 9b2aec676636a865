// The located line of a refused or failed command, and which message box it
// stands in for (the refusal's "Column N: ..." box, or the first failure's).

#include <gtest/gtest.h>

#include "cli/CommandDiagnostic.h"

namespace {

// The 7 is the column and the first 1 the length of the refused text, as the JSON test below reads
// them back.
const SCommandOutcome kRefused{ECommandStatus::Refused, 7, 1, "\"q\" is not understood"};
// Column 0 stands for no place in the command; both the line and the JSON must show it as 1.
const SCommandOutcome kFailed{ECommandStatus::Failed, 0, 0, "Matrix is not square no action taken"};

TEST(CommandDiagnostic, LineNamesTheSourceAndAColumnOfAtLeastOne) {
    EXPECT_EQ(DiagnosticLine({"-e", 2}, kRefused), "-e:2:7: \"q\" is not understood");
    EXPECT_EQ(DiagnosticLine({"dir/s.txt", 5}, kFailed),
              "dir/s.txt:5:1: Matrix is not square no action taken");
}

TEST(CommandDiagnostic, TheBoxItStandsInFor) {
    EXPECT_TRUE(IsOutcomeBox(kRefused, "Column 7: \"q\" is not understood"));
    EXPECT_FALSE(IsOutcomeBox(kRefused, "\"q\" is not understood"));
    // The column in the box has to match too: the same message at column 8 belongs to another
    // refusal.
    EXPECT_FALSE(IsOutcomeBox(kRefused, "Column 8: \"q\" is not understood"));
    EXPECT_TRUE(IsOutcomeBox(kFailed, "Matrix is not square no action taken"));
    EXPECT_FALSE(IsOutcomeBox(kFailed, "WARNING A near zero pivot was found in findPivot."));
    // An outcome with nothing set must not claim a box, even one whose empty text might equal its
    // empty message.
    EXPECT_FALSE(IsOutcomeBox(SCommandOutcome{}, ""));
}

TEST(CommandDiagnostic, JsonErrorCarriesTheSameTextAndColumn) {
    EXPECT_EQ(OutcomeErrorJson(kRefused),
              CJson::parse(R"({"message":"\"q\" is not understood","column":7,"length":1,)"
                           R"("status":"refused"})"));
    EXPECT_EQ(OutcomeErrorJson(kFailed)["column"], 1);
    EXPECT_EQ(OutcomeErrorJson(kFailed)["status"], "failed");
}

} // namespace
