#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <limits>
#include <ostream>

#include "matrix/ElementLimit.h"
#include "platform/MemoryBudget.h"
#include "support/RowName.h"

namespace {

using matrixlimit::ESizeVerdict;

constexpr std::uint64_t kMax = std::uint64_t{1} << 22; // 2048 x 2048 elements
constexpr std::uint64_t kHuge = std::numeric_limits<std::uint64_t>::max();

struct SSizeCase {
    const char* name;
    std::uint64_t rows, cols;
    ESizeVerdict verdict;
    friend void PrintTo(const SSizeCase& row, std::ostream* os) { *os << row.name; }
};

class MatrixSize : public testing::TestWithParam<SSizeCase> {};

// The verdicts follow from the rule, not from the code: an empty dimension
// counts as one element, the product of the counts may not pass 2048 x 2048,
// and no matrix may take more memory than the 2048 x 2048 square (16 bytes an
// element, a row object and a map entry a row, a map entry a column).
TEST_P(MatrixSize, FollowsTheOneRule) {
    const SSizeCase& c = GetParam();
    EXPECT_EQ(matrixlimit::JudgeMatrixSize(c.rows, c.cols), c.verdict);
    EXPECT_EQ(matrixlimit::MatrixFits(c.rows, c.cols), c.verdict == ESizeVerdict::Fits);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, MatrixSize,
    testing::Values(
        SSizeCase{"NoRowsNoColumns", 0, 0, ESizeVerdict::Fits},
        SSizeCase{"LargestSquare", 2048, 2048, ESizeVerdict::Fits},
        SSizeCase{"OneRowMoreThanTheSquare", 2049, 2048, ESizeVerdict::TooManyElements},
        SSizeCase{"RowOfHalfTheLimit", 1, kMax / 2, ESizeVerdict::Fits},
        // 16 bytes an element and 4 a column map entry: more than the square's memory.
        SSizeCase{"RowOfTheWholeLimit", 1, kMax, ESizeVerdict::TooManyBytes},
        SSizeCase{"ColumnOfTheWholeLimit", kMax, 1, ESizeVerdict::TooManyBytes},
        // No rows: the columns still count one element each against the limit.
        SSizeCase{"NoRowsAtTheLimit", 0, kMax, ESizeVerdict::Fits},
        SSizeCase{"NoRowsBeyondTheLimit", 0, kMax + 1, ESizeVerdict::TooManyElements},
        // No columns: every row still holds a row object.
        SSizeCase{"NoColumnsBeyondTheLimit", kMax + 1, 0, ESizeVerdict::TooManyElements},
        SSizeCase{"NoColumnsAMillionRows", 1000000, 0, ESizeVerdict::TooManyBytes},
        // Products that wrap around in 64 bits to 0 or to 1.
        SSizeCase{"ProductWrapsToZero", std::uint64_t{1} << 32, std::uint64_t{1} << 32,
                  ESizeVerdict::TooManyElements},
        SSizeCase{"HalfRangeTimesFour", std::uint64_t{1} << 63, 4, ESizeVerdict::TooManyElements},
        SSizeCase{"ProductWrapsToOne", kHuge, kHuge, ESizeVerdict::TooManyElements},
        SSizeCase{"HugeRowsNoColumns", kHuge, 0, ESizeVerdict::TooManyElements}),
    RowName());

// Sets the soft data-segment limit for the life of the object and reads the
// memory budget again on either side.
class CDataLimit {
public:
    explicit CDataLimit(std::uint64_t bytes) {
        getrlimit(RLIMIT_DATA, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        m_bSet = setrlimit(RLIMIT_DATA, &lowered) == 0;
        MemoryBudget::Refresh();
    }
    ~CDataLimit() {
        setrlimit(RLIMIT_DATA, &m_saved);
        MemoryBudget::Refresh();
    }
    CDataLimit(const CDataLimit&) = delete;
    CDataLimit& operator=(const CDataLimit&) = delete;
    bool IsSet() const { return m_bSet; }

private:
    rlimit m_saved{};
    bool m_bSet = false;
};

// A command's matrix may take an eighth of the command's budget (half of the
// memory the process may have): with 256 MiB, 16 MiB.
TEST(MatrixSizeBudget, AMatrixTakesAtMostAnEighthOfTheCommandBudget) {
    constexpr std::uint64_t kLimit = std::uint64_t{256} << 20;
    rlimit current{};
    getrlimit(RLIMIT_DATA, &current);
    if (current.rlim_cur != RLIM_INFINITY && current.rlim_cur < kLimit)
        GTEST_SKIP() << "the data limit is already below 256 MiB";
    bool set = false;
    ESizeVerdict small = ESizeVerdict::Fits, large = ESizeVerdict::Fits;
    {
        // Nothing is allocated while the limit is low.
        const CDataLimit limit(kLimit);
        set = limit.IsSet();
        small = matrixlimit::JudgeMatrixSize(512, 512);   // 4 MiB of elements
        large = matrixlimit::JudgeMatrixSize(1024, 1024); // 16 MiB of elements and more
    }
    ASSERT_TRUE(set);
    EXPECT_EQ(small, ESizeVerdict::Fits);
    EXPECT_EQ(large, ESizeVerdict::TooManyBytes);
    EXPECT_EQ(matrixlimit::JudgeMatrixSize(1024, 1024), ESizeVerdict::Fits);
}

TEST(MostThatFit, TheMostRowsOrColumnsThatFitAgreeWithTheRule) {
    for (const std::uint64_t other : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{4096}}) {
        SCOPED_TRACE(other);
        const std::uint64_t rows = matrixlimit::MostRowsThatFit(other);
        const std::uint64_t cols = matrixlimit::MostColsThatFit(other);
        EXPECT_TRUE(matrixlimit::MatrixFits(rows, other));
        EXPECT_FALSE(matrixlimit::MatrixFits(rows + 1, other));
        EXPECT_TRUE(matrixlimit::MatrixFits(other, cols));
        EXPECT_FALSE(matrixlimit::MatrixFits(other, cols + 1));
    }
    // 4096 columns: 1024 rows reach the element limit.
    EXPECT_EQ(matrixlimit::MostRowsThatFit(4096), 1024u);
}

} // namespace
