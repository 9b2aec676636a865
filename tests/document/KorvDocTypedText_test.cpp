// Texts as people type or paste them: stray characters from other documents,
// leading blanks, negative numbers in parentheses, typos in formulas and sizes
// beyond the limits. None may change a register it should not.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "document/KorvDocFixture.h"
#include "language/ExprEvaluator.h"

namespace {

// Checks how EvaluateCommand treats texts with stray bytes, leading blanks and negations, and
// formulas that are malformed or too large. EquivalentText runs a second text in a twin document
// and compares the two states and message lists; the other tests compare with literal values or
// with a snapshot taken just before the command. Where a test calls Fill, the recorded messages
// are cleared after it and before the text, so the lists hold only what the text itself caused.
const double kPi = 3.141592653589793;

// The registers every case starts from; the set statement leaves a formula and a
// position behind, so that a case that changes them shows.
void Fill(CKorvDoc& doc) {
    *doc.GetRegister('A') = FromRows({{4, 1}, {2, 3}});
    *doc.GetRegister('B') = FromRows({{5, 6}, {7, 8}});
    *doc.GetRegister('C') = FromRows({{CComplex(1, 1), 2}, {3, CComplex(4, -2)}});
    *doc.GetRegister('R') = FromRows({{1}, {2}});
    *doc.GetRegister('U') = FromRows({{1, 2}, {3, 4}});
    doc.U().SetCaption("u");
    // Stores 1 + 2 = 3 in row 1, column 2, so U is {{1, 3}, {3, 4}} when a case starts, and leaves
    // x = 1 and y = 2 for formulas that come later.
    doc.EvaluateCommand(R"t(set("x+y",1,2))t");
}

// A text and one that must leave the document exactly as it does; an empty
// equivalent: the text changes nothing.
struct STextCase {
    // Also becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores and must be unique within its suite.
    const char* m_name;
    std::string m_text;
    std::string m_equivalent;
};

// GoogleTest finds this through argument-dependent lookup when it shows the parameter; without it
// the case would be printed as raw object bytes.
void PrintTo(const STextCase& c, std::ostream* os) {
    *os << c.m_name;
}

// The two documents are separate objects, each with its own message recorder, and are filled alike
// before the case runs, so a later difference comes from the two texts.
class EquivalentText : public DocumentTest, public testing::WithParamInterface<STextCase> {
protected:
    EquivalentText() {
        Fill(m_doc);
        Fill(m_side.m_doc);
        m_messages.Clear();
        m_side.m_messages.Clear();
    }
    SSideDocument m_side;
};

TEST_P(EquivalentText, LeavesTheDocumentAsItsEquivalent) {
    const STextCase& c = GetParam();
    m_doc.EvaluateCommand(c.m_text);
    // An empty equivalent is not run at all: the twin keeps the state Fill gave it, and that is
    // what the text must leave behind.
    if (!c.m_equivalent.empty()) m_side.m_doc.EvaluateCommand(c.m_equivalent);
    EXPECT_TRUE(SameState(StateOf(m_doc), StateOf(m_side.m_doc)));
    EXPECT_EQ(m_messages.Texts(), m_side.m_messages.Texts());
    // The two documents were given different texts, so this is checked against the typed one and
    // not against the twin. A byte that reads as a blank during evaluation must still be present
    // here.
    EXPECT_EQ(m_doc.Command(), c.m_text) << "the command text is kept as typed";
}

// Serves the suites over STextCase; the one over SMatrixCase needs its own lambda, because
// TestParamInfo carries the parameter type.
const auto kCaseName = [](const testing::TestParamInfo<STextCase>& info) {
    return std::string(info.param.m_name);
};

// A byte-order mark that opens a line (as some editors save scripts) reads as
// a blank; every other character outside ASCII is refused (see the refusal table).
INSTANTIATE_TEST_SUITE_P(ByteOrderMark, EquivalentText,
                         testing::Values(STextCase{"ByteOrderMarkBeforeStore", "\xEF\xBB\xBF>>D",
                                                   ">>D"}),
                         kCaseName);

// The statement kind is chosen after the leading blanks.
INSTANTIATE_TEST_SUITE_P(
    LeadingBlanks, EquivalentText,
    testing::Values(STextCase{"RowGather", " rows(1..1)", "rows(1..1)"},
                    STextCase{"ColumnGather", "  cols(2,1)", "cols(2,1)"},
                    STextCase{"RowExchange", " exr(1,2)", "exr(1,2)"},
                    STextCase{"RowOperation", " elmrowop(2,1,1/4)", "elmrowop(2,1,1/4)"},
                    STextCase{"Store", " >>A", ">>A"}, STextCase{"Scalar", " @1/5", "@1/5"},
                    STextCase{"Set", "\tset(\"9\",2,1)", "set(\"9\",2,1)"},
                    STextCase{"Caption", " <@  two words ", "<@  two words "},
                    STextCase{"LineBreaks", "\r\n A+B", "A+B"}),
    kCaseName);

// A minus after "(" or after another operator negates.
INSTANTIATE_TEST_SUITE_P(Negation, EquivalentText,
                         testing::Values(STextCase{"DifferenceOfNegation", "A-(-B)", "A+B"},
                                         STextCase{"NegationAfterOperator", "A+-B", "A-B"},
                                         STextCase{"NegationTwice", "(-(-A))", "A"},
                                         STextCase{"LeadingMinusNegates", "-A", "(-A)"},
                                         STextCase{"LeadingMinusBeforeProduct", "-A*B", "(-A)*B"}),
                         kCaseName);

// Pairs a command with literal numbers instead of an equivalent text, so the expectation does not
// depend on the evaluator under test.
struct SMatrixCase {
    const char* m_name;
    std::string m_command;
    MatrixRows m_u; // U afterwards, exactly
};

void PrintTo(const SMatrixCase& c, std::ostream* os) {
    *os << c.m_name;
}

// Adds nothing to DocumentTest: no twin document is needed, and the test body calls Fill itself.
class NegationResult : public DocumentTest, public testing::WithParamInterface<SMatrixCase> {};

TEST_P(NegationResult, IsExact) {
    const SMatrixCase& c = GetParam();
    Fill(m_doc);
    m_messages.Clear();
    m_doc.EvaluateCommand(c.m_command);
    EXPECT_TRUE(approx::RowsNear(Reg('U'), c.m_u, approx::Relative(0.0)));
    EXPECT_TRUE(m_messages.Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NegationResult,
    testing::Values(
        SMatrixCase{"ProductWithNegation", "A*(-B)", {{-27, -32}, {-31, -36}}},
        SMatrixCase{"ProductWithNegationUnbracketed", "A*-B", {{-27, -32}, {-31, -36}}},
        SMatrixCase{"ScaledNegation", "2*(-A)", {{-8, -2}, {-4, -6}}},
        SMatrixCase{"JoinWithNegation", "A%-B", {{4, 1, -5, -6}, {2, 3, -7, -8}}},
        SMatrixCase{"NegatedComplex", "(-C)", {{CComplex(-1, -1), -2}, {-3, CComplex(-4, 2)}}},
        SMatrixCase{"LeadingNegation", "-A", {{-4, -1}, {-2, -3}}},
        SMatrixCase{"LeadingNegationOfSum", "-A+B", {{1, 5}, {5, 5}}},
        SMatrixCase{"NegationInInitFormula", R"t(init("1-(-x)",2,2))t", {{2, 2}, {3, 3}}},
        SMatrixCase{"SignCheckerboardIsReal",
                    R"t(init("(-1)^(x+y)",3,3))t",
                    {{1, -1, 1}, {-1, 1, -1}, {1, -1, 1}}},
        SMatrixCase{"IntegerPowersExact", R"t(init("x+y^x",2,3))t", {{2, 3, 4}, {3, 6, 11}}}),
    [](const testing::TestParamInfo<SMatrixCase>& row) { return std::string(row.param.m_name); });

TEST_F(DocumentTest, ScalarFormulasAsPeopleWriteThem) {
    struct SCase {
        const char* m_command;
        CComplex m_value;
    };
    const SCase cases[] = {
        {"@5-(-1)", CComplex(6)},
        {"@x-(-y)", CComplex(5)},
        {"@5*(-1)", CComplex(-5)},
        {"@1/(-4)", CComplex(-0.25)},
        {"@x+y^x", CComplex(11)},
        {"@2^3^2", CComplex(64)},
        {"@ln(-1)", CComplex(0, kPi)},
        {"@(-1)^(x+y)", CComplex(-1)},
        {"@0.000000000000000000001e21", CComplex(1)},
        {"@1E-3", CComplex(0.001)},
        {"@2.5E+2*x", CComplex(500)},
        {"@-2+3", CComplex(1)},
        {"@-x^2", CComplex(-4)},
        {"@(1+i(1))^2", CComplex(0, 2)},
        {"@i(1)^3", CComplex(0, -1)},
    };
    m_doc.EvaluateCommand(R"t(set("0",2,3))t"); // x = 2, y = 3
    for (const SCase& c : cases) {
        m_doc.EvaluateCommand(c.m_command);
        EXPECT_EQ(m_doc.Scalar(), c.m_value) << c.m_command;
    }
}

// A capital E exponent is an exponent in every statement that reads a formula.
TEST_F(DocumentTest, CapitalExponentInEveryFormula) {
    struct SCase {
        const char* m_command;
        MatrixRows m_u; // U afterwards
    };
    const SCase cases[] = {
        {R"t(set("1E-3",1,2))t", {{1, 0.001}, {3, 4}}},
        {R"t(set("x*1E+1",2,1))t", {{1, 3}, {20, 4}}},
        {"elmrowop(2,1E-3)", {{1, 3}, {0.003, 0.004}}},
        {"elmrowop(2,1,1E1)", {{1, 3}, {13, 34}}},
        {R"t(init("y*1E-3",2,2))t", {{0.001, 0.002}, {0.001, 0.002}}},
        {"U*2E0", {{2, 6}, {6, 8}}},
    };
    for (const SCase& c : cases) {
        Fill(m_doc);
        m_messages.Clear();
        m_doc.EvaluateCommand(c.m_command);
        EXPECT_TRUE(approx::RowsNear(Reg('U'), c.m_u, approx::Relative(1e-15))) << c.m_command;
        EXPECT_TRUE(m_messages.Texts().empty()) << c.m_command;
    }
}

// A statement whose formula is incomplete is refused and changes nothing.
TEST_F(DocumentTest, MalformedFormulaChangesNothing) {
    const char* commands[] = {
        R"t(set("2*",1,1))t",
        R"t(set("x*",2,2))t",
        "elmrowop(2,1,2*)",
        "elmrowop(1,2*)",
        "elmrowop(2,1,(-))",
        "@2*",
        "@(-)",
        "@x+",
    };
    for (const char* command : commands) {
        Fill(m_doc);
        m_messages.Clear();
        const SDocumentState before = StateOf(m_doc);
        m_doc.EvaluateCommand(command);
        EXPECT_TRUE(SameState(StateOf(m_doc), before)) << command;
        EXPECT_EQ(m_messages.Texts().size(), 1u) << command;
        EXPECT_EQ(m_doc.LastOutcome().m_status, ECommandStatus::Refused) << command;
    }
}

// An init that asks for too many elements, or for too much formula work, is
// refused with one message, and the whole command changes nothing.
TEST_F(DocumentTest, InitBeyondTheLimitsChangesNothing) {
    const std::string huge = R"t(init("x",100000,100000))t";
    const std::string longFormula = "init(\"x" + std::string(128, ' ') + "\",2048,2048)";
    const std::string longBound =
        "init(\"x\",2048,2048,\"x" + std::string(300000, ' ') + "\",\"x\")";
    const std::string commands[] = {
        huge,      "A+" + huge,      huge + "+A", longFormula, "A+" + longFormula,
        longBound, "(-" + huge + ")"};
    for (const std::string& command : commands) {
        Fill(m_doc);
        m_doc.EvaluateCommand(R"t(init("x",3,3))t");
        m_messages.Clear();
        const SDocumentState before = StateOf(m_doc);
        m_doc.EvaluateCommand(command);
        EXPECT_TRUE(SameState(StateOf(m_doc), before)) << command.substr(0, 40);
        EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{kTooLargeMessage})
            << command.substr(0, 40);
    }
}

TEST_F(DocumentTest, LongFormulaOnASmallMatrixIsGenerated) {
    // Grows from 1 by 2 to 20001 characters, far more than the 129 refused above, but for only 6
    // elements: about 120000 characters of work. Length alone is no reason to refuse, and each +0
    // leaves the row number x as it is.
    std::string formula = "x";
    while (formula.size() < 20000)
        formula += "+0";
    m_doc.EvaluateCommand("init(\"" + formula + "\",3,2)");
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{1, 1}, {2, 2}, {3, 3}}, approx::Relative(0.0)));
    EXPECT_TRUE(m_messages.Texts().empty());
}

// A caption is not a formula, so bytes at or above 0x80 do not turn into blanks here, and the
// blank at the end is kept as well.
TEST_F(DocumentTest, CaptionKeepsTheTextAsTyped) {
    // The literal is split before the e because a hexadecimal escape takes in every hex digit that
    // follows: \x9Fe would be a single escape, too large for a char.
    m_doc.EvaluateCommand("<@Gr\xC3\xB6\xC3\x9F"
                          "e \xE2\x80\x93 1 ");
    EXPECT_EQ(Reg('U').Caption(), "Gr\xC3\xB6\xC3\x9F"
                                  "e \xE2\x80\x93 1 ");
}

} // namespace
