#pragma once
// Names each case of a parameterised suite after its row's `name`, so test
// names are readable and stay the same from build to build:
//   INSTANTIATE_TEST_SUITE_P(Cases, Suite, testing::ValuesIn(kRows), RowName());

#include <string>

#include <gtest/gtest.h>

struct RowName {
    template <class Row> std::string operator()(const testing::TestParamInfo<Row>& info) const {
        return std::string(info.param.name);
    }
};
