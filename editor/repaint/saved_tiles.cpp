/*
 * Keeps copies of 32 x 32 tiles on demand, so a later comparison with the raster finds what was
 * overwritten. Painted with a new size sets up the tables; until then Save and Differences do
 * nothing. Save then copies tiles ahead of foreign writes, Differences compares those copies with
 * the raster, and Painted drops or refreshes them once the area is repainted. A tile's pointer,
 * its bit in fSavedBits and the count fSaved change together.
 */
#include "editor/repaint/saved_tiles.h"

#include <algorithm>
#include <bit>
#include <cstring>

void TSavedTiles::Clear() {
  fValid = false;
  fWidth = fHeight = fCols = fRows = 0;
  // Swapping with an empty vector frees the storage, which clear() would keep.
  std::vector<std::unique_ptr<Pixel[]>>().swap(fTiles);
  std::vector<std::uint64_t>().swap(fSavedBits);
  fWordsPerRow = 0;
  fSaved = 0;
}

bool TSavedTiles::TilesOf(const TRect& area, TRect& tiles) const {
  const TRect part = IntersectionOf(area, TRect{0, 0, fWidth, fHeight});
  if (part.Empty()) return false;
  // The last pixel is Right - 1, so columns 30 to 70 give tiles 0 up to but not including 69 / 32
  // + 1 = 3.
  tiles = {part.Left / kTile, part.Top / kTile, (part.Right - 1) / kTile + 1,
           (part.Bottom - 1) / kTile + 1};
  return true;
}

void TSavedTiles::Save(const TBitmap& raster, const TRect& area) {
  TRect tiles;
  if (!fValid || !TilesOf(area, tiles)) return;
  for (int row = tiles.Top; row < tiles.Bottom; ++row) {
    for (int col = tiles.Left; col < tiles.Right; ++col) {
      // A run of saved tiles is passed over a word of bits at a time.
      std::uint64_t& bits = BitsAt(col / 64, row);
      const std::uint64_t ahead = bits >> (col % 64);
      if (ahead & 1) {
        // With tiles 3 to 6 saved and col at 3, four ones move col to 6 and the loop steps to 7.
        // The shift brings in zeros, so a run ends at the word's edge at the latest.
        col += std::countr_one(ahead) - 1;
        continue;
      }
      bits |= std::uint64_t{1} << (col % 64);
      std::unique_ptr<Pixel[]>& tile = TileAt(col, row);
      // In a tile cut by the raster's edge the pixels beyond it stay uninitialised; all reads go
      // through TileRect, which leaves them out.
      tile = std::make_unique_for_overwrite<Pixel[]>(kTile * kTile);
      ++fSaved;
      const TRect r = TileRect(col, row);
      const auto rowBytes = static_cast<std::size_t>(r.Right - r.Left) * sizeof(Pixel);
      for (int y = r.Top; y < r.Bottom; ++y)
        std::memcpy(tile.get() + (y - r.Top) * kTile, raster.Row(y) + r.Left, rowBytes);
    }
  }
}

void TSavedTiles::Painted(const TBitmap& raster, const TRect& area) {
  // With no copies yet, the raster itself stands for what the repaint left, so `area` is not
  // needed here.
  if (!Fits(raster.Width(), raster.Height())) {
    Clear();
    fValid = true;
    fWidth = raster.Width();
    fHeight = raster.Height();
    fCols = (fWidth + kTile - 1) / kTile;
    fRows = (fHeight + kTile - 1) / kTile;
    fTiles.resize(static_cast<std::size_t>(fCols) * static_cast<std::size_t>(fRows));
    fWordsPerRow = static_cast<std::size_t>((fCols + 63) / 64);
    fSavedBits.assign(fWordsPerRow * static_cast<std::size_t>(fRows), 0);
    return;
  }
  TRect tiles;
  if (fSaved == 0 || !TilesOf(area, tiles)) return;
  for (int row = tiles.Top; row < tiles.Bottom; ++row) {
    for (int col = tiles.Left; col < tiles.Right; ++col) {
      std::unique_ptr<Pixel[]>& tile = TileAt(col, row);
      if (!tile) continue;
      const TRect r = TileRect(col, row);
      const TRect painted = IntersectionOf(r, area);
      // Painted whole, the tile is on the raster again; painted in part, its copy takes the
      // part painted.
      if (painted == r) {
        tile.reset();
        BitsAt(col / 64, row) &= ~(std::uint64_t{1} << (col % 64));
        --fSaved;
        continue;
      }
      const auto rowBytes = static_cast<std::size_t>(painted.Right - painted.Left) * sizeof(Pixel);
      for (int y = painted.Top; y < painted.Bottom; ++y)
        std::memcpy(tile.get() + (y - r.Top) * kTile + (painted.Left - r.Left),
                    raster.Row(y) + painted.Left, rowBytes);
    }
  }
}

TRect TSavedTiles::Differences(const TBitmap& raster, const TRect& area) const {
  TRect tiles;
  if (fSaved == 0 || !TilesOf(area, tiles)) return {};
  const TRect part = IntersectionOf(area, TRect{0, 0, fWidth, fHeight});
  TRect found;
  for (int row = tiles.Top; row < tiles.Bottom; ++row) {
    for (int col = tiles.Left; col < tiles.Right; ++col) {
      const Pixel* tile = TileAt(col, row);
      if (tile == nullptr) continue;
      const TRect r = IntersectionOf(TileRect(col, row), part);
      // The copy starts at the tile's own corner, not the area's: an area from 40 in column 1
      // starts 8 pixels in.
      const int x0 = r.Left - col * kTile;
      const auto rowBytes = static_cast<std::size_t>(r.Right - r.Left) * sizeof(Pixel);
      for (int y = r.Top; y < r.Bottom; ++y) {
        const Pixel* now = raster.Row(y) + r.Left;
        const Pixel* was = tile + (y - row * kTile) * kTile + x0;
        if (std::memcmp(now, was, rowBytes) == 0) continue;
        // memcmp found a difference in this row, so both scans stop without a bounds test.
        int first = 0;
        while (now[first] == was[first]) ++first;
        int last = r.Right - r.Left - 1;
        while (now[last] == was[last]) --last;
        found = UnionOf(found, TRect{r.Left + first, y, r.Left + last + 1, y + 1});
      }
    }
  }
  return found;
}
