// The canvas against a deliberately simple reference that decides every pixel on its own,
// straight from the raster rules, with none of the canvas's clipping arithmetic, spans or
// incremental stepping. A million random figures of every kind, mode, brush and pen style,
// with corners in the raster and far beyond it, must give identical rasters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/graphics/raster_check.h"

namespace {

__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

// A small raster keeps a million whole-raster comparisons quick, even under sanitizers.
constexpr int kWidth = 48;
constexpr int kHeight = 40;
constexpr int kSeeds = 10;
constexpr int kFiguresPerSeed = 100000;

class TReference final {
 public:
  explicit TReference(TBitmap& b) : fB(b) {}

  void Draw(const TFigure& f) {
    switch (f.Kind) {
      case TFigure::kRectangle:
        Rectangle(f);
        break;
      case TFigure::kEllipse:
        Ellipse(f);
        break;
      case TFigure::kLine:
        Line(f);
        break;
    }
  }

 private:
  void Put(int x, int y, TColor c, TPenMode mode) {
    fB.SetPixelAt(x, y, mode == pmXor ? fB.PixelAt(x, y) ^ c : c);
  }
  static bool Dash(std::int64_t index) { return index % 8 < 5; }

  // Each pixel of the raster: on the box's border it is outline, numbered along the
  // clockwise walk from the top-left pixel; inside it is fill.
  void Rectangle(const TFigure& f) {
    const std::int64_t l = std::min(f.X1, f.X2), r = std::max(f.X1, f.X2);
    const std::int64_t t = std::min(f.Y1, f.Y2), b = std::max(f.Y1, f.Y2);
    const std::int64_t w = r - l, h = b - t;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (x < l || x >= r || y < t || y >= b) continue;
        std::int64_t index = -1;
        if (y == t) {
          index = x - l;
        } else if (x == r - 1) {
          index = (w - 1) + (y - t);
        } else if (y == b - 1) {
          index = (w - 1) + (h - 1) + (r - 1 - x);
        } else if (x == l) {
          index = 2 * (w - 1) + (h - 1) + (b - 1 - y);
        }
        if (index >= 0) {
          if (f.Style == psSolid || Dash(index)) Put(x, y, f.PenColor, f.Mode);
        } else if (f.BrushStyle == bsSolid) {
          Put(x, y, f.BrushColor, f.Mode);
        }
      }
    }
  }

  // Each line of the raster across the major axis holds at most one pixel of the line: the
  // one at step i, rounded to the nearest pixel of the minor axis (halves away from the start).
  void Line(const TFigure& f) {
    const std::int64_t dx = std::int64_t{f.X2} - f.X1, dy = std::int64_t{f.Y2} - f.Y1;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
    const std::int64_t m = std::min(std::abs(dx), std::abs(dy));
    if (n == 0) return;
    const std::int64_t a0 = xMajor ? f.X1 : f.Y1, b0 = xMajor ? f.Y1 : f.X1;
    const std::int64_t sa = (xMajor ? dx : dy) < 0 ? -1 : 1, sb = (xMajor ? dy : dx) < 0 ? -1 : 1;
    for (int a = 0; a < (xMajor ? kWidth : kHeight); ++a) {
      const std::int64_t i = (a - a0) * sa;
      if (i < 0 || i >= n) continue;
      const i128 k = (i128{2} * i * m + n) / (i128{2} * n);
      const i128 b = b0 + sb * k;
      if (b < 0 || b >= (xMajor ? kHeight : kWidth)) continue;
      if (f.Style == psDash && !Dash(i)) continue;
      Put(xMajor ? a : static_cast<int>(b), xMajor ? static_cast<int>(b) : a, f.PenColor, f.Mode);
    }
  }

  // The region: pixel centres inside the ideal ellipse, plus the middle row(s) and column(s);
  // in doubled offsets from the centre, u^2 h^2 + v^2 w^2 <= w^2 h^2 or |u| <= 1 or |v| <= 1.
  static bool InRegion(std::int64_t c, std::int64_t r, std::int64_t w, std::int64_t h) {
    if (c < 0 || c >= w || r < 0 || r >= h) return false;
    const std::int64_t u = std::abs(2 * c + 1 - w), v = std::abs(2 * r + 1 - h);
    if (u <= 1 || v <= 1) return true;
    const u128 uu = static_cast<u128>(u) * static_cast<u128>(u),
               vv = static_cast<u128>(v) * static_cast<u128>(v);
    const u128 ww = static_cast<u128>(w) * static_cast<u128>(w),
               hh = static_cast<u128>(h) * static_cast<u128>(h);
    return uu * hh <= ww * (hh - vv);
  }

  // Outline: region pixels with a 4-neighbour outside the region; fill: the rest. A dash
  // index adds the column's distance from the nearer side to the row's distance from the
  // middle.
  void Ellipse(const TFigure& f) {
    const std::int64_t l = std::min(f.X1, f.X2), t = std::min(f.Y1, f.Y2);
    const std::int64_t w = std::max(f.X1, f.X2) - l, h = std::max(f.Y1, f.Y2) - t;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::int64_t c = x - l, r = y - t;
        if (!InRegion(c, r, w, h)) continue;
        const bool border = !InRegion(c - 1, r, w, h) || !InRegion(c + 1, r, w, h) ||
                            !InRegion(c, r - 1, w, h) || !InRegion(c, r + 1, w, h);
        if (border) {
          const std::int64_t index = std::min(c, w - 1 - c) + h - std::min(r, h - 1 - r);
          if (f.Style == psSolid || Dash(index)) Put(x, y, f.PenColor, f.Mode);
        } else if (f.BrushStyle == bsSolid) {
          Put(x, y, f.BrushColor, f.Mode);
        }
      }
    }
  }

  TBitmap& fB;
};

class CanvasDifferential : public ::testing::TestWithParam<int> {};

TEST_P(CanvasDifferential, RandomFiguresMatchTheReferencePixelForPixel) {
  const int seed = GetParam();
  TFigureSource figures(static_cast<std::uint64_t>(seed), kWidth, kHeight);
  TBitmap raster = NoiseRaster(kWidth, kHeight, static_cast<std::uint64_t>(seed) + 1000);
  TBitmap expected = raster;
  TCanvas canvas(raster);
  TReference reference(expected);
  for (int i = 0; i < kFiguresPerSeed; ++i) {
    const TFigure f = figures.Next();
    Draw(canvas, f);
    reference.Draw(f);
    if (raster != expected) {
      ASSERT_TRUE(SameRaster(raster, expected))
          << "seed " << seed << ", figure " << i << ": " << Describe(f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CanvasDifferential, ::testing::Range(1, kSeeds + 1));

}  // namespace
