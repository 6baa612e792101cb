#pragma once

#include <cstddef>

#include "platform/graphics/bitmap.h"

namespace raster {

// The inner loops of every figure: n pixels from p on take the value, or are XOR-ed with it.
void CopyPixels(Pixel* p, std::size_t n, Pixel value);
void XorPixels(Pixel* p, std::size_t n, Pixel value);

}  // namespace raster
