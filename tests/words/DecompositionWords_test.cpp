// The decomposition words on the operand stack: what each leaves in its slots
// and register pointers, its captions, its refusals (with nothing changed),
// and the same bits on one or four threads and on either vector path.

#include <gtest/gtest.h>

#include "StackFixture.h"
#include "WordBitsSupport.h"
#include "algorithms/SimdPath.h"
#include "algorithms/ThreadsScope.h"
#include "support/RowName.h"
#include "words/DecompositionCommands.h"

using namespace lineartest;
using namespace wordbits;

namespace {

// Runs the decomposition words on small operands with results known by hand, then on larger ones
// where only agreement between runs counts. Each check pushes its operands, calls the word on the
// stack and reads back slots, captions, register pointers and shown messages. Tests that run
// several cases build a fresh CStackFixture for each, so that no slot, pointer or message of one
// case reaches the next. The bit comparisons set thread count and vector path through scope
// objects, which put the earlier settings back.
class DecompositionWords : public ::testing::Test, public CStackFixture {};

TEST_F(DecompositionWords, SvdLeavesValuesInUAndVectorsInXAndY) {
    // The columns have lengths 3 and 4, so the values come out as 4, 3 and the left vectors are
    // the second and first unit vectors, in that order.
    Push(FromRows({{3, 0}, {0, -4}, {0, 0}}));
    CommandSvd(m_stack);
    EXPECT_TRUE(approx::RowsNear(Slot(1), {{4, 0}, {0, 3}}, approx::EachPart(1e-14)));
    // The sign of each singular pair is free, since the left and right vector can flip together;
    // two columns give four valid sign patterns.
    EXPECT_TRUE(approx::RowsNear(Slot(2), {{0, 1}, {-1, 0}, {0, 0}}, approx::EachPart(1e-14)) ||
                approx::RowsNear(Slot(2), {{0, -1}, {1, 0}, {0, 0}}, approx::EachPart(1e-14)) ||
                approx::RowsNear(Slot(2), {{0, 1}, {1, 0}, {0, 0}}, approx::EachPart(1e-14)) ||
                approx::RowsNear(Slot(2), {{0, -1}, {-1, 0}, {0, 0}}, approx::EachPart(1e-14)));
    EXPECT_EQ(Slot(3).Rows(), 2u);
    EXPECT_EQ(Slot(1).Caption(), kSvdValuesCaption);
    EXPECT_EQ(Slot(2).Caption(), kSvdLeftCaption);
    EXPECT_EQ(Slot(3).Caption(), kSvdRightCaption);
    EXPECT_EQ(Reg(kRegX), &Slot(2));
    EXPECT_EQ(Reg(kRegY), &Slot(3));
    // The vectors lie in slots 2 and 3, above the top: only the values count as the operand left
    // on the stack.
    EXPECT_EQ(m_stack.Top(), 1);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(DecompositionWords, ScalarWordsLeaveOneNumberWithItsCaption) {
    struct SCase {
        const char* name;
        AlgorithmCommand command;
        MatrixRows operand;
        CComplex value;
        const char* caption;
    };
    // Row 2 of the first operand is twice row 1, so its rank is 1. The wide trace stops at the
    // shorter side, 1 + 5 = 6, and the norm is the root of 1 + 4 + 9 + 16 = 30.
    const SCase cases[] = {
        {"RankOfRankOne", CommandRank, {{1, 2}, {2, 4}}, 1.0, kRankCaption},
        {"RankOfIdentity", CommandRank, {{1, 0, 0}, {0, 1, 0}}, 2.0, kRankCaption},
        {"TraceComplex",
         CommandTrace,
         {{1, 2}, {3, CComplex(4, 1)}},
         CComplex(5, 1),
         kTraceCaption},
        {"TraceOfWide", CommandTrace, {{1, 2, 3}, {4, 5, 6}}, 6.0, kTraceCaption},
        {"NormF", CommandNormF, {{1, 2}, {3, 4}}, std::sqrt(30.0), kNormFCaption},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CStackFixture f;
        f.Push(FromRows(c.operand));
        c.command(f.m_stack);
        ASSERT_EQ(f.Slot(1).Rows(), 1u);
        ASSERT_EQ(f.Slot(1).Cols(), 1u);
        EXPECT_NEAR(f.Slot(1).ElementAt(0, 0).m_re, c.value.m_re, 1e-14);
        EXPECT_NEAR(f.Slot(1).ElementAt(0, 0).m_im, c.value.m_im, 1e-14);
        EXPECT_EQ(f.Slot(1).Caption(), c.caption);
        EXPECT_TRUE(f.Texts().empty());
    }
}

TEST_F(DecompositionWords, PinvExpmAndKronReplaceTheOperand) {
    CStackFixture pinv;
    // With v = (1, 2) this is v·vᵀ, whose pseudoinverse is the matrix divided by |v|⁴ = 25, hence
    // 0.04, 0.08 and 0.16. The zero singular value must be dropped, not inverted.
    pinv.Push(FromRows({{1, 2}, {2, 4}}));
    CommandPinv(pinv.m_stack);
    EXPECT_TRUE(
        approx::RowsNear(pinv.Slot(1), {{0.04, 0.08}, {0.08, 0.16}}, approx::EachPart(1e-15)));
    EXPECT_EQ(pinv.Slot(1).Caption(), kPinvCaption);

    CStackFixture expm;
    // The square of this matrix is zero, so the exponential series ends after I + A.
    expm.Push(FromRows({{0, 1}, {0, 0}}));
    CommandExpm(expm.m_stack);
    EXPECT_TRUE(approx::RowsNear(expm.Slot(1), {{1, 1}, {0, 1}}, approx::EachPart(1e-15)));
    EXPECT_EQ(expm.Slot(1).Caption(), kExpmCaption);

    CStackFixture kron;
    kron.Push(FromRows({{1, CComplex(0, 2)}}));
    kron.Push(FromRows({{1}, {3}}));
    CommandKron(kron.m_stack);
    // Tolerance 0: products of such small integers are exact in floating point.
    EXPECT_TRUE(approx::RowsNear(kron.Slot(2), {{1, CComplex(0, 2)}, {3, CComplex(0, 6)}},
                                 approx::EachPart(0.0)));
    EXPECT_EQ(kron.Slot(2).Caption(), kKronCaption);
    EXPECT_EQ(kron.m_stack.Top(), 2);
}

TEST_F(DecompositionWords, LstsqFitsLineAndNamesResidual) {
    // Fits c0 + c1·t at t = 0, 1, 2 to 1, 2, 4. The slope is (4 − 1)/2 = 1.5 and the intercept 7/3
    // − 1.5 = 5/6; the residuals 1/6, −1/3, 1/6 have the norm √6/6 = 0.408248….
    Push(FromRows({{1, 0}, {1, 1}, {1, 2}}));
    Push(FromRows({{1}, {2}, {4}}));
    CommandLstsq(m_stack);
    EXPECT_TRUE(approx::RowsNear(Slot(2), {{5.0 / 6.0}, {1.5}}, approx::EachPart(1e-14)));
    // A match at position 0 means the caption starts with the fixed text; the residual norm makes
    // the rest vary with the operands.
    EXPECT_EQ(Slot(2).Caption().rfind(kLstsqCaption, 0), 0u);
    EXPECT_NE(Slot(2).Caption().find("residual norm 0.40824829046386"), std::string::npos)
        << Slot(2).Caption();
    EXPECT_EQ(Reg(kRegX), &Slot(2));
}

TEST_F(DecompositionWords, EighLeavesAscendingValuesAndVectorsInX) {
    // Hermitian with eigenvalues 2 − 1 and 2 + 1.
    Push(FromRows({{2, CComplex(0, 1)}, {CComplex(0, -1), 2}}));
    CommandEigh(m_stack);
    EXPECT_TRUE(approx::RowsNear(Slot(1), {{1, 0}, {0, 3}}, approx::EachPart(1e-14)));
    EXPECT_EQ(Slot(1).Caption(), kEighValuesCaption);
    EXPECT_EQ(Slot(2).Caption(), kEighVectorsCaption);
    EXPECT_EQ(Reg(kRegX), &Slot(2));
    // Column 0 belongs to 1: (A − I)·x = 0.
    const CComplex x0 = Slot(2).ElementAt(0, 0), x1 = Slot(2).ElementAt(1, 0);
    const CComplex r0 = x0 + CComplex(0, 1) * x1;
    EXPECT_NEAR(Abs(r0), 0.0, 1e-14);
    EXPECT_NEAR(Abs(x0) * Abs(x0) + Abs(x1) * Abs(x1), 1.0, 1e-14);
}

// Refused operands: the message, and every slot and register pointer as it was.
TEST(DecompositionRefusals, ShowTheMessageAndChangeNothing) {
    struct SCase {
        const char* name;
        AlgorithmCommand command;
        MatrixRows left, right;
        const char* message;
    };
    const SCase cases[] = {
        {"EighNotHermitian", CommandEigh, {{1, 2}, {3, 1}}, {}, kNotHermitian},
        {"EighNotSquare", CommandEigh, {{1, 2, 3}, {2, 1, 0}}, {}, kNotHermitian},
        {"ExpmNotSquare", CommandExpm, {{1, 2, 3}}, {}, kNotSquareNoAction},
        {"LstsqRowsDiffer", CommandLstsq, {{1, 2}, {3, 4}}, {{1}, {2}, {3}}, kRowsDiffer},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CStackFixture f;
        f.Push(FromRows(c.left));
        // An empty right side marks a word with one operand; the top is then the left operand
        // itself.
        if (!c.right.empty()) f.Push(FromRows(c.right));
        // Copies taken before the call, because the word works on these same slots.
        const CMatrix left(f.Slot(1)), top(f.Slot(f.m_stack.Top()));
        c.command(f.m_stack);
        EXPECT_EQ(f.Texts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(SameElements(f.Slot(1), left));
        EXPECT_TRUE(SameElements(f.Slot(f.m_stack.Top()), top));
        EXPECT_TRUE(f.RegisterUntouched(kRegX));
        EXPECT_TRUE(f.RegisterUntouched(kRegY));
    }
}

// A NaN or an infinity among the elements ends every word (with values that
// are not finite, or the convergence message), never a loop without end.
TEST(DecompositionNonFinite, WordsEndOnNaNAndInfinity) {
    const AlgorithmCommand commands[] = {CommandSvd,  CommandRank, CommandPinv,
                                         CommandEigh, CommandExpm, CommandNormF};
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        for (const AlgorithmCommand command : commands) {
            CStackFixture f;
            CMatrix a = RandomWellConditioned(6, 6, true, 3);
            a.Row(2).Data()[4] = CComplex(bad, 0.0);
            f.Push(a);
            command(f.m_stack);
            // No values are compared: reaching this line shows that the word returned, and one
            // message at most may have been shown.
            EXPECT_LE(f.Texts().size(), 1u);
        }
}

// Selects a vector path for one scope and restores the one before.
class CPathScope {
public:
    // The earlier path is read in the initialiser, before the body selects the new one; the other
    // way round the destructor would restore the wrong path.
    explicit CPathScope(simd::EPath path) : m_before(simd::ActivePath()) { simd::SelectPath(path); }
    ~CPathScope() { simd::SelectPath(m_before); }

private:
    simd::EPath m_before;
};

COutcome RunWith(unsigned threads, simd::EPath path, const CWordCase& c) {
    CThreadsScope threadScope(threads);
    CPathScope pathScope(path);
    // The outcome is complete before the two scopes are destroyed, so the whole word runs under
    // the requested settings.
    return RunWord(c);
}

class DecompositionBits : public ::testing::TestWithParam<CWordCase> {};

TEST_P(DecompositionBits, SameOnAnyThreadCountAndVectorPath) {
    const COutcome reference = RunWith(1, simd::EPath::Sse2, GetParam());
    EXPECT_TRUE(RunWith(4, simd::EPath::Sse2, GetParam()) == reference);
    // The AVX2 run is left out on processors without it, where its instructions could not execute;
    // the thread comparison above still counts there.
    if (simd::Avx2Supported()) {
        EXPECT_TRUE(RunWith(4, simd::EPath::Avx2, GetParam()) == reference);
    }
}

// The first flag is true for lstsq alone, the one word here that takes two operands.
INSTANTIATE_TEST_SUITE_P(Words, DecompositionBits,
                         ::testing::Values(CWordCase{"svd", CommandSvd, false, 70, true},
                                           CWordCase{"pinv", CommandPinv, false, 65, false},
                                           CWordCase{"lstsq", CommandLstsq, true, 66, true},
                                           CWordCase{"expm", CommandExpm, false, 64, true}),
                         RowName());

} // namespace
