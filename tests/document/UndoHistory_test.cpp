// Undo and redo of every kind of change a document takes: each command undone
// and redone puts all registers, the scalar register, the set state, the texts
// and the display flags back bit for bit, with one refresh of the views.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "document/CommandTransaction.h"
#include "document/DocumentExchange.h"
#include "document/KorvDocFixture.h"
#include "document/UndoHistory.h"
#include "exchange/MatrixExchange.h"
#include "platform/Progress.h"
#include "support/RowName.h"

namespace {

// Everything an undo must put back.
struct SFullState {
    // Copies in the order of doc.Registers(); SameFullState turns the index back into a register
    // letter for its message, so this order has to stay that of the letters.
    std::vector<CMatrix> registers;
    SDocumentState rest;
    std::string command;
    std::string caption;
    bool realDisplay = false;
};

// The braces fill the members in declaration order, with registers left empty for the loop. The
// copies go through ExactCopy, whose result IsIdenticalTo accepts as the same matrix;
// IdenticalMatricesTest below checks that. The snapshot owns its matrices, so later commands on
// the document leave it alone.
SFullState FullStateOf(const CKorvDoc& doc) {
    SFullState state{{}, StateOf(doc), doc.Command(), doc.DisplayCaption(), doc.RealDisplay()};
    for (const CMatrix& reg : doc.Registers())
        state.registers.push_back(ExactCopy(reg));
    return state;
}

// Stops at the first difference and names it, registers before the texts. The loop is bounded by
// a's registers and indexes b with the same i, so both sides should come from FullStateOf. The
// tests also use it the other way round, to assert that two states differ.
testing::AssertionResult SameFullState(const SFullState& a, const SFullState& b) {
    for (std::size_t i = 0; i < a.registers.size(); ++i)
        if (!a.registers[i].IsIdenticalTo(b.registers[i]))
            return testing::AssertionFailure()
                   << "register " << registers::Letter(static_cast<int>(i));
    // Returning the result of SameState itself, rather than a new failure, keeps its message about
    // which part differs.
    if (testing::AssertionResult same = SameState(a.rest, b.rest); !same) return same;
    if (a.command != b.command) return testing::AssertionFailure() << "command text";
    if (a.caption != b.caption) return testing::AssertionFailure() << "caption";
    if (a.realDisplay != b.realDisplay) return testing::AssertionFailure() << "real display";
    return testing::AssertionSuccess();
}

class UndoTest : public DocumentTest {
protected:
    // Leaves registers that the commands in UndoCases can work on: B is 4 x 4 and complex, R is a
    // 4 x 1 right-hand side, A is 4 x 4, U still holds what was stored in A, and the scalar is 5.
    // Order matters, because a store such as ">>B" takes whatever the init before it left in U.
    UndoTest() {
        for (const char* command : {"init(\"x+i(y)\",4,4)", ">>B", "init(\"1\",4,1)", ">>R",
                                    "init(\"1/(x+y-1)\",4,4)", ">>A", "@2+3"})
            m_doc.EvaluateCommand(command);
        // Drops whatever the setup commands added to the counters, so a test counts from zero.
        m_first.Reset();
        m_second.Reset();
    }
    void Evaluate(const std::string& command) { m_doc.EvaluateCommand(command); }
};

// One change and the name its step must get. The label is checked twice, as UndoLabel after the
// change and as RedoLabel after the undo.
struct SUndoCase {
    const char* name;
    std::string label; // what Edit Undo names
    std::function<void(CKorvDoc&)> change;
};

// GoogleTest finds this overload by the argument's type and prints the name when a case fails;
// without it the struct would be shown as raw bytes.
void PrintTo(const SUndoCase& row, std::ostream* out) {
    *out << row.name;
}

// For a typed command the expected label is the command text itself. The lambda captures the text
// by value, because the case outlives this call and its parameters.
SUndoCase Command(const char* name, const std::string& text) {
    return {name, text, [text](CKorvDoc& doc) { doc.EvaluateCommand(text); }};
}

// The last four cases change registers without a command line, so their label has to be put
// together from the registers that differ. Every case must really change something from the state
// UndoTest sets up, or the test stops at its first assertion.
std::vector<SUndoCase> UndoCases() {
    return {
        Command("set", "set(\"x+y\",2,3)"),
        Command("rows", "rows(1..3)"),
        Command("cols", "cols(2..3)"),
        Command("exr", "exr(1,2)"),
        Command("exc", "exc(1,2)"),
        Command("elmrowop", "elmrowop(2,1,1/4)"),
        Command("scalar", "@1/5"),
        Command("scalarXY", "@x+y"),
        Command("caption", "<@My matrix"),
        Command("store", ">>C"),
        Command("storeShort", ">D"),
        Command("recall", "B"),
        Command("sum", "A%+B"),
        Command("difference", "A$+B"),
        Command("product", "A*B"),
        Command("scaled", "2*A"),
        Command("init", "init(\"x+y^x\",5,5)"),
        Command("initBand", "init(\"x+y\",5,5,\"x-1\",\"x+1\")"),
        Command("c_av", "c_av(A)"),
        Command("c_su", "c_su(A)"),
        Command("c_co", "c_co(A)"),
        Command("tra", "tra(B)"),
        Command("transpose", "transpose(B)"),
        Command("inv", "inv(A)"),
        Command("bareInv", "inv"),
        Command("abs", "abs(B)"),
        Command("hess", "hess(A)"),
        Command("det", "det(A)"),
        Command("cond", "cond(A)"),
        Command("norm_1", "norm_1(A)"),
        Command("norm_max", "norm_max(A)"),
        Command("norm_2", "norm_2(A)"),
        Command("p_pivot", "p_pivot(A,R)"),
        Command("c_pivot", "c_pivot(A,R)"),
        Command("qr_solve", "qr_solve(A,R)"),
        Command("backward_sub", "backward_sub(A,R)"),
        Command("forward_sub", "forward_sub(A,R)"),
        Command("lu_decomp", "lu_decomp(A)"),
        Command("cholesky", "cholesky(A)"),
        Command("qr_factor", "qr_factor(A)"),
        Command("qr_alg", "qr_alg(A)"),
        Command("power_method", "power_method(A,R)"),
        {"paste", "change of U",
         [](CKorvDoc& doc) {
             // ASSERT_TRUE returns from the lambda alone. After a failed paste the test body still
             // goes on to its own check that something changed.
             std::string note;
             ASSERT_TRUE(PasteIntoU(doc, "1,2\n3,4\n", note));
         }},
        {"import", "change of U",
         [](CKorvDoc& doc) {
             const std::string path = testing::TempDir() + "undo_import.csv";
             // The stream is a temporary that closes at the end of this statement, so the text is
             // on disk before ImportIntoU opens the file. The file is removed again inside the
             // lambda, so redo has no file to read and must work from what the step recorded.
             std::ofstream(path) << "5,6,7\n8,9,10\n";
             std::string note;
             ASSERT_TRUE(ImportIntoU(doc, path, note));
             std::remove(path.c_str());
         }},
        {"directEdit", "change of U, V",
         [](CKorvDoc& doc) {
             // A view that changes registers itself (Identity, Transpose) and refreshes.
             *doc.GetRegister('V') = doc.U();
             // -0.0 equals 0.0 under ==, so an undo or redo that lost the sign would pass a
             // comparison of values; IsIdenticalTo sees it.
             doc.U().SetElement(0, 0, CComplex(-0.0, 7.0));
             doc.SetDisplayCaption("Transposed");
             // No command runs in this case. The refresh is the last call after the direct edits,
             // and once it returns the history must hold a step that names both registers.
             doc.UpdateAllViewsData();
         }},
        {"registersInLetterOrder", "change of A, R, S, U",
         [](CKorvDoc& doc) {
             // The registers are edited in the order U, S, R, A while the label must read "A, R,
             // S, U": it follows the letters, not the order of the edits. One refresh after all
             // four edits makes them one step.
             for (const char letter : {'U', 'S', 'R', 'A'})
                 doc.GetRegister(letter)->SetElement(0, 0, CComplex(3.0, 1.0));
             doc.UpdateAllViewsData();
         }},
    };
}

// UndoTest is a plain fixture without a parameter, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class UndoEveryChange : public UndoTest, public testing::WithParamInterface<SUndoCase> {};

TEST_P(UndoEveryChange, UndoAndRedoPutEverythingBackBitForBit) {
    const SFullState before = FullStateOf(m_doc);
    GetParam().change(m_doc);
    const SFullState after = FullStateOf(m_doc);
    // Without a difference there would be no step of its own to undo, and the undo below would
    // take back a setup command instead.
    ASSERT_FALSE(SameFullState(before, after)) << "the change changed nothing";
    ASSERT_EQ(m_doc.History().UndoLabel(), GetParam().label);

    // Cleared after the change, so that the counts below belong to the undo alone and not to the
    // change's own refresh.
    m_first.Reset();
    m_second.Reset();
    ASSERT_TRUE(UndoLastStep(m_doc));
    EXPECT_TRUE(SameFullState(before, FullStateOf(m_doc)));
    // One load however many registers the step puts back, and no store.
    EXPECT_EQ(m_second.m_nLoads, 1);
    EXPECT_EQ(m_second.m_nStores, 0);
    EXPECT_EQ(m_doc.History().RedoLabel(), GetParam().label);

    ASSERT_TRUE(RedoNextStep(m_doc));
    EXPECT_TRUE(SameFullState(after, FullStateOf(m_doc)));
    // And again: the step survives any number of rounds.
    ASSERT_TRUE(UndoLastStep(m_doc));
    EXPECT_TRUE(SameFullState(before, FullStateOf(m_doc)));
}

// RowName takes the test name from the row, so names must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, UndoEveryChange, testing::ValuesIn(UndoCases()), RowName());

// Two undos walk back through first to start and leave both steps open to redo. The new command
// "2*A" then drops both, since they would no longer apply to the state it leaves.
TEST_F(UndoTest, StepsUndoInOrderAndANewStepDropsTheRedone) {
    const SFullState start = FullStateOf(m_doc);
    Evaluate("inv(A)");
    const SFullState first = FullStateOf(m_doc);
    Evaluate("p_pivot(A,R)");
    ASSERT_TRUE(UndoLastStep(m_doc));
    EXPECT_TRUE(SameFullState(first, FullStateOf(m_doc)));
    ASSERT_TRUE(UndoLastStep(m_doc));
    EXPECT_TRUE(SameFullState(start, FullStateOf(m_doc)));
    EXPECT_TRUE(m_doc.History().CanRedo());
    Evaluate("2*A");
    EXPECT_FALSE(m_doc.History().CanRedo());
    EXPECT_EQ(m_doc.History().UndoLabel(), "2*A");
}

// The first "@1/5" changes the scalar from the fixture's 5 and is a step. The second sets the
// value already there, and the empty command does nothing, so neither may add a label.
TEST_F(UndoTest, ACommandThatChangesNothingIsNoStep) {
    Evaluate("@1/5");
    const std::size_t steps = m_doc.History().Labels().size();
    Evaluate("@1/5");
    Evaluate("");
    EXPECT_EQ(m_doc.History().Labels().size(), steps);
    EXPECT_EQ(m_doc.History().UndoLabel(), "@1/5");
}

TEST_F(UndoTest, UndoAtTheStartDoesNothingAndOpeningStartsAFreshHistory) {
    // Clears the steps that the fixture's constructor made; without it the undo below would
    // succeed.
    m_doc.InitCalculator();
    EXPECT_FALSE(m_doc.History().CanUndo());
    const SFullState start = FullStateOf(m_doc);
    m_second.Reset();
    EXPECT_FALSE(UndoLastStep(m_doc));
    EXPECT_FALSE(RedoNextStep(m_doc));
    EXPECT_EQ(m_second.m_nLoads, 0);
    EXPECT_TRUE(SameFullState(start, FullStateOf(m_doc)));
}

// Each size fits a signed 32-bit integer, but 2000000000 x 2000000000 is 4e18 elements. At 16
// bytes each that is 6.4e19 bytes, more than 64 bits can count, so the size check must not rely on
// a plain product of bytes.
TEST_F(UndoTest, AnAbandonedCommandLeavesNoStep) {
    const std::size_t steps = m_doc.History().Labels().size();
    // Far beyond any memory: refused before it runs, the document unchanged.
    Evaluate("init(\"x\",2000000000,2000000000)");
    EXPECT_EQ(m_doc.History().Labels().size(), steps);
}

// Lets events through while a command runs, as the desktop's progress dialog
// does: the user presses Undo and pages the grid meanwhile.
class CImpatientUser : public IProgress {
public:
    explicit CImpatientUser(CKorvDoc& doc) : m_doc(doc) {}
    void Report(double, const char*) override {
        // A command may report many times; the flag limits the attempt to the first report. It is
        // set before the calls into the document, so a nested report would return here.
        if (m_bDone) return;
        m_bDone = true;
        // Redo is tried only when undo is refused, so the result is false just when both were
        // refused.
        m_bUndone = UndoLastStep(m_doc) || RedoNextStep(m_doc);
        m_doc.LoadAllViews();
    }
    bool IsCancelled() override { return false; }
    CKorvDoc& m_doc;
    bool m_bDone = false;
    // Starts as true, so a run in which Report never came cannot look like a refused undo.
    bool m_bUndone = true;
};

TEST_F(UndoTest, NothingIsUndoneOrRecordedWhileACommandRuns) {
    Evaluate("inv(A)");
    CImpatientUser user(m_doc);
    m_doc.SetProgress(&user);
    Evaluate("p_pivot(A,R)");
    // The document belongs to the fixture and outlives the local user, so the pointer is taken
    // back before user goes out of scope.
    m_doc.SetProgress(nullptr);
    ASSERT_TRUE(user.m_bDone);
    EXPECT_FALSE(user.m_bUndone);
    EXPECT_EQ(m_messages.Texts().back(), kStillRunningMessage);
    const std::vector<std::string> labels = m_doc.History().Labels();
    // Guards back() and the index labels.size() - 2, which would wrap around for a shorter list.
    ASSERT_GE(labels.size(), 2u);
    // The two commands must stand next to each other: paging the views in the middle of p_pivot
    // may not slip a half-done step between them.
    EXPECT_EQ(labels.back(), "p_pivot(A,R)");
    EXPECT_EQ(labels[labels.size() - 2], "inv(A)");
}

TEST_F(UndoTest, AThousandStepsOn40x40RegistersStayWithinTheBudget) {
    Evaluate("init(\"x+y/7\",40,40)");
    // Gives every register the full 40 x 40 size, so that one copy of one register is 1600
    // elements of 16 bytes, or 25 600 bytes. U starts equal to A, and the alternating commands
    // move it between about A and 2*A: each one changes U, and the values never grow.
    for (char letter : std::string(registers::kAllLetters.data()))
        *m_doc.GetRegister(letter) = m_doc.U();
    m_doc.InitCalculator();
    for (int k = 0; k < 1000; ++k)
        Evaluate(k % 2 == 0 ? "U+A" : "U-A");
    const CUndoHistory& history = m_doc.History();
    EXPECT_LE(history.Bytes(), history.Budget());
    EXPECT_GE(history.DoneCount(), 100u);
}

TEST_F(UndoTest, OverTheBudgetTheOldestGoFirstAndTheNewestStaysUndoable) {
    Evaluate("init(\"x+y/7\",40,40)");
    m_doc.InitCalculator();
    m_doc.History().SetBudget(1); // every step alone passes it
    Evaluate("2*U");
    const SFullState beforeLast = FullStateOf(m_doc);
    Evaluate("U+A");
    // A budget of one byte drops "2*U" as soon as the next step arrives, but the newest step stays
    // although it is over the budget by itself.
    EXPECT_EQ(m_doc.History().Labels(), std::vector<std::string>{"U+A"});
    ASSERT_TRUE(UndoLastStep(m_doc));
    EXPECT_TRUE(SameFullState(beforeLast, FullStateOf(m_doc)));
    EXPECT_FALSE(m_doc.History().CanUndo());

    m_doc.History().SetBudget(0); // back to the machine's share
    for (int k = 0; k < 5; ++k)
        Evaluate("2*U");
    // The five steps are alike, say S bytes each, so 3/5 of their total is 3S. The sixth "2*U" is
    // of the same size, and three steps are what fits.
    const std::uint64_t fiveSteps = m_doc.History().Bytes();
    m_doc.History().SetBudget(fiveSteps * 3 / 5);
    Evaluate("2*U");
    EXPECT_LE(m_doc.History().Bytes(), fiveSteps * 3 / 5);
    EXPECT_EQ(m_doc.History().Labels().size(), 3u);
}

// Beyond the step limit the oldest small steps go, whatever bytes are left,
// and every kept step still undoes to the state before it.
TEST_F(UndoTest, BeyondTheStepLimitTheOldestGoFirst) {
    m_doc.History().SetStepLimit(5);
    std::vector<SFullState> states;
    // The fixture leaves the scalar at 5, and each value from 1 to 8 differs from the one before,
    // so all eight commands are steps. With a limit of five, "@4" to "@8" remain, and the
    // fixture's own steps are gone too.
    for (int k = 1; k <= 8; ++k) {
        states.push_back(FullStateOf(m_doc));
        Evaluate("@" + std::to_string(k));
    }
    const std::vector<std::string> kept = {"@4", "@5", "@6", "@7", "@8"};
    EXPECT_EQ(m_doc.History().Labels(), kept);
    // The test compares k before it is lowered, so the body sees 7, 6, 5, 4, 3. states[k] was
    // taken before command "@(k+1)": undoing "@8" must give states[7], and undoing "@4", the
    // oldest step kept, gives states[3].
    for (std::size_t k = 8; k-- > 3;) {
        ASSERT_TRUE(UndoLastStep(m_doc));
        EXPECT_TRUE(SameFullState(states[k], FullStateOf(m_doc))) << k;
    }
    EXPECT_FALSE(m_doc.History().CanUndo());
    EXPECT_EQ(kHistorySteps, 1000u);
}

TEST_F(UndoTest, ADocumentTooLargeToCopyHasNoHistoryUntilItShrinks) {
    m_doc.History().SetDocumentLimit(400000);
    Evaluate("init(\"x+y\",100,100)"); // 160 kB in U, and its copy in A below
    Evaluate(">>A");
    // U and A together take 320 000 bytes and stay under the limit of 400 000; the third copy
    // makes 480 000 and passes it. From there the history must be empty, not merely closed to new
    // steps.
    Evaluate(">>B");
    Evaluate(">>C");
    EXPECT_FALSE(m_doc.History().CanUndo());
    EXPECT_EQ(m_doc.History().Bytes(), 0u);
    // U shrinks first and is then stored over the three large copies, which brings the document
    // back under the limit before the loop ends.
    for (const char* command : {"init(\"1\",1,1)", ">>A", ">>B", ">>C"})
        Evaluate(command);
    EXPECT_TRUE(m_doc.History().CanUndo());
    const SFullState small = FullStateOf(m_doc);
    Evaluate("2*U");
    ASSERT_TRUE(UndoLastStep(m_doc));
    EXPECT_TRUE(SameFullState(small, FullStateOf(m_doc)));
}

TEST(IdenticalMatricesTest, TellsApartEveryBitAndIgnoresSpareCapacity) {
    CMatrix a(2, 2);
    a.SetElement(0, 1, CComplex(1.0, 0.0));
    CMatrix b = ExactCopy(a);
    EXPECT_TRUE(a.IsIdenticalTo(b));
    b.SetElement(1, 1, CComplex(-0.0, 0.0));
    EXPECT_FALSE(a.IsIdenticalTo(b));
    CMatrix c = ExactCopy(a);
    // Sets the determinant to the value it already has. The number stays the same, so what tells
    // the two matrices apart is the record that a determinant is now held.
    c.SetDeterminant(c.Determinant());
    EXPECT_FALSE(a.IsIdenticalTo(c));
    CMatrix d = ExactCopy(a);
    d.SetCaption("x");
    EXPECT_FALSE(a.IsIdenticalTo(d));
}

} // namespace
