#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

// What the last repaint left on the raster, kept only where something else was about to write
// since: the raster itself holds it everywhere else. Copying the whole raster after each
// whole repaint would cost a second raster of memory and, on a large picture, more time than
// the paint; instead, whatever writes outside a repaint asks first (Save), and the tiles of
// 32 x 32 pixels it may reach are copied then, once each until the next repaint paints them
// again.
class TSavedTiles final {
 public:
  static constexpr int kTile = 32;

  // No repaint is recorded; Fits is false until Painted.
  void Clear();
  // Whether a repaint of a width x height raster is recorded.
  bool Fits(int width, int height) const { return fValid && width == fWidth && height == fHeight; }

  // Keeps what the repaint left in the tiles that `area` meets, where it is not kept yet:
  // called before anything other than a repaint writes there, while the raster still holds it.
  void Save(const TBitmap& raster, const TRect& area);

  // Records `area` of `raster` as what the repaint left there. A raster of another size than
  // the one recorded is recorded whole (it must be painted whole).
  void Painted(const TBitmap& raster, const TRect& area);

  // Where `raster` differs from what the repaint left within `area`, as one rectangle: only
  // saved tiles can differ.
  TRect Differences(const TBitmap& raster, const TRect& area) const;

  // The bytes the saved tiles hold, their table included.
  std::size_t Bytes() const {
    return fTiles.capacity() * sizeof(fTiles[0]) + fSaved * kTile * kTile * sizeof(Pixel);
  }

 private:
  // The tile's rectangle of raster pixels, cut to the raster.
  TRect TileRect(int col, int row) const {
    return {col * kTile, row * kTile, std::min((col + 1) * kTile, fWidth),
            std::min((row + 1) * kTile, fHeight)};
  }
  std::unique_ptr<Pixel[]>& TileAt(int col, int row) {
    return fTiles[static_cast<std::size_t>(row) * static_cast<std::size_t>(fCols) +
                  static_cast<std::size_t>(col)];
  }
  const Pixel* TileAt(int col, int row) const {
    return fTiles[static_cast<std::size_t>(row) * static_cast<std::size_t>(fCols) +
                  static_cast<std::size_t>(col)]
        .get();
  }
  std::uint64_t& BitsAt(int word, int row) {
    return fSavedBits[static_cast<std::size_t>(row) * fWordsPerRow +
                      static_cast<std::size_t>(word)];
  }
  // The columns and rows of tiles that `area` cut to the raster meets; false when none.
  bool TilesOf(const TRect& area, TRect& tiles) const;

  bool fValid = false;
  int fWidth = 0;
  int fHeight = 0;
  int fCols = 0;
  int fRows = 0;
  // Per tile, row by row: kTile x kTile pixels, row after row, or none while the raster holds
  // what the repaint left there.
  std::vector<std::unique_ptr<Pixel[]>> fTiles;
  // One bit per tile, fWordsPerRow words per row of tiles: whether it is saved. A drag's band
  // asks before each of its figures, mostly over tiles saved already: a few words tell.
  std::vector<std::uint64_t> fSavedBits;
  std::size_t fWordsPerRow = 0;
  std::size_t fSaved = 0;
};
