/*
 * Checks that the size limit admits large shapes yet charges for rows without columns, so a
 * million empty rows are refused.
 */
#include <gtest/gtest.h>

#include "matrix/ElementLimit.h"

namespace {

TEST(MatrixFits, TheLargestSquareFitsAndRowsCountWithoutColumns) {
    EXPECT_TRUE(matrixlimit::MatrixFits(2048, 2048));
    EXPECT_TRUE(matrixlimit::MatrixFits(1, 2048 * 1024));
    EXPECT_FALSE(matrixlimit::MatrixFits(1000000, 0));
    EXPECT_GT(matrixlimit::MatrixBytes(1000, 0), matrixlimit::MatrixBytes(10, 0));
}

} // namespace
