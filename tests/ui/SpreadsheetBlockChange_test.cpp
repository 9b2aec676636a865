// A block button pressed while cells hold typed numbers not yet stored asks
// first: Save stores them as the Save button does, Discard drops them, Cancel
// stays on the block with the typed text in place.

#include <gtest/gtest.h>

#include <ostream>

#include "SpreadsheetFixture.h"
#include "support/RowName.h"

namespace {

struct SBlockCase {
    const char* name;
    EAnswer answer;
    std::uint32_t blockRowAfter;
    double storedElement;        // U(1, 0) afterwards
    const char* cellAfterReturn; // cell (1, 0) once block [11] shows again
    friend void PrintTo(const SBlockCase& row, std::ostream* os) { *os << row.name; }
};

class SpreadsheetBlockChange : public SpreadsheetFixture,
                               public testing::WithParamInterface<SBlockCase> {};

TEST_P(SpreadsheetBlockChange, TypedCellsAreAskedAbout) {
    Show(NumberedMatrix(25, 2));
    messages.Clear();
    Type(1, 0, "7.5");
    messages.ScriptAnswer(GetParam().answer);
    view->OnBlock(2, 1);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].buttons, EButtons::SaveDiscardCancel);
    EXPECT_EQ(messages.Shown()[0].text, std::string(kTypedCellsQuestion) + "[21]?");
    EXPECT_EQ(view->BlockRow(), GetParam().blockRowAfter);
    EXPECT_EQ(doc.U().ElementAt(1, 0), CComplex(GetParam().storedElement));
    EXPECT_EQ(doc.U().Rows(), 25u);
    if (view->BlockRow() != 1) view->OnBlock(1, 1);
    EXPECT_EQ(Cell(1, 0), GetParam().cellAfterReturn);
    EXPECT_EQ(messages.Shown().size(), 1u) << "nothing typed is left to ask about";
}

INSTANTIATE_TEST_SUITE_P(Answers, SpreadsheetBlockChange,
                         testing::Values(SBlockCase{"Save", EAnswer::Save, 2, 7.5, "7.5"},
                                         SBlockCase{"Discard", EAnswer::Discard, 2, 201, "201."},
                                         SBlockCase{"Cancel", EAnswer::Cancel, 1, 201, "7.5"}),
                         RowName());

TEST_F(SpreadsheetFixture, BlockChangeWithoutTypedCellsAsksNothing) {
    Show(NumberedMatrix(25, 2));
    messages.Clear();
    view->OnBlock(2, 1);
    view->OnBlock(1, 1);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_FALSE(view->HasTypedCells());
}

// A typed text that does not read stops Save, and the block stays.
TEST_F(SpreadsheetFixture, SaveOfATypedFaultStaysOnTheBlock) {
    Show(NumberedMatrix(25, 2));
    messages.Clear();
    Type(0, 1, "2+*");
    messages.ScriptAnswer(EAnswer::Save);
    view->OnBlock(2, 1);
    EXPECT_EQ(view->BlockRow(), 1u);
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[1].text.rfind("Cell row 1, column 2", 0), 0u);
    EXPECT_EQ(doc.U().ElementAt(0, 1), CComplex(102));
}

} // namespace
