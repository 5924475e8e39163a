// Integers from content are read exactly: a number the field's type cannot
// hold is no value, whatever its size or sign, never a wrapped one.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/JsonInteger.h"

namespace {
// Expected values are long long so that one type covers both ranges: 4294967295 fits uint32_t but
// not int32_t. An empty optional means the read must give no value.
struct Case {
  const char* text;
  std::optional<long long> asInt;       // read as int32_t
  std::optional<long long> asUnsigned;  // read as uint32_t
};

TEST(JsonInteger, ReadsOnlyWhatTheTypeHolds) {
  const Case cases[] = {
      {"0", 0, 0},
      {"-1", -1, std::nullopt},
      {"2147483647", 2147483647, 2147483647},
      {"2147483648", std::nullopt, 2147483648},
      {"-2147483648", -2147483648LL, std::nullopt},
      {"-2147483649", std::nullopt, std::nullopt},
      {"4294967295", std::nullopt, 4294967295},
      {"4294967296", std::nullopt, std::nullopt},
      {"18446744073709551615", std::nullopt, std::nullopt},
      {"9223372036854775808", std::nullopt, std::nullopt},
      {"-9223372036854775808", std::nullopt, std::nullopt},
      {"1.0", std::nullopt, std::nullopt},
      {"\"7\"", std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto v = nlohmann::json::parse(c.text);
    const auto i = JsonExactInteger<int32_t>(v);
    const auto u = JsonExactInteger<uint32_t>(v);
    // Presence is compared first and the values only when both sides have one, so a wrong refusal
    // fails here without reading an empty optional.
    EXPECT_EQ(i.has_value(), c.asInt.has_value()) << c.text;
    if (i && c.asInt) {
      EXPECT_EQ(*i, *c.asInt) << c.text;
    }
    EXPECT_EQ(u.has_value(), c.asUnsigned.has_value()) << c.text;
    if (u && c.asUnsigned) {
      // Widening to long long keeps the comparison in one signed type, and the largest uint32_t,
      // 4294967295, fits it.
      EXPECT_EQ(static_cast<long long>(*u), *c.asUnsigned) << c.text;
    }
  }
}

TEST(JsonInteger, TheWidestTypesKeepTheirEnds) {
  // An empty optional equals no plain value, so this line checks both that a value came back and
  // that it is exact.
  EXPECT_EQ(JsonExactInteger<uint64_t>(nlohmann::json::parse("18446744073709551615")), UINT64_MAX);
  EXPECT_EQ(JsonExactInteger<int64_t>(nlohmann::json::parse("-9223372036854775808")), INT64_MIN);
  // Wrapping would turn this number into -1, and the -1 below into UINT64_MAX; both must be
  // refused instead.
  EXPECT_FALSE(JsonExactInteger<int64_t>(nlohmann::json::parse("18446744073709551615")));
  EXPECT_FALSE(JsonExactInteger<uint64_t>(nlohmann::json::parse("-1")));
}
}  // namespace
