#pragma once
// Names each case of a parameterised suite after its row's `name`, so test
// names are readable and stay the same from build to build:
//   INSTANTIATE_TEST_SUITE_P(Cases, Suite, testing::ValuesIn(kRows), RowName());

#include <ostream>
#include <string>

#include <gtest/gtest.h>

struct RowName {
    template <class Row> std::string operator()(const testing::TestParamInfo<Row>& info) const {
        return std::string(info.param.name);
    }
};

// Prints a row as its name in failure messages instead of its bytes. A suite
// whose rows live in an unnamed namespace brings it in there, where the
// argument-dependent lookup of the test framework finds it:
//   namespace { using rowname::PrintTo; ... }
namespace rowname {
template <class Row>
requires requires(const Row& row) {
    row.name;
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}
} // namespace rowname
