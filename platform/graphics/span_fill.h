#pragma once

#include <cstddef>
#include <span>

#include "platform/graphics/bitmap.h"

namespace raster {

// The inner loops of every figure: n pixels from p on take the value, or are XOR-ed with it.
// They run the widest vector variant the processor has (see SpanFillVariants).
void CopyPixels(Pixel* p, std::size_t n, Pixel value);
void XorPixels(Pixel* p, std::size_t n, Pixel value);

// One build of the two loops for one vector width.
struct TSpanFillVariant {
  const char* Name;     // "avx512f", "avx2" or "baseline"
  bool (*Supported)();  // whether this processor (and its operating system) can run it
  void (*Copy)(Pixel* p, std::size_t n, Pixel value);
  void (*Xor)(Pixel* p, std::size_t n, Pixel value);
};

// Every variant built into the program, widest first; the last one runs on any x86-64.
std::span<const TSpanFillVariant> SpanFillVariants();

// The variant CopyPixels and XorPixels use: the first of SpanFillVariants this processor runs.
const TSpanFillVariant& ChosenSpanFillVariant();

}  // namespace raster
