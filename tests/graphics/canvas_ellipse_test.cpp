// Every ellipse box from 0 x 0 to 64 x 64, checked for the properties that make it a sound
// figure: it stays in its box, is symmetric about both axes, its region is one piece whose
// rows are single spans, its outline is exactly the region's border and a closed curve, its
// fill is exactly the inside, and it writes the same pixels whatever the mode and brush.
#include <gtest/gtest.h>

#include <cstdint>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/graphics/raster_check.h"

namespace {

constexpr int kMaxSide = 64;
constexpr int kOrigin = 3;  // The box's top-left pixel, with a margin to catch strays.
constexpr int kRasterSide = kMaxSide + 2 * kOrigin;
constexpr TColor kGround = MakeColor(10, 20, 30);
constexpr TColor kPen = MakeColor(200, 0, 0);
constexpr TColor kBrush = MakeColor(0, 0, 200);

// Which pixels of the raster have some property, row after row.
using TMask = std::vector<std::uint8_t>;

// What one box's ellipse did to the raster, as masks over the box (plus a margin outside).
class TEllipseRaster : public ::testing::Test {
 protected:
  TBitmap DrawOn(TColor pen, TPenMode mode, TPenStyle style, TBrushStyle brush, int w,
                 int h) const {
    TBitmap b(kRasterSide, kRasterSide, kGround);
    TCanvas canvas(b);
    Draw(canvas, {TFigure::kEllipse, kOrigin, kOrigin, kOrigin + w, kOrigin + h, pen, mode, style,
                  kBrush, brush});
    return b;
  }

  // Pixels of `b` that differ from the ground, as a row-major mask of the whole raster.
  static TMask Changed(const TBitmap& b) {
    TMask m(kRasterSide * kRasterSide);
    for (std::size_t i = 0; i < m.size(); ++i) m[i] = b.Bits()[i] != ToPixel(kGround);
    return m;
  }
  static TMask Where(const TBitmap& b, TColor c) {
    TMask m(kRasterSide * kRasterSide);
    for (std::size_t i = 0; i < m.size(); ++i) m[i] = b.Bits()[i] == ToPixel(c);
    return m;
  }
  static bool At(const TMask& m, int x, int y) {
    return x >= 0 && y >= 0 && x < kRasterSide && y < kRasterSide && m[y * kRasterSide + x];
  }
  static std::string FirstDifference(const TMask& a, const TMask& b) {
    for (int i = 0; i < kRasterSide * kRasterSide; ++i) {
      if (a[i] != b[i]) {
        std::ostringstream s;
        s << "first difference at (" << i % kRasterSide << ", " << i / kRasterSide << ")";
        return s.str();
      }
    }
    return {};
  }
};

class TEllipseSweep : public TEllipseRaster, public ::testing::WithParamInterface<int> {};

TEST_P(TEllipseSweep, EveryHeightUpTo64GivesAClosedSymmetricFilledFigure) {
  const int w = GetParam();
  for (int h = 0; h <= kMaxSide; ++h) {
    SCOPED_TRACE(::testing::Message() << "Ellipse(" << kOrigin << ", " << kOrigin << ", "
                                      << kOrigin + w << ", " << kOrigin + h << ")");
    const TBitmap filled = DrawOn(kPen, pmCopy, psSolid, bsSolid, w, h);
    const TMask outline = Where(filled, kPen);
    const TMask fill = Where(filled, kBrush);
    TMask region(outline.size());
    for (std::size_t i = 0; i < region.size(); ++i) region[i] = outline[i] | fill[i];
    ASSERT_EQ(FirstDifference(region, Changed(filled)), "") << "a pixel took neither colour";

    if (w == 0 || h == 0) {
      ASSERT_EQ(FirstDifference(region, TMask(region.size())), "") << "empty box drew";
      continue;
    }
    const auto in = [&](int c, int r) { return At(region, kOrigin + c, kOrigin + r); };
    int count = 0;
    for (int y = 0; y < kRasterSide; ++y) {
      for (int x = 0; x < kRasterSide; ++x) {
        const int c = x - kOrigin;
        const int r = y - kOrigin;
        if (!At(region, x, y)) continue;
        ++count;
        ASSERT_TRUE(c >= 0 && c < w && r >= 0 && r < h)
            << "outside its box at (" << x << ", " << y << ")";
        ASSERT_TRUE(in(w - 1 - c, r) && in(c, h - 1 - r))
            << "not symmetric at (" << x << ", " << y << ")";
        // The outline is exactly the region's pixels with a 4-neighbour outside it, so the
        // fill is exactly what the outline encloses.
        const bool border = !in(c - 1, r) || !in(c + 1, r) || !in(c, r - 1) || !in(c, r + 1);
        ASSERT_EQ(At(outline, x, y), border) << "outline wrong at (" << x << ", " << y << ")";
        ASSERT_EQ(filled.PixelAt(w - 1 - c + kOrigin, y), filled.PixelAt(x, y))
            << "colours not mirrored";
        ASSERT_EQ(filled.PixelAt(x, h - 1 - r + kOrigin), filled.PixelAt(x, y))
            << "colours not mirrored";
      }
    }
    // Each row is one span and each overlaps the next, so the region is one piece with no
    // holes; it reaches all four sides of its box.
    int prevFirst = -1;
    int prevLast = -1;
    bool leftSide = false;
    bool rightSide = false;
    for (int r = 0; r < h; ++r) {
      int first = -1;
      int last = -1;
      for (int c = 0; c < w; ++c) {
        if (!in(c, r)) continue;
        if (first < 0) first = c;
        ASSERT_TRUE(last < 0 || last == c - 1) << "row " << r << " has a gap before column " << c;
        last = c;
      }
      ASSERT_GE(first, 0) << "row " << r << " is empty";
      if (r > 0) {
        ASSERT_TRUE(first <= prevLast && prevFirst <= last)
            << "rows " << r - 1 << " and " << r << " part";
      }
      leftSide = leftSide || first == 0;
      rightSide = rightSide || last == w - 1;
      prevFirst = first;
      prevLast = last;
    }
    ASSERT_TRUE(leftSide && rightSide) << "does not reach the sides of its box";

    // The outline is one closed 8-connected curve: a flood along it reaches all of it.
    TMask seen(outline.size());
    std::queue<std::pair<int, int>> todo;
    for (int i = 0; i < kRasterSide * kRasterSide && todo.empty(); ++i) {
      if (outline[i]) {
        todo.emplace(i % kRasterSide, i / kRasterSide);
        seen[i] = true;
      }
    }
    while (!todo.empty()) {
      const auto [x, y] = todo.front();
      todo.pop();
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (At(outline, x + dx, y + dy) && !seen[(y + dy) * kRasterSide + x + dx]) {
            seen[(y + dy) * kRasterSide + x + dx] = true;
            todo.emplace(x + dx, y + dy);
          }
        }
      }
    }
    ASSERT_EQ(FirstDifference(seen, outline), "") << "the outline falls apart";

    // The same outline in every mode and with either brush; in XOR each pixel of the
    // figure changes (so none is written twice), and a second XOR restores the raster.
    const TBitmap hollow = DrawOn(kPen, pmCopy, psSolid, bsClear, w, h);
    ASSERT_EQ(FirstDifference(Changed(hollow), outline), "") << "hollow outline differs";
    const TBitmap band = DrawOn(clWhite, pmXor, psSolid, bsClear, w, h);
    ASSERT_EQ(FirstDifference(Changed(band), outline), "") << "XOR outline differs";
    const TBitmap xorFilled = DrawOn(clWhite, pmXor, psSolid, bsSolid, w, h);
    ASSERT_EQ(FirstDifference(Where(xorFilled, kGround ^ clWhite), outline), "")
        << "XOR filled outline differs";
    ASSERT_EQ(FirstDifference(Where(xorFilled, kGround ^ kBrush), fill), "") << "XOR fill differs";
    for (const TBrushStyle brush : {bsClear, bsSolid}) {
      for (const TPenStyle style : {psSolid, psDash}) {
        TBitmap twice(kRasterSide, kRasterSide, kGround);
        TCanvas canvas(twice);
        const TFigure f{TFigure::kEllipse,
                        kOrigin,
                        kOrigin,
                        kOrigin + w,
                        kOrigin + h,
                        kPen,
                        pmXor,
                        style,
                        kBrush,
                        brush};
        Draw(canvas, f);
        Draw(canvas, f);
        ASSERT_TRUE(SameRaster(twice, TBitmap(kRasterSide, kRasterSide, kGround))) << Describe(f);
      }
    }

    // Dashes fall on the outline only and the gaps leave the ground; the fill is unchanged.
    const TBitmap dashed = DrawOn(kPen, pmCopy, psDash, bsSolid, w, h);
    const TMask dashes = Where(dashed, kPen);
    ASSERT_EQ(FirstDifference(Where(dashed, kBrush), fill), "") << "dashed fill differs";
    for (std::size_t i = 0; i < outline.size(); ++i) {
      ASSERT_TRUE(dashes[i] ? outline[i] : !outline[i] || dashed.Bits()[i] == ToPixel(kGround))
          << "dash or gap wrong at (" << i % kRasterSide << ", " << i / kRasterSide << ")";
    }
    ASSERT_GT(count, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, TEllipseSweep, ::testing::Range(0, kMaxSide + 1),
                         [](const auto& info) { return "Width" + std::to_string(info.param); });

// A dashed outline long enough to show dashes shows both dashes and gaps on each quarter.
TEST_F(TEllipseRaster, DashedOutlineShowsGapsOnEveryQuarter) {
  const TBitmap b = DrawOn(kPen, pmCopy, psDash, bsClear, 60, 40);
  const TBitmap solid = DrawOn(kPen, pmCopy, psSolid, bsClear, 60, 40);
  for (const auto& [qx, qy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
    int on = 0;
    int off = 0;
    for (int r = qy * 20; r < qy * 20 + 20; ++r) {
      for (int c = qx * 30; c < qx * 30 + 30; ++c) {
        if (solid.PixelAt(kOrigin + c, kOrigin + r) != kPen) continue;
        (b.PixelAt(kOrigin + c, kOrigin + r) == kPen ? on : off) += 1;
      }
    }
    EXPECT_GT(on, off) << "quarter " << qx << ", " << qy;
    EXPECT_GT(off, 4) << "quarter " << qx << ", " << qy;
  }
}

}  // namespace
