// The blocked forms of the eliminations and reflections give the bits of the
// unblocked ones (one step per block): every slot, register and message, for
// block sizes that do and do not divide the order, on one thread and on four,
// on ordinary operands and on ones that take the kernels' special cases.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "WordBitsSupport.h"
#include "algorithms/BlockedUpdates.h"
#include "algorithms/ThreadsScope.h"
#include "support/RowName.h"
#include "words/EigenCommands.h"
#include "words/LinearCommands.h"

using namespace wordbits;

namespace {

class CBlockScope {
public:
    explicit CBlockScope(std::uint32_t steps) : m_before(blocking::StepsPerBlock()) {
        blocking::SetStepsPerBlock(steps);
    }
    ~CBlockScope() { blocking::SetStepsPerBlock(m_before); }

private:
    std::uint32_t m_before;
};

// How the operand of a case is altered before the word runs.
using Alteration = std::function<void(CMatrix&)>;

struct CBlockedCase {
    const char* name;
    CWordCase word;
    Alteration alter;
};

void PrintTo(const CBlockedCase& c, std::ostream* os) {
    *os << c.name;
}

COutcome RunBlocked(const CBlockedCase& c, std::uint32_t steps, unsigned threads) {
    CBlockScope blocks(steps);
    CThreadsScope scope(threads);
    CMatrix a = Operand(c.word, 11);
    if (c.alter) c.alter(a);
    return RunWordOn(c.word, a);
}

class BlockedUpdates : public ::testing::TestWithParam<CBlockedCase> {};

TEST_P(BlockedUpdates, GiveTheBitsOfOneStepPerBlock) {
    const COutcome unblocked = RunBlocked(GetParam(), 1, 1);
    for (const std::uint32_t steps : {2u, 7u, 32u})
        for (const unsigned threads : {1u, 4u}) {
            const COutcome blocked = RunBlocked(GetParam(), steps, threads);
            ASSERT_EQ(unblocked.matrices.size(), blocked.matrices.size());
            for (std::size_t i = 0; i < unblocked.matrices.size(); ++i)
                EXPECT_TRUE(unblocked.matrices[i] == blocked.matrices[i])
                    << "matrix " << i << ", " << steps << " steps, " << threads << " threads";
            EXPECT_EQ(unblocked.texts, blocked.texts)
                << steps << " steps, " << threads << " threads";
        }
}

void ZeroColumn(CMatrix& a) {
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        a.Row(i).Data()[5] = CComplex();
}

void NaNElement(CMatrix& a) {
    a.Row(40).Data()[30] = CComplex(NAN, 0.0);
}

void ZeroRowTail(CMatrix& a) {
    // Pivot rows whose last nonzero element lies left of the last column.
    for (std::uint32_t i = 0; i < a.Rows(); i += 3)
        for (std::uint32_t j = a.Cols() - 9; j < a.Cols(); ++j)
            a.Row(i).Data()[j] = CComplex();
}

void SingularColumns(CMatrix& a) {
    // Column 40 a copy of column 3: an exactly zero pivot late in the elimination.
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        a.Row(i).Data()[40] = a.Row(i).Data()[3];
}

void ZeroElements(CMatrix& a) {
    // Zeros below the diagonal: rows a step leaves as they are.
    for (std::uint32_t i = 10; i < a.Rows(); i += 2)
        for (std::uint32_t j = 0; j < 12; ++j)
            a.Row(i).Data()[j] = CComplex();
}

const CWordCase kPPivot{"p_pivot", CommandPPivot, true, 101, true};
const CWordCase kDet{"det", CommandDet, false, 99, true};
const CWordCase kDetReal{"det_real", CommandDet, false, 80, false};
const CWordCase kQrSolve{"qr_solve", CommandQrSolve, true, 93, true};
const CWordCase kQrSolveReal{"qr_solve_real", CommandQrSolve, true, 70, false};

INSTANTIATE_TEST_SUITE_P(
    Words, BlockedUpdates,
    ::testing::Values(CBlockedCase{"p_pivot", kPPivot, nullptr},
                      CBlockedCase{"p_pivot_nan", kPPivot, NaNElement},
                      CBlockedCase{"p_pivot_singular", kPPivot, SingularColumns},
                      CBlockedCase{"p_pivot_zero_elements", kPPivot, ZeroElements},
                      CBlockedCase{"p_pivot_zero_tails", kPPivot, ZeroRowTail},
                      CBlockedCase{"det", kDet, nullptr},
                      CBlockedCase{"det_real", kDetReal, nullptr},
                      CBlockedCase{"det_singular", kDet, SingularColumns},
                      CBlockedCase{"qr_solve", kQrSolve, nullptr},
                      CBlockedCase{"qr_solve_real", kQrSolveReal, nullptr},
                      CBlockedCase{"qr_solve_zero_column", kQrSolve, ZeroColumn},
                      CBlockedCase{"qr_solve_nan", kQrSolve, NaNElement},
                      CBlockedCase{"qr_solve_zero_tails", kQrSolve, ZeroRowTail}),
    RowName());

} // namespace
