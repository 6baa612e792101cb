#include "platform/graphics/coverage.h"

#include <algorithm>

void TCoverage::Reset(int width, int height, const TRect& area) {
  fWidth = std::max(width, 0);
  fHeight = std::max(height, 0);
  fWords = static_cast<std::size_t>((fWidth + 63) / 64);
  fTileCols = static_cast<std::size_t>((fWidth + kTile - 1) / kTile);
  fMaskWords = (fTileCols + 63) / 64;
  const std::size_t tileRows = static_cast<std::size_t>((fHeight + kTile - 1) / kTile);
  fBits.assign(fWords * static_cast<std::size_t>(fHeight), ~std::uint64_t{0});
  fTileOpen.assign(fTileCols * tileRows, 0);
  fTileMask.assign(fMaskWords * tileRows, 0);
  fOpen = 0;
  const int left = std::max(area.Left, 0);
  const int right = std::min(area.Right, fWidth);
  const int top = std::max(area.Top, 0);
  const int bottom = std::min(area.Bottom, fHeight);
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) {
    std::uint64_t* const row = fBits.data() + static_cast<std::size_t>(y) * fWords;
    for (int w = left >> 6; w <= (right - 1) >> 6; ++w) {
      std::uint64_t range = ~std::uint64_t{0};
      if (w == left >> 6) range &= ~std::uint64_t{0} << (left & 63);
      if (w == (right - 1) >> 6) range &= ~std::uint64_t{0} >> (63 - ((right - 1) & 63));
      row[w] &= ~range;
    }
    const std::size_t tileRow = static_cast<std::size_t>(y / kTile);
    for (int x = left; x < right; ++x) {
      const std::size_t tile = static_cast<std::size_t>(x / kTile);
      ++fTileOpen[tileRow * fTileCols + tile];
      fTileMask[tileRow * fMaskWords + tile / 64] |= std::uint64_t{1} << (tile % 64);
    }
  }
  fOpen = std::int64_t{right - left} * (bottom - top);
}

void TCoverage::Closed(int y, int w, std::uint64_t taken) {
  fOpen -= std::popcount(taken);
  const std::size_t tileRow = static_cast<std::size_t>(y / kTile);
  std::uint8_t* const counts = fTileOpen.data() + tileRow * fTileCols;
  std::uint64_t* const mask = fTileMask.data() + tileRow * fMaskWords;
  // A word spans 8 tiles, one byte each.
  while (taken != 0) {
    const int byte = std::countr_zero(taken) >> 3;
    const int bits = std::popcount(taken >> (byte * 8) & 0xFF);
    const std::size_t tile = static_cast<std::size_t>(w) * 8 + static_cast<std::size_t>(byte);
    counts[tile] = static_cast<std::uint8_t>(counts[tile] - bits);
    if (counts[tile] == 0) mask[tile / 64] &= ~(std::uint64_t{1} << (tile % 64));
    taken &= ~(std::uint64_t{0xFF} << (byte * 8));
  }
}

TRect TCoverage::OpenWithin(const TRect& area) const {
  if (area.Left >= area.Right || area.Top >= area.Bottom || fOpen == 0) return TRect{};
  const int t0 = area.Left / kTile;
  const int t1 = (area.Right - 1) / kTile;
  int firstRow = -1;
  int lastRow = -1;
  int firstCol = static_cast<int>(fTileCols);
  int lastCol = -1;
  for (int tr = area.Top / kTile; tr <= (area.Bottom - 1) / kTile; ++tr) {
    const std::uint64_t* const mask = fTileMask.data() + static_cast<std::size_t>(tr) * fMaskWords;
    bool any = false;
    for (int m = t0 / 64; m <= t1 / 64; ++m) {
      std::uint64_t bits = mask[m];
      if (m == t0 / 64) bits &= ~std::uint64_t{0} << (t0 % 64);
      if (m == t1 / 64) bits &= ~std::uint64_t{0} >> (63 - t1 % 64);
      if (bits == 0) continue;
      any = true;
      firstCol = std::min(firstCol, m * 64 + std::countr_zero(bits));
      lastCol = std::max(lastCol, m * 64 + 63 - std::countl_zero(bits));
    }
    if (!any) continue;
    if (firstRow < 0) firstRow = tr;
    lastRow = tr;
  }
  if (firstRow < 0) return TRect{};
  return {std::max(area.Left, firstCol * kTile), std::max(area.Top, firstRow * kTile),
          std::min(area.Right, (lastCol + 1) * kTile), std::min(area.Bottom, (lastRow + 1) * kTile)};
}
