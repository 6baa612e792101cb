#pragma once

#include <cstdint>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/color.h"

// What the shapes must paint, drawn straight on a canvas with the pen and brush settings that
// each figure uses, so that a test can build a whole expected raster without going through
// the shapes' own Draw.
namespace expected {

struct Box {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

// Normal mode: the rectangle outlined in `fore` and, when filled, filled with `back`; a
// selected shape then gets its dashed black frame and eight black handle squares.
void Rectangle(TBitmap& raster, Box box, TColor fore, TColor back, bool filled, bool selected);
// Rubber-band mode: the outline alone, XOR-ed with white.
void RectangleBand(TBitmap& raster, Box box);

}  // namespace expected
