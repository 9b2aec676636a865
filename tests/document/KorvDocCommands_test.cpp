/*
 * Feeds typed command texts to EvaluateCommand and checks what they leave in the registers, the
 * scalar, the captions, the cached results and the message box. Three tables drive the
 * parameterised tests: commands with a result, texts that change no register, and commands refused
 * with the state kept. The single tests after them cover what needs several statements in a row or
 * a value worked out in the test. Set fills a register directly, Reg reads it back, and the value
 * of an expression ends in U.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ComplexPrinter.h"
#include "document/KorvDocFixture.h"
#include "language/ExprEvaluator.h"
#include "matrix/Warnings.h"
#include "support/RandomDraws.h"
#include "support/RowName.h"

namespace {

const MatrixRows kA = {{1, 2}, {3, 4}};
const MatrixRows kB = {{5, 6}, {7, 8}};
const MatrixRows kRow3 = {{1, 2, 3}};
const MatrixRows kComplex = {{CComplex(1, 1), 2}, {3, CComplex(4, -2)}};
const MatrixRows kSigned = {{-3, CComplex(0, 4)}, {CComplex(3, -4), 1}};

std::string NoOperand(const char* op) {
    return std::string("error parsing - no 2nd operand for ") + op;
}

// One command with the registers it starts from and the one it is judged by. GoogleTest finds the
// friend PrintTo through the argument's type and prints the row's name instead of its raw bytes.
struct SCommandCase {
    friend void PrintTo(const SCommandCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::vector<std::pair<char, MatrixRows>> registers; // set before the command
    std::string command;
    char result; // the register checked afterwards
    // For example c_co(A)*2 expects 4 throughout: A's columns, less their means 2 and 3, are both
    // (-1, 1), so each cross product is 2 and doubling gives 4.
    MatrixRows expected;
    std::vector<std::string> messages;
};

// Registers that a row does not list keep their starting values. A join cuts to the smaller shared
// size: A%+B with 3 x 2 and 2 x 4 gives 2 x 6 without A's third row, and A$+B with 2 x 3 and 4 x 2
// gives 6 x 2 without A's third column. A leading minus binds to the first operand and its power,
// so -2+3 is 1 and -A^2 is -(A^2), while a leading plus takes U as its left operand. A sum or
// product of unfitting shapes warns and yields the left operand.
const SCommandCase kCommandCases[] = {
    {"Recall", {{'A', kA}}, "A", 'U', kA, {}},
    {"Sum", {{'A', kA}, {'B', kB}}, "A+B", 'U', {{6, 8}, {10, 12}}, {}},
    {"Difference", {{'A', kA}, {'B', kB}}, "A-B", 'U', {{-4, -4}, {-4, -4}}, {}},
    {"LeadingPlusUsesU", {{'U', kA}, {'B', kB}}, "+B", 'U', {{6, 8}, {10, 12}}, {}},
    {"LeadingMinusNegates", {{'U', kB}, {'A', kA}}, "-A", 'U', {{-1, -2}, {-3, -4}}, {}},
    {"LeadingMinusOfSum", {}, "-2+3", 'U', {{1}}, {}},
    {"Product", {{'A', kA}, {'B', kB}}, "A*B", 'U', {{19, 22}, {43, 50}}, {}},
    {"ScaledFromLeft", {{'A', kA}}, "2*A", 'U', {{2, 4}, {6, 8}}, {}},
    {"ScaledFromRight", {{'A', kA}}, "A*2", 'U', {{2, 4}, {6, 8}}, {}},
    {"UScaledFromRight", {{'U', kRow3}}, "U*2", 'U', {{2, 4, 6}}, {}},
    {"ScaledByNegatedNumber", {{'A', kA}}, "A*(-1)", 'U', {{-1, -2}, {-3, -4}}, {}},
    {"RowTimesNumberRegister",
     {{'C', kRow3}, {'D', {{CComplex(0, 1)}}}},
     "C*D",
     'U',
     {{CComplex(0, 1), CComplex(0, 2), CComplex(0, 3)}},
     {}},
    {"NonConformableProductWarns",
     {{'A', kA}, {'C', kRow3}},
     "A*C",
     'U',
     kA,
     {WarningText(EWarning::MultiplyNonconformal)}},
    {"SumOfUnequalShapesWarns",
     {{'A', kA}, {'C', kRow3}},
     "A+C",
     'U',
     kA,
     {WarningText(EWarning::AddNonconformal)}},
    {"Parentheses", {{'A', kA}, {'B', kB}}, "(A+B)*A", 'U', {{30, 44}, {46, 68}}, {}},
    {"PrecedenceOfProduct", {{'A', kA}, {'B', kB}}, "A+B*A", 'U', {{24, 36}, {34, 50}}, {}},
    {"QuotientOfConstants", {}, "1/5", 'U', {{0.2}}, {}},
    {"QuotientByNumber", {{'A', kA}}, "A/2", 'U', {{0.5, 1}, {1.5, 2}}, {}},
    {"QuotientOfRowByNumberRegister",
     {{'C', kRow3}, {'D', {{CComplex(0, 1)}}}},
     "C/D",
     'U',
     {{CComplex(0, -1), CComplex(0, -2), CComplex(0, -3)}},
     {}},
    {"JoinHorizontal",
     {{'A', {{1, 2}, {3, 4}, {5, 6}}}, {'B', {{7, 8, 9, 10}, {11, 12, 13, 14}}}},
     "A%+B",
     'U',
     {{1, 2, 7, 8, 9, 10}, {3, 4, 11, 12, 13, 14}},
     {}},
    {"JoinHorizontalShortForm",
     {{'A', kA}, {'B', kB}},
     "A%B",
     'U',
     {{1, 2, 5, 6}, {3, 4, 7, 8}},
     {}},
    {"JoinVertical",
     {{'A', {{1, 2, 3}, {4, 5, 6}}}, {'B', {{7, 8}, {9, 10}, {11, 12}, {13, 14}}}},
     "A$+B",
     'U',
     {{1, 2}, {4, 5}, {7, 8}, {9, 10}, {11, 12}, {13, 14}},
     {}},
    {"SquareOfMatrix", {{'A', kA}}, "A^2", 'U', {{7, 10}, {15, 22}}, {}},
    {"SeventhPower", {{'A', kA}}, "A^7", 'U', {{30853, 44966}, {67449, 98302}}, {}},
    {"TenthPowerOfShear",
     {{'A', {{1, 1, 0}, {0, 1, 1}, {0, 0, 1}}}},
     "A^10",
     'U',
     {{1, 10, 45}, {0, 1, 10}, {0, 0, 1}},
     {}},
    {"PowerZeroIsIdentity", {{'A', kA}}, "A^0", 'U', {{1, 0}, {0, 1}}, {}},
    {"PowerOneIsCopy", {{'A', kComplex}}, "A^1", 'U', kComplex, {}},
    {"PowerOfNumber", {}, "2^10", 'U', {{1024}}, {}},
    {"PowerOfComplexNumber", {{'D', {{CComplex(1, 1)}}}}, "D^2", 'U', {{CComplex(0, 2)}}, {}},
    {"PowerOfComplexMatrix",
     {{'A', kComplex}},
     "A^2",
     'U',
     {{CComplex(6, 2), CComplex(10, -2)}, {CComplex(15, -3), CComplex(18, -16)}},
     {}},
    {"PowerBindsBeforeProduct", {{'A', kA}}, "2*A^2", 'U', {{14, 20}, {30, 44}}, {}},
    {"NegatedPower", {{'A', kA}}, "-A^2", 'U', {{-7, -10}, {-15, -22}}, {}},
    {"TwoCharacterAtIsExpression", {}, "@5", 'U', {{5}}, {}},
    {"TransposeWithoutConjugation",
     {{'A', kComplex}},
     "tra(A)",
     'U',
     {{CComplex(1, 1), 3}, {2, CComplex(4, -2)}},
     {}},
    {"TransposeLongWord", {{'A', kRow3}}, "transpose(A)", 'U', {{1}, {2}, {3}}, {}},
    {"Modulus", {{'A', kSigned}}, "abs(A)", 'U', {{3, 4}, {5, 1}}, {}},
    {"ColumnSums", {{'A', kA}}, "c_su(A)", 'U', {{4, 6}}, {}},
    {"ColumnMeans", {{'A', kA}}, "c_av(A)", 'U', {{2, 3}}, {}},
    {"ColumnSumsScaled", {{'A', kA}}, "2*c_su(A)", 'U', {{8, 12}}, {}},
    {"ColumnMeansPlusRow", {{'A', kA}, {'D', {{10, 20}}}}, "c_av(A)+D", 'U', {{12, 23}}, {}},
    {"ColumnCrossProductsScaled", {{'A', kA}}, "c_co(A)*2", 'U', {{4, 4}, {4, 4}}, {}},
    {"InitColumn", {}, R"t(init("x",5,1))t", 'U', {{1}, {2}, {3}, {4}, {5}}, {}},
    {"InitTimesRegister", {{'A', kA}}, R"t(init("x+y",2,2)*A)t", 'U', {{11, 16}, {15, 22}}, {}},
    {"InitTextsBesideRegister",
     {{'A', {{10}, {20}}}},
     R"t(init("x",2,1)+A+init("y",2,1))t",
     'U',
     {{12}, {23}},
     {}},
    {"InitsJoinedDirectly", {}, R"t(init("x",2,1)$init("y",1,1))t", 'U', {{1}, {2}, {1}}, {}},
    {"InitFormulaWithCapitalExponent", {}, R"t(init("x*1E-3",2,1))t", 'U', {{0.001}, {0.002}}, {}},
    {"CapitalExponentInExpression",
     {{'A', kA}},
     "A*1E-3",
     'U',
     {{0.001, 0.002}, {0.003, 0.004}},
     {}},
    {"InverseTimesMatrix", {{'A', {{4, 1}, {2, 3}}}}, "inv(A)*A", 'U', {{1, 0}, {0, 1}}, {}},
    {"InverseLongWord", {{'A', {{2, 0}, {0, 4}}}}, "inverse(A)", 'U', {{0.5, 0}, {0, 0.25}}, {}},
    {"LuOfNonSquare",
     {{'R', {{1}, {2}, {3}}}},
     "lu_decomp(R)",
     'U',
     {{1}, {2}, {3}},
     {"Matrix is not square no action taken"}},
    {"StoreDoubleArrow", {{'U', kA}}, ">>C", 'C', kA, {}},
    {"StoreSingleArrow", {{'U', kA}}, ">C", 'C', kA, {}},
    {"StoreIntoU", {{'U', kA}}, ">>U", 'U', kA, {}},
    {"StoreDoesNotTouchU", {{'U', kA}, {'C', kB}}, ">>D", 'C', kB, {}},
};

class Command : public DocumentTest, public testing::WithParamInterface<SCommandCase> {};

TEST_P(Command, LeavesExpectedRegisterAndMessages) {
    const SCommandCase& c = GetParam();
    for (const auto& [letter, rows] : c.registers)
        Set(letter, rows);
    m_doc.EvaluateCommand(c.command);
    EXPECT_TRUE(approx::RowsNear(Reg(c.result), c.expected, approx::Relative(1e-14)));
    // The whole list is compared, so an unexpected message fails a row just as a lacking one does.
    EXPECT_EQ(m_messages.Texts(), c.messages);
    EXPECT_EQ(m_doc.Command(), c.command);
    // The counter is not reset after the registers are filled, so this also requires that Set
    // causes no refresh of its own.
    EXPECT_EQ(m_first.m_nLoads, 1) << "exactly one refresh per statement";
    EXPECT_EQ(m_second.m_nLoads, 1);
    EXPECT_EQ(m_second.m_nStores, 0);
    EXPECT_FALSE(m_doc.SaveAndValidate());
}

INSTANTIATE_TEST_SUITE_P(Texts, Command, testing::ValuesIn(kCommandCases), RowName());

struct SIgnoredCase {
    friend void PrintTo(const SIgnoredCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::string command;
    // A join typed in its short form is reported under the long one: "$" gives the message for
    // "$+".
    std::vector<std::string> messages;
};

// Texts that change no register; some show a message.
const SIgnoredCase kIgnoredCases[] = {
    {"PlusAlone", "+", {NoOperand("+")}},
    {"MinusAlone", "-", {NoOperand("-")}},
    {"TimesAlone", "*", {NoOperand("*")}},
    {"JoinHorizontalAlone", "%+", {NoOperand("%+")}},
    {"JoinVerticalAlone", "$", {NoOperand("$+")}},
    {"Empty", "", {}},
    {"Blanks", "   ", {}},
    {"WordWithoutOperand", "det", {}},
};

class IgnoredCommand : public DocumentTest, public testing::WithParamInterface<SIgnoredCase> {};

TEST_P(IgnoredCommand, ChangesNoRegister) {
    const SIgnoredCase& c = GetParam();
    Set('U', kA);
    Reg('U').SetCaption("u");
    // Copies of the matrices, not references, so the command cannot change what it is compared
    // with.
    std::vector<CMatrix> before(m_doc.Registers().begin(), m_doc.Registers().end());
    m_doc.EvaluateCommand(c.command);
    EXPECT_EQ(m_messages.Texts(), c.messages);
    for (int i = 0; i < CKorvDoc::kRegisters; ++i) {
        const CMatrix& now = m_doc.Registers()[static_cast<std::size_t>(i)];
        const CMatrix& old = before[static_cast<std::size_t>(i)];
        // RowsNear takes plain rows as its expected value, so the saved matrix is copied out
        // element by element.
        MatrixRows oldRows(old.Rows(), std::vector<CComplex>(old.Cols()));
        for (std::uint32_t r = 0; r < old.Rows(); ++r)
            for (std::uint32_t col = 0; col < old.Cols(); ++col)
                oldRows[r][col] = old.ElementAt(r, col);
        // Only elements and caption are compared, not the cached results: the bare word det is in
        // the table and may store the determinant of U without changing an element.
        EXPECT_TRUE(approx::RowsNear(now, oldRows, approx::Relative(0.0)))
            << "register " << registers::Letter(static_cast<int>(i));
        EXPECT_EQ(now.Caption(), old.Caption());
    }
    // Even a text that does nothing causes its one refresh, the empty text included.
    EXPECT_EQ(m_first.m_nLoads, 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, IgnoredCommand, testing::ValuesIn(kIgnoredCases), RowName());

struct SRefusedCase {
    friend void PrintTo(const SRefusedCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::string command;
    const char* message;
};

// Operators whose operands do not fit them: the command is abandoned with a
// message, and everything is as it was.
const SRefusedCase kRefusedCases[] = {
    {"QuotientOfSquares", "A/B", kDivideMessage},
    {"QuotientByRow", "A/C", kDivideMessage},
    {"QuotientOfUBySquare", "U/A", kDivideMessage},
    {"QuotientInsideSum", "A+A/B", kDivideMessage},
    {"PowerOfNonSquare", "C^2", kNotSquareMessage},
    {"PowerOfNonSquareToZero", "C^0", kNotSquareMessage},
    {"RandomSpreadOfMatrices", "u_rand(A,1)", kRandomOperandsMessage},
};

class RefusedCommand : public DocumentTest, public testing::WithParamInterface<SRefusedCase> {};

TEST_P(RefusedCommand, IsAbandonedWithItsMessage) {
    const SRefusedCase& c = GetParam();
    Set('U', kB);
    Set('A', kA);
    Set('B', kB);
    Set('C', kRow3);
    Reg('U').SetCaption("u");
    // Taken after the registers and the caption are set. In a row such as A+A/B the refusal comes
    // in the middle of an expression, and the parts already worked out must not show either.
    const SDocumentState before = StateOf(m_doc);
    m_doc.EvaluateCommand(c.command);
    EXPECT_TRUE(SameState(StateOf(m_doc), before));
    // Exactly one message: the abandoned command must not go on to complain about later operands.
    EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{c.message});
}

INSTANTIATE_TEST_SUITE_P(Operators, RefusedCommand, testing::ValuesIn(kRefusedCases), RowName());

// The random word is a value wherever one stands; each word draws once from the
// document's generator, here seeded with 1 (draws 16838, then 5758).
TEST_F(DocumentTest, RandomWordIsAValueWhereverOneStands) {
    using namespace randomdraws;
    struct SCase {
        const char* command;
        MatrixRows u; // U afterwards
        CComplex scalar;
    };
    // The value that "@-1" stores before every case. A command without @ must leave it there,
    // which shows that the random word did not reach the scalar.
    const CComplex none(-1);
    // Each word draws once: u_rand+u_rand is the first draw plus the second, while A*u_rand scales
    // all four elements by the same first draw. The form "10 u_rand 0.5" means the same as
    // u_ra(10,0.5). Rows that begin with @ change the scalar and leave U as kA.
    const SCase cases[] = {
        {"u_rand", {{kFirst}}, none},
        {"2*u_rand", {{2 * kFirst}}, none},
        {"1+u_rand()", {{1 + kFirst}}, none},
        {"u_ra()-0.5", {{kFirst - 0.5}}, none},
        {"u_rand+u_rand", {{kFirst + kSecond}}, none},
        {"A*u_rand", {{kFirst, 2 * kFirst}, {3 * kFirst, 4 * kFirst}}, none},
        {"u_ra(10,0.5)", {{kTenWithinHalf}}, none},
        {"10 u_rand 0.5", {{kTenWithinHalf}}, none},
        {"@1+u_rand", kA, CComplex(1 + kFirst)},
        {"@u_rand-0.5", kA, CComplex(kFirst - 0.5)},
        {"@i(u_rand)", kA, CComplex(0, kFirst)},
        {"@2*u_rand", kA, CComplex(2 * kFirst)},
        {"@u_rand(10,0.5)+1", kA, CComplex(kTenWithinHalf + 1)},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.command);
        Set('U', kA);
        Set('A', kA);
        m_doc.EvaluateCommand("@-1");
        // Reseeded for each case and after the setup statement, so the command under test gets the
        // first draw whatever ran before it.
        m_doc.Random() = CRandomGenerator(1);
        m_doc.EvaluateCommand(c.command);
        EXPECT_TRUE(approx::RowsNear(Reg('U'), c.u, approx::Relative(1e-15)));
        EXPECT_TRUE(approx::ComplexNear(m_doc.Scalar(), c.scalar, approx::EachPart(1e-15)));
    }
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(DocumentTest, ScalarStatementEvaluatesAtSetPosition) {
    Set('U', kA);
    m_doc.EvaluateCommand("@1/5");
    EXPECT_EQ(m_doc.Scalar(), CComplex(0.2, 0));
    EXPECT_TRUE(approx::RowsNear(Reg('U'), kA, approx::Relative(0.0)));

    // exp(ln(10)) is 10 and sqrt(100) is 10, so this is the sum of the squares of sin(10) and
    // cos(10), which is 1 up to rounding.
    m_doc.EvaluateCommand("@sin(exp(ln(10)))^2+cos(sqrt(100))^2");
    EXPECT_NEAR(m_doc.Scalar().m_re, 1.0, 1e-14);
    EXPECT_NEAR(m_doc.Scalar().m_im, 0.0, 1e-14);

    // Powers are taken from left to right: (2^3)^2 is 64, whereas 2^(3^2) would be 512.
    m_doc.EvaluateCommand("@2^3^2");
    EXPECT_NEAR(m_doc.Scalar().m_re, 64.0, 1e-12);
    m_doc.EvaluateCommand("@1*"); // an incomplete formula is refused and changes nothing
    EXPECT_NEAR(m_doc.Scalar().m_re, 64.0, 1e-12);
    // The list was empty up to here, so this one message belongs to the refused formula; it is
    // cleared for the steps that follow.
    EXPECT_EQ(m_messages.Texts().size(), 1u);
    m_messages.Clear();

    // In the formula x is the row and y the column, both counted from 1: at (2,1) it gives 2*10+1
    // = 21, and the other elements keep their values.
    m_doc.EvaluateCommand(R"t(set("x*10+y",2,1))t");
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{1, 2}, {21, 4}}, approx::Relative(0.0)));
    // The formula is kept with its quotation marks.
    EXPECT_EQ(m_doc.SetStatementFormula(), "\"x*10+y\"");
    // The position of the last set statement stays in force, so x is 2 and y is 1 here and the
    // scalar becomes 21.
    m_doc.EvaluateCommand("@x*10+y");
    EXPECT_EQ(m_doc.Scalar(), CComplex(21, 0));
}

TEST_F(DocumentTest, SetStatementWritesIntoU) {
    Set('U', {{0, 0, 0}, {0, 0, 0}});
    m_doc.EvaluateCommand(R"t(set("x+y",2,3))t");
    // At row 2 and column 3 the formula x+y gives 5, and the zeros around it show that a single
    // element was written.
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{0, 0, 0}, {0, 0, 5}}, approx::Relative(0.0)));
    m_doc.EvaluateCommand("@x+y");
    EXPECT_EQ(m_doc.Scalar(), CComplex(5, 0));
}

TEST_F(DocumentTest, DisplayFlagsFollowTheStatement) {
    struct SFlags {
        const char* command;
        bool determinant, condition, norm;
    };
    // The rows run in this order on one document, and the flags carry over from row to row. A
    // statement that names no such word leaves them alone: "A" and "xnorm_1(U)" still show the
    // determinant because det(U) ran before them, and "@con" keeps it too, because scalar
    // statements do not count. The first four rows therefore expect the starting state. A row that
    // is moved or inserted can change what its neighbours must expect.
    const SFlags cases[] = {
        {"@norm", false, false, false},     {"@det", false, false, false},
        {"@cond", false, false, false},     {"@1+1", false, false, false},
        {"norm_1(U)", false, false, true},  {"norm_max(U)", false, false, true},
        {"nor", false, false, true},        {"det(U)", true, false, false},
        {"@con", true, false, false},       {"cond(U)", false, true, false},
        {"det(U)", true, false, false},     {"A", true, false, false},
        {"xnorm_1(U)", true, false, false}, {"cond(U)", false, true, false},
        {"norm_2(U)", false, false, true},
    };
    for (const SFlags& c : cases) {
        SCOPED_TRACE(c.command);
        m_doc.EvaluateCommand(c.command);
        EXPECT_EQ(m_doc.ShowsDeterminant(), c.determinant);
        EXPECT_EQ(m_doc.ShowsCondition(), c.condition);
        EXPECT_EQ(m_doc.ShowsNorm(), c.norm);
    }
}

TEST_F(DocumentTest, CaptionAndStoreCarryTheCaption) {
    Set('U', kA);
    m_doc.EvaluateCommand("<@My matrix");
    EXPECT_EQ(Reg('U').Caption(), "My matrix");
    // Storing copies the caption together with the matrix, so A needs no caption statement of its
    // own.
    m_doc.EvaluateCommand(">>A");
    EXPECT_EQ(Reg('A').Caption(), "My matrix");
    // A caption statement without text clears the caption.
    m_doc.EvaluateCommand("<@");
    EXPECT_EQ(Reg('U').Caption(), "");
}

TEST_F(DocumentTest, RecallLeavesResultRegisters) {
    // X and Y are also the registers where a solve leaves its results, so a plain recall must not
    // overwrite them.
    Set('X', kA);
    Set('Y', kB);
    m_doc.EvaluateCommand("X");
    EXPECT_TRUE(approx::RowsNear(Reg('U'), kA, approx::Relative(0.0)));
    EXPECT_TRUE(approx::RowsNear(Reg('X'), kA, approx::Relative(0.0)));
    EXPECT_TRUE(approx::RowsNear(Reg('Y'), kB, approx::Relative(0.0)));
}

TEST_F(DocumentTest, PushingMarkedRegisterKeepsWhatItShows) {
    Set('A', {{1, 2, 3}});
    // The mark alone makes the 1 x 3 matrix count as 3 x 1; the elements need not have been moved
    // yet.
    Reg('A').MarkTranspose();
    // A is used twice in one expression. If each use turned it again, the two operands would
    // differ in shape, or A would end as a row; both must see the same column.
    m_doc.EvaluateCommand("A+A");
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{2}, {4}, {6}}, approx::Relative(0.0)));
    EXPECT_TRUE(approx::RowsNear(Reg('A'), {{1}, {2}, {3}}, approx::Relative(0.0)));
}

TEST_F(DocumentTest, MarkedResultRegisterIsCarriedOutAfterExpression) {
    Set('X', {{1, 2, 3}});
    Reg('X').MarkTranspose();
    Set('A', kA);
    // The expression does not mention X, yet its pending transpose is carried out by the end of
    // the statement: the mark is gone and X holds a real 3 x 1 column.
    m_doc.EvaluateCommand("A");
    EXPECT_FALSE(Reg('X').IsTransposeMarked());
    EXPECT_TRUE(approx::RowsNear(Reg('X'), {{1}, {2}, {3}}, approx::Relative(0.0)));
}

// Changing the elements clears the cached results (tra keeps the determinant),
// so a later det or norm word computes them afresh; a plain copy keeps them.
TEST_F(DocumentTest, ChangedElementsDropCachedResults) {
    // detKept concerns the determinant alone, and othersKept concerns the condition and the three
    // norms together.
    struct SCacheCase {
        const char* command;
        bool detKept;
        bool othersKept;
    };
    // A transposed matrix has the same determinant, so tra(U) may keep that one value. The set row
    // writes the 1 that already stands at (1,1): the caches go even when the new value equals the
    // old one. Recalling U and storing it change no element and keep everything.
    const SCacheCase cases[] = {
        {"U+U", false, false},
        {"U-U", false, false},
        {"U/2", false, false},
        {"abs(U)", false, false},
        {"tra(U)", true, false},
        {"U*U", false, false},
        {R"t(set("1",1,1))t", false, false},
        {"rows(2,1)", false, false},
        {"cols(2,1)", false, false},
        {"exr(1,2)", false, false},
        {"exc(1,2)", false, false},
        {"elmrowop(1,2,3)", false, false},
        {"U", true, true},
        {">>A", true, true},
    };
    for (const SCacheCase& c : cases) {
        SCOPED_TRACE(c.command);
        Set('U', kA);
        MarkAllCachesValid(Reg('U'));
        // The true determinant of kA, 1*4 - 2*3 = -2, so a kept value can be told from a default.
        Reg('U').SetDeterminant(CComplex(-2, 0));
        m_doc.EvaluateCommand(c.command);
        const CMatrix& u = Reg('U');
        EXPECT_EQ(u.HasDeterminant(), c.detKept);
        // Without the flag the stored number has no meaning, so it is compared only where it must
        // survive.
        if (c.detKept) {
            EXPECT_EQ(u.Determinant(), CComplex(-2, 0));
        }
        EXPECT_EQ(u.HasCondition(), c.othersKept);
        EXPECT_EQ(u.HasNorm1(), c.othersKept);
        EXPECT_EQ(u.HasNorm2(), c.othersKept);
        EXPECT_EQ(u.HasNormMax(), c.othersKept);
    }
}

// The determinant computed for U no longer holds once U+U changes the
// elements, so the next det word computes the new one.
TEST_F(DocumentTest, DeterminantIsRecomputedAfterElementsChange) {
    Set('U', kA);
    m_doc.EvaluateCommand("det(U)");
    ASSERT_TRUE(Reg('U').HasDeterminant());
    EXPECT_NEAR(Reg('U').Determinant().m_re, -2.0, 1e-12);
    // Gives {{2, 4}, {6, 8}}, whose determinant is 2*8 - 4*6 = -16 + 8 = -8.
    m_doc.EvaluateCommand("U+U");
    EXPECT_FALSE(Reg('U').HasDeterminant());
    m_doc.EvaluateCommand("det(U)");
    ASSERT_TRUE(Reg('U').HasDeterminant());
    EXPECT_NEAR(Reg('U').Determinant().m_re, -8.0, 1e-12);
}

// The road of a solve: the command points X and Y at its slots, and after the
// walk U and X hold the solution.
TEST_F(DocumentTest, SolveResultsReachTheResultRegisters) {
    // Kept as a constant, because the solve overwrites U with the solution and the check below
    // still needs the coefficients.
    const MatrixRows a = {{4, 1, 2}, {1, 5, 1}, {2, 1, 6}};
    Set('U', a);
    Set('R', {{1}, {2}, {3}});
    m_doc.EvaluateCommand("p_pivot(U,R)");
    const CMatrix& x = Reg('X');
    ASSERT_EQ(x.Rows(), 3u);
    ASSERT_EQ(x.Cols(), 1u);
    // Multiplies the solution back into the original coefficients. Row i must give the right side
    // i + 1, so no solution has to be written into the test.
    for (std::uint32_t i = 0; i < 3; ++i) {
        CComplex sum;
        for (std::uint32_t k = 0; k < 3; ++k)
            sum += a[i][k] * x.ElementAt(k, 0);
        EXPECT_NEAR(Abs(sum - CComplex(i + 1.0, 0)), 0.0, 1e-12) << "residual of row " << i + 1;
    }
    // The tolerance is zero: U must hold the same numbers as X, not a second solution that is
    // merely close.
    EXPECT_TRUE(approx::RowsNear(Reg('U'),
                                 {{x.ElementAt(0, 0)}, {x.ElementAt(1, 0)}, {x.ElementAt(2, 0)}},
                                 approx::Relative(0.0)));
    // Y holds the triangular factor.
    EXPECT_EQ(Reg('Y').Rows(), 3u);
    EXPECT_EQ(Reg('Y').Cols(), 3u);
}

TEST_F(DocumentTest, ManyOperandsConstantsAndInitsAllCount) {
    Set('A', kA);
    std::string nested, constants, inits;
    // Builds A+(A+(...A...)) with 40 open brackets. Together with the innermost A that is 41
    // operands waiting at once, and the sum is 41 times A, so its last element is 164.
    for (int i = 0; i < 40; ++i)
        nested += "A+(";
    nested += "A" + std::string(40, ')');
    m_doc.EvaluateCommand(nested);
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{41, 82}, {123, 164}}, approx::Relative(0.0)));

    // The numbers 1 to 40 add up to 40*41/2 = 820.
    for (int i = 1; i <= 40; ++i)
        constants += (i > 1 ? "+" : "") + std::to_string(i);
    m_doc.EvaluateCommand(constants);
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{820}}, approx::Relative(0.0)));

    // In a 1 x 1 init x is 1, so the text "x*7" gives 7 and the forty matrices again add up to
    // 820. A formula used for the wrong init would change the total.
    for (int i = 1; i <= 40; ++i)
        inits += std::string(i > 1 ? "+" : "") + "init(\"x*" + std::to_string(i) + "\",1,1)";
    m_doc.EvaluateCommand(inits);
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{820}}, approx::Relative(0.0)));
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(DocumentTest, OversizedInitIsRefusedWithMessage) {
    // This asks for 10,000,000,000 elements, more than a 32-bit product of the two counts can
    // hold.
    m_doc.EvaluateCommand(R"t(init("x",100000,100000))t");
    EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{kTooLargeMessage});
    // U still shows its starting value, a single zero.
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{0}}, approx::Relative(0.0)));
}

TEST_F(DocumentTest, ProductBeyondTheElementLimitIsRefusedWithMessage) {
    // One statement fills U and a second one is judged. The expected size is that of the first
    // statement's U wherever the second is refused.
    struct SCase {
        const char* init;
        const char* command;
        std::uint32_t rows, cols; // of U afterwards
        std::vector<std::string> messages;
    };
    // A column of 4096 ones: its outer product, and the 4096 x 4096 centring
    // matrix of its cross products, would exceed the limit; a row's cross
    // products would be 4096 x 4096 themselves.
    const SCase cases[] = {
        {R"t(init("1",4096,1))t", "U*tra(U)", 4096, 1, {kTooLargeMessage}},
        {R"t(init("1",4096,1))t", "tra(U)*U", 1, 1, {}},
        {R"t(init("1",4096,1))t", "c_co(U)", 4096, 1, {kTooLargeMessage}},
        {R"t(init("1",1,4096))t", "c_co(U)", 1, 4096, {kTooLargeMessage}},
        // The 2-norm estimate of a row forms the 4096 x 4096 matrix Xᴴ·X.
        {R"t(init("1",1,4096))t", "norm_2(U)", 1, 4096, {kTooLargeMessage}},
        // An operand that wrote U on its way (an init) is put back with the rest.
        {R"t(init("1",4096,1))t",
         R"t(init("2",4096,1)*init("2",1,4096))t",
         4096,
         1,
         {kTooLargeMessage}},
        {R"t(init("1",4096,1))t",
         R"t(init("x",1,2097152)%+init("x",1,2097152))t",
         4096,
         1,
         {kTooLargeMessage}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.command);
        m_doc.EvaluateCommand(c.init);
        // Drops anything the filling statement may have shown, so the list belongs to the command
        // alone.
        m_messages.Clear();
        m_doc.EvaluateCommand(c.command);
        EXPECT_EQ(m_messages.Texts(), c.messages);
        EXPECT_EQ(Reg('U').Rows(), c.rows);
        EXPECT_EQ(Reg('U').Cols(), c.cols);
        // Only the product that is carried out gives 4096, the sum of 4096 ones. After a refusal
        // the first element must be the 1 from the filling statement; a 2 would mean that an
        // operand's init was left in U.
        EXPECT_EQ(Reg('U').ElementAt(0, 0), c.messages.empty() ? 4096.0 : 1.0);
    }
}

TEST_F(DocumentTest, OversizedGatherIsRefusedWithMessage) {
    // A short text that names every row of a 2048 x 2048 U a thousand times over.
    m_doc.EvaluateCommand(R"t(init("x",2048,2048))t");
    // The range is named 1001 times, which makes 2,050,048 rows of 2048 columns, about 4.2 billion
    // elements, from a text of a few thousand characters.
    std::string command = "rows(1..2048";
    for (int i = 0; i < 1000; ++i)
        command += ",1..2048";
    command += ")";
    m_doc.EvaluateCommand(command);
    EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{kTooLargeMessage});
    EXPECT_EQ(Reg('U').Rows(), 2048u);
    // The init wrote the row number into each element, so the last row starts with 2048 only if
    // the original U is still there.
    EXPECT_EQ(Reg('U').ElementAt(2047, 0), 2048.0);
}

} // namespace
