// The calculator bar on a table of control texts, in front of a spreadsheet
// view and a view that records each refresh's direction.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../support/ComplexPrinter.h"
#include "../support/MatrixRows.h"
#include "document/DocumentView.h"
#include "document/KorvDoc.h"
#include "platform/ControlSurface.h"
#include "platform/MessageBox.h"
#include "support/RowName.h"
#include "ui/CalculatorForm.h"
#include "ui/CalculatorIds.h"
#include "ui/ControlIds.h"
#include "ui/SpreadsheetView.h"

namespace {

// Records the direction of every refresh it receives (true: store).
struct CDirectionView : IDocumentView {
    std::vector<bool> directions;
    void UpdateData(bool store) override { directions.push_back(store); }
};

// One document: the bar as first view, then a spreadsheet view, then the recorder.
struct CBarDocument {
    // The order matters: the form is built before the sheet so that it is the document's first
    // view, the recorder is added after both, and OnNewDocument runs before either view's
    // OnInitialUpdate. messages and shared are borrowed from the caller, so two documents built
    // with the same pair share their boxes and bar state.
    CBarDocument(CRecordingMessageBox& messages, CCalculatorShared& shared) : doc(messages) {
        sheetControls.MoveControl(ctl::kFirstCell, {22, 118, 90, 20});
        form = std::make_unique<CCalculatorForm>(doc, bar, messages, shared);
        sheet = std::make_unique<CcmplxMatViewLong>(doc, sheetControls, messages, sheetShared);
        doc.AddView(recorder);
        doc.OnNewDocument();
        form->OnInitialUpdate();
        sheet->OnInitialUpdate();
    }
    // Puts m into U (and R a matching right-hand side) without a command.
    void SetU(const CMatrix& m) {
        // Assigning through the reference goes past the bar's buttons. The right-hand side becomes
        // a column with one entry per row of m, counting up from 1; a U of two rows gets R = (1,
        // 2).
        doc.U() = m;
        CMatrix& r = *doc.GetRegister('R');
        r.SetSize(m.Rows(), 1);
        for (std::uint32_t i = 0; i < m.Rows(); ++i)
            r.SetElement(i, 0, CComplex(i + 1.0));
        // Refreshes from the constructor or from earlier presses are dropped, so the record holds
        // just what happens after this call.
        recorder.directions.clear();
    }
    void Press(int id) { form->OnButton(id); }
    std::string ScalarLabel() const { return sheetControls.GetText(ctl::kScalarLabel); }

    // Members are destroyed in reverse order, so declaring the document and the control surfaces
    // before the two view pointers keeps them alive until both views are gone.
    CKorvDoc doc;
    CTableControlSurface bar;
    CTableControlSurface sheetControls;
    CSpreadsheetShared sheetShared;
    std::unique_ptr<CCalculatorForm> form;
    std::unique_ptr<CcmplxMatViewLong> sheet;
    CDirectionView recorder;
};

// Gives a test a new document with a known U and an empty message record. A test on this fixture
// builds its own CCalculatorShared, so the Norm cycle and the count of warnings start over in each
// one.
class CalculatorFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This U is symmetric and positive definite, as a Cholesky factorisation and a Hermitian
        // eigenvalue command require, and its determinant is 4*3 - 1*1 = 11, the value the scalar
        // line test expects.
        first.SetU(FromRows({{4.0, 1.0}, {1.0, 3.0}}));
        messages.Clear();
    }
    CKorvDoc& Doc() { return first.doc; }
    std::vector<bool>& Directions() { return first.recorder.directions; }

    // messages and shared must stay declared before first, whose initialiser binds to them;
    // members are built in declaration order.
    CRecordingMessageBox messages;
    CCalculatorShared shared;
    CBarDocument first{messages, shared};
};

constexpr bool kStore = true;
constexpr bool kLoad = false;

// ---- fixed commands -------------------------------------------------------

struct SCommandCase {
    // One button press: the id to press, the command text the document must then hold, and whether
    // a store refresh must come before the load. The test reads the text, not the computed
    // numbers.
    const char* name;
    int id;
    const char* command;
    bool storeFirst;
};

// It stands in the same unnamed namespace as the row type, so the test framework's
// argument-dependent lookup finds it and prints the name in place of raw bytes.
void PrintTo(const SCommandCase& row, std::ostream* os) {
    *os << row.name;
}

// Several rows lean on the state of a new bar: the letter rows on both boxes starting at E, Norm
// on the cycle starting at norm_1, and the Solve, Factor and Eigen rows on their starting
// captions. Changing such a default changes these expectations. The recall, determinant, condition
// and norm rows are the ones without a store first.
const SCommandCase kCommandCases[] = {
    {"SaveA", calc::kSaveA, ">>A", true},
    {"SaveB", calc::kSaveB, ">>B", true},
    {"SaveC", calc::kSaveC, ">>C", true},
    {"SaveD", calc::kSaveD, ">>D", true},
    {"SaveRhs", calc::kSaveRhs, ">>R", true},
    {"SaveToLetterE", calc::kSaveToLetter, ">>E", true},
    {"RecallA", calc::kRecallA, "A", false},
    {"RecallB", calc::kRecallB, "B", false},
    {"RecallC", calc::kRecallC, "C", false},
    {"RecallD", calc::kRecallD, "D", false},
    {"RecallX", calc::kRecallX, "X", false},
    {"RecallRhs", calc::kRecallRhs, "R", false},
    {"RecallLetterE", calc::kRecallFromLetter, "E", false},
    {"Inverse", calc::kInverse, "inv(U)", true},
    {"UpperHess", calc::kUpperHess, "hess(U)", true},
    {"Determinant", calc::kDeterminant, "det(U)", false},
    {"Condition", calc::kCondition, "cond(U)", false},
    {"Norm", calc::kNorm, "norm_1(U)", false},
    {"SolveStarts", calc::kSolve, "p_pivot(U,R)", true},
    {"FactorStarts", calc::kFactor, "lu_decomp(U)", true},
    {"EigenStarts", calc::kEigen, "power_method(U,R)", true},
    {"ForwardSub", calc::kForwardSub, "forward_sub(X,R)", true},
    {"BackwardSub", calc::kBackwardSub, "backward_sub(Y,Z)", true},
};

class ButtonCommand : public CalculatorFormTest,
                      public ::testing::WithParamInterface<SCommandCase> {};

// The views store first when the button says so, then load the result once.
TEST_P(ButtonCommand, StoresWhenAskedThenIssuesItsCommandAndLoadsOnce) {
    const SCommandCase& row = GetParam();
    first.Press(row.id);
    EXPECT_EQ(Doc().Command(), row.command);
    EXPECT_FALSE(Doc().SaveAndValidate());
    const std::vector<bool> expected =
        row.storeFirst ? std::vector<bool>{kStore, kLoad} : std::vector<bool>{kLoad};
    // Comparing the whole sequence also fails on a second load, which could repeat a box the views
    // raise while refreshing.
    EXPECT_EQ(Directions(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonCommand, ::testing::ValuesIn(kCommandCases), RowName());

// Nothing is reset between the passes, so a command, refresh or box caused by one id would also
// show up in the passes after it.
TEST_F(CalculatorFormTest, ButtonsWithoutACommandDoNothing) {
    Doc().SetCommand("before");
    const CMatrix before = Doc().U();
    first.bar.SetText(calc::kSolve, "partial pivoting"); // no caption matches in this case
    // Besides two plain numbers, the ids cover a letter box, which is not a button, and the solve
    // button under an unknown caption. The caption match is case-sensitive: the starting text is
    // "Partial pivoting", so a lower-case p is enough to leave the button without a command.
    for (int id : {calc::kButton14, 0, 9999, calc::kSaveLetterBox, calc::kSolve}) {
        SCOPED_TRACE(id);
        first.Press(id);
        EXPECT_EQ(Doc().Command(), "before");
        EXPECT_TRUE(Directions().empty());
        EXPECT_TRUE(messages.Shown().empty());
        EXPECT_EQ(Doc().U().ElementAt(0, 0), before.ElementAt(0, 0));
    }
}

// What a new bar shows, written out rather than read from the button table.
TEST_F(CalculatorFormTest, InitialUpdateShowsTheStartingCaptionsAndLetters) {
    const std::pair<int, const char*> captions[] = {{calc::kSaveA, " A"},
                                                    {calc::kSaveRhs, "R.H.Side"},
                                                    {calc::kRecallX, " X"},
                                                    {calc::kRecallRhs, "RHS"},
                                                    {calc::kNorm, " Norm"},
                                                    {calc::kSolve, "Partial pivoting"},
                                                    {calc::kForwardSub, " X * Z = RHS"},
                                                    {calc::kBackwardSub, "Y * X = Z"}};
    for (const auto& [id, caption] : captions)
        EXPECT_EQ(first.bar.GetText(id), caption) << id;
    // The order of the letters is checked along with the letters. The save list leaves out A to D
    // and R, which have save buttons of their own.
    const std::vector<std::string> saveLetters = {"E", "F", "G", "H", "I", "J", "K", "O", "P", "Q"};
    const std::vector<std::string> recallLetters = {"A", "B", "C", "D", "E", "F", "G",
                                                    "H", "I", "J", "K", "O", "P", "Q",
                                                    "R", "U", "V", "W", "X", "Y", "Z"};
    EXPECT_EQ(first.bar.List(calc::kSaveLetterBox), saveLetters);
    EXPECT_EQ(first.bar.List(calc::kRecallLetterBox), recallLetters);
    EXPECT_EQ(first.bar.GetText(calc::kSaveLetterBox), "E");
    EXPECT_EQ(first.bar.GetText(calc::kRecallLetterBox), "E");
}

// ---- the Norm cycle ---------------------------------------------------------

TEST_F(CalculatorFormTest, NormCyclesThroughTheThreeNormsOverEveryDocument) {
    CBarDocument second(messages, shared);
    second.SetU(FromRows({{1.0, 2.0}, {3.0, 4.0}}));
    // A determinant is on show before the first press, so the checks below prove that Norm takes
    // the scalar line over, not just that no other flag was set.
    Doc().ShowScalarResult(EScalarResult::Determinant);
    // The third press is the first one on the second document and must give norm_max; a position
    // kept per document would give norm_1 there. The fourth press wraps round to norm_1.
    const char* expected[] = {"norm_1(U)", "norm_2(U)", "norm_max(U)", "norm_1(U)", "norm_2(U)"};
    CBarDocument* order[] = {&first, &first, &second, &first, &second};
    for (int press = 0; press < 5; ++press) {
        SCOPED_TRACE(press);
        CBarDocument& target = *order[press];
        target.Press(calc::kNorm);
        EXPECT_EQ(target.doc.Command(), expected[press]);
        EXPECT_TRUE(target.doc.ShowsNorm());
        EXPECT_FALSE(target.doc.ShowsDeterminant());
        EXPECT_FALSE(target.doc.ShowsCondition());
    }
}

// ---- the Buttons menu --------------------------------------------------------

struct SMenuCase {
    const char* name;
    int menuId;
    int buttonId;
    const char* caption;
    const char* command;
};

void PrintTo(const SMenuCase& row, std::ostream* os) {
    *os << row.name;
}

// The caption alone does not fix the command: "Q*R factors" gives qr_solve(U,R) on the solve
// button but qr_factor(U) on the factor button, so the button and its caption are matched
// together.
const SMenuCase kMenuCases[] = {
    {"SolveComplete", calc::kSetSolveComplete, calc::kSolve, "Complete pivoting", "c_pivot(U,R)"},
    {"SolvePartial", calc::kSetSolvePartial, calc::kSolve, "Partial pivoting", "p_pivot(U,R)"},
    {"SolveQR", calc::kSetSolveQR, calc::kSolve, "Q*R factors", "qr_solve(U,R)"},
    {"FactorLU", calc::kSetFactorLU, calc::kFactor, "L*U decomposition", "lu_decomp(U)"},
    {"FactorQR", calc::kSetFactorQR, calc::kFactor, "Q*R factors", "qr_factor(U)"},
    {"FactorCholesky", calc::kSetFactorCholesky, calc::kFactor, "Cholesky factors", "cholesky(U)"},
    {"EigenQR", calc::kSetEigenQR, calc::kEigen, "QR algorithm", "qr_alg(U)"},
    {"EigenPower", calc::kSetEigenPower, calc::kEigen, "Power method", "power_method(U,R)"},
    {"FactorSvd", calc::kSetFactorSvd, calc::kFactor, "Singular values", "svd(U)"},
    {"EigenHermitian", calc::kSetEigenHermitian, calc::kEigen, "Hermitian eigen", "eigh(U)"},
};

class MenuCaption : public CalculatorFormTest, public ::testing::WithParamInterface<SMenuCase> {};

// The item changes only its own button, which then issues the command the caption names.
TEST_P(MenuCaption, SetsTheCaptionTheButtonThenIssues) {
    const SMenuCase& row = GetParam();
    std::vector<std::string> others;
    for (int id : {calc::kSolve, calc::kFactor, calc::kEigen})
        if (id != row.buttonId) others.push_back(first.bar.GetText(id));
    // Start from another caption, so the item has something to change.
    first.form->OnMenuCommand(row.buttonId == calc::kEigen   ? calc::kSetEigenQR
                              : row.buttonId == calc::kSolve ? calc::kSetSolveComplete
                                                             : calc::kSetFactorCholesky);
    first.form->OnMenuCommand(row.menuId);
    EXPECT_EQ(first.bar.GetText(row.buttonId), row.caption);
    std::vector<std::string> othersAfter;
    for (int id : {calc::kSolve, calc::kFactor, calc::kEigen})
        if (id != row.buttonId) othersAfter.push_back(first.bar.GetText(id));
    EXPECT_EQ(othersAfter, others);
    first.Press(row.buttonId);
    EXPECT_EQ(Doc().Command(), row.command);
    // The directions were last cleared in SetUp, so this also shows that the menu commands
    // refreshed no view; the store and the load both come from the press.
    EXPECT_EQ(Directions(), (std::vector<bool>{kStore, kLoad}));
}

INSTANTIATE_TEST_SUITE_P(Table, MenuCaption, ::testing::ValuesIn(kMenuCases), RowName());

// MenuPrompt is called without a form, so no document is needed. EXPECT_STREQ compares the
// characters, where EXPECT_EQ on two const char pointers would compare addresses.
TEST(CalculatorMenuPrompt, SolveItemsHaveTheirPromptsAndOthersNone) {
    EXPECT_STREQ(CCalculatorForm::MenuPrompt(calc::kSetSolveComplete),
                 "Solve <display> * X = RHS via Complete pivoting");
    EXPECT_STREQ(CCalculatorForm::MenuPrompt(calc::kSetSolvePartial),
                 "Solve <display> * X = RHS via Partial pivoting");
    EXPECT_STREQ(CCalculatorForm::MenuPrompt(calc::kSetSolveQR),
                 "Solve <display> * X = RHS via Q*R factors");
    for (int id : {calc::kSetFactorLU, calc::kSetEigenPower, 32784, 0})
        EXPECT_STREQ(CCalculatorForm::MenuPrompt(id), "") << id;
}

// ---- save and recall by letter -------------------------------------------------

struct SLetterCase {
    const char* name;
    int boxId;
    const char* typed;
    const char* message; // "" when the letter is taken
    const char* command;
};

void PrintTo(const SLetterCase& row, std::ostream* os) {
    *os << row.name;
}

// The save side upper-cases what was typed, so q gives >>Q, while the recall side refuses e as it
// stands. Just the first character counts: Zebra saves to Z. Z is accepted by both sides, and A
// and O are refused by both.
const SLetterCase kLetterCases[] = {
    {"SaveToO", calc::kSaveLetterBox, "O", kSaveLetterMessage, ""},
    {"SaveToU", calc::kSaveLetterBox, "U", kSaveLetterMessage, ""},
    {"SaveToA", calc::kSaveLetterBox, "A", kSaveLetterMessage, ""},
    {"SaveToDigit", calc::kSaveLetterBox, "7", kSaveLetterMessage, ""},
    {"SaveToNothing", calc::kSaveLetterBox, "", kSaveLetterMessage, ""},
    {"SaveToLowerCaseIsUpperCased", calc::kSaveLetterBox, "q", "", ">>Q"},
    {"SaveToZ", calc::kSaveLetterBox, "Zebra", "", ">>Z"},
    {"RecallU", calc::kRecallLetterBox, "U", "", "U"},
    {"RecallZ", calc::kRecallLetterBox, "Z", "", "Z"},
    {"RecallA", calc::kRecallLetterBox, "A", kRecallLetterMessage, ""},
    {"RecallO", calc::kRecallLetterBox, "O", kRecallLetterMessage, ""},
    {"RecallLowerCase", calc::kRecallLetterBox, "e", kRecallLetterMessage, ""},
    {"RecallNothing", calc::kRecallLetterBox, "", kRecallLetterMessage, ""},
};

class LetterBox : public CalculatorFormTest, public ::testing::WithParamInterface<SLetterCase> {};

TEST_P(LetterBox, TakesARegisterLetterOrRefusesWithNoChange) {
    const SLetterCase& row = GetParam();
    const bool save = row.boxId == calc::kSaveLetterBox;
    *Doc().GetRegister('Z') = FromRows({{7.0}});
    Doc().SetCommand("before");
    const CMatrix before = Doc().U();
    first.bar.SetText(row.boxId, row.typed);
    first.Press(save ? calc::kSaveToLetter : calc::kRecallFromLetter);
    const bool refused = *row.message != '\0';
    if (refused) {
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{row.message});
        EXPECT_EQ(Doc().Command(), "before");
        EXPECT_EQ(Doc().U().Rows(), before.Rows());
        EXPECT_EQ(Doc().U().ElementAt(1, 1), before.ElementAt(1, 1));
        // Z was set to a single 7 before the press, so a refused save that wrote to it anyway
        // would show here.
        EXPECT_EQ(Doc().GetRegister('Z')->ElementAt(0, 0), CComplex(7.0));
        // A refused save leaves the store direction for the next command.
        EXPECT_EQ(Doc().SaveAndValidate(), save);
        return;
    }
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(Doc().Command(), row.command);
    EXPECT_FALSE(Doc().SaveAndValidate());
    if (save) {
        EXPECT_EQ(first.bar.GetText(calc::kSaveLetterBox), first.form->m_saveLetter);
        // In a save command such as >>Q the letter stands at index 2, after the two brackets. The
        // register it names must hold U as it was before the press; in the fixture's U element (1,
        // 0) is 1.
        EXPECT_EQ(Doc().GetRegister(row.command[2])->ElementAt(1, 0), before.ElementAt(1, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LetterBox, ::testing::ValuesIn(kLetterCases), RowName());

TEST_F(CalculatorFormTest, SaveBoxKeepsItsTextInUpperCase) {
    first.bar.SetText(calc::kSaveLetterBox, "k");
    first.Press(calc::kSaveToLetter);
    EXPECT_EQ(first.bar.GetText(calc::kSaveLetterBox), "K");
    EXPECT_EQ(Doc().Command(), ">>K");
}

// ---- Inverse ------------------------------------------------------------------

TEST_F(CalculatorFormTest, InverseOfANonSquareUIsRefused) {
    first.SetU(FromRows({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}}));
    Doc().SetCommand("before");
    first.Press(calc::kInverse);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kNotSquareMessage});
    EXPECT_EQ(messages.Shown()[0].buttons, EButtons::OK);
    EXPECT_EQ(Doc().Command(), "before");
    EXPECT_EQ(Doc().U().Cols(), 3u);
    // The refusal comes after the store refresh and before the load, so one store is recorded and
    // the document keeps the store direction.
    EXPECT_TRUE(Doc().SaveAndValidate());
    EXPECT_EQ(Directions(), std::vector<bool>{kStore});
}

// ---- Identity and Transpose ---------------------------------------------------------

TEST_F(CalculatorFormTest, IdentityOnTwoByThreeWarnsOnceAndSetsTheLeadingSquare) {
    // The old elements are neither 0 nor 1, so every position shows whether it was overwritten.
    // The result has ones at (0, 0) and (1, 1) and a third column of zeros; the size stays 2 by 3.
    first.SetU(FromRows({{5.0, 6.0, 7.0}, {8.0, CComplex(9.0, 1.0), 10.0}}));
    Doc().U().SetCaption("kept caption");
    Doc().SetCommand("before");
    first.Press(calc::kIdentity);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{WarningText(EWarning::NotSquare)});
    const CMatrix& u = Doc().U();
    ASSERT_EQ(u.Rows(), 2u);
    ASSERT_EQ(u.Cols(), 3u);
    for (std::uint32_t i = 0; i < 2; ++i)
        for (std::uint32_t j = 0; j < 3; ++j)
            EXPECT_EQ(u.ElementAt(i, j), CComplex(i == j ? 1.0 : 0.0)) << i << "," << j;
    EXPECT_EQ(u.Caption(), "kept caption");
    EXPECT_EQ(Doc().Command(), "before");
    EXPECT_EQ(Directions(), std::vector<bool>{kLoad});
}

// The bars' warnings have a reporter of their own that refreshes never reset,
// shared by every bar: four boxes, the notice, then silence.
TEST_F(CalculatorFormTest, IdentityWarningsCountOverEveryBarAndAreNeverReset) {
    CBarDocument second(messages, shared);
    // The presses alternate between the bars, three on each. A count per bar would give six
    // warnings and no notice; the shared count gives four warnings, the notice on the fifth press
    // and nothing on the sixth, hence five texts.
    for (int press = 0; press < 6; ++press) {
        CBarDocument& target = press % 2 == 0 ? first : second;
        target.SetU(CMatrix(2, 3));
        target.Press(calc::kIdentity);
    }
    const std::vector<std::string> expected = {
        WarningText(EWarning::NotSquare), WarningText(EWarning::NotSquare),
        WarningText(EWarning::NotSquare), WarningText(EWarning::NotSquare), kTooManyMessages};
    EXPECT_EQ(messages.Texts(), expected);
}

TEST_F(CalculatorFormTest, IdentityOnASquareUDoesNotWarn) {
    first.SetU(FromRows({{5.0, 6.0, 1.0}, {7.0, 8.0, 1.0}, {1.0, 1.0, 1.0}}));
    first.Press(calc::kIdentity);
    EXPECT_TRUE(messages.Shown().empty());
    for (std::uint32_t i = 0; i < 3; ++i)
        for (std::uint32_t j = 0; j < 3; ++j)
            EXPECT_EQ(Doc().U().ElementAt(i, j), CComplex(i == j ? 1.0 : 0.0));
}

TEST_F(CalculatorFormTest, TransposeIsConjugateAndKeepsTheOldUInV) {
    const CMatrix old = FromRows({{CComplex(1.0, -1.0), 2.0, CComplex(1.0, 2.0)},
                                  {CComplex(0.0, 3.0), 5.0, CComplex(-6.0, 0.5)}});
    first.SetU(old);
    Doc().SetCommand("before");
    first.Press(calc::kTranspose);
    const CMatrix& u = Doc().U();
    ASSERT_EQ(u.Rows(), 3u);
    ASSERT_EQ(u.Cols(), 2u);
    // The entry 1 + 2i at row 0, column 2 of the old U moves to row 2, column 0 and becomes 1 -
    // 2i. It is written out so that this check does not rest on Conj, as the loop below does.
    EXPECT_EQ(u.ElementAt(2, 0), CComplex(1.0, -2.0));
    for (std::uint32_t i = 0; i < 3; ++i)
        for (std::uint32_t j = 0; j < 2; ++j)
            EXPECT_EQ(u.ElementAt(i, j), Conj(old.ElementAt(j, i))) << i << "," << j;
    const CMatrix& v = *Doc().GetRegister('V');
    ASSERT_EQ(v.Rows(), 2u);
    ASSERT_EQ(v.Cols(), 3u);
    for (std::uint32_t i = 0; i < 2; ++i)
        for (std::uint32_t j = 0; j < 3; ++j)
            EXPECT_EQ(v.ElementAt(i, j), old.ElementAt(i, j));
    EXPECT_FALSE(u.IsTransposeMarked());
    EXPECT_FALSE(v.IsTransposeMarked());
    EXPECT_EQ(Doc().DisplayCaption(), kTransposeCaption);
    EXPECT_EQ(Doc().Command(), "before");
    // Transpose works on the old U, so the store must come before it and the load after it.
    EXPECT_EQ(Directions(), (std::vector<bool>{kStore, kLoad}));
    EXPECT_TRUE(messages.Shown().empty());
}

// ---- the scalar line ------------------------------------------------------------------

TEST_F(CalculatorFormTest, DeterminantThenConditionChangesTheScalarLabel) {
    first.Press(calc::kDeterminant);
    EXPECT_TRUE(Doc().ShowsDeterminant());
    EXPECT_EQ(first.ScalarLabel(), " DETERMINANT");
    EXPECT_EQ(first.sheetControls.GetText(ctl::kScalarRe), "11");
    // The second result must take the line over from the first, so the determinant flag has to go
    // when the condition flag is set.
    first.Press(calc::kCondition);
    EXPECT_TRUE(Doc().ShowsCondition());
    EXPECT_FALSE(Doc().ShowsDeterminant());
    EXPECT_FALSE(Doc().ShowsNorm());
    EXPECT_EQ(first.ScalarLabel(), " CONDITION NUMBER");
}

// Identity and Transpose change U's elements without a command: a result
// computed for the old U must neither be shown nor kept with the new one.
struct SForgetCase {
    const char* name;
    int resultButton;
    int changeButton;
};

void PrintTo(const SForgetCase& row, std::ostream* os) {
    *os << row.name;
}

const SForgetCase kForgetCases[] = {
    {"DeterminantThenIdentity", calc::kDeterminant, calc::kIdentity},
    {"ConditionThenIdentity", calc::kCondition, calc::kIdentity},
    {"NormThenIdentity", calc::kNorm, calc::kIdentity},
    {"DeterminantThenTranspose", calc::kDeterminant, calc::kTranspose},
    {"ConditionThenTranspose", calc::kCondition, calc::kTranspose},
};

class ForgetResults : public CalculatorFormTest,
                      public ::testing::WithParamInterface<SForgetCase> {};

TEST_P(ForgetResults, ChangingUClearsItsCachedResults) {
    // An unsymmetric U, so that Transpose really changes it; the fixture's own U equals its
    // transpose.
    first.SetU(FromRows({{4.0, 1.0}, {2.0, 3.0}}));
    first.Press(GetParam().resultButton);
    const std::string resultLabel = first.ScalarLabel();
    // Stops the test if no result came up, since the later comparison of labels would then prove
    // nothing.
    ASSERT_NE(resultLabel, std::string(" Scalar Register.:>> "));
    first.Press(GetParam().changeButton);
    const CMatrix& u = Doc().U();
    // The flags say whether a cached value counts. The getters are checked too: they must read the
    // sentinel instead of a number computed for the old U.
    EXPECT_FALSE(u.HasDeterminant() || u.HasCondition() || u.HasNorm1() || u.HasNorm2() ||
                 u.HasNormMax());
    EXPECT_EQ(u.Determinant(), CComplex(kSentinelAssigned, 0.0));
    EXPECT_EQ(u.Condition(), kSentinelAssigned);
    EXPECT_EQ(u.Norm1(), kSentinelAssigned);
    EXPECT_NE(first.ScalarLabel(), resultLabel);
    // This is the text for no scalar: the last command, such as det(U), is not a scalar one and
    // its flag is gone, so the line falls back to the scalar register.
    EXPECT_EQ(first.sheetControls.GetText(ctl::kScalarRe), "1.#INF");
}

INSTANTIATE_TEST_SUITE_P(Table, ForgetResults, ::testing::ValuesIn(kForgetCases), RowName());

// A button's command refreshes the views once: a U too large for the grid is
// reported once, as for a typed command.
TEST_F(CalculatorFormTest, ARecallTooLargeForTheGridIsReportedOnce) {
    CMatrix& x = *Doc().GetRegister('X');
    // Ninety rows are more than the grid takes, so a load raises the message. A second load would
    // put the same text in the list twice.
    x.SetSize(90, 1);
    first.Press(calc::kRecallX);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{std::string(kTooLargeForDisplayMessage)});
}

} // namespace
