#include "platform/graphics/span_fill.h"

#include <cstring>

namespace raster {

namespace {

// Four pixels at a time, the width of a vector register on every 64-bit target.
typedef Pixel TPixels4 __attribute__((vector_size(16)));
constexpr std::size_t kLanes = 4;

}  // namespace

void CopyPixels(Pixel* p, std::size_t n, Pixel value) {
  if (n < kLanes) {
    for (std::size_t i = 0; i < n; ++i) p[i] = value;
    return;
  }
  const TPixels4 v = TPixels4{} + value;
  for (std::size_t i = 0; i + kLanes <= n; i += kLanes) std::memcpy(p + i, &v, sizeof v);
  // The last, partial block overlaps the one before it, which wrote the same value.
  std::memcpy(p + n - kLanes, &v, sizeof v);
}

void XorPixels(Pixel* p, std::size_t n, Pixel value) {
  const TPixels4 v = TPixels4{} + value;
  std::size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    TPixels4 block;
    std::memcpy(&block, p + i, sizeof block);
    block ^= v;
    std::memcpy(p + i, &block, sizeof block);
  }
  for (; i < n; ++i) p[i] ^= value;
}

}  // namespace raster
