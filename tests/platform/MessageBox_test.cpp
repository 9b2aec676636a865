#include "platform/MessageBox.h"

#include <gtest/gtest.h>

TEST(RecordingMessageBox, AnswersFromScriptThenDefaults) {
    CRecordingMessageBox box;
    box.ScriptAnswer(EAnswer::Cancel);
    box.ScriptAnswer(EAnswer::No);
    EXPECT_EQ(box.Show("a", EButtons::OKCancel), EAnswer::Cancel);
    EXPECT_EQ(box.Show("b", EButtons::YesNo), EAnswer::No);
    // The script is used up here, so the defaults take over: Yes for YesNo and OK for the other
    // two.
    EXPECT_EQ(box.Show("c", EButtons::YesNo), EAnswer::Yes);
    EXPECT_EQ(box.Show("d", EButtons::OKCancel), EAnswer::OK);
    EXPECT_EQ(box.Show("e", EButtons::OK), EAnswer::OK);
    ASSERT_EQ(box.Shown().size(), 5u);
    EXPECT_EQ(box.Shown()[1].text, "b");
    EXPECT_EQ(box.Shown()[1].buttons, EButtons::YesNo);
    EXPECT_EQ(box.Shown()[1].answer, EAnswer::No);
}

// Unsaved work is neither written nor dropped when nobody scripted an answer.
TEST(RecordingMessageBox, UnscriptedSaveQuestionCancels) {
    CRecordingMessageBox box;
    box.ScriptAnswer(EAnswer::Discard);
    EXPECT_EQ(box.Show("a", EButtons::SaveDiscardCancel), EAnswer::Discard);
    EXPECT_EQ(box.Show("b", EButtons::SaveDiscardCancel), EAnswer::Cancel);
    // The silent box has no script and must give the same cautious answer.
    EXPECT_EQ(CSilentMessageBox().Show("c", EButtons::SaveDiscardCancel), EAnswer::Cancel);
}

TEST(MessageBoxNames, MatchTheirEnumerators) {
    EXPECT_STREQ(ButtonsName(EButtons::OKCancel), "OKCancel");
    EXPECT_STREQ(ButtonsName(EButtons::YesNo), "YesNo");
    EXPECT_STREQ(AnswerName(EAnswer::Cancel), "Cancel");
    EXPECT_STREQ(AnswerName(EAnswer::No), "No");
    EXPECT_STREQ(ButtonsName(EButtons::SaveDiscardCancel), "SaveDiscardCancel");
    EXPECT_STREQ(AnswerName(EAnswer::Save), "Save");
    EXPECT_STREQ(AnswerName(EAnswer::Discard), "Discard");
    // The title begins with a blank, which the comparison counts.
    EXPECT_EQ(std::string(kApplicationTitle), " Razari Dezaduzezi ruz Azad & Odovazo");
}
