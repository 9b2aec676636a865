// Random and extreme command texts: every one must finish without a crash or
// a sanitizer report, and the document must stay usable afterwards.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "document/KorvDocFixture.h"
#include "language/ForeignText.h"

namespace {

// Vocabulary for TokenSoupsFinish. The parentheses are listed twice, so they are drawn twice as
// often as other entries and nest or balance more often. Openers such as "i(" and "init(" stay
// unclosed unless a later draw closes them, while the two full init calls let a soup hold a
// working term. The last three entries are bytes outside printable ASCII.
const std::vector<std::string> kTokens = {"A",
                                          "B",
                                          "U",
                                          "R",
                                          "X",
                                          "O",
                                          "+",
                                          "-",
                                          "*",
                                          "/",
                                          "%+",
                                          "$+",
                                          "%",
                                          "$",
                                          "^",
                                          "(",
                                          ")",
                                          "(",
                                          ")",
                                          ",",
                                          "..",
                                          "\"",
                                          " ",
                                          "1",
                                          "0",
                                          "2.5",
                                          "1e-3",
                                          "pi",
                                          "x",
                                          "y",
                                          "i(",
                                          "det",
                                          "cond",
                                          "norm_1",
                                          "norm_2",
                                          "norm_max",
                                          "inv",
                                          "tra",
                                          "transpose",
                                          "abs",
                                          "hess",
                                          "lu_decomp",
                                          "cholesky",
                                          "qr_factor",
                                          "qr_solve",
                                          "p_pivot",
                                          "c_pivot",
                                          "backward_sub",
                                          "forward_sub",
                                          "power_method",
                                          "qr_alg",
                                          "c_av",
                                          "c_su",
                                          "c_co",
                                          "u_ra",
                                          "sin",
                                          "exp",
                                          "init(\"x+y\",3,3)",
                                          "init(\"1\",2,2,\"x\",\"x+1\")",
                                          "init(",
                                          "rows(",
                                          "cols(",
                                          "exr(",
                                          "exc(",
                                          "elmrowop(",
                                          "set(\"x\",",
                                          "@",
                                          "<@",
                                          ">>",
                                          ">",
                                          "\x01",
                                          "\xe5",
                                          "\xff"};

// The sizes are chosen to give both fitting and clashing operands: A is a symmetric 3 x 3 matrix
// and R a 3 x 1 column, so A * R is defined, while A and B differ in size. It takes the document
// as a parameter because the side documents below need the same start as the fixture's own.
void FillRegisters(CKorvDoc& doc) {
    *doc.GetRegister('A') = FromRows({{2, 1, 0}, {1, 3, 1}, {0, 1, 4}});
    *doc.GetRegister('B') = FromRows({{1, 2}, {3, 4}});
    *doc.GetRegister('R') = FromRows({{1}, {2}, {3}});
}

class FuzzTest : public DocumentTest {
protected:
    // The base constructor has already run OnNewDocument with both views attached, so these values
    // are written into a fresh document.
    FuzzTest() { FillRegisters(m_doc); }

    // After any text the document still evaluates a plain command correctly.
    void ExpectUsable() {
        // C gets a new value first, so the check does not depend on what earlier texts left in the
        // registers. The plain command "C" must then deliver exactly that value in U, which is
        // overwritten here along with C.
        Set('C', {{7}});
        m_doc.EvaluateCommand("C");
        EXPECT_TRUE(approx::RowsNear(Reg('U'), {{7}}, approx::Relative(0.0)));
    }
};

// The loop itself asserts nothing: finishing is the test, and ExpectUsable judges the document
// once at the end. The registers are not refilled between texts, so a change made by one command
// is the input of the next.
TEST_F(FuzzTest, RandomBytesFinish) {
    // A fixed seed with plain remainders, not a library distribution, gives the same texts on all
    // platforms, so a failing text can be reproduced.
    std::mt19937 random(12345);
    for (int n = 0; n < 2000; ++n) {
        // Lengths run from 0 to 23, so the empty command is covered too. Building the string by
        // length keeps zero bytes inside it.
        std::string text(random() % 24, '\0');
        for (char& c : text)
            c = static_cast<char>(random() % 256);
        m_doc.EvaluateCommand(text);
        m_messages.Clear();
    }
    ExpectUsable();
}

TEST_F(FuzzTest, TokenSoupsFinish) {
    // Statement kinds are chosen by the first characters, so soups also get a leading word.
    const std::vector<std::string> leads = {"",      "",      "@",      "@",    "set(\"",
                                            "rows(", "cols(", "exr(",   "exc(", "elmrowop(",
                                            "<@",    ">>",    "init(\""};
    std::mt19937 random(54321);
    for (int n = 0; n < 3000; ++n) {
        std::string text = leads[random() % leads.size()];
        // Between 1 and 10 tokens are joined without separators, so neighbours can merge: "1"
        // followed by "2.5" reads "12.5". A blank appears only when the blank token is drawn.
        const int count = 1 + static_cast<int>(random() % 10);
        for (int k = 0; k < count; ++k)
            text += kTokens[random() % kTokens.size()];
        // U is a token as well as the place of results, so a soup can work on what an earlier one
        // produced.
        m_doc.EvaluateCommand(text);
        m_messages.Clear();
        // Keep the operands small so that products of results stay cheap.
        if (Reg('U').Rows() * Reg('U').Cols() > 64) Set('U', {{1}});
    }
    ExpectUsable();
}

// Text pasted from elsewhere is no part of the language: made only of such
// characters it is refused at its first character and changes nothing.
TEST_F(FuzzTest, ForeignTextChangesNoRegister) {
    std::mt19937 random(2212);
    for (int n = 0; n < 1000; ++n) {
        std::string text;
        for (unsigned count = 1 + random() % 8; count > 0; --count)
            text += RandomForeignText(random);
        // StateOf copies the registers, so the snapshot stays as it was while the command runs. It
        // is taken anew for each text, which pins a failure to the text that caused it.
        const SDocumentState before = StateOf(m_doc);
        m_doc.EvaluateCommand(text);
        // This compares more than the registers: the scalar, the set position and formula and the
        // display flags must be unchanged as well.
        ASSERT_TRUE(SameState(StateOf(m_doc), before)) << testing::PrintToString(text);
        ASSERT_EQ(m_doc.LastOutcome().m_status, ECommandStatus::Refused)
            << testing::PrintToString(text);
        // Columns count from 1, so this is the very first character.
        ASSERT_EQ(m_doc.LastOutcome().m_nColumn, 1u) << testing::PrintToString(text);
        m_messages.Clear();
    }
}

// Such a character where a valid command has a blank is refused at its place,
// and the command changes nothing.
TEST_F(FuzzTest, ForeignTextInPlaceOfABlankIsRefusedThere) {
    // The blanks stand at the start, at the end, between operands and inside quoted formulas. The
    // raw strings need the delimiter t because the set formula contains a parenthesis followed by
    // a quote, which would end a plain raw string early.
    const std::string commands[] = {
        "A + B",
        " >>C",
        "p_pivot(A, R)",
        R"t(init("x + y", 3, 3))t",
        "@x + 1",
        " rows(3,1)",
        R"t(set("x + i(y)", 2, 1))t",
        "A %+ B",
        "qr_alg( A )",
        "inv( A ) * A",
        "A - ( -A )",
        " <@caption",
        "lu_decomp(A) ",
        "norm_1( B )",
        "B $ B",
    };
    std::mt19937 random(8211);
    for (const std::string& command : commands)
        for (std::size_t blank = command.find(' '); blank != std::string::npos;
             blank = command.find(' ', blank + 1))
            for (int n = 0; n < 4; ++n) {
                // The blank is dropped, not kept beside the foreign text. For "A + B" the blanks
                // are at offsets 1 and 3, so the expected columns are 2 and 4. With a trailing
                // blank the second substr starts at the string's end, which is allowed and yields
                // an empty string.
                const std::string text = command.substr(0, blank) + RandomForeignText(random) +
                                         command.substr(blank + 1);
                // A new document for each text keeps the cases independent; it has its own message
                // box, so nothing needs clearing.
                SSideDocument typed;
                FillRegisters(typed.m_doc);
                const SDocumentState before = StateOf(typed.m_doc);
                typed.m_doc.EvaluateCommand(text);
                const SCommandOutcome& outcome = typed.m_doc.LastOutcome();
                ASSERT_EQ(outcome.m_status, ECommandStatus::Refused)
                    << testing::PrintToString(text);
                // Columns count characters: every character before the blank is ASCII.
                ASSERT_EQ(outcome.m_nColumn, blank + 1) << testing::PrintToString(text);
                // The part before the foreign text may be valid on its own, so this checks that a
                // refusal further along leaves no partial effect.
                ASSERT_TRUE(SameState(StateOf(typed.m_doc), before))
                    << testing::PrintToString(text);
            }
}

TEST_F(FuzzTest, LongSumFinishes) {
    std::string text = "B";
    while (text.size() < 100000)
        text += "+B";
    m_doc.EvaluateCommand(text);
    // The text starts at 1 character and grows by 2, so it stops at 100001 characters, which hold
    // 50001 operands. The sums are whole numbers a double holds exactly, hence the zero tolerance.
    const double count = static_cast<double>((text.size() + 1) / 2);
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{count, 2 * count}, {3 * count, 4 * count}},
                                 approx::Relative(0.0)));
}

TEST_F(FuzzTest, DeepNestingFinishes) {
    const int depth = 10000;
    // Parentheses alone must not change the value, so U has to equal B.
    m_doc.EvaluateCommand(std::string(depth, '(') + "B" + std::string(depth, ')'));
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{1, 2}, {3, 4}}, approx::Relative(0.0)));

    // Every operand waits on the stack until the innermost one arrives.
    std::string nested;
    for (int i = 0; i < depth; ++i)
        nested += "B+(";
    nested += "B" + std::string(depth, ')');
    m_doc.EvaluateCommand(nested);
    // There is one B per level plus the innermost one, 10001 in all, so the first row of U is
    // 10001, 20002.
    const double n = depth + 1;
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{n, 2 * n}, {3 * n, 4 * n}}, approx::Relative(0.0)));
}

TEST_F(FuzzTest, LongStatementsFinish) {
    std::string rows = "rows(1";
    while (rows.size() < 100000)
        rows += ",1";
    // The closing parenthesis is added only in the argument, so rows keeps 100000 characters.
    // Taking off the 4 of "rows" leaves a 2-character pair for each index, giving 49998 rows.
    m_doc.EvaluateCommand(rows + ")");
    // U is 1 x 1: every 1 names its one row.
    EXPECT_EQ(Reg('U').Rows(), (rows.size() - 4) / 2);

    // The row statement left U with 49998 rows; the statements below start from a small one again.
    Set('U', {{1, 2}, {3, 4}});
    // The result of an "@" statement is read from the document's scalar, not from U.
    m_doc.EvaluateCommand("@" + std::string(50000, '(') + "1" + std::string(50000, ')'));
    EXPECT_EQ(m_doc.Scalar(), CComplex(1, 0));
    // The caption must arrive in U at full length, without being cut.
    m_doc.EvaluateCommand("<@" + std::string(100000, 'c'));
    EXPECT_EQ(Reg('U').Caption().size(), 100000u);
    // Here the nesting is inside the quoted formula. x is the row number counted from 1, so the
    // rows of U are 1, 1 and 2, 2.
    m_doc.EvaluateCommand("init(\"" + std::string(20000, '(') + "x" + std::string(20000, ')') +
                          "\",2,2)");
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{1, 1}, {2, 2}}, approx::Relative(0.0)));
}

} // namespace
