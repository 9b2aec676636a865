// Typed mistakes are refused whole: each names its column and the text not
// understood, and leaves every register, cache, caption, the scalar, the set
// position and the undo history exactly as they were. The documented forms
// beside them run without a message.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "document/KorvDocFixture.h"
#include "language/CommandCheck.h"
#include "support/RowName.h"

namespace {

// One mistyped command with the place and wording its refusal must give. Column and length
// together mark the text to point at: rows(3..1) has column 6 and length 4, the whole range 3..1.
struct SRefusal {
    const char* name;
    std::string command;
    // A character of several bytes counts once. In @1/5+ followed by an accented letter of two
    // bytes and a dash of three, the letter is column 6 and the dash would be column 7, not 8.
    std::size_t column; // 1-based, in characters
    std::size_t length;
    // Matched as a substring, so the rest of the message can be reworded without touching the
    // table.
    const char* says; // a part of the message
};

// Lets gtest print a failing row by its name instead of its bytes.
void PrintTo(const SRefusal& row, std::ostream* os) {
    *os << row.name;
}

// Gives each case its own document with a value in everything a refused command might disturb. A
// and B are 2 by 2, R is 3 by 1 and U is 3 by 3; the range cases in the table depend on U having
// three rows and three columns.
class CommandRefusal : public DocumentTest, public testing::WithParamInterface<SRefusal> {
protected:
    CommandRefusal() {
        Set('A', {{4, 1}, {2, 3}});
        Set('B', {{5, 6}, {7, 8}});
        Set('R', {{1}, {2}, {3}});
        // The commands from here on give U, its determinant, caption, set position and scalar
        // values of their own, and fill the undo history, so that a change to any of them can be
        // seen.
        m_doc.EvaluateCommand(R"t(init("x+2*y",3,3))t");
        m_doc.EvaluateCommand("det(U)");
        m_doc.EvaluateCommand("<@u");
        m_doc.EvaluateCommand(R"t(set("x+y",1,2))t");
        m_doc.EvaluateCommand("@1/4");
        // Messages and the load count of the view start from zero here, so what the test finds
        // comes from the refused command alone.
        m_messages.Clear();
        m_first.Reset();
    }

    // Collects the registers, both parts of the scalar, the set formula with its row and column,
    // the kind of scalar result, the command text and the undo history. State added to the
    // document later is guarded by these tests only if it is added here too.
    std::vector<std::string> Images() {
        std::vector<std::string> images;
        for (const CMatrix& reg : m_doc.Registers())
            images.push_back(Image(reg));
        images.push_back(std::to_string(m_doc.Scalar().m_re) + "," +
                         std::to_string(m_doc.Scalar().m_im) + m_doc.SetStatementFormula() +
                         std::to_string(m_doc.SetStatementRow()) +
                         std::to_string(m_doc.SetStatementCol()) +
                         std::to_string(static_cast<int>(m_doc.ScalarResult())) + m_doc.Command());
        for (const std::string& label : m_doc.History().Labels())
            images.push_back(label);
        // The labels alone would not show a move within the history, so the number of steps done
        // is recorded as well.
        images.push_back(std::to_string(m_doc.History().DoneCount()));
        return images;
    }
};

TEST_P(CommandRefusal, NamesThePlaceAndChangesNothing) {
    const SRefusal& c = GetParam();
    const std::vector<std::string> before = Images();
    m_doc.EvaluateCommand(c.command);
    const SCommandOutcome& outcome = m_doc.LastOutcome();
    EXPECT_EQ(outcome.m_status, ECommandStatus::Refused);
    EXPECT_EQ(outcome.m_nColumn, c.column);
    EXPECT_EQ(outcome.m_nLength, c.length);
    EXPECT_NE(outcome.m_message.find(c.says), std::string::npos) << outcome.m_message;
    // Exactly one message, and fatal if not, because the next line indexes it.
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    // The message shown carries the column as a prefix, while the stored outcome keeps the bare
    // text and the numbers apart.
    EXPECT_EQ(m_messages.Texts()[0],
              "Column " + std::to_string(c.column) + ": " + outcome.m_message);
    EXPECT_EQ(Images(), before);
    EXPECT_EQ(m_first.m_nLoads, 0); // no view was refreshed
}

// Where something is missing, the place is often the token at which it was missed: exr(1) points
// at the closing parenthesis, column 6, and A+ at the operator, column 2. A wrong number of
// operands can mark the word instead, as in elmrowop(1), column 1 and length 8. Bytes that form a
// UTF-8 character are named by code point, so E5 85 83 is U+5143; bytes that do not, such as E3
// followed by D7, are named by value as 0xE3.
const SRefusal kRefusals[] = {
    // Characters that would be skipped or ignored.
    {"TrailingHash", "tra(A)#", 7, 1, "\"#\" is not understood"},
    {"TrailingLetter", "det(A)q", 7, 1, "\"q\""},
    {"RegisterWithDigit", "A*R2", 3, 2, "a register is one letter"},
    {"StrayQuote", "A\"+B", 2, 1, "no closing"},
    {"StrayComma", "A,B", 2, 1, "\",\" is not understood"},
    {"UnicodeMinus", "U\xE2\x88\x92R", 2, 1, "(U+2212)"},
    {"UnicodeMinusBetweenBlanks", "A \xE2\x88\x92 B", 3, 1, "type - for a minus"},
    {"EmDash", "A\xE2\x80\x94R", 2, 1, "(U+2014)"},
    {"TypographicApostrophe", "A\xE2\x80\x99", 2, 1, "(U+2019)"},
    {"EnDashAfterTwoBytes", "@1/5+\xC3\xA9\xE2\x80\x93", 6, 1, "(U+00E9)"},
    {"SquareRootSign", "\xE2\x88\x9A(A)", 1, 1, "(U+221A)"},
    {"CjkLetter", "\xE5\x85\x83", 1, 1, "(U+5143)"},
    {"TokenBytes", "\xE3\xD7\xFF", 1, 1, "0xE3"},
    {"TokenByteAfterRegister", "A\xEC", 2, 1, "0xEC"},
    {"EmojiInInitFormula", "init(\"x\xF0\x9F\x98\x80\",2,2)", 8, 1, "(U+1F600)"},
    {"EmojiInScalarFormula", "@1/5\xF0\x9F\x98\x80", 5, 1, "(U+1F600)"},
    {"NoBreakSpace", "p_pivot(A,\xC2\xA0R)", 11, 1, "type a plain blank"},
    {"ZeroWidthSpaceInSetFormula", "set(\"x*y\xE2\x80\x8B\",2,2)", 9, 1, "(U+200B)"},
    {"StrayAfterRowList", "rows(2,1)\xC2\xA0", 10, 1, "(U+00A0)"},
    {"ControlBytes", std::string("\x01\x7f", 2), 1, 1, "U+0001"},
    // Words that are none of the language's spellings.
    {"CapitalWord", "INV(A)", 1, 3, "did you mean inv?"},
    {"LongerWord", "invert(A)", 1, 6, "did you mean inv?"},
    {"WordWithinWord", "cosine(U)", 1, 6, "did you mean cos?"},
    {"ShortenedWord", "lu_d(A)", 1, 4, "did you mean lu_decomp?"},
    {"WordStart", "back(A,R)", 1, 4, "did you mean backward_sub?"},
    {"UnknownScalarWord", "@foo(1)", 2, 3, "\"foo\" is not a word"},
    {"UnknownWords", "hello world", 1, 5, "\"hello\" is not a word"},
    {"ScalarFunctionOnMatrix", "sin(A)", 1, 3, "type @sin(1)"},
    {"ScalarFormulaAsCommand", "cos(1)", 1, 3, "type @cos(1)"},
    {"ExpAsCommand", "exp(1)", 1, 3, "type @exp(1)"},
    {"MatrixWordInFormula", "@inv(2)", 2, 3, "works on matrices"},
    {"VariableAsMatrix", "x+A", 1, 1, "variable"},
    {"StatementInExpression", "A+rows(1)", 3, 4, "statement"},
    // Operands side by side, operators without operands, parentheses.
    {"LettersRunTogether", "AB", 1, 2, "write A*B"},
    {"LettersApart", "A B", 3, 1, "did you mean A*B?"},
    {"NumberBeforeRegister", "2A", 2, 1, "did you mean 2*A?"},
    {"NumberBeforeVariable", "@2x", 3, 1, "did you mean 2*x?"},
    {"ImaginaryUnitWritten", "@1+2i", 5, 1, "did you mean i(2)?"},
    {"OperatorAtTheEnd", "A+", 2, 1, "no operand after it"},
    {"LeadingTimes", "*A", 1, 1, "write U*A"},
    {"TwoOperators", "+*", 2, 1, "no operand before it"},
    {"DivideAlone", "/", 1, 1, "no operand before it"},
    {"OperatorsRunTogether", "A*/B", 3, 1, "no operand before it"},
    {"EmptyParentheses", "A*()", 3, 2, "holds no operand"},
    {"ParenthesisNeverClosed", "inv(A", 4, 1, "never closed"},
    {"ParenthesisClosesNothing", "inv(A))", 7, 1, "closes no"},
    {"CloseBeforeOpen", "A)+B", 2, 1, "closes no"},
    {"ScalarParenthesisNeverClosed", "@sqrt(4", 6, 1, "never closed"},
    {"WordWithoutParentheses", "inv A", 1, 3, "in parentheses"},
    {"NumberWithTwoPoints", "1.2.3", 1, 5, "is not a number"},
    {"QuoteNeverClosed", "init(\"x,3,3)", 6, 1, "no closing"},
    // Letters that are not registers, operand counts.
    {"StoreIntoO", ">>O", 3, 1, "without O"},
    {"StoreIntoLowerCase", ">>a", 3, 1, "not a register"},
    {"StoreArrowAlone", ">", 1, 1, "name a register"},
    {"StoreArrowsAlone", ">>", 1, 2, "name a register"},
    {"StoreAndMore", ">>AB", 3, 2, "not a register"},
    {"RecallO", "inv(O)", 5, 1, "without O"},
    {"SolveWithOneOperand", "p_pivot(A)", 1, 7, "two operands, not 1"},
    {"FactorWithTwoOperands", "cholesky(A,R)", 1, 8, "one operand, not 2"},
    {"TwoOperandWordAlone", "p_pivot", 1, 7, "two operands"},
    {"PowerMethodAlone", "power_method", 1, 12, "two operands"},
    // Numbers of statements out of range or missing.
    {"RowBeyondU", "rows(9)", 6, 1, "not in U, which has 3 rows"},
    {"RowZero", "rows(0,1)", 6, 1, "counted from 1"},
    {"RangeBeginsBeyondU", "rows(4..9)", 6, 1, "not in U"},
    {"RangeRunsDownwards", "rows(3..1)", 6, 4, "runs upwards"},
    {"ExchangeBeyondU", "exr(1,7)", 7, 1, "row 7 is not in U"},
    {"ColumnExchangeBeyondU", "exc(4,1)", 5, 1, "column 4 is not in U"},
    {"ExchangeOfOneRow", "exr(1)", 6, 1, "exr takes two rows"},
    {"RowOperationBeyondU", "elmrowop(1,9,2)", 12, 1, "row 9 is not in U"},
    {"RowOperationWithoutMultiplier", "elmrowop(1)", 1, 8, "elmrowop takes"},
    {"RowOperationMultiplierTypo", "elmrowop(2,1,1/)", 15, 1, "no operand after it"},
    {"SetAtRowZero", R"t(set("x",0,1))t", 9, 1, "counted from 1"},
    {"SetWithoutColumn", R"t(set("x",1))t", 10, 1, "set writes one element"},
    {"InitNegativeRows", R"t(init("x+y",-2,2))t", 12, 1, "whole number"},
    {"InitWithoutColumns", R"t(init("x",2))t", 11, 1, "init takes"},
    {"InitWithLowerBoundOnly", R"t(init("x",2,2,"x"))t", 17, 1, "init takes"},
    {"WrongRowWord", "row(1)", 1, 3, "did you mean rows?"},
    // Formulas that are incomplete or empty.
    {"InitFormulaIncomplete", R"t(init("x+",2,2))t", 8, 1, "no operand after it"},
    {"SetFormulaOpenParenthesis", R"t(set("(",1,1))t", 6, 1, "never closed"},
    {"SetFormulaEmpty", R"t(set("",1,1))t", 5, 2, "empty"},
    {"ScalarFormulaIncomplete", "@2*", 3, 1, "no operand after it"},
    {"ScalarFormulaLetter", "@A+1", 2, 1, "not a variable of a formula"},
    {"MatrixPowerNotWhole", "A^0.5", 3, 3, "whole number"},
    {"MatrixPowerNegative", "A^-1", 3, 1, "inv(A)"},
    {"MatrixPowerOfMatrix", "A^B", 3, 1, "whole number"},
    {"MatrixPowerNegativeInParentheses", "A^(-1)", 4, 1, "inv(A)"},
    {"RandomWithOneOperand", "@u_ra(1)", 2, 4, "u_ra(a,w)"},
};

// gtest needs distinct names made of letters and digits for the cases, so a new row needs a name
// of its own.
INSTANTIATE_TEST_SUITE_P(Mistakes, CommandRefusal, testing::ValuesIn(kRefusals), RowName());

// The forms the help documents, and the edge cases the check lets through
// (ranges clipped at U's end, short word forms), run without a message and
// report that they ran.
TEST_F(DocumentTest, DocumentedFormsRunWithoutAMessage) {
    // The order matters little, because four registers are set again before each command. The
    // others, the scalar and the caption carry over, so a recall such as X reads what earlier
    // commands left there.
    const char* commands[] = {
        R"t(init("x+y^x",5,5))t",
        R"t(init("x+i(y^x)",5,5))t",
        R"t(init("x",5,1))t",
        R"t(init("x+y",5,5,"x-1","x+1"))t",
        R"t(init("1",5,5,"x","x"))t",
        R"t(init("1/(x+y-1)",8,8))t",
        ">>A",
        "rows(1..3)",
        "cols(1..2)",
        "rows(2,1)",
        "rows(1, 2)",
        "rows(2..50)",
        "exr(1,2)",
        "exc(1,2)",
        "elmrowop(2,1)",
        "elmrowop(2,1,1/4)",
        "elmrowop(2,3)",
        "elmrowop(2,1,\"10\")",
        "A%+B",
        "A%B",
        "A$+B",
        "A$B",
        "A*B",
        "2*A",
        "inv(A)*A",
        "+U",
        "-A",
        "c_av(A+B)",
        "2*c_su(A)+c_su(B)",
        "@1/5",
        "@sin(exp(ln(10)))^2+cos(sqrt(100))^2",
        "@sqrt(-4)",
        "@5",
        "<@My matrix",
        ">>B",
        ">B",
        "X",
        "inv",
        "det",
        "inverse(A)",
        "transpose(A)",
        "transp(A)",
        "trans(A)",
        "tra(A)",
        "c_av(A)",
        "c_avg(A)",
        "c_su(A)",
        "c_sum(A)",
        "c_co(A)",
        "c_cov(A)",
        "abs(A)",
        "norm_1(U)",
        "norm_2(U)",
        "norm_max(U)",
        "cond(U)",
        "det(U)",
        "p_pivot(A,R)",
        "qr_solve(A,R)",
        "c_pivot(A,R)",
        "backward_sub(A,R)",
        "forward_sub(A,R)",
        "hess(U)",
        "lu_decomp(U)",
        "qr_factor(U)",
        "A^2",
        "A^(0)",
        "@2^-1",
        "@-x^2",
        "@x-(-y)",
        "@1 u_rand 2",
        "@u_ra(1,2)",
        "@u_ra()",
        "@u_rand",
        R"t(init("u_ra()",3,3))t",
        R"t(set("x+y",2,3))t",
        "@x+y",
        "  A + B  ",
        "p_pivot( A , R )",
        "@1E-3",
        "@2.5e-3*x",
        "@pi/2",
        "@mu+1",
    };
    for (const char* command : commands) {
        Set('A', {{4, 1}, {2, 3}});
        Set('B', {{5, 6}, {7, 8}});
        // Two rows here, unlike the three in the refusal fixture, so that A and R fit together in
        // p_pivot(A,R) and the other solvers.
        Set('R', {{1}, {2}});
        // The 10 in the corner keeps U invertible: the determinant is 2 + 4 - 9 = -3, while a 9
        // there would make it 0 and inv would have no result.
        Set('U', {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}});
        m_messages.Clear();
        m_doc.EvaluateCommand(command);
        // Checked apart from the messages, so a command that does nothing in silence but reports
        // another status is caught too.
        EXPECT_EQ(m_doc.LastOutcome().m_status, ECommandStatus::Ran) << command;
        EXPECT_TRUE(m_messages.Texts().empty())
            << command << ": " << (m_messages.Texts().empty() ? "" : m_messages.Texts()[0]);
    }
}

// A lone operator keeps the message that names its missing operand, and a
// command that shows a rejection is reported as failed, not refused.
TEST_F(DocumentTest, LoneOperatorsAndRejectionsAreFailures) {
    // These pass the check and fail while running, so their messages carry no column. A lone $ is
    // reported under its longer spelling $+. A lone / is not in this list, since the table above
    // expects it to be refused.
    const std::pair<const char*, const char*> cases[] = {
        {"+", "error parsing - no 2nd operand for +"},
        {"-", "error parsing - no 2nd operand for -"},
        {"*", "error parsing - no 2nd operand for *"},
        {"%+", "error parsing - no 2nd operand for %+"},
        {"$", "error parsing - no 2nd operand for $+"},
        {"lu_decomp(R)", "Matrix is not square no action taken"},
    };
    // Three rows and one column: lu_decomp(R) has the right number of operands, and only its shape
    // is wrong, which shows when it runs.
    Set('R', {{1}, {2}, {3}});
    for (const auto& [command, message] : cases) {
        m_messages.Clear();
        m_doc.EvaluateCommand(command);
        // Compares the whole list, so a second message or a column prefix would fail the case.
        EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{message}) << command;
        EXPECT_EQ(m_doc.LastOutcome().m_status, ECommandStatus::Failed) << command;
        EXPECT_EQ(m_doc.LastOutcome().m_message, message) << command;
    }
}

// The check reads the formula of a grid cell the same way.
TEST(FormulaCheck, RefusesWhatIsNotOneFormula) {
    // The result is empty when the text is a good formula, so EXPECT_FALSE means accepted;
    // otherwise it holds the place of the mistake.
    EXPECT_FALSE(CheckFormula("1.5"));
    EXPECT_FALSE(CheckFormula("-2e-3"));
    EXPECT_FALSE(CheckFormula("1/3+i(2)"));
    // A decimal comma is not read as a point: 1,5 is refused at the comma, column 2.
    const auto comma = CheckFormula("1,5");
    ASSERT_TRUE(comma);
    EXPECT_EQ(comma->m_nColumn, 2u);
    // An unknown word is marked as a whole, from column 1 over three characters, not just at its
    // first letter.
    const auto word = CheckFormula("abc");
    ASSERT_TRUE(word);
    EXPECT_EQ(word->m_nColumn, 1u);
    EXPECT_EQ(word->m_nLength, 3u);
    EXPECT_TRUE(CheckFormula(""));
}

} // namespace
