/*
 * Checks that element storage keeps its values through copying, moving, assigning and growing, at
 * sizes around the inline limit. Numbered gives each index its own value and ExpectNumbered looks
 * for that pattern, so a lost or misplaced element shows. The last test repeats the idea with
 * whole rows in a growing vector.
 */
#include "matrix/ElementStore.h"

#include <utility>

#include <gtest/gtest.h>

#include "matrix/Vector.h"

namespace {
// Sizes on both sides of the inline limit, where copies and moves change storage.
class ElementStoreSizes : public testing::TestWithParam<std::uint32_t> {};

CElementStore Numbered(std::uint32_t size) {
    CElementStore store(size);
    for (std::uint32_t k = 0; k < size; ++k)
        store[k] = CComplex(k + 1.0, -1.0 * k);
    return store;
}

void ExpectNumbered(const CElementStore& store, std::uint32_t size) {
    ASSERT_EQ(store.size(), size);
    for (std::uint32_t k = 0; k < size; ++k)
        EXPECT_EQ(store[k], CComplex(k + 1.0, -1.0 * k));
}

TEST_P(ElementStoreSizes, CopiesAndMovesKeepValues) {
    const std::uint32_t size = GetParam();
    CElementStore original = Numbered(size);
    CElementStore copy(original);
    ExpectNumbered(copy, size);
    copy[0] = CComplex(99, 0);
    EXPECT_EQ(original[0], 1.0); // deep copy

    // The 99 written above marks the contents as coming from the copy, since the original still
    // has 1 there.
    CElementStore moved(std::move(copy));
    EXPECT_EQ(moved[0], 99.0);
    EXPECT_EQ(moved.size(), size);

    // Starting from 7 elements, the assignment has to shrink for sizes 1 to 5 and grow for 9.
    CElementStore assigned(7);
    assigned = original;
    ExpectNumbered(assigned, size);
    assigned = std::move(moved);
    EXPECT_EQ(assigned[0], 99.0);

    CElementStore grown = Numbered(size);
    grown.resize(size + 3);
    EXPECT_EQ(grown[size - 1], CComplex(size, -1.0 * (size - 1)));
    EXPECT_EQ(grown[size + 2], 0.0);
}

INSTANTIATE_TEST_SUITE_P(AroundInlineLimit, ElementStoreSizes, testing::Values(1u, 3u, 4u, 5u, 9u),
                         testing::PrintToStringParamName());

TEST(ElementStore, RowsInContainersSurviveReallocation) {
    std::vector<CVector> rows;
    for (std::uint32_t k = 0; k < 40; ++k) {
        // Lengths run from 1 to 7, so rows on both sides of the inline limit get moved.
        CVector row(k % 7 + 1);
        row.SetElement(0, CComplex(k, 0));
        rows.push_back(row); // the vector reallocates and moves its rows
    }
    for (std::uint32_t k = 0; k < 40; ++k) {
        EXPECT_EQ(rows[k].ElementAt(0), static_cast<double>(k));
        // Inline elements change address when their row moves, so a data pointer carried over from
        // the old row would dangle.
        EXPECT_EQ(rows[k].Data(), &rows[k].ElementAt(0));
    }
}
} // namespace
