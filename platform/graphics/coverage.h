#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/graphics/canvas.h"

// Which pixels of a raster a repaint has written so far, for painting from the topmost figure
// down: a figure painted later lies below every one painted before it, so it may write only
// the pixels still open. One bit per pixel, row by row, and one per tile of 8 x 8 pixels that
// says whether any of its pixels is open, so that a figure can be cut at once to the parts of
// it where anything is. The tiles of a tile row and 64-pixel word are looked at again only
// when a pixel of theirs was closed since they were last looked at. Only the opened area is
// stored (from its 64-pixel word and tile row on), so a small repaint of a large raster fills
// and holds a few words, not a bit for every pixel of the raster.
class TCoverage final {
 public:
  static constexpr int kTile = 8;

  // Opens the pixels of `area` (cut to width x height); every other pixel counts as written.
  void Reset(int width, int height, const TRect& area);

  // No pixel is open any more.
  bool Full() const { return fOpenPixels == 0; }
  // How many pixels are still open.
  std::int64_t OpenPixels() const { return fOpenPixels; }
  // How many tiles still have an open pixel.
  std::int64_t OpenTiles();
  // The open pixels, counted one by one; for checks.
  std::int64_t OpenCount() const;
  // Gives back the storage of a large area (no pixel is open then), so that after a whole
  // repaint of a large picture the coverage does not hold a bit for each of its pixels until
  // the next one.
  static constexpr std::size_t kKeptBytes = 16 * 1024;
  void Trim();

  // The bytes the coverage holds.
  std::size_t StoredBytes() const {
    return fBits.capacity() * sizeof(std::uint64_t) + fTileMask.capacity() * sizeof(std::uint64_t) +
           fStale.capacity() + fStaleList.capacity() * sizeof(std::uint32_t);
  }
  bool IsOpen(int x, int y) const {
    return InArea(x, y) && (fBits[Word(x, y)] >> (x & 63) & 1) == 0;
  }

  // Calls each(band) for the bands of `area` (which must lie in the raster) that hold every
  // open pixel of it: rectangles of whole tiles cut to `area`, top to bottom, each the rows
  // of consecutive tile rows that have an open tile within `area` and the columns from the
  // first to the last such tile. None when no tile that meets `area` has an open pixel.
  template <class Each>
  void ForEachOpenBand(const TRect& area, Each&& each);

  // The smallest rectangle holding every open pixel of `area` (which must lie in the raster),
  // found pixel by pixel: for small areas, where it costs a few word reads per row. All zero
  // when none is open.
  TRect OpenHull(const TRect& area) const;

  // Calls each(tile) for every tile that still has an open pixel, as its rectangle of pixels
  // cut to the raster, tile row by tile row.
  template <class Each>
  void ForEachOpenTile(Each&& each) {
    Refresh();
    for (std::size_t tr = 0; tr < fTileRows; ++tr) {
      for (std::size_t m = 0; m < fMaskWords; ++m) {
        for (std::uint64_t bits = fTileMask[tr * fMaskWords + m]; bits != 0; bits &= bits - 1) {
          const int tc = static_cast<int>(m * 64) + std::countr_zero(bits);
          const int x = fLeft + tc * kTile;
          const int y = fTop + static_cast<int>(tr) * kTile;
          each(TRect{x, y, std::min(x + kTile, fWidth), std::min(y + kTile, fHeight)});
        }
      }
    }
  }

  // Closes columns x0 .. x1 - 1 of row y (all in the raster, x0 < x1) and calls write(a, b)
  // for each run a .. b - 1 of them that was open, left to right, adjacent runs merged.
  template <class Write>
  void Take(int y, int x0, int x1, Write&& write) {
    if (y < fArea.Top || y >= fArea.Bottom) return;
    x0 = std::max(x0, fArea.Left);
    x1 = std::min(x1, fArea.Right);
    if (x0 >= x1) return;
    // Most spans are an outline's pixel or two, within one word: taken here in a few steps.
    if (x0 >> 6 == (x1 - 1) >> 6) {
      const int w = (x0 - fLeft) >> 6;
      std::uint64_t& bits =
          fBits[static_cast<std::size_t>(y - fTop) * fWords + static_cast<std::size_t>(w)];
      const std::uint64_t range =
          (~std::uint64_t{0} << (x0 & 63)) & (~std::uint64_t{0} >> (63 - ((x1 - 1) & 63)));
      const std::uint64_t open = range & ~bits;
      if (open == 0) return;
      if (open == range) {
        bits |= open;
        fOpenPixels -= x1 - x0;
        Touched(y, w);
        write(x0, x1);
        return;
      }
    }
    TakeRuns(y, x0, x1, write);
  }

  // Closes pixel (x, y) of the raster; whether it was open.
  bool TakeOne(int x, int y) {
    if (!InArea(x, y)) return false;
    std::uint64_t& bits = fBits[Word(x, y)];
    const std::uint64_t bit = std::uint64_t{1} << (x & 63);
    if (bits & bit) return false;
    bits |= bit;
    --fOpenPixels;
    Touched(y, (x - fLeft) >> 6);
    return true;
  }

  // Calls write(y, a, b) for each run a .. b - 1 of open pixels of row y, row after row.
  template <class Write>
  void ForEachOpenRun(Write&& write) const;

 private:
  template <class Write>
  void TakeRuns(int y, int x0, int x1, Write& write);

  bool InArea(int x, int y) const {
    return x >= fArea.Left && x < fArea.Right && y >= fArea.Top && y < fArea.Bottom;
  }
  // The stored word of pixel (x, y), which must lie in the area.
  std::size_t Word(int x, int y) const {
    return static_cast<std::size_t>(y - fTop) * fWords + static_cast<std::size_t>((x - fLeft) >> 6);
  }
  // Notes that stored word w of row y lost open pixels, so that its tiles are looked at again.
  void Touched(int y, int w) {
    const std::size_t group =
        static_cast<std::size_t>((y - fTop) / kTile) * fWords + static_cast<std::size_t>(w);
    if (fStale[group]) return;
    fStale[group] = 1;
    fStaleList.push_back(static_cast<std::uint32_t>(group));
  }
  // Brings the tile bits of every touched group up to date.
  void Refresh();
  // Whether stored tile row `tileRow` has an open tile among stored tiles t0 .. t1, and the
  // first and last.
  bool TileRowHasOpen(int tileRow, int t0, int t1, int& first, int& last) const {
    const std::uint64_t* const mask =
        fTileMask.data() + static_cast<std::size_t>(tileRow) * fMaskWords;
    bool any = false;
    for (int m = t0 / 64; m <= t1 / 64; ++m) {
      std::uint64_t bits = mask[m];
      if (m == t0 / 64) bits &= ~std::uint64_t{0} << (t0 % 64);
      if (m == t1 / 64) bits &= ~std::uint64_t{0} >> (63 - t1 % 64);
      if (bits == 0) continue;
      if (!any) first = m * 64 + std::countr_zero(bits);
      last = m * 64 + 63 - std::countl_zero(bits);
      any = true;
    }
    return any;
  }

  int fWidth = 0;  // the raster's
  int fHeight = 0;
  int fLeft = 0;               // the first stored column: the area's, down to a multiple of 64
  int fTop = 0;                // the first stored row: the area's, down to a multiple of kTile
  int fRows = 0;               // rows stored
  std::size_t fWords = 0;      // 64-pixel words per stored row
  std::size_t fTileCols = 0;   // stored tiles per tile row
  std::size_t fTileRows = 0;   // stored tile rows
  std::size_t fMaskWords = 0;  // words of open-tile bits per tile row
  std::vector<std::uint64_t> fBits;      // 1: written (or outside the area), stored rows
  std::vector<std::uint64_t> fTileMask;  // 1: the tile may have an open pixel
  std::vector<std::uint8_t> fStale;      // per tile row and word: touched since looked at
  std::vector<std::uint32_t> fStaleList;
  std::int64_t fOpenTiles = 0;
  std::int64_t fOpenPixels = 0;
  TRect fArea;  // the area opened by Reset, cut to the raster; all zero when empty
};

template <class Each>
void TCoverage::ForEachOpenBand(const TRect& wanted, Each&& each) {
  // Only the opened area can hold open pixels.
  const TRect area = IntersectionOf(wanted, fArea);
  if (area.Empty()) return;
  Refresh();
  const int t0 = (area.Left - fLeft) / kTile;
  const int t1 = (area.Right - 1 - fLeft) / kTile;
  int bandTop = -1;
  int bandBottom = -1;
  int bandFirst = 0;
  int bandLast = 0;
  const auto flush = [&] {
    if (bandTop < 0) return;
    each(TRect{std::max(area.Left, fLeft + bandFirst * kTile),
               std::max(area.Top, fTop + bandTop * kTile),
               std::min(area.Right, fLeft + (bandLast + 1) * kTile),
               std::min(area.Bottom, fTop + (bandBottom + 1) * kTile)});
    bandTop = -1;
  };
  for (int tr = (area.Top - fTop) / kTile; tr <= (area.Bottom - 1 - fTop) / kTile; ++tr) {
    int first = 0;
    int last = 0;
    if (!TileRowHasOpen(tr, t0, t1, first, last)) {
      flush();
      continue;
    }
    if (bandTop >= 0 && (first != bandFirst || last != bandLast)) flush();
    if (bandTop < 0) {
      bandTop = tr;
      bandFirst = first;
      bandLast = last;
    }
    bandBottom = tr;
  }
  flush();
}

// The general case: the span's words one by one, pixels already closed skipped, the others
// closed and written, adjacent runs merged.
template <class Write>
[[gnu::noinline]] void TCoverage::TakeRuns(int y, int x0, int x1, Write& write) {
  std::uint64_t* const row = fBits.data() + static_cast<std::size_t>(y - fTop) * fWords;
  const int wFirst = (x0 - fLeft) >> 6;
  const int wLast = (x1 - 1 - fLeft) >> 6;
  int runStart = -1;
  int runEnd = -1;
  for (int w = wFirst; w <= wLast; ++w) {
    std::uint64_t range = ~std::uint64_t{0};
    if (w == wFirst) range &= ~std::uint64_t{0} << (x0 & 63);
    if (w == wLast) range &= ~std::uint64_t{0} >> (63 - ((x1 - 1) & 63));
    std::uint64_t open = range & ~row[w];
    if (open == 0) continue;
    row[w] |= open;
    Touched(y, w);
    const int base = fLeft + (w << 6);
    while (open != 0) {
      const int s = std::countr_zero(open);
      const int len = std::countr_one(open >> s);
      const int a = base + s;
      if (a != runEnd) {
        if (runStart >= 0) write(runStart, runEnd);
        runStart = a;
      }
      runEnd = a + len;
      fOpenPixels -= len;
      open = len + s >= 64 ? 0 : open & (~std::uint64_t{0} << (s + len));
    }
  }
  if (runStart >= 0) write(runStart, runEnd);
}

template <class Write>
void TCoverage::ForEachOpenRun(Write&& write) const {
  // Only the area was ever open.
  if (fArea.Left >= fArea.Right) return;
  for (int y = fArea.Top; y < fArea.Bottom; ++y) {
    const std::uint64_t* const row = fBits.data() + static_cast<std::size_t>(y - fTop) * fWords;
    int runStart = -1;
    int runEnd = -1;
    for (std::size_t w = 0; w < fWords; ++w) {
      std::uint64_t open = ~row[w];
      const int base = fLeft + (static_cast<int>(w) << 6);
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
