// The span loops' vector variants: each one this processor runs writes exactly what a loop of
// one pixel at a time writes, and the one the program uses is the widest the processor has.
#include "platform/graphics/span_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace {

using raster::TSpanFillVariant;

// The lengths around each vector width, and a whole row of the picture.
constexpr std::size_t kLengths[] = {0,  1,  2,  3,  4,  5,  7,  8,  9,   15,  16,  17, 31,
                                    32, 33, 47, 48, 49, 63, 64, 65, 127, 128, 129, 376};
// Offsets from a 64-byte boundary, so that every alignment of a block is written.
constexpr std::size_t kOffsets[] = {0, 1, 3, 4, 7, 8, 15};
constexpr std::size_t kGuard = 32;

std::vector<Pixel> Noise(std::size_t size) {
  std::vector<Pixel> pixels(size);
  std::uint32_t state = 0x9e3779b9u;
  for (Pixel& p : pixels) {
    state = state * 1664525u + 1013904223u;
    p = state;
  }
  return pixels;
}

struct TCase {
  const TSpanFillVariant* Variant;
  bool Xor;
  std::size_t Offset;
  std::size_t Length;
};

// Runs one case on a buffer of noise with guard pixels on both sides and returns the buffer.
std::vector<Pixel> Filled(const TCase& c, bool oneAtATime) {
  // kGuard pixels are 128 bytes, so the span starts c.Offset pixels past a 64-byte boundary.
  struct alignas(64) TBuffer {
    Pixel Pixels[kGuard + 16 + 400 + kGuard];
  } buffer;
  const std::vector<Pixel> noise = Noise(std::size(buffer.Pixels));
  std::copy(noise.begin(), noise.end(), buffer.Pixels);
  Pixel* p = buffer.Pixels + kGuard + c.Offset;
  constexpr Pixel kValue = 0x00a5c3e1u;
  if (oneAtATime) {
    for (std::size_t i = 0; i < c.Length; ++i) p[i] = c.Xor ? p[i] ^ kValue : kValue;
  } else if (c.Xor) {
    c.Variant->Xor(p, c.Length, kValue);
  } else {
    c.Variant->Copy(p, c.Length, kValue);
  }
  return {std::begin(buffer.Pixels), std::end(buffer.Pixels)};
}

TEST(SpanFillVariants, EveryVariantThisProcessorRunsWritesWhatOnePixelAtATimeWrites) {
  int ran = 0;
  for (const TSpanFillVariant& variant : raster::SpanFillVariants()) {
    if (!variant.Supported()) continue;
    ++ran;
    for (bool xorMode : {false, true}) {
      for (std::size_t offset : kOffsets) {
        for (std::size_t length : kLengths) {
          const TCase c{&variant, xorMode, offset, length};
          ASSERT_EQ(Filled(c, false), Filled(c, true))
              << variant.Name << (xorMode ? " xor" : " copy") << ", offset " << offset
              << ", length " << length;
        }
      }
    }
  }
  EXPECT_GE(ran, 1);
}

TEST(SpanFillVariants, TheLastOneRunsAnywhere) {
  const auto variants = raster::SpanFillVariants();
  ASSERT_FALSE(variants.empty());
  EXPECT_STREQ(variants.back().Name, "baseline");
  EXPECT_TRUE(variants.back().Supported());
}

#if defined(__x86_64__)
// What the processor and the operating system offer, read straight from CPUID and XCR0 rather
// than through the compiler's builtins that the program itself asks.
std::string WidestTheProcessorRuns() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return "baseline";
  const bool osxsave = (c & bit_OSXSAVE) != 0;
  const bool avx = (c & bit_AVX) != 0;
  std::uint64_t xcr0 = 0;
  if (osxsave) {
    std::uint32_t lo = 0, hi = 0;
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    xcr0 = (std::uint64_t{hi} << 32) | lo;
  }
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return "baseline";
  const bool ymmSaved = (xcr0 & 0x6) == 0x6;    // SSE and AVX state
  const bool zmmSaved = (xcr0 & 0xe6) == 0xe6;  // and the three AVX-512 states
  if ((b & bit_AVX512F) != 0 && zmmSaved) return "avx512f";
  if (avx && (b & bit_AVX2) != 0 && ymmSaved) return "avx2";
  return "baseline";
}

TEST(SpanFillVariants, TheProgramUsesTheWidestTheProcessorRuns) {
  EXPECT_EQ(raster::ChosenSpanFillVariant().Name, WidestTheProcessorRuns());
  // Where the suite runs this test on an emulated processor it says which variant it expects.
  if (const char* expected = std::getenv("PLOTWICK_EXPECTED_SPAN_FILL")) {
    EXPECT_STREQ(raster::ChosenSpanFillVariant().Name, expected);
  }
  for (const TSpanFillVariant& variant : raster::SpanFillVariants()) {
    if (std::string(variant.Name) == WidestTheProcessorRuns()) {
      EXPECT_TRUE(variant.Supported()) << variant.Name;
    }
  }
}
#endif

}  // namespace
