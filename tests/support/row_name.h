// The name of a table row as its test's name: rows carry a `name` member saying what they show.
//   INSTANTIATE_TEST_SUITE_P(Texts, FirstFullStop, testing::ValuesIn(kRows), RowName);
#pragma once

#include <string>

inline constexpr auto RowName = [](const auto& info) { return std::string(info.param.name); };
