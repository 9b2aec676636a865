// Words on matrices above the parallel threshold give the same bits, the
// same warnings and the same registers on one thread and on four.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "WordBitsSupport.h"
#include "algorithms/AlgorithmWorkspace.h"
#include "algorithms/EigenVectors.h"
#include "algorithms/ThreadPool.h"
#include "algorithms/ThreadsScope.h"
#include "platform/CommandAbandoned.h"
#include "platform/Progress.h"
#include "support/RowName.h"
#include "words/EigenCommands.h"

using namespace wordbits;

namespace {

COutcome RunOn(unsigned threads, const CWordCase& c) {
    CThreadsScope scope(threads);
    return RunWord(c);
}

class ParallelRowsWords : public ::testing::TestWithParam<CWordCase> {};

TEST_P(ParallelRowsWords, OneAndFourThreadsGiveTheSameBits) {
    const COutcome one = RunOn(1, GetParam());
    const COutcome four = RunOn(4, GetParam());
    ASSERT_EQ(one.matrices.size(), four.matrices.size());
    for (std::size_t i = 0; i < one.matrices.size(); ++i)
        EXPECT_TRUE(one.matrices[i] == four.matrices[i]) << "matrix " << i;
    EXPECT_EQ(one.texts, four.texts);
}

INSTANTIATE_TEST_SUITE_P(Words, ParallelRowsWords,
                         ::testing::Values(CWordCase{"inv", CommandInv, false, 97, true},
                                           CWordCase{"inv_real", CommandInv, false, 80, false},
                                           CWordCase{"cond", CommandCond, false, 90, true},
                                           CWordCase{"det", CommandDet, false, 99, true},
                                           CWordCase{"p_pivot", CommandPPivot, true, 101, true},
                                           CWordCase{"c_pivot", CommandCPivot, true, 95, true},
                                           CWordCase{"qr_solve", CommandQrSolve, true, 93, true},
                                           CWordCase{"hess", CommandHess, false, 91, true},
                                           CWordCase{"qr_alg", CommandQrAlg, false, 70, true}),
                         RowName());

// Bands only record known zeros: the same values with one row stored as a
// band (which takes the row-by-row general elimination) give the same bits as
// all rows dense (which takes the dense step), on one thread and on four.
class DenseAndBandedRows : public ::testing::TestWithParam<CWordCase> {};

TEST_P(DenseAndBandedRows, GiveTheSameBits) {
    const CWordCase& c = GetParam();
    CMatrix dense = Operand(c, 21);
    const std::uint32_t last = c.order - 1;
    for (std::uint32_t j = 0; j < c.order / 2; ++j)
        dense.Row(last).Data()[j] = CComplex(0.0, 0.0);
    CMatrix banded = dense;
    banded.Row(last).SetBand(c.order / 2, last);
    ASSERT_TRUE(Bits(dense) == Bits(banded));
    for (unsigned threads : {1u, 4u}) {
        CThreadsScope scope(threads);
        CStackFixture f[2];
        f[0].Push(dense);
        f[1].Push(banded);
        for (CStackFixture& run : f) {
            if (c.bTwoOperands) run.Push(RandomWellConditioned(c.order, 3, c.bComplex, 12));
            c.command(run.m_stack);
        }
        for (int i = 0; i <= f[0].m_stack.Top(); ++i)
            EXPECT_TRUE(Bits(f[0].Slot(i)) == Bits(f[1].Slot(i))) << "slot " << i;
        for (int i = 0; i < kRegisterCount; ++i)
            EXPECT_TRUE(Bits(*f[0].Reg(i)) == Bits(*f[1].Reg(i))) << "register " << i;
        EXPECT_EQ(f[0].Texts(), f[1].Texts());
    }
}

INSTANTIATE_TEST_SUITE_P(Words, DenseAndBandedRows,
                         ::testing::Values(CWordCase{"inv", CommandInv, false, 97, true},
                                           CWordCase{"cond", CommandCond, false, 90, true},
                                           CWordCase{"det", CommandDet, false, 99, false},
                                           CWordCase{"p_pivot", CommandPPivot, true, 101, true},
                                           CWordCase{"c_pivot", CommandCPivot, true, 95, true}),
                         RowName());

// A singular matrix: the zero pivot is reported once, as on one thread.
TEST(ParallelRows, SingularMatrixWarnsOnceInOrder) {
    CMatrix a = RandomWellConditioned(96, 96, true, 5);
    for (std::uint32_t j = 0; j < 96; ++j)
        a.Row(95).Data()[j] = a.Row(3).Data()[j];
    std::vector<std::string> texts[2];
    std::vector<unsigned char> results[2];
    for (unsigned threads : {1u, 4u}) {
        CThreadsScope scope(threads);
        CStackFixture f;
        f.Push(a);
        CommandInv(f.m_stack);
        texts[threads == 4] = f.Texts();
        results[threads == 4] = Bits(f.Slot(1));
    }
    EXPECT_FALSE(texts[0].empty());
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_TRUE(results[0] == results[1]);
}

// Owned pieces: each runs once, with the piece count the body is told, and an
// exception reaches the caller.
TEST(ParallelRows, OwnedPiecesRunOnceAndPassExceptionsOn) {
    CThreadsScope scope(4);
    std::vector<std::atomic<int>> hits(64);
    unsigned seenPieces = 0;
    for (int batch = 0; batch < 50; ++batch)
        parallel::ForOwnedPieces(4, [&](unsigned piece, unsigned pieces) {
            hits[piece].fetch_add(1);
            if (piece == 0) seenPieces = pieces;
        });
    ASSERT_GT(seenPieces, 1u);
    for (unsigned p = 0; p < hits.size(); ++p)
        EXPECT_EQ(p < seenPieces ? 50 : 0, hits[p].load()) << "piece " << p;
    EXPECT_THROW(parallel::ForOwnedPieces(4,
                                          [](unsigned piece, unsigned) {
                                              if (piece == 1) throw std::runtime_error("piece");
                                          }),
                 std::runtime_error);
}

// Slices cover the range once, in order, and an exception reaches the caller.
TEST(ParallelRows, SlicesCoverTheRangeAndPassExceptionsOn) {
    CThreadsScope scope(4);
    std::vector<int> hits(1001, 0);
    parallel::ForSlices(1001, 4, [&](std::uint32_t begin, std::uint32_t end) {
        for (std::uint32_t i = begin; i < end; ++i)
            ++hits[i];
    });
    EXPECT_EQ(std::vector<int>(1001, 1), hits);
    EXPECT_THROW(parallel::ForSlices(8, 4,
                                     [](std::uint32_t begin, std::uint32_t) {
                                         if (begin != 0) throw std::runtime_error("slice");
                                     }),
                 std::runtime_error);
}

} // namespace

namespace {

// Solves with exact eigenvalues of blocks [1 1; 1 1] meet exactly zero pivots:
// the warnings come in the same order and number on four threads as on one,
// and the vectors are the same.
TEST(ParallelRows, EigenvectorWarningsKeepTheirOrder) {
    constexpr std::uint32_t n = 66;
    CMatrix a(n, n, "");
    CMatrix eigenvalues(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t pair = i - i % 2;
        a.Row(i).Data()[pair] = a.Row(i).Data()[pair + 1] = CComplex(1.0, 0.0);
        eigenvalues.Row(i).Data()[i] = CComplex(i % 2 == 0 ? 2.0 : 0.0, 0.0);
    }
    std::vector<std::string> texts[2];
    std::vector<unsigned char> vectors[2];
    for (unsigned threads : {1u, 4u}) {
        CThreadsScope scope(threads);
        CWarningCapture capture;
        CAlgorithmWorkspace reduction;
        CMatrix h(a), x, last;
        reduction.ReduceToHessenberg(h);
        ApproximateEigenvectors(a, h, reduction, eigenvalues, x, last);
        texts[threads == 4] = capture.Texts();
        vectors[threads == 4] = Bits(x);
    }
    EXPECT_FALSE(texts[0].empty());
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_TRUE(vectors[0] == vectors[1]);
}

} // namespace

namespace {

// Records whether any checkpoint reached it from another thread, and cancels
// at the checkpoint numbered cancelAt.
class CThreadCheckingProgress : public IProgress {
public:
    explicit CThreadCheckingProgress(unsigned cancelAt) : m_cancelAt(cancelAt) {}
    void Report(double, const char*) override {
        if (std::this_thread::get_id() != m_caller) m_bOffThread = true;
        ++m_reports;
    }
    bool IsCancelled() override { return m_reports >= m_cancelAt; }
    bool OffThread() const { return m_bOffThread; }
    unsigned Reports() const { return m_reports; }

private:
    std::thread::id m_caller = std::this_thread::get_id();
    unsigned m_cancelAt, m_reports = 0;
    bool m_bOffThread = false;
};

// The words with parallel parts, to the end and cancelled part-way: every
// checkpoint on the calling thread, a cancel ending the word by its exception.
TEST(ParallelRows, CheckpointsStayOnTheCallingThread) {
    const CWordCase cases[] = {{"qr_alg", CommandQrAlg, false, 80, true},
                               {"inv", CommandInv, false, 100, true},
                               {"qr_solve", CommandQrSolve, true, 100, true}};
    for (const CWordCase& c : cases) {
        CThreadsScope scope(4);
        CThreadCheckingProgress whole(~0u);
        {
            CProgressScope progress(whole);
            RunWord(c);
        }
        EXPECT_FALSE(whole.OffThread()) << c.name;
        CThreadCheckingProgress cancelled(whole.Reports() * 3 / 4);
        CProgressScope progress(cancelled);
        EXPECT_THROW(RunWord(c), CCommandAbandoned) << c.name;
        EXPECT_FALSE(cancelled.OffThread()) << c.name;
    }
}

} // namespace
