#pragma once

#include <cstdint>

// Exact integer helpers for the shape model. Coordinates may take any 32-bit value, so every
// difference is taken in 64 bits, where it cannot overflow.
namespace shapes {

// Edges count: v lies in the span when it is between the two ends, in either order.
constexpr bool InSpan(std::int32_t v, std::int32_t a, std::int32_t b) {
  return (a <= v && v <= b) || (b <= v && v <= a);
}

// first + (second - first) / 2, the division truncating toward zero, so that with an odd span
// the midpoint leans toward the first end. It lies between the ends and so fits 32 bits.
constexpr std::int32_t Midpoint(std::int32_t first, std::int32_t second) {
  const std::int64_t half = (std::int64_t{second} - std::int64_t{first}) / 2;
  return static_cast<std::int32_t>(std::int64_t{first} + half);
}

// Within 2 pixels either way.
constexpr bool Near(std::int32_t a, std::int32_t b) {
  const std::int64_t d = std::int64_t{a} - std::int64_t{b};
  return d > -3 && d < 3;
}

// a + b wrapped to 32 bits, two's complement; unsigned arithmetic keeps it defined.
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace shapes
