/*
 * Keeps the open pixels as zero bits in 64-pixel words, with a coarser bit per tile that is
 * corrected lazily. Reset lays out the storage and opens the area; closing pixels then sets bits
 * and queues the touched groups. Refresh works off that queue before the tile bits or their count
 * are used, while OpenHull and OpenCount read the pixel bits directly and need no refresh.
 */
#include "platform/graphics/coverage.h"

#include <algorithm>

void TCoverage::Reset(int width, int height, const TRect& area) {
  fWidth = std::max(width, 0);
  fHeight = std::max(height, 0);
  fStaleList.clear();
  fOpenTiles = 0;
  fOpenPixels = 0;
  const int left = std::max(area.Left, 0);
  const int right = std::min(area.Right, fWidth);
  const int top = std::max(area.Top, 0);
  const int bottom = std::min(area.Bottom, fHeight);
  const bool empty = left >= right || top >= bottom;
  fArea = empty ? TRect{} : TRect{left, top, right, bottom};
  // With fLeft a multiple of 64, x & 63 is the bit of column x in its stored word. An area over
  // columns 70 .. 199 gets fLeft 64, 136 columns, 3 words and 17 tiles per row.
  fLeft = empty ? 0 : left & ~63;
  fTop = empty ? 0 : top - top % kTile;
  fRows = empty ? 0 : bottom - fTop;
  const int columns = empty ? 0 : right - fLeft;
  fWords = static_cast<std::size_t>((columns + 63) / 64);
  fTileCols = static_cast<std::size_t>((columns + kTile - 1) / kTile);
  fTileRows = static_cast<std::size_t>((fRows + kTile - 1) / kTile);
  fMaskWords = (fTileCols + 63) / 64;
  // Everything starts as written, so the padding outside the area stays closed and tiles it partly
  // covers can still become all ones.
  fBits.assign(fWords * static_cast<std::size_t>(fRows), ~std::uint64_t{0});
  fTileMask.assign(fMaskWords * fTileRows, 0);
  fStale.assign(fWords * fTileRows, 0);
  if (empty) return;
  fOpenPixels = PixelsOf(fArea);
  for (int y = top; y < bottom; ++y) {
    std::uint64_t* const row = fBits.data() + static_cast<std::size_t>(y - fTop) * fWords;
    for (int w = 0; w <= (right - 1 - fLeft) >> 6; ++w) {
      std::uint64_t range = ~std::uint64_t{0};
      if (w == 0) range &= ~std::uint64_t{0} << (left & 63);
      // Shifting by 63 less the last column's bit keeps the shift within 0 .. 63 even when right
      // is a multiple of 64. For right = 200 the last bit is 7, so bits 0 .. 7 remain.
      if (w == (right - 1 - fLeft) >> 6) range &= ~std::uint64_t{0} >> (63 - ((right - 1) & 63));
      row[w] &= ~range;
    }
  }
  for (int tr = (top - fTop) / kTile; tr <= (bottom - 1 - fTop) / kTile; ++tr) {
    for (int tc = (left - fLeft) / kTile; tc <= (right - 1 - fLeft) / kTile; ++tc) {
      const std::size_t tile = static_cast<std::size_t>(tc);
      fTileMask[static_cast<std::size_t>(tr) * fMaskWords + tile / 64] |= std::uint64_t{1}
                                                                          << (tile % 64);
      ++fOpenTiles;
    }
  }
}

void TCoverage::Trim() {
  if (StoredBytes() <= kKeptBytes) return;
  // Empties the area and the counts before the storage goes, so that later queries stop at the
  // empty area instead of indexing freed words.
  Reset(0, 0, TRect{});
  // Swapping with a temporary releases the capacity, which clearing would keep.
  std::vector<std::uint64_t>().swap(fBits);
  std::vector<std::uint64_t>().swap(fTileMask);
  std::vector<std::uint8_t>().swap(fStale);
  std::vector<std::uint32_t>().swap(fStaleList);
}

// A tile is closed when all 8 of its bytes, one per row, are all ones: the rows of a tile row
// are AND-ed together, one byte per tile.
void TCoverage::Refresh() {
  for (const std::uint32_t group : fStaleList) {
    // Lets a later Touched queue this group again.
    fStale[group] = 0;
    // A group is tile row * fWords + word: with 3 words per row, group 7 is word 1 of tile row 2,
    // holding tiles 8 .. 15.
    const int tileRow = static_cast<int>(group / fWords);
    const int w = static_cast<int>(group % fWords);
    std::uint64_t all = ~std::uint64_t{0};
    for (int y = tileRow * kTile; y < std::min(fRows, (tileRow + 1) * kTile); ++y)
      all &= fBits[static_cast<std::size_t>(y) * fWords + static_cast<std::size_t>(w)];
    std::uint64_t* const mask = fTileMask.data() + static_cast<std::size_t>(tileRow) * fMaskWords;
    for (int byte = 0; byte < 8; ++byte) {
      const std::size_t tile = static_cast<std::size_t>(w) * 8 + static_cast<std::size_t>(byte);
      // The last word may reach past the stored tiles: with 17 tiles, word 2 holds only tile 16.
      if (tile >= fTileCols || (all >> (byte * 8) & 0xFF) != 0xFF) continue;
      const std::uint64_t bit = std::uint64_t{1} << (tile % 64);
      // A group is queued again when any of its eight tiles is touched, so tiles closed earlier
      // turn up here and must not be counted down twice.
      if ((mask[tile / 64] & bit) == 0) continue;
      mask[tile / 64] &= ~bit;
      --fOpenTiles;
    }
  }
  fStaleList.clear();
}

TRect TCoverage::OpenHull(const TRect& wanted) const {
  // Only the opened area can hold open pixels.
  const TRect area = IntersectionOf(wanted, fArea);
  if (area.Empty()) return {};
  const int wFirst = (area.Left - fLeft) >> 6;
  const int wLast = (area.Right - 1 - fLeft) >> 6;
  const std::uint64_t firstRange = ~std::uint64_t{0} << (area.Left & 63);
  const std::uint64_t lastRange = ~std::uint64_t{0} >> (63 - ((area.Right - 1) & 63));
  int left = area.Right;
  int right = area.Left;
  int top = -1;
  int bottom = -1;
  // Most areas are a figure's box, within one or two words of every row.
  if (wLast - wFirst <= 1) {
    const std::uint64_t* row =
        fBits.data() + static_cast<std::size_t>(area.Top - fTop) * fWords + wFirst;
    const std::uint64_t range0 = wFirst == wLast ? firstRange & lastRange : firstRange;
    // A zero range also keeps the loop from reading row[1], which may lie beyond the stored words.
    const std::uint64_t range1 = wFirst == wLast ? 0 : lastRange;
    std::uint64_t all0 = 0;
    std::uint64_t all1 = 0;
    for (int y = area.Top; y < area.Bottom; ++y, row += fWords) {
      const std::uint64_t open0 = ~row[0] & range0;
      const std::uint64_t open1 = range1 == 0 ? 0 : ~row[1] & range1;
      if ((open0 | open1) == 0) continue;
      if (top < 0) top = y;
      bottom = y + 1;
      all0 |= open0;
      all1 |= open1;
    }
    if (top < 0) return {};
    const int base = fLeft + wFirst * 64;
    // The words of all rows were OR-ed together, so their lowest and highest set bits bound the
    // columns. If only bits 3 .. 9 of the first word are open, left is base + 3 and right is base
    // + 64 - 54 = base + 10, exclusive.
    left = all0 != 0 ? base + std::countr_zero(all0) : base + 64 + std::countr_zero(all1);
    right = all1 != 0 ? base + 128 - std::countl_zero(all1) : base + 64 - std::countl_zero(all0);
    return TRect{left, top, right, bottom};
  }
  for (int y = area.Top; y < area.Bottom; ++y) {
    const std::uint64_t* const row = fBits.data() + static_cast<std::size_t>(y - fTop) * fWords;
    bool any = false;
    for (int w = wFirst; w <= wLast; ++w) {
      std::uint64_t open = ~row[w];
      if (w == wFirst) open &= firstRange;
      if (w == wLast) open &= lastRange;
      if (open == 0) continue;
      any = true;
      left = std::min(left, fLeft + w * 64 + std::countr_zero(open));
      right = std::max(right, fLeft + w * 64 + 64 - std::countl_zero(open));
    }
    if (!any) continue;
    if (top < 0) top = y;
    bottom = y + 1;
  }
  return top < 0 ? TRect{} : TRect{left, top, right, bottom};
}

std::int64_t TCoverage::OpenTiles() {
  // The count lags behind closed pixels until the queue is worked off.
  Refresh();
  return fOpenTiles;
}

std::int64_t TCoverage::OpenCount() const {
  std::int64_t open = 0;
  // Padding bits are ones and add nothing.
  for (const std::uint64_t word : fBits) open += std::popcount(~word);
  return open;
}
