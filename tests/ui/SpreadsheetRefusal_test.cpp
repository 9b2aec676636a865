// What the spreadsheet view does with a command the document refuses or fails,
// and with typed cells and a Re box text that do not read as numbers.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SpreadsheetFixture.h"
#include "document/CommandOutcome.h"
#include "document/CommandTransaction.h"
#include "document/UndoHistory.h"
#include "language/CommandCheck.h"
#include "support/RowName.h"
#include "ui/CommandFeedback.h"

namespace {

using Place = std::pair<std::size_t, std::size_t>; // first character (0-based), count

// The outcome's parts as plain values: the outcome is built in the test.
struct OutcomeCase {
    const char* name;
    ECommandStatus state;
    std::size_t column;
    std::size_t length;
    const char* message;
    const char* status;
    Place selection;

    SCommandOutcome Outcome() const {
        SCommandOutcome outcome;
        outcome.m_status = state;
        outcome.m_nColumn = column;
        outcome.m_nLength = length;
        outcome.m_message = message;
        return outcome;
    }
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class OutcomeFeedback : public ::testing::TestWithParam<OutcomeCase> {};

// Outcomes given by hand: the status text and the place marked in the box.
TEST_P(OutcomeFeedback, StatusAndPlace) {
    const OutcomeCase& c = GetParam();
    CTableControlSurface controls;
    controls.SetText(ctl::kExpression, "det(A)q");
    const SCommandOutcome outcome = c.Outcome();
    EXPECT_EQ(OutcomeStatusText(outcome), c.status);
    MarkOutcomePlace(controls, ctl::kExpression, outcome);
    EXPECT_EQ(controls.Selection(ctl::kExpression), c.selection);
}

const OutcomeCase kOutcomes[] = {
    OutcomeCase{"Ran", ECommandStatus::Ran, 0, 0, "", "", {0, 0}},
    OutcomeCase{
        "RefusedAtColumnSeven", ECommandStatus::Refused, 7, 1, "q?", "Column 7: q?", {6, 1}},
    OutcomeCase{"RefusedWordOfFive",
                ECommandStatus::Refused,
                1,
                5,
                "not a word",
                "Column 1: not a word",
                {0, 5}},
    OutcomeCase{"FailedWithoutPlace",
                ECommandStatus::Failed,
                0,
                0,
                "number of columns in matrix_1 not equal rows",
                "number of columns in matrix_1 not equal rows",
                {0, 0}},
    OutcomeCase{"FailedAtItsOperator",
                ECommandStatus::Failed,
                2,
                1,
                "matrix not square",
                "Column 2: matrix not square",
                {1, 1}},
};

INSTANTIATE_TEST_SUITE_P(Outcomes, OutcomeFeedback, ::testing::ValuesIn(kOutcomes), RowName());

class SpreadsheetRefusal : public SpreadsheetFixture {
protected:
    // Types text into the expression box and presses Evaluate.
    void Evaluate(const std::string& text) {
        controls.SetText(ctl::kExpression, text);
        controls.ResetWrites();
        view->OnEvaluate();
    }
    bool InHistory(const std::string& text) const {
        for (const std::string& item : controls.List(ctl::kExpression))
            if (item == text) return true;
        return false;
    }
};

// Refused once the whole-command check is in: det(A)q at column 7, U−R (the
// Unicode minus) at column 2, counted in characters.
TEST_F(SpreadsheetRefusal, RefusedTextStaysInTheBoxWithItsPlaceSelected) {
    const struct {
        std::string text;
        Place place;
    } cases[] = {{"det(A)q", {6, 1}}, {"U\u2212R", {1, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Evaluate("A%+B");
        const std::string caption = doc.DisplayCaption();
        const std::size_t steps = doc.History().DoneCount();
        messages.Clear();
        Evaluate(c.text);
        ASSERT_EQ(doc.LastOutcome().m_status, ECommandStatus::Refused);
        EXPECT_EQ(controls.GetText(ctl::kExpression), c.text);
        EXPECT_EQ(controls.Writes(ctl::kExpression), 0); // no refresh wrote the box
        EXPECT_EQ(controls.Selection(ctl::kExpression), c.place);
        EXPECT_EQ(controls.Focus(), ctl::kExpression);
        ASSERT_EQ(messages.Texts().size(), 1u); // the document's box, not a second one
        EXPECT_EQ(controls.Status(), messages.Texts()[0]);
        EXPECT_FALSE(InHistory(c.text));
        EXPECT_EQ(controls.ListItem(ctl::kExpression, 0), "A%+B");
        EXPECT_EQ(doc.Command(), "A%+B");
        EXPECT_EQ(doc.DisplayCaption(), caption);
        EXPECT_EQ(doc.History().DoneCount(), steps);
    }
}

// The text stays through the view's own paging and display toggles, and out of
// the history list through the calculator bar's store; the next command that
// runs takes the box and clears the status line.
TEST_F(SpreadsheetRefusal, RefusedTextOutlastsRefreshesUntilACommandRuns) {
    Evaluate("A%+B");
    Evaluate("det(A)q");
    ASSERT_TRUE(view->KeepsRefusedText());
    view->OnBlock(2, 1);
    view->OnLongDisplay();
    view->OnBlock(1, 1);
    doc.StoreAllViews(); // the calculator bar's store before its command
    EXPECT_EQ(controls.GetText(ctl::kExpression), "det(A)q");
    EXPECT_FALSE(InHistory("det(A)q"));
    EXPECT_FALSE(controls.Status().empty());
    Evaluate("A$+B");
    EXPECT_FALSE(view->KeepsRefusedText());
    EXPECT_EQ(controls.GetText(ctl::kExpression), "A$+B");
    EXPECT_EQ(controls.Status(), "");
    EXPECT_EQ(controls.ListItem(ctl::kExpression, 0), "A$+B");
}

// A command that runs and fails keeps its text (the document's command) and
// its message in the status line; the one box is the document's.
TEST_F(SpreadsheetRefusal, FailedCommandShowsItsMessageInTheStatusLine) {
    Show(NumberedMatrix(2, 3));
    Evaluate("inv(U)");
    ASSERT_EQ(doc.LastOutcome().m_status, ECommandStatus::Failed);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(controls.Status().find(doc.LastOutcome().m_message), std::string::npos);
    EXPECT_FALSE(controls.Status().empty());
    EXPECT_EQ(controls.GetText(ctl::kExpression), "inv(U)");
    EXPECT_FALSE(view->KeepsRefusedText());
}

struct TypedCase {
    const char* name;
    bool complex; // the grid shows a real and an imaginary row per matrix row
    int gridRow;  // where the bad text is typed
    int gridCol;
    std::string text;
    std::string place; // how the message names the cell
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name;
}

class TypedCellRefusal : public SpreadsheetFixture,
                         public ::testing::WithParamInterface<TypedCase> {};

// A bad cell (refused once the formula check is in: "1,5", "abc") stops Save
// before anything is stored: U, the command and the undo history are as they
// were, the good cell typed beside it included. The message names the cell and
// carries the check's own place and words; the check's place is selected.
TEST_P(TypedCellRefusal, SaveStoresNothingAndNamesTheCell) {
    const TypedCase& c = GetParam();
    const std::optional<SCommandFault> fault = CheckFormula(c.text);
    ASSERT_TRUE(fault) << "the formula check accepts " << c.text;
    CMatrix shown = NumberedMatrix(3, 3);
    if (c.complex) shown.SetElement(0, 0, CComplex(1.0, 2.0));
    Show(shown);
    const CMatrix before = ExactCopy(doc.U());
    const std::string command = doc.Command();
    const std::size_t steps = doc.History().DoneCount();
    Type(0, 1, "42");
    Type(c.gridRow, c.gridCol, c.text);
    messages.Clear();
    view->OnSave();
    ASSERT_EQ(messages.Texts().size(), 1u);
    const std::string message = messages.Texts()[0];
    EXPECT_EQ(message, c.place + ", character " + std::to_string(fault->m_nColumn) + ": " +
                           fault->m_message);
    EXPECT_TRUE(doc.U().IsIdenticalTo(before));
    EXPECT_EQ(doc.Command(), command);
    EXPECT_FALSE(doc.SaveAndValidate());
    EXPECT_EQ(doc.History().DoneCount(), steps);
    const int id = ctl::CellId(c.gridRow, c.gridCol);
    EXPECT_EQ(controls.Focus(), id);
    EXPECT_EQ(controls.Selection(id), Place(fault->m_nColumn - 1, fault->m_nLength));
    EXPECT_EQ(controls.Status(), message);
    EXPECT_EQ(Cell(c.gridRow, c.gridCol), c.text); // kept for mending
    EXPECT_EQ(Cell(0, 1), "42");
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TypedCellRefusal,
    ::testing::Values(TypedCase{"DecimalComma", false, 1, 2, "1,5", "Cell row 2, column 3"},
                      TypedCase{"Word", false, 2, 0, "abc", "Cell row 3, column 1"},
                      TypedCase{"RealPart", true, 2, 1, "1,5", "Cell row 2, column 2 (real part)"},
                      TypedCase{"ImaginaryPart", true, 5, 2, "abc",
                                "Cell row 3, column 3 (imaginary part)"}),
    RowName());

// The cells of a later block are named by the rows the labels show.
TEST_F(SpreadsheetRefusal, CellOfASecondBlockIsNamedByItsMatrixRow) {
    Show(NumberedMatrix(25, 3));
    view->OnBlock(2, 1);
    Type(3, 1, "abc");
    messages.Clear();
    view->OnSave();
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0].rfind("Cell row 24, column 2, character ", 0), 0u);
    EXPECT_EQ(doc.U().ElementAt(23, 1), CComplex(2402.0));
}

// A Re box text that does not read stops Evaluate before the command runs and
// the scalar changes; the calculator bar's store says so and keeps the scalar.
TEST_F(SpreadsheetRefusal, BadReBoxStopsEvaluateAndKeepsTheScalar) {
    const CComplex scalar(4.0, -1.0);
    doc.SetScalar(scalar);
    controls.SetText(ctl::kScalarRe, "1,5");
    Evaluate("A%+B");
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0].rfind("The Re box, character ", 0), 0u);
    EXPECT_EQ(controls.Focus(), ctl::kScalarRe);
    EXPECT_EQ(controls.Selection(ctl::kScalarRe).second, 1u); // the comma
    EXPECT_EQ(doc.Scalar(), scalar);
    EXPECT_NE(doc.Command(), "A%+B");
    messages.Clear();
    doc.StoreAllViews(); // as the calculator bar does before its command
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(doc.Scalar(), scalar);
}

// Empty cells and the display's texts of values that are not finite still read.
TEST_F(SpreadsheetRefusal, EmptyAndNonFiniteCellsStillSave) {
    TypeDimensions("2", "2");
    Type(0, 0, "1.#INF");
    Type(1, 0, "");
    Type(0, 1, "-1.#INF");
    Type(1, 1, "2");
    view->OnSave();
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(doc.U().ElementAt(1, 0), CComplex(0.0));
    EXPECT_EQ(doc.U().ElementAt(1, 1), CComplex(2.0));
}

} // namespace
