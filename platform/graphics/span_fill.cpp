#include "platform/graphics/span_fill.h"

#include <cstring>

// Long spans are most of the bytes a repaint writes, so on x86-64 these loops are built for
// each vector width and the widest the processor has is picked when the program loads.
#if defined(__x86_64__) && defined(__GNUC__)
#define PLOTWICK_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define PLOTWICK_VECTOR_CLONES
#endif

namespace raster {

namespace {

// Sixteen pixels at a time: one register on AVX-512, two or four on narrower vector units.
typedef Pixel TPixels16 __attribute__((vector_size(64)));
constexpr std::size_t kLanes = 16;

}  // namespace

PLOTWICK_VECTOR_CLONES void CopyPixels(Pixel* p, std::size_t n, Pixel value) {
  if (n < kLanes) {
    for (std::size_t i = 0; i < n; ++i) p[i] = value;
    return;
  }
  const TPixels16 v = TPixels16{} + value;
  for (std::size_t i = 0; i + kLanes <= n; i += kLanes) std::memcpy(p + i, &v, sizeof v);
  // The last, partial block overlaps the one before it, which wrote the same value.
  std::memcpy(p + n - kLanes, &v, sizeof v);
}

PLOTWICK_VECTOR_CLONES void XorPixels(Pixel* p, std::size_t n, Pixel value) {
  const TPixels16 v = TPixels16{} + value;
  std::size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    TPixels16 block;
    std::memcpy(&block, p + i, sizeof block);
    block ^= v;
    std::memcpy(p + i, &block, sizeof block);
  }
  for (; i < n; ++i) p[i] ^= value;
}

}  // namespace raster
