#pragma once

#include <cstdint>
#include <random>

#include "picture/meta_list.h"

// Random pictures with a fixed seed: every kind, any 24-bit colours, corners in either order.
// `near` keeps corners a little around the surface; otherwise a quarter of them take extreme
// 32-bit values.
inline MetaList RandomPicture(std::uint32_t seed, int count, TImage* image, bool near) {
  std::mt19937 random(seed);
  const auto coordinate = [&](std::int32_t lo, std::int32_t hi) -> std::int32_t {
    if (!near && random() % 4 == 0) {
      const std::int32_t extremes[] = {INT32_MIN, INT32_MIN + 1, -1, 0, INT32_MAX - 1, INT32_MAX};
      return random() % 2 ? extremes[random() % 6] : static_cast<std::int32_t>(random());
    }
    return std::uniform_int_distribution<std::int32_t>(lo, hi)(random);
  };
  MetaList metas;
  for (int i = 0; i < count; ++i) {
    auto shape = MakeShape(static_cast<TShapeKind>(random() % 5), image);
    shape->SelStart(coordinate(-30, 405), coordinate(-30, 336));
    shape->SelEnd(coordinate(-30, 405), coordinate(-30, 336));
    shape->Colors(random() & 0xFFFFFF, random() & 0xFFFFFF);
    metas.push_back(std::move(shape));
  }
  return metas;
}
