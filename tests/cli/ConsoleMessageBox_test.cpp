/*
 * Checks how the console answers message boxes without asking anyone: a yes/no question gets the
 * answer chosen beforehand, and the other button sets tried here get OK. One table of cases drives
 * two tests. The first builds the box in printing mode and compares the error stream, where a
 * question is followed by its choices and the answer given. The second builds it in recording
 * mode, where the stream stays empty and the messages wait, in order, until they are taken.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/ConsoleMessageBox.h"
#include "support/RowName.h"

namespace {

struct CBoxCase {
    friend void PrintTo(const CBoxCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    EButtons buttons;
    // The answer handed to the box's constructor. The OK and OKCancel rows set it to No and still
    // expect OK, which shows that it applies to yes/no questions alone.
    EAnswer yesNoAnswer;
    EAnswer expected;
    const char* printed;
};

class ConsoleBox : public testing::TestWithParam<CBoxCase> {};

TEST_P(ConsoleBox, PrintsOnTheErrorStreamAndAnswers) {
    const CBoxCase& c = GetParam();
    std::ostringstream err;
    CConsoleMessageBox box(err, c.yesNoAnswer, false);
    EXPECT_EQ(box.Show("Matrix is singular", c.buttons), c.expected);
    EXPECT_EQ(err.str(), c.printed);
    EXPECT_TRUE(box.TakeRecorded().empty());
}

TEST_P(ConsoleBox, RecordsInJsonModeWithoutPrinting) {
    const CBoxCase& c = GetParam();
    std::ostringstream err;
    CConsoleMessageBox box(err, c.yesNoAnswer, true);
    EXPECT_EQ(box.Show("first", c.buttons), c.expected);
    // A second message with other buttons shows that entries are kept in the order shown, each
    // with its own text.
    EXPECT_EQ(box.Show("second", EButtons::OK), EAnswer::OK);
    EXPECT_EQ(err.str(), "");
    const std::vector<CMessageEntry> shown = box.TakeRecorded();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "first");
    EXPECT_EQ(shown[0].buttons, c.buttons);
    EXPECT_EQ(shown[0].answer, c.expected);
    EXPECT_EQ(shown[1].text, "second");
    EXPECT_TRUE(box.TakeRecorded().empty()) << "taking empties the record";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleBox,
    testing::Values(CBoxCase{"OK", EButtons::OK, EAnswer::No, EAnswer::OK, "Matrix is singular\n"},
                    CBoxCase{"OKCancelAnswersOK", EButtons::OKCancel, EAnswer::No, EAnswer::OK,
                             "Matrix is singular\n"},
                    CBoxCase{"YesNoYes", EButtons::YesNo, EAnswer::Yes, EAnswer::Yes,
                             "Matrix is singular [Yes/No] Yes\n"},
                    CBoxCase{"YesNoNo", EButtons::YesNo, EAnswer::No, EAnswer::No,
                             "Matrix is singular [Yes/No] No\n"}),
    RowName());

} // namespace
