#include "platform/graphics/span_fill.h"

#include <array>
#include <cstring>

// Long spans are most of the bytes a repaint writes, so on x86-64 these loops are built once
// for each vector width (a `target` attribute on each variant) and the widest the processor has
// is chosen once, by asking the processor (__builtin_cpu_supports), into one pointer. The
// choice is ours and not the compiler's: target_clones is read differently by the compilers the
// build uses (clang 14 builds only the first target under the plain name when the declaration
// lacks the attribute, and that variant then faults on processors without it).

namespace raster {

namespace {

// Sixteen pixels at a time: one register on AVX-512, two or four on narrower vector units.
typedef Pixel TPixels16 __attribute__((vector_size(64)));
constexpr std::size_t kLanes = 16;

// The loops themselves, inlined into each variant so that each is compiled for its width.
[[gnu::always_inline]] inline void CopyLoop(Pixel* p, std::size_t n, Pixel value) {
  if (n < kLanes) {
    for (std::size_t i = 0; i < n; ++i) p[i] = value;
    return;
  }
  const TPixels16 v = TPixels16{} + value;
  for (std::size_t i = 0; i + kLanes <= n; i += kLanes) std::memcpy(p + i, &v, sizeof v);
  // The last, partial block overlaps the one before it, which wrote the same value.
  std::memcpy(p + n - kLanes, &v, sizeof v);
}

[[gnu::always_inline]] inline void XorLoop(Pixel* p, std::size_t n, Pixel value) {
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

void CopyBaseline(Pixel* p, std::size_t n, Pixel value) { CopyLoop(p, n, value); }
void XorBaseline(Pixel* p, std::size_t n, Pixel value) { XorLoop(p, n, value); }
bool Always() { return true; }

#if defined(__x86_64__) && defined(__GNUC__)
#define PLOTWICK_SPAN_VARIANTS 1
__attribute__((target("avx512f"))) void CopyAvx512(Pixel* p, std::size_t n, Pixel value) {
  CopyLoop(p, n, value);
}
__attribute__((target("avx512f"))) void XorAvx512(Pixel* p, std::size_t n, Pixel value) {
  XorLoop(p, n, value);
}
__attribute__((target("avx2"))) void CopyAvx2(Pixel* p, std::size_t n, Pixel value) {
  CopyLoop(p, n, value);
}
__attribute__((target("avx2"))) void XorAvx2(Pixel* p, std::size_t n, Pixel value) {
  XorLoop(p, n, value);
}
// __builtin_cpu_supports also asks whether the operating system saves the wider registers.
bool HasAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f");
}
bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#endif

constexpr std::array kVariants{
#ifdef PLOTWICK_SPAN_VARIANTS
    TSpanFillVariant{"avx512f", HasAvx512, CopyAvx512, XorAvx512},
    TSpanFillVariant{"avx2", HasAvx2, CopyAvx2, XorAvx2},
#endif
    TSpanFillVariant{"baseline", Always, CopyBaseline, XorBaseline},
};

const TSpanFillVariant& Choose() {
  for (const TSpanFillVariant& variant : kVariants) {
    if (variant.Supported()) return variant;
  }
  return kVariants.back();
}

// Chosen on first use, which may come before main (a static raster's fill).
const TSpanFillVariant& Chosen() {
  static const TSpanFillVariant& chosen = Choose();
  return chosen;
}

}  // namespace

std::span<const TSpanFillVariant> SpanFillVariants() { return kVariants; }

const TSpanFillVariant& ChosenSpanFillVariant() { return Chosen(); }

void CopyPixels(Pixel* p, std::size_t n, Pixel value) { Chosen().Copy(p, n, value); }

void XorPixels(Pixel* p, std::size_t n, Pixel value) { Chosen().Xor(p, n, value); }

}  // namespace raster
