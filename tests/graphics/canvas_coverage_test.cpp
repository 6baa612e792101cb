// The coverage that a repaint from the topmost figure down keeps, and the canvas drawing
// through it: against a plain array of open flags, over random areas, spans and figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/coverage.h"
#include "tests/graphics/raster_check.h"

namespace {

// One flag per pixel: the obvious model of a coverage.
class TOpenFlags final {
 public:
  TOpenFlags(int width, int height, const TRect& area)
      : fWidth(width), fOpen(static_cast<std::size_t>(width) * height, false) {
    for (int y = std::max(area.Top, 0); y < std::min(area.Bottom, height); ++y)
      for (int x = std::max(area.Left, 0); x < std::min(area.Right, width); ++x) Set(x, y, true);
  }
  bool Open(int x, int y) const { return fOpen[Index(x, y)]; }
  void Set(int x, int y, bool open) { fOpen[Index(x, y)] = open; }
  std::int64_t Count() const { return std::count(fOpen.begin(), fOpen.end(), true); }
  // The smallest rectangle holding the open pixels of `area`; all zero when there are none.
  TRect Hull(const TRect& area) const {
    TRect hull{};
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x)
        if (Open(x, y)) hull = UnionOf(hull, TRect{x, y, x + 1, y + 1});
    return hull;
  }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * fWidth + x; }
  int fWidth;
  std::vector<bool> fOpen;
};

TRect RandomArea(TFigureSource& random, int width, int height) {
  const int x0 = static_cast<int>(random.Below(width + 1));
  const int x1 = static_cast<int>(random.Below(width + 1));
  const int y0 = static_cast<int>(random.Below(height + 1));
  const int y1 = static_cast<int>(random.Below(height + 1));
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// Widths across several 64-pixel words and tiles, and one of a single partial word.
struct TSize {
  int Width;
  int Height;
};
constexpr TSize kSizes[] = {{376, 307}, {130, 20}, {5, 9}, {64, 17}, {300, 70}};

std::string Where(const TSize& s, std::uint64_t seed, int step) {
  std::ostringstream out;
  out << s.Width << " x " << s.Height << ", seed " << seed << ", step " << step;
  return out.str();
}

// Take hands out exactly the open pixels of its span, as merged runs in order, and closes
// them, and the count of open pixels follows; the open bands of an area hold every open pixel
// of it, and its hull is the smallest rectangle that does; ForEachOpenRun lists the rest.
TEST(Coverage, TakeHandsOutExactlyTheOpenPixelsAndClosesThem) {
  for (const TSize& size : kSizes) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      TFigureSource random(seed, size.Width, size.Height);
      const TRect area = RandomArea(random, size.Width, size.Height);
      TCoverage coverage;
      coverage.Reset(size.Width, size.Height, area);
      TOpenFlags model(size.Width, size.Height, area);
      for (int step = 0; step < 200; ++step) {
        const int y = static_cast<int>(random.Below(size.Height));
        int x0 = static_cast<int>(random.Below(size.Width));
        int x1 = static_cast<int>(random.Below(size.Width));
        if (x0 > x1) std::swap(x0, x1);
        ++x1;
        std::vector<int> runs;
        coverage.Take(y, x0, x1, [&](int a, int b) {
          runs.push_back(a);
          runs.push_back(b);
        });
        std::vector<int> expected;
        for (int x = x0; x < x1; ++x) {
          if (!model.Open(x, y)) continue;
          if (!expected.empty() && expected.back() == x) {
            expected.back() = x + 1;
          } else {
            expected.push_back(x);
            expected.push_back(x + 1);
          }
          model.Set(x, y, false);
        }
        ASSERT_EQ(runs, expected) << Where(size, seed, step) << ": row " << y << ", " << x0
                                  << " .. " << x1;
        ASSERT_EQ(coverage.OpenCount(), model.Count()) << Where(size, seed, step);
        ASSERT_EQ(coverage.OpenPixels(), model.Count()) << Where(size, seed, step);
        ASSERT_EQ(coverage.Full(), model.Count() == 0) << Where(size, seed, step);

        const TRect probe = RandomArea(random, size.Width, size.Height);
        ASSERT_EQ(coverage.OpenHull(probe), model.Hull(probe)) << Where(size, seed, step);
        std::vector<TRect> bands;
        coverage.ForEachOpenBand(probe, [&](const TRect& band) { bands.push_back(band); });
        for (std::size_t k = 0; k < bands.size(); ++k) {
          const TRect& band = bands[k];
          ASSERT_TRUE(band.Left >= probe.Left && band.Right <= probe.Right &&
                      band.Top >= probe.Top && band.Bottom <= probe.Bottom &&
                      band.Left < band.Right && band.Top < band.Bottom)
              << Where(size, seed, step) << ": band " << k << " outside the area or empty";
          ASSERT_TRUE(k == 0 || bands[k - 1].Bottom <= band.Top)
              << Where(size, seed, step) << ": bands overlap or out of order";
        }
        for (int py = probe.Top; py < probe.Bottom; ++py)
          for (int px = probe.Left; px < probe.Right; ++px) {
            if (!model.Open(px, py)) continue;
            ASSERT_TRUE(std::any_of(bands.begin(), bands.end(),
                                    [&](const TRect& b) {
                                      return px >= b.Left && px < b.Right && py >= b.Top &&
                                             py < b.Bottom;
                                    }))
                << Where(size, seed, step) << ": open pixel (" << px << ", " << py
                << ") in no band";
          }
        if (coverage.Full()) {
          ASSERT_TRUE(bands.empty()) << Where(size, seed, step);
        }
      }
      TOpenFlags listed(size.Width, size.Height, TRect{});
      coverage.ForEachOpenRun([&](int y, int a, int b) {
        for (int x = a; x < b; ++x) listed.Set(x, y, true);
      });
      for (int y = 0; y < size.Height; ++y)
        for (int x = 0; x < size.Width; ++x) {
          ASSERT_EQ(listed.Open(x, y), model.Open(x, y))
              << Where(size, seed, -1) << ": (" << x << ", " << y << ")";
          ASSERT_EQ(coverage.IsOpen(x, y), model.Open(x, y)) << Where(size, seed, -1);
        }
    }
  }
}

// A small area of a large raster is all the coverage stores, and trimmed after the whole
// raster was open it holds nothing: a drag's small repaints of a 4096 x 4096 picture hold a
// few words, not 2 MiB.
TEST(Coverage, StoresOnlyTheOpenedArea) {
  TCoverage coverage;
  coverage.Reset(4096, 4096, TRect{0, 0, 4096, 4096});
  EXPECT_GE(coverage.StoredBytes(), std::size_t{4096} * 4096 / 8);
  coverage.Trim();
  EXPECT_EQ(coverage.StoredBytes(), 0u);
  EXPECT_TRUE(coverage.Full());
  const TRect small{1000, 2001, 1013, 2022};
  coverage.Reset(4096, 4096, small);
  EXPECT_LT(coverage.StoredBytes(), TCoverage::kKeptBytes);
  coverage.Trim();
  EXPECT_GT(coverage.StoredBytes(), 0u);  // a small area's storage is kept for the next
  EXPECT_EQ(coverage.OpenPixels(), PixelsOf(small));
  EXPECT_EQ(coverage.OpenHull(TRect{0, 0, 4096, 4096}), small);
  EXPECT_FALSE(coverage.IsOpen(999, 2001));
  EXPECT_TRUE(coverage.IsOpen(1012, 2021));
  EXPECT_FALSE(coverage.TakeOne(1013, 2021));
  std::vector<int> runs;
  coverage.Take(2010, 0, 4096, [&](int a, int b) { runs.insert(runs.end(), {a, b}); });
  EXPECT_EQ(runs, (std::vector<int>{1000, 1013}));
  EXPECT_EQ(coverage.OpenCount(), PixelsOf(small) - 13);
}

// The pixels a figure writes: those that differ from either of two plain backgrounds, since
// each written pixel takes the pen's or the brush's colour, which equals at most one of them.
std::vector<bool> WrittenBy(const TFigure& f, const TRect& clip, int width, int height) {
  std::vector<bool> written(static_cast<std::size_t>(width) * height, false);
  for (const TColor background : {MakeColor(1, 2, 3), MakeColor(4, 5, 6)}) {
    TBitmap b(width, height, background);
    TCanvas canvas(b);
    canvas.SetClipRect(clip);
    Draw(canvas, f);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (b.PixelAt(x, y) != background) written[static_cast<std::size_t>(y) * width + x] = true;
  }
  return written;
}

// Through a coverage, a figure writes exactly its pixels that were open, in the colours it
// would give them, closes exactly those (a column pixel by pixel, too: the count of open
// pixels follows), and reports a rectangle that holds every change.
TEST(CanvasCoverage, FiguresWriteExactlyTheirOpenPixelsAndCloseThem) {
  constexpr int kWidth = 90;
  constexpr int kHeight = 70;
  TFigureSource figures(4242, kWidth, kHeight);
  for (int i = 0; i < 20000; ++i) {
    TFigure f = figures.Next();
    f.Mode = pmCopy;
    const TRect clip =
        figures.Below(3) == 0 ? RandomArea(figures, kWidth, kHeight) : TRect{0, 0, kWidth, kHeight};
    TCoverage coverage;
    coverage.Reset(kWidth, kHeight, RandomArea(figures, kWidth, kHeight));
    for (int k = static_cast<int>(figures.Below(30)); k > 0; --k) {
      const int y = static_cast<int>(figures.Below(kHeight));
      const int x0 = static_cast<int>(figures.Below(kWidth));
      coverage.Take(y, x0, std::min<int>(kWidth, x0 + 1 + static_cast<int>(figures.Below(40))),
                    [](int, int) {});
    }
    std::vector<bool> openBefore;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) openBefore.push_back(coverage.IsOpen(x, y));

    const TBitmap before = NoiseRaster(kWidth, kHeight, static_cast<std::uint64_t>(i));
    TBitmap plain = before;
    TCanvas plainCanvas(plain);
    plainCanvas.SetClipRect(clip);
    Draw(plainCanvas, f);
    const std::vector<bool> written = WrittenBy(f, clip, kWidth, kHeight);

    TBitmap masked = before;
    TCanvas canvas(masked);
    canvas.SetClipRect(clip);
    canvas.SetCoverage(&coverage);
    TRect reported{-1, -1, -1, -1};
    canvas.OnChange = [&](const TRect& r) { reported = r; };
    Draw(canvas, f);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * kWidth + x;
        const bool writes = written[at] && openBefore[at];
        const TColor expected = writes ? plain.PixelAt(x, y) : before.PixelAt(x, y);
        ASSERT_EQ(masked.PixelAt(x, y), expected)
            << Describe(f) << " (" << i << ") at (" << x << ", " << y << ")";
        ASSERT_EQ(coverage.IsOpen(x, y), openBefore[at] && !written[at])
            << Describe(f) << " (" << i << ") at (" << x << ", " << y << ")";
        if (masked.PixelAt(x, y) != before.PixelAt(x, y)) {
          ASSERT_TRUE(x >= reported.Left && x < reported.Right && y >= reported.Top &&
                      y < reported.Bottom)
              << Describe(f) << " (" << i << "): changed (" << x << ", " << y
              << ") outside the reported rectangle";
        }
      }
    ASSERT_EQ(coverage.OpenPixels(), coverage.OpenCount()) << Describe(f) << " (" << i << ")";
  }
}

// Before a figure writes, BeforeChange is told rectangles, within the clip, that hold every
// pixel it writes, while the raster still holds what was there.
TEST(CanvasBeforeChange, ComesFirstAndHoldsEveryPixelAFigureWrites) {
  constexpr int kWidth = 90;
  constexpr int kHeight = 70;
  TFigureSource figures(777, kWidth, kHeight);
  for (int i = 0; i < 20000; ++i) {
    const TFigure f = figures.Next();
    const TRect clip =
        figures.Below(3) == 0 ? RandomArea(figures, kWidth, kHeight) : TRect{0, 0, kWidth, kHeight};
    const TBitmap before = NoiseRaster(kWidth, kHeight, static_cast<std::uint64_t>(i));
    TBitmap raster = before;
    TCanvas canvas(raster);
    canvas.SetClipRect(clip);
    std::vector<TRect> told;
    bool early = true;
    canvas.BeforeChange = [&](const TRect& r) {
      told.push_back(r);
      early = early && raster == before;
    };
    Draw(canvas, f);
    ASSERT_TRUE(early) << Describe(f) << " (" << i << "): told after writing";
    for (const TRect& r : told)
      ASSERT_TRUE(!r.Empty() && r.Left >= clip.Left && r.Top >= clip.Top && r.Right <= clip.Right &&
                  r.Bottom <= clip.Bottom)
          << Describe(f) << " (" << i << "): told an empty rectangle or one outside the clip";
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (raster.PixelAt(x, y) == before.PixelAt(x, y)) continue;
        ASSERT_TRUE(std::any_of(told.begin(), told.end(),
                                [&](const TRect& r) {
                                  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
                                }))
            << Describe(f) << " (" << i << "): wrote (" << x << ", " << y << ") untold";
      }
  }
}

}  // namespace
