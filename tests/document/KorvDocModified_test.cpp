// The modified mark: set by whatever changes the document (a command, a store,
// a paste), cleared by saving and by undo or redo back to the saved state.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "document/DocumentExchange.h"
#include "document/KorvDocFixture.h"
#include "document/UndoHistory.h"
#include "exchange/MatrixExchange.h"
#include "platform/MessageBox.h"
#include "support/RowName.h"

namespace {

// Stores a fixed value into the scalar register, as the spreadsheet's Re box does.
class CScalarStoringView : public IDocumentView {
public:
    explicit CScalarStoringView(CKorvDoc& doc) : m_doc(doc) {}
    void UpdateData(bool store) override {
        if (store) m_doc.SetScalar(CComplex(4.0, 1.0));
    }

private:
    CKorvDoc& m_doc;
};

struct SChangeCase {
    const char* name;
    std::function<void(CKorvDoc&)> change;
    bool modifies;
    friend void PrintTo(const SChangeCase& row, std::ostream* os) { *os << row.name; }
};

class KorvDocModified : public testing::TestWithParam<SChangeCase> {
protected:
    void SetUp() override {
        doc.AddView(first);
        doc.AddView(storing);
        doc.OnNewDocument();
    }
    CRecordingMessageBox messages;
    CKorvDoc doc{messages};
    CCountingView first{doc}; // skipped when storing
    CScalarStoringView storing{doc};
};

TEST_P(KorvDocModified, MarkFollowsTheChangeAndItsUndo) {
    ASSERT_FALSE(doc.Modified()) << "a document just opened is its file";
    GetParam().change(doc);
    EXPECT_EQ(doc.Modified(), GetParam().modifies);
    if (!GetParam().modifies) return;
    ASSERT_TRUE(UndoLastStep(doc));
    EXPECT_FALSE(doc.Modified()) << "undo went back to the saved state";
    ASSERT_TRUE(RedoNextStep(doc));
    EXPECT_TRUE(doc.Modified());
    doc.MarkSaved();
    EXPECT_FALSE(doc.Modified());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KorvDocModified,
    testing::Values(
        SChangeCase{"command", [](CKorvDoc& d) { d.EvaluateCommand("init(\"x+y\",3,3)"); }, true},
        SChangeCase{"scalarCommand", [](CKorvDoc& d) { d.EvaluateCommand("@1/5"); }, true},
        SChangeCase{"store",
                    [](CKorvDoc& d) {
                        d.StoreAllViews();
                        d.LoadAllViews();
                    },
                    true},
        SChangeCase{"paste",
                    [](CKorvDoc& d) {
                        std::string note;
                        PasteIntoU(d, "1,2\n3,4\n", note);
                    },
                    true},
        SChangeCase{"refusedCommand", [](CKorvDoc& d) { d.EvaluateCommand("init(\"x\",2"); },
                    false},
        SChangeCase{"refreshOnly", [](CKorvDoc& d) { d.LoadAllViews(); }, false}),
    RowName());

using KorvDocModifiedPaths = KorvDocModified;

// Saved after a command: undoing it leaves the saved state, and once another
// command replaces the undone one that state is out of reach.
TEST_F(KorvDocModifiedPaths, SavedStateLostWithTheRedoBranch) {
    doc.EvaluateCommand("init(\"x\",2,2)");
    doc.MarkSaved();
    ASSERT_TRUE(UndoLastStep(doc));
    EXPECT_TRUE(doc.Modified());
    doc.EvaluateCommand("init(\"y\",2,2)");
    ASSERT_TRUE(UndoLastStep(doc));
    EXPECT_TRUE(doc.Modified());
}

// Steps dropped from the history keep the mark right.
TEST_F(KorvDocModifiedPaths, DroppedStepsKeepTheMark) {
    doc.History().SetStepLimit(1);
    doc.EvaluateCommand("init(\"x\",2,2)");
    doc.EvaluateCommand("init(\"y\",2,2)");
    ASSERT_TRUE(UndoLastStep(doc));
    EXPECT_TRUE(doc.Modified()) << "the state after the first command is not the file's";
    doc.MarkSaved();
    ASSERT_TRUE(RedoNextStep(doc));
    ASSERT_TRUE(UndoLastStep(doc));
    EXPECT_FALSE(doc.Modified());
}

// The listener hears of every display and of the save.
TEST_F(KorvDocModifiedPaths, ListenerHearsEveryDisplayAndTheSave) {
    std::vector<bool> heard;
    doc.SetShownListener([&] { heard.push_back(doc.Modified()); });
    doc.EvaluateCommand("init(\"x\",2,2)");
    doc.MarkSaved();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

} // namespace
