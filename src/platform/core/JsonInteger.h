#pragma once
// A JSON integer read exactly as a C++ integer type: JSON keeps numbers above
// the signed 64-bit range as unsigned ones, so reading every integer as a
// long long turns 18446744073709551615 into -1. Here each value is compared
// in its own signedness, and one that the type cannot hold is no value.
// The JSON type is a template parameter, so this header needs only the
// forward declarations where it is included.
#include <cstdint>
#include <optional>
#include <utility>

template <class T, class Json>
std::optional<T> JsonExactInteger(const Json& v) {
  if (v.is_number_unsigned()) {
    const auto n = v.template get<std::uint64_t>();
    if (!std::in_range<T>(n)) return std::nullopt;
    return static_cast<T>(n);
  }
  if (v.is_number_integer()) {
    const auto n = v.template get<std::int64_t>();
    if (!std::in_range<T>(n)) return std::nullopt;
    return static_cast<T>(n);
  }
  return std::nullopt;
}
