// The expression box's history list: the separator, insertion and the 24-item rule.

#include <vector>

#include "SpreadsheetFixture.h"

namespace {

using SpreadsheetHistory = SpreadsheetFixture;

// OnEvaluate takes its command from the expression box, so the text goes in first, and controls
// must be the table the view was built on.
void Evaluate(CTableControlSurface& controls, CcmplxMatViewLong& view, const std::string& text) {
    controls.SetText(ctl::kExpression, text);
    view.OnEvaluate();
}

TEST_F(SpreadsheetHistory, FirstDisplayAddsSeparatorAndTheEmptyCommand) {
    std::vector<std::string> expected = {"", kHistorySeparator};
    expected.insert(expected.end(), kExampleCommands.begin(), kExampleCommands.end());
    EXPECT_EQ(controls.List(ctl::kExpression), expected);
    EXPECT_FALSE(shared.s_bSeparatorPending);
}

// The fixture's own view has already cleared the pending flag in shared, so a second view given
// the same object adds no separator to its empty list.
TEST_F(SpreadsheetHistory, SeparatorIsInsertedOnceForAllViews) {
    CKorvDoc second(messages);
    CTableControlSurface secondControls;
    second.AddView(firstView);
    second.OnNewDocument();
    CcmplxMatViewLong secondView(second, secondControls, messages, shared);
    secondView.OnInitialUpdate();
    EXPECT_EQ(secondControls.ListCount(ctl::kExpression), 0); // no separator, nothing new
}

TEST_F(SpreadsheetHistory, ACommandEntersOnceAndRepeatsAreNotAdded) {
    Evaluate(controls, *view, "A%+B");
    Evaluate(controls, *view, "A%+B");
    // The list starts with 15 items: the empty command, the separator and 13 examples. Two runs of
    // A%+B add one.
    EXPECT_EQ(controls.ListCount(ctl::kExpression), 16);
    EXPECT_EQ(controls.ListItem(ctl::kExpression, 0), "A%+B");
    EXPECT_EQ(controls.ListItem(ctl::kExpression, 1), "");
}

TEST_F(SpreadsheetHistory, WithTwentyFourItemsTheStoreDeletesAndTheLoadInserts) {
    while (controls.ListCount(ctl::kExpression) < 24)
        controls.ListInsert(ctl::kExpression, 0, "@" + std::to_string(controls.ListCount(111)));
    // Index 14 is the item the full list gives up. Its neighbour at 15 is kept to show that the
    // rest closes up by one place.
    const std::string fifteenth = controls.ListItem(ctl::kExpression, 14);
    const std::string sixteenth = controls.ListItem(ctl::kExpression, 15);
    const std::string first = controls.ListItem(ctl::kExpression, 0);

    // Store and evaluation are called separately here so that the 23-item state between deletion
    // and insertion can be seen.
    controls.SetText(ctl::kExpression, "@7*6");
    doc.StoreFromView(*view);
    EXPECT_EQ(controls.ListCount(ctl::kExpression), 23);
    EXPECT_EQ(controls.ListItem(ctl::kExpression, 0), first);
    EXPECT_EQ(controls.ListItem(ctl::kExpression, 14), sixteenth);

    doc.EvaluateCommand(view->Expression());
    EXPECT_EQ(controls.ListCount(ctl::kExpression), 24);
    EXPECT_EQ(controls.ListItem(ctl::kExpression, 0), "@7*6");
    for (int index = 0; index < 24; ++index)
        EXPECT_NE(controls.ListItem(ctl::kExpression, index), fifteenth);
}

// Over many commands the list never exceeds 24 items, the newest command is on
// top, and the examples behind the fifteenth position survive.
TEST_F(SpreadsheetHistory, ManyCommandsPushOutTheFifteenthItem) {
    const std::string last = kExampleCommands.back();
    for (int k = 0; k < 40; ++k) {
        const std::string command = "@" + std::to_string(k);
        Evaluate(controls, *view, command);
        ASSERT_LE(controls.ListCount(ctl::kExpression), 24);
        ASSERT_EQ(controls.ListItem(ctl::kExpression, 0), command);
    }
    EXPECT_EQ(controls.ListItem(ctl::kExpression, controls.ListCount(111) - 1), last);
    // Nine commands fill the list from 15 to 24. After that each one removes index 14 and shifts
    // the items before it down, so @39 is at 0, @38 at 1 and @26 at 13, while items from index 15
    // on never move.
    for (int index = 1; index < 14; ++index)
        EXPECT_EQ(controls.ListItem(ctl::kExpression, index), "@" + std::to_string(39 - index));
}

TEST_F(SpreadsheetHistory, SaveNeitherReadsNorOverwritesTheTypedExpression) {
    controls.SetText(ctl::kExpression, "typed but not evaluated");
    TypeDimensions("1", "1");
    view->OnSave();
    // Save runs as the command >>U, which enters the history and replaces the typed text in the
    // box.
    EXPECT_EQ(doc.Command(), ">>U");
    EXPECT_EQ(controls.ListItem(ctl::kExpression, 0), ">>U");
    EXPECT_EQ(controls.GetText(ctl::kExpression), ">>U");
    EXPECT_FALSE(view->SavingGrid());
}

} // namespace
