// The decomposition words typed as command texts: what U and the result
// registers hold after EvaluateCommand, expm at the start of a command (which
// opens with the letters of a row statement), and the examples of the help.

#include <gtest/gtest.h>

#include <cmath>

#include "document/KorvDocFixture.h"
#include "language/CommandCheck.h"

namespace {

using DecompositionCommandsTest = DocumentTest;

TEST_F(DecompositionCommandsTest, SvdLeavesValuesInUAndVectorsInXAndY) {
    Set('A', {{0, 2}, {1, 0}, {0, 0}});
    m_doc.EvaluateCommand("svd(A)");
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{2, 0}, {0, 1}}, approx::EachPart(1e-15)));
    EXPECT_EQ(Reg('X').Rows(), 3u);
    EXPECT_EQ(Reg('X').Cols(), 2u);
    EXPECT_EQ(Reg('Y').Rows(), 2u);
    CMatrix rebuilt = Reg('X');
    rebuilt *= Reg('U');
    CMatrix adjoint(2, 2, "");
    for (std::uint32_t i = 0; i < 2; ++i)
        for (std::uint32_t j = 0; j < 2; ++j)
            adjoint.SetElement(i, j, Conj(Reg('Y').ElementAt(j, i)));
    rebuilt *= adjoint;
    EXPECT_TRUE(approx::RowsNear(rebuilt, {{0, 2}, {1, 0}, {0, 0}}, approx::EachPart(1e-14)));
    EXPECT_TRUE(m_messages.Shown().empty());
}

// The help's examples, typed as the help shows them.
TEST_F(DecompositionCommandsTest, HelpExamplesGiveTheirStatedResults) {
    struct SCase {
        const char* name;
        std::vector<const char*> commands;
        MatrixRows u;
        double tolerance;
    };
    const SCase cases[] = {
        {"Svd",
         {"init(\"x\",3,3,\"x*1\",\"x*1\")", "svd"},
         {{3, 0, 0}, {0, 2, 0}, {0, 0, 1}},
         1e-15},
        {"Rank", {"init(\"x*y\",4,4)", "rank"}, {{1}}, 0.0},
        {"Pinv", {"init(\"x*y\",2,2)", "pinv"}, {{0.04, 0.08}, {0.08, 0.16}}, 1e-16},
        {"Lstsq",
         {"init(\"x^(y-1)\",3,2)", ">>A", "init(\"x*x-x+2\",3,1)", ">>R", "lstsq(A,R)"},
         {{-4.0 / 3.0}, {3}},
         1e-14},
        {"Eigh", {"init(\"2-abs(x-y)\",2,2)", "eigh"}, {{1, 0}, {0, 3}}, 1e-15},
        {"Expm",
         {"init(\"y-x\",2,2)", "expm"},
         {{std::cos(1.0), std::sin(1.0)}, {-std::sin(1.0), std::cos(1.0)}},
         1e-15},
        {"Trace", {"init(\"x+y\",3,3)", "trace"}, {{12}}, 0.0},
        {"NormF", {"init(\"x\",2,2)", "norm_f"}, {{std::sqrt(10.0)}}, 1e-15},
        {"Kron", {"kron(init(\"y\",1,2),init(\"1\",2,1))"}, {{1, 2}, {1, 2}}, 0.0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* command : c.commands)
            m_doc.EvaluateCommand(command);
        EXPECT_TRUE(approx::RowsNear(Reg('U'), c.u, approx::EachPart(c.tolerance)));
        EXPECT_TRUE(m_messages.Shown().empty());
        if (std::string(c.name) == "Lstsq") {
            EXPECT_NE(Reg('X').Caption().find("residual norm 0.81649658092772"), std::string::npos);
        }
    }
}

// expm opens with "ex" as exr and exc do; the row statements keep their words.
TEST_F(DecompositionCommandsTest, ExpmIsNoRowStatementAndExrStillIs) {
    Set('U', {{1, 2}, {3, 4}});
    m_doc.EvaluateCommand("exr(1,2)");
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{3, 4}, {1, 2}}, approx::EachPart(0.0)));
    Set('U', {{0, 0}, {0, 0}});
    m_doc.EvaluateCommand("expm(U)");
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{1, 0}, {0, 1}}, approx::EachPart(0.0)));
    EXPECT_TRUE(m_messages.Shown().empty());
}

TEST_F(DecompositionCommandsTest, EighRefusesNonHermitianAndChangesNothing) {
    Set('U', {{1, 2}, {3, 4}});
    const SDocumentState before = StateOf(m_doc);
    m_doc.EvaluateCommand("eigh");
    EXPECT_EQ(m_messages.Texts(),
              std::vector<std::string>{"Matrix sent to eigh() is not Hermitian"});
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{1, 2}, {3, 4}}, approx::EachPart(0.0)));
    const SDocumentState after = StateOf(m_doc);
    for (std::size_t i = 0; i < before.m_registers.size(); ++i) {
        const CMatrix &was = before.m_registers[i], &is = after.m_registers[i];
        ASSERT_EQ(is.Rows(), was.Rows());
        ASSERT_EQ(is.Cols(), was.Cols());
        for (std::uint32_t r = 0; r < is.Rows(); ++r)
            for (std::uint32_t c = 0; c < is.Cols(); ++c)
                EXPECT_EQ(is.ElementAt(r, c), was.ElementAt(r, c));
    }
}

// The whole-command check takes every new word at the start of a command with
// its operands, and refuses wrong operand counts as it does for the old words.
TEST(DecompositionCommandCheck, NewWordsAreUnderstoodWhole) {
    const SCheckContext u{3, 3};
    for (const char* command : {"svd(A)", "rank", "pinv(U)", "lstsq(A,R)", "eigh(A)", "expm(A)",
                                "expm", "trace(A)", "norm_f(U)", "kron(A,B)"})
        EXPECT_FALSE(CheckCommand(command, u).has_value()) << command;
    for (const char* command : {"lstsq(A)", "kron(A,B,C)", "svd(A,B)"})
        EXPECT_TRUE(CheckCommand(command, u).has_value()) << command;
    EXPECT_TRUE(CheckCommand("exr(1,5)", u).has_value()); // still a row statement
}

} // namespace
