/*
 * Compares two rasters by size, then as a whole, then pixel by pixel, and words the outcome as a
 * message.
 */
#include "tests/support/raster_diff.h"

#include <cstdio>

namespace {

std::string Hex(TColor c) {
  // Exactly fits '#', six hex digits and the terminating null.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
  return text;
}

std::string Size(const TBitmap& b) {
  return std::to_string(b.Width()) + " x " + std::to_string(b.Height());
}

}  // namespace

std::string FirstDifference(const TBitmap& expected, const TBitmap& actual) {
  // Must precede the scan, which reads both rasters at coordinates bounded by the expected size
  // alone.
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height())
    return "size differs: expected " + Size(expected) + ", got " + Size(actual);
  if (expected == actual) return {};
  std::string first;
  long count = 0;
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      if (expected.PixelAt(x, y) == actual.PixelAt(x, y)) continue;
      // Only the first mismatch is worded, but the scan goes on to get the total.
      if (count++ == 0)
        first = "first difference at (" + std::to_string(x) + ", " + std::to_string(y) +
                "): expected " + Hex(expected.PixelAt(x, y)) + ", got " + Hex(actual.PixelAt(x, y));
    }
  }
  // No pixel differed although operator== found the rasters unequal; this counts as equal.
  if (count == 0) return {};
  return first + " (" + std::to_string(count) +
         (count == 1 ? " pixel differs)" : " pixels differ)");
}
