#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "platform/graphics/canvas.h"

// Which pixels of a raster a repaint has written so far, for painting from the topmost figure
// down: a figure painted later lies below every one painted before it, so it may write only
// the pixels still open. One bit per pixel, row by row, and an open count per tile of 8 x 8
// pixels, so that a figure can be cut at once to the part of it where anything is still open.
class TCoverage final {
 public:
  static constexpr int kTile = 8;

  // Opens the pixels of `area` (cut to width x height); every other pixel counts as written.
  void Reset(int width, int height, const TRect& area);

  // No pixel is open any more.
  bool Full() const { return fOpen == 0; }
  std::int64_t OpenCount() const { return fOpen; }
  bool IsOpen(int x, int y) const {
    return (fBits[Word(x, y)] >> (x & 63) & 1) == 0;
  }

  // The smallest rectangle of whole tiles, cut to `area`, that holds every open pixel of
  // `area`; all zero when no tile that meets `area` has an open pixel. `area` must lie in the
  // raster.
  TRect OpenWithin(const TRect& area) const;

  // Closes columns x0 .. x1 - 1 of row y (all in the raster, x0 < x1) and calls write(a, b)
  // for each run a .. b - 1 of them that was open, left to right, adjacent runs merged.
  template <class Write>
  void Take(int y, int x0, int x1, Write&& write);

  // Calls write(y, a, b) for each run a .. b - 1 of open pixels of row y, row after row.
  template <class Write>
  void ForEachOpenRun(Write&& write) const;

 private:
  std::size_t Word(int x, int y) const {
    return static_cast<std::size_t>(y) * fWords + static_cast<std::size_t>(x >> 6);
  }
  // Counts the newly written bits `taken` of word w of row y off their tiles.
  void Closed(int y, int w, std::uint64_t taken);

  int fWidth = 0;
  int fHeight = 0;
  std::size_t fWords = 0;      // 64-pixel words per row
  std::size_t fTileCols = 0;   // tiles per tile row
  std::size_t fMaskWords = 0;  // words of open-tile bits per tile row
  std::vector<std::uint64_t> fBits;       // 1: written (or outside the area)
  std::vector<std::uint8_t> fTileOpen;    // open pixels per tile, at most 64
  std::vector<std::uint64_t> fTileMask;   // 1: the tile has an open pixel
  std::int64_t fOpen = 0;
};

template <class Write>
void TCoverage::Take(int y, int x0, int x1, Write&& write) {
  std::uint64_t* const row = fBits.data() + static_cast<std::size_t>(y) * fWords;
  const int wFirst = x0 >> 6;
  const int wLast = (x1 - 1) >> 6;
  int runStart = -1;
  int runEnd = -1;
  for (int w = wFirst; w <= wLast; ++w) {
    std::uint64_t range = ~std::uint64_t{0};
    if (w == wFirst) range &= ~std::uint64_t{0} << (x0 & 63);
    if (w == wLast) range &= ~std::uint64_t{0} >> (63 - ((x1 - 1) & 63));
    std::uint64_t open = range & ~row[w];
    if (open == 0) continue;
    row[w] |= open;
    Closed(y, w, open);
    const int base = w << 6;
    while (open != 0) {
      const int s = std::countr_zero(open);
      const int len = std::countr_one(open >> s);
      const int a = base + s;
      if (a != runEnd) {
        if (runStart >= 0) write(runStart, runEnd);
        runStart = a;
      }
      runEnd = a + len;
      open = len + s >= 64 ? 0 : open & (~std::uint64_t{0} << (s + len));
    }
  }
  if (runStart >= 0) write(runStart, runEnd);
}

template <class Write>
void TCoverage::ForEachOpenRun(Write&& write) const {
  for (int y = 0; y < fHeight; ++y) {
    const std::size_t tileRow = static_cast<std::size_t>(y / kTile) * fMaskWords;
    bool any = false;
    for (std::size_t m = 0; m < fMaskWords; ++m) any = any || fTileMask[tileRow + m] != 0;
    if (!any) continue;
    const std::uint64_t* const row = fBits.data() + static_cast<std::size_t>(y) * fWords;
    int runStart = -1;
    int runEnd = -1;
    for (std::size_t w = 0; w < fWords; ++w) {
      std::uint64_t open = ~row[w];
      const int base = static_cast<int>(w) << 6;
      while (open != 0) {
        const int s = std::countr_zero(open);
        const int len = std::countr_one(open >> s);
        const int a = base + s;
        if (a != runEnd) {
          if (runStart >= 0) write(y, runStart, runEnd);
          runStart = a;
        }
        runEnd = a + len;
        open = len + s >= 64 ? 0 : open & (~std::uint64_t{0} << (s + len));
      }
    }
    if (runStart >= 0) write(y, runStart, runEnd);
  }
}
