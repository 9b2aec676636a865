// The linear-system words through the document's one entry, EvaluateCommand:
// the registers U, X, Y and Z each command leaves.

#include <gtest/gtest.h>

#include <cmath>

#include "document/KorvDocFixture.h"
#include "support/RowName.h"

namespace {

const double kRoot2 = std::sqrt(2.0);

struct SWordCase {
    friend void PrintTo(const SWordCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::vector<std::pair<char, MatrixRows>> registers;
    std::string command;
    std::vector<std::pair<char, MatrixRows>> expected;
};

const SWordCase kWordCases[] = {
    {"LuDecomp",
     {{'U', {{4, 3}, {6, 3}}}},
     "lu_decomp(U)",
     {{'U', {{4, 3}, {1.5, -1.5}}}, {'X', {{1, 0}, {1.5, 1}}}, {'Y', {{4, 3}, {0, -1.5}}}}},
    {"PartialPivoting",
     {{'U', {{1, 2}, {4, 3}}}, {'R', {{5}, {6}}}},
     "p_pivot(U,R)",
     {{'U', {{-0.6}, {2.8}}}, {'X', {{-0.6}, {2.8}}}, {'Y', {{4, 3}, {0, 1.25}}}}},
    {"CompletePivoting",
     {{'A', {{1, 2}, {3, 4}}}, {'R', {{5}, {6}}}},
     "c_pivot(A,R)",
     {{'U', {{-4}, {4.5}}}, {'X', {{-4}, {4.5}}}, {'Y', {{4, 3}, {0, -0.5}}}}},
    {"Cholesky",
     {{'A', {{4, 2}, {2, 3}}}},
     "cholesky(A)",
     {{'X', {{2, 0}, {1, kRoot2}}}, {'Y', {{2, 1}, {0, kRoot2}}}}},
    {"PowerMethod",
     {{'A', {{2, 0}, {0, 1}}}, {'R', {{1}, {1}}}},
     "power_method(A,R)",
     {{'U', {{2}, {1}}}, {'X', {{2}, {1}}}, {'Y', {{1}, {0.015625}}}}},
    {"InverseTimesMatrix",
     {{'A', {{2, 1, 0}, {1, 3, 1}, {0, 1, 4}}}},
     "inv(A)*A",
     {{'U', {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}}},
};

class LinearWordThroughDocument : public DocumentTest,
                                  public testing::WithParamInterface<SWordCase> {};

TEST_P(LinearWordThroughDocument, LeavesTheNamedRegisters) {
    const SWordCase& c = GetParam();
    for (const auto& [letter, rows] : c.registers)
        Set(letter, rows);
    m_doc.EvaluateCommand(c.command);
    for (const auto& [letter, rows] : c.expected)
        EXPECT_TRUE(approx::RowsNear(Reg(letter), rows, approx::Relative(1e-12)))
            << "register " << letter;
    EXPECT_TRUE(m_messages.Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Words, LinearWordThroughDocument, testing::ValuesIn(kWordCases),
                         RowName());

// The solve the Cholesky caption proposes, one command after the other.
TEST_F(DocumentTest, CholeskyThenBothSubstitutionsSolve) {
    Set('A', {{4, 2}, {2, 3}});
    Set('R', {{8}, {7}});
    m_doc.EvaluateCommand("cholesky(A)");
    m_doc.EvaluateCommand("forward_sub(X,R)");
    m_doc.EvaluateCommand("backward_sub(Y,Z)");
    EXPECT_TRUE(approx::RowsNear(Reg('X'), {{1.25}, {1.5}}, approx::Relative(1e-12)));
}

TEST_F(DocumentTest, DeterminantIsComputedOnceAndCached) {
    Set('U', {{0, 1}, {1, 0}});
    m_doc.EvaluateCommand("det(U)");
    EXPECT_TRUE(Reg('U').HasDeterminant());
    EXPECT_EQ(Reg('U').Determinant(), CComplex(-1.0, 0.0));
    Reg('U').SetDeterminant(CComplex(7.0, 0.0)); // a second det keeps the cached value
    m_doc.EvaluateCommand("det(U)");
    EXPECT_EQ(Reg('U').Determinant(), CComplex(7.0, 0.0));
    EXPECT_TRUE(m_messages.Shown().empty());
}

// Result registers hold what the word computed, whatever the rest of the text
// pushes into the slots the word filled.
TEST_F(DocumentTest, ResultRegistersKeepWhatTheWordComputed) {
    struct SCase {
        const char* command;
        MatrixRows u;
    };
    const SCase cases[] = {
        {"lu_decomp(U)*R", {{4, 3}, {1.5, -1.5}}},
        {"lu_decomp(U)+A", {{5, 3}, {1.5, -0.5}}},
        {"lu_decomp(U)+A+R", {{6, 3}, {1.5, 0.5}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.command);
        Set('U', {{4, 3}, {6, 3}});
        Set('A', {{1, 0}, {0, 1}});
        Set('R', {{1, 0}, {0, 1}});
        m_doc.EvaluateCommand(c.command);
        EXPECT_TRUE(approx::RowsNear(Reg('U'), c.u, approx::Relative(1e-12)));
        EXPECT_TRUE(approx::RowsNear(Reg('X'), {{1, 0}, {1.5, 1}}, approx::Relative(1e-12)));
        EXPECT_TRUE(approx::RowsNear(Reg('Y'), {{4, 3}, {0, -1.5}}, approx::Relative(1e-12)));
    }
    // Y's slot holds Q marked for transposing, and the register still gets Q: Q·R = A.
    Set('A', {{2, 1}, {1, 3}});
    m_doc.EvaluateCommand("qr_factor(A)+A");
    m_doc.EvaluateCommand("Y*X");
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{2, 1}, {1, 3}}, approx::Relative(1e-12)));
}

// Narrow row bands from init never lose a value in the words that solve.
TEST_F(DocumentTest, BandedOperandsSolveAsTheirDenseCopies) {
    m_doc.EvaluateCommand(R"(init("x+y",5,5,"x-1","x+1"))");
    m_doc.EvaluateCommand(">>A");
    m_doc.EvaluateCommand(R"(init("1",5,1))");
    m_doc.EvaluateCommand(">>R");
    m_doc.EvaluateCommand("p_pivot(A,R)");
    const CMatrix banded = Reg('X');
    m_doc.EvaluateCommand("A*R"); // the product has full rows
    m_doc.EvaluateCommand(">>B");
    m_doc.EvaluateCommand("A*B");
    m_doc.EvaluateCommand("p_pivot(U,R)");
    for (std::uint32_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(std::isfinite(banded.ElementAt(i, 0).m_re)) << i;
        EXPECT_NEAR(banded.ElementAt(i, 0).m_re, Reg('X').ElementAt(i, 0).m_re, 1e-12) << i;
    }
    // A lower triangle, and its dense copy as the sum with a zero matrix.
    m_doc.EvaluateCommand(R"(init("x+y",5,5,"1+0","x+0"))");
    m_doc.EvaluateCommand(">>A");
    m_doc.EvaluateCommand("cond(U)");
    const double cond = Reg('U').Condition();
    m_doc.EvaluateCommand(R"(init("0",5,5))");
    m_doc.EvaluateCommand(">>B");
    m_doc.EvaluateCommand("A+B");
    m_doc.EvaluateCommand("cond(U)");
    EXPECT_NEAR(cond, Reg('U').Condition(), 1e-10 * cond);
    EXPECT_LT(cond, 1e3);
}

// set and elmrowop store outside a row's band by widening it first.
TEST_F(DocumentTest, RowEditsOnBandedRowsKeepEveryValue) {
    m_doc.EvaluateCommand(R"(init("x+y",3,3,"x+0","x+0"))"); // the diagonal 2, 4, 6
    m_doc.EvaluateCommand(R"(set("7",1,3))");
    m_doc.EvaluateCommand(R"(elmrowop(2,1,"10"))");
    EXPECT_TRUE(
        approx::RowsNear(Reg('U'), {{2, 0, 7}, {20, 4, 70}, {0, 0, 6}}, approx::Relative(0.0)));
    m_doc.EvaluateCommand(">>A");
    m_doc.EvaluateCommand(R"(init("1",3,3,"x+0","x+0"))");
    m_doc.EvaluateCommand("U+A");
    EXPECT_TRUE(
        approx::RowsNear(Reg('U'), {{3, 0, 7}, {20, 5, 70}, {0, 0, 7}}, approx::Relative(0.0)));
    // "/" by a number divides the elements inside each band; outside it they stay zero.
    m_doc.EvaluateCommand(R"(init("4",2,3,"x+0","x+1"))");
    m_doc.EvaluateCommand("U/2");
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{2, 2, 0}, {0, 2, 2}}, approx::Relative(0.0)));
    EXPECT_EQ(Reg('U').Row(0).Stop(), 1u);
    EXPECT_EQ(Reg('U').Row(1).Start(), 1u);
}

TEST_F(DocumentTest, Norm2CachesInUAndLeavesResultRegisters) {
    Set('U', {{3, 0}, {0, 1}});
    Set('X', {{9}});
    Set('Y', {{8}});
    m_doc.EvaluateCommand("norm_2(U)");
    EXPECT_TRUE(Reg('U').HasNorm2());
    EXPECT_NEAR(Reg('U').Norm2(), 3.0, 1e-12);
    EXPECT_TRUE(approx::RowsNear(Reg('U'), {{3, 0}, {0, 1}}, approx::Relative(0.0)));
    EXPECT_TRUE(approx::RowsNear(Reg('X'), {{9}}, approx::Relative(0.0)));
    EXPECT_TRUE(approx::RowsNear(Reg('Y'), {{8}}, approx::Relative(0.0)));
}

} // namespace
