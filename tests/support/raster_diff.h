#pragma once

#include <string>

#include "platform/graphics/bitmap.h"

// Empty when the rasters are equal; otherwise their sizes when these differ, or the first
// differing pixel in row order with both colours, e.g.
// "first difference at (12, 40): expected #FF7F27, got #00FF00 (3 pixels differ)".
std::string FirstDifference(const TBitmap& expected, const TBitmap& actual);
