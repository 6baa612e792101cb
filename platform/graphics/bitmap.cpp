/*
 * Builds and refills rasters of one colour.
 */
#include "platform/graphics/bitmap.h"

#include <algorithm>

// Negative sides become 0 before the pixel count is computed.
TBitmap::TBitmap(int width, int height, TColor fill)
    : fWidth(std::max(width, 0)),
      fHeight(std::max(height, 0)),
      fPixels(static_cast<std::size_t>(fWidth) * static_cast<std::size_t>(fHeight), ToPixel(fill)) {
}

void TBitmap::Fill(TColor c) { std::fill(fPixels.begin(), fPixels.end(), ToPixel(c)); }
