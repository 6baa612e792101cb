// What the last repaint left, kept only where others were about to write, against a plain
// copy of the whole raster taken after each repaint: over random repaints of parts, writes
// told beforehand and sizes that are not whole tiles, the differences found are the same.
#include "editor/repaint/saved_tiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

TRect RandomArea(std::mt19937_64& random, int width, int height) {
  std::uniform_int_distribution<int> x(-5, width + 5);
  std::uniform_int_distribution<int> y(-5, height + 5);
  const int x0 = x(random), x1 = x(random), y0 = y(random), y1 = y(random);
  // Mostly small areas, as a drag writes, and now and then a large one.
  if (random() % 4 != 0) {
    const int l = std::min(x0, x1), t = std::min(y0, y1);
    return {l, t, l + static_cast<int>(random() % 40), t + static_cast<int>(random() % 40)};
  }
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

void Scribble(std::mt19937_64& random, TBitmap& raster, const TRect& area) {
  const TRect part = IntersectionOf(area, TRect{0, 0, raster.Width(), raster.Height()});
  if (part.Empty()) return;
  for (int k = static_cast<int>(random() % 12); k >= 0; --k) {
    const int x = part.Left + static_cast<int>(random() % (part.Right - part.Left));
    const int y = part.Top + static_cast<int>(random() % (part.Bottom - part.Top));
    // Now and then the pixel is written with what it holds: no difference.
    raster.SetPixelAt(
        x, y, random() % 5 == 0 ? raster.PixelAt(x, y) : static_cast<TColor>(random() & 0xFFFFFF));
  }
}

// The smallest rectangle of the pixels of `area` where `now` and `was` differ.
TRect PlainDifferences(const TBitmap& now, const TBitmap& was, const TRect& area) {
  const TRect part = IntersectionOf(area, TRect{0, 0, now.Width(), now.Height()});
  TRect found;
  for (int y = part.Top; y < part.Bottom; ++y)
    for (int x = part.Left; x < part.Right; ++x)
      if (now.PixelAt(x, y) != was.PixelAt(x, y)) found = UnionOf(found, TRect{x, y, x + 1, y + 1});
  return found;
}

TEST(SavedTiles, FindWhatAPlainCopyOfTheRasterFinds) {
  struct TSize {
    int Width, Height;
  };
  for (const TSize size : {TSize{376, 307}, TSize{64, 64}, TSize{33, 95}, TSize{1, 1}}) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
      SCOPED_TRACE(testing::Message() << size.Width << " x " << size.Height << ", seed " << seed);
      std::mt19937_64 random(seed);
      TBitmap raster(size.Width, size.Height, clWhite);
      TSavedTiles saved;
      EXPECT_FALSE(saved.Fits(size.Width, size.Height));
      saved.Painted(raster, TRect{0, 0, size.Width, size.Height});
      ASSERT_TRUE(saved.Fits(size.Width, size.Height));
      TBitmap copy = raster;
      for (int step = 0; step < 300; ++step) {
        const TRect area = RandomArea(random, size.Width, size.Height);
        switch (random() % 3) {
          case 0:  // another writer, which tells first
            saved.Save(raster, area);
            Scribble(random, raster, area);
            break;
          case 1:  // a repaint of the area
            Scribble(random, raster, area);
            saved.Painted(raster, area);
            CopyArea(raster, copy, IntersectionOf(area, TRect{0, 0, size.Width, size.Height}));
            break;
          default: {
            const TRect probe = RandomArea(random, size.Width, size.Height);
            ASSERT_EQ(saved.Differences(raster, probe), PlainDifferences(raster, copy, probe))
                << "step " << step;
          }
        }
      }
      ASSERT_EQ(saved.Differences(raster, TRect{0, 0, size.Width, size.Height}),
                PlainDifferences(raster, copy, TRect{0, 0, size.Width, size.Height}));
    }
  }
}

// After a whole repaint nothing is kept, however much was saved before; a raster of another
// size is recorded whole; Clear records nothing.
TEST(SavedTiles, HoldOnlyWhatOthersWroteSinceTheRepaint) {
  TBitmap raster(4096, 4096, clWhite);
  TSavedTiles saved;
  saved.Painted(raster, TRect{0, 0, 4096, 4096});
  const std::size_t table = saved.Bytes();
  EXPECT_LT(table, std::size_t{4096} * 4096 * 4 / 100);
  saved.Save(raster, TRect{100, 100, 140, 101});  // two tiles
  EXPECT_EQ(saved.Bytes(), table + 2 * 32 * 32 * 4);
  raster.SetPixelAt(120, 100, clBlack);
  EXPECT_EQ(saved.Differences(raster, TRect{0, 0, 4096, 4096}), (TRect{120, 100, 121, 101}));
  saved.Painted(raster, TRect{0, 0, 4096, 4096});
  EXPECT_EQ(saved.Bytes(), table);
  EXPECT_EQ(saved.Differences(raster, TRect{0, 0, 4096, 4096}), TRect{});

  TBitmap other(10, 20, clWhite);
  EXPECT_FALSE(saved.Fits(10, 20));
  saved.Painted(other, TRect{2, 2, 3, 3});
  EXPECT_TRUE(saved.Fits(10, 20));
  saved.Clear();
  EXPECT_FALSE(saved.Fits(10, 20));
}

}  // namespace
