// The canvas against a deliberately simple reference that decides every pixel on its own,
// straight from the raster rules, with none of the canvas's clipping arithmetic, spans or
// incremental stepping. A million random figures of every kind, mode, brush and pen style,
// with corners in the raster and far beyond it, must give identical rasters. Half of them are
// drawn through a random clip rectangle: the canvas must then write exactly the reference's
// pixels that lie inside it. Most run on a small raster, which keeps a million whole-raster
// comparisons quick; a few seeds use the editor's own 376 x 307 surface, where spans are long
// enough for the vector loops' full blocks and their tails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/graphics/raster_check.h"

namespace {

__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

// One run: the seed of its figures, clips and starting noise, the raster's size, and how many
// figures it draws. The reference visits every pixel of the raster for each figure, so the
// surface-sized runs draw fewer figures.
struct TRun {
  int Seed;
  int Width;
  int Height;
  int Figures;
};

std::ostream& operator<<(std::ostream& out, const TRun& run) {
  return out << "seed " << run.Seed << " on " << run.Width << " x " << run.Height;
}

std::vector<TRun> Runs() {
  std::vector<TRun> runs;
  for (int seed = 1; seed <= 10; ++seed) runs.push_back({seed, 48, 40, 100000});
  for (int seed = 11; seed <= 13; ++seed)
    runs.push_back({seed, kSurfaceWidth, kSurfaceHeight, 10000});
  return runs;
}

class TReference final {
 public:
  explicit TReference(TBitmap& b) : fB(b), fWidth(b.Width()), fHeight(b.Height()) {}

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
    for (int y = 0; y < fHeight; ++y) {
      for (int x = 0; x < fWidth; ++x) {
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
    for (int a = 0; a < (xMajor ? fWidth : fHeight); ++a) {
      const std::int64_t i = (a - a0) * sa;
      if (i < 0 || i >= n) continue;
      const i128 k = (i128{2} * i * m + n) / (i128{2} * n);
      const i128 b = b0 + sb * k;
      if (b < 0 || b >= (xMajor ? fHeight : fWidth)) continue;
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
    for (int y = 0; y < fHeight; ++y) {
      for (int x = 0; x < fWidth; ++x) {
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
  const int fWidth;
  const int fHeight;
};

// A clip rectangle for about half of the figures: mostly edges in and near the raster, and
// sometimes empty, inverted or far beyond it, at the ends of the 32-bit range.
struct TClipChoice {
  bool Clipped = false;
  TRect Rect;

  std::string Describe() const {
    if (!Clipped) return "no clip";
    std::ostringstream s;
    s << "clip (" << Rect.Left << ", " << Rect.Top << ", " << Rect.Right << ", " << Rect.Bottom
      << ")";
    return s.str();
  }
};

TClipChoice NextClip(TFigureSource& random, int width, int height) {
  TClipChoice c;
  c.Clipped = random.Below(2) == 0;
  if (!c.Clipped) return c;
  const auto edge = [&](int extent) {
    const std::int64_t pick = random.Below(10);
    if (pick < 8) return static_cast<std::int32_t>(random.Below(extent + 8) - 4);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(random.Bits()));
  };
  const std::int32_t x1 = edge(width), x2 = edge(width), y1 = edge(height), y2 = edge(height);
  if (random.Below(8) == 0) {  // now and then inverted, which is empty
    c.Rect = {std::max(x1, x2), std::max(y1, y2), std::min(x1, x2), std::min(y1, y2)};
  } else {
    c.Rect = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  }
  return c;
}

// The pixels of `drawn` inside the clip (and the raster) copied into `expected`.
void CopyInside(const TBitmap& drawn, const TRect& clip, TBitmap& expected) {
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      if (x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom)
        expected.SetPixelAt(x, y, drawn.PixelAt(x, y));
    }
  }
}

class CanvasDifferential : public ::testing::TestWithParam<TRun> {};

TEST_P(CanvasDifferential, RandomFiguresMatchTheReferencePixelForPixel) {
  const TRun run = GetParam();
  const int seed = run.Seed;
  TFigureSource figures(static_cast<std::uint64_t>(seed), run.Width, run.Height);
  TBitmap raster = NoiseRaster(run.Width, run.Height, static_cast<std::uint64_t>(seed) + 1000);
  TBitmap expected = raster;
  TBitmap unclipped = raster;
  TCanvas canvas(raster);
  TReference reference(unclipped);
  TFigureSource clips(static_cast<std::uint64_t>(seed) + 2000, run.Width, run.Height);
  for (int i = 0; i < run.Figures; ++i) {
    const TFigure f = figures.Next();
    const TClipChoice clip = NextClip(clips, run.Width, run.Height);
    if (clip.Clipped) {
      canvas.SetClipRect(clip.Rect);
    } else {
      canvas.ResetClip();
    }
    Draw(canvas, f);
    // The reference draws the whole figure; only what lies inside the clip is taken over.
    reference.Draw(f);
    if (clip.Clipped) {
      CopyInside(unclipped, clip.Rect, expected);
      unclipped = expected;
    } else {
      expected = unclipped;
    }
    if (raster != expected) {
      ASSERT_TRUE(SameRaster(raster, expected))
          << run << ", figure " << i << ": " << Describe(f) << ", " << clip.Describe();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, CanvasDifferential, ::testing::ValuesIn(Runs()),
                         [](const ::testing::TestParamInfo<TRun>& info) {
                           return "Seed" + std::to_string(info.param.Seed) + "_" +
                                  std::to_string(info.param.Width) + "x" +
                                  std::to_string(info.param.Height);
                         });

}  // namespace
