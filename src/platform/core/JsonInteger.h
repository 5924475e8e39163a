#pragma once
// A JSON integer read exactly as a C++ integer type: JSON keeps numbers above
// the signed 64-bit range as unsigned ones, so reading every integer as a
// long long turns 18446744073709551615 into -1. Here each value is compared
// in its own signedness, and one that the type cannot hold is no value.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

template <class T>
std::optional<T> JsonExactInteger(const nlohmann::json& v) {
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (!std::in_range<T>(n)) return std::nullopt;
    return static_cast<T>(n);
  }
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (!std::in_range<T>(n)) return std::nullopt;
    return static_cast<T>(n);
  }
  return std::nullopt;
}
