// The raster rules pinned case by case: each case draws figures on a fresh surface and
// compares the whole raster with one built pixel by pixel from the rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/graphics/raster_check.h"

namespace {

// The ends of the 32-bit range make boxes and lines whose extent, kMax - kMin = 2^32 - 1, does not
// fit in 32 bits, so a case passes only if widths and dash indices are worked out in something
// wider.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr TColor kOrange = kSurfaceColor;
// The surface colour with each channel inverted: 255, 127, 39 becomes 0, 128, 216. It is written
// out as a literal so that the expectation does not lean on the XOR being tested.
constexpr TColor kOrangeXorWhite = MakeColor(0, 128, 216);

// Takes the corners as the canvas does, with the right and bottom edges excluded, while the
// expectations below use inclusive columns and rows. Rect(10, 10, 30, 24) therefore pairs with
// columns 10 .. 29 and rows 10 .. 23. The brush colour matters only when the brush is bsSolid.
TFigure Rect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, TColor pen = clRed,
             TBrushStyle brush = bsClear, TColor brushColor = clBlue) {
  return {TFigure::kRectangle, x1, y1, x2, y2, pen, pmCopy, psSolid, brushColor, brush};
}
TFigure Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
             TColor pen = clRed) {
  return {TFigure::kLine, x1, y1, x2, y2, pen, pmCopy, psSolid, clWhite, bsClear};
}
// Replaces the pen colour with white whatever the figure had, but keeps the brush colour. A case
// that needs another XOR pen has to set PenColor after this call. The figure is taken by value, so
// these modifiers can be wrapped around a freshly built one.
TFigure Xor(TFigure f) {
  f.PenColor = clWhite;
  f.Mode = pmXor;
  return f;
}
TFigure Dashed(TFigure f) {
  f.Style = psDash;
  return f;
}

// The outline of the box with columns x0 .. x1 and rows y0 .. y1 (inclusive), pixel by pixel.
void Frame(TBitmap& b, int x0, int y0, int x1, int y1, TColor c) {
  // The corners are painted twice, which is harmless because Paint stores the colour rather than
  // combining it. That is also why XOR cases pass the resulting colour here and not the pen's.
  Paint(b, x0, y0, x1, y0, c);
  Paint(b, x0, y1, x1, y1, c);
  Paint(b, x0, y0, x0, y1, c);
  Paint(b, x1, y0, x1, y1, c);
}

// The outline walked clockwise from the top-left pixel, dash i drawn when i mod 8 < 5.
void DashedFrame(TBitmap& b, int x0, int y0, int x1, int y1, TColor c) {
  // The position in this list is the dash index, so each pixel must appear once and in walking
  // order. For columns 10 .. 29 and rows 10 .. 23 the four loops add 20, 13, 19 and 12 pixels, 64
  // in all: the right column starts at index 20, the bottom row at 33 and the left column at 52.
  std::vector<std::pair<int, int>> path;
  for (int x = x0; x <= x1; ++x) path.emplace_back(x, y0);
  for (int y = y0 + 1; y <= y1; ++y) path.emplace_back(x1, y);
  // Without the y1 > y0 test a box one pixel high would be walked back over its only row, and the
  // second pass would fill gaps left by the first.
  for (int x = x1 - 1; x >= x0 && y1 > y0; --x) path.emplace_back(x, y1);
  // The x1 > x0 test does the same for a box one pixel wide. The walk stops below y0 because the
  // top-left pixel already has index 0.
  for (int y = y1 - 1; y > y0 && x1 > x0; --y) path.emplace_back(x0, y);
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i % 8 < 5) Paint(b, path[i].first, path[i].second, path[i].first, path[i].second, c);
  }
}

// The figures are drawn in order on one canvas, so later ones land on what earlier ones left. Name
// becomes part of the test's name, so it may hold only letters, digits and underscores and must be
// unique within its suite instantiation.
struct TRuleCase {
  std::string Name;
  std::vector<TFigure> Figures;
  std::function<void(TBitmap&)> Expect;  // Turns the fresh surface into the expected raster.
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name; otherwise it
// would fall back to dumping the object's bytes.
void PrintTo(const TRuleCase& c, std::ostream* os) { *os << c.Name; }

class CanvasRule : public ::testing::TestWithParam<TRuleCase> {};

// One body serves the rectangle, line and ellipse suites below. Comparing whole rasters means a
// stray pixel anywhere fails the case, not just a missing one.
TEST_P(CanvasRule, GivesExactlyTheExpectedRaster) {
  const TRuleCase& c = GetParam();
  TBitmap raster = MakeSurfaceRaster();
  TCanvas canvas(raster);
  for (const TFigure& f : c.Figures) Draw(canvas, f);
  TBitmap expected = MakeSurfaceRaster();
  c.Expect(expected);
  std::string drawn;
  for (const TFigure& f : c.Figures) drawn += "\n  " + Describe(f);
  EXPECT_TRUE(SameRaster(raster, expected)) << c.Name << drawn;
}

// The expectation for figures that must leave the fresh surface exactly as it was.
const auto kNothing = [](TBitmap&) {};

INSTANTIATE_TEST_SUITE_P(
    Rectangle, CanvasRule,
    ::testing::Values(
        TRuleCase{"EdgesExcluded", {Rect(10, 10, 30, 24)}, [](TBitmap& b) { Frame(b, 10, 10, 29, 23, clRed); }},
        TRuleCase{"FilledInsideOnly",
                  {Rect(10, 10, 30, 24, clRed, bsSolid)},
                  [](TBitmap& b) {
                    Frame(b, 10, 10, 29, 23, clRed);
                    Paint(b, 11, 11, 28, 22, clBlue);
                  }},
        TRuleCase{"CornersSwappedOnBothAxes",
                  {Rect(30, 24, 10, 10, clRed, bsSolid)},
                  [](TBitmap& b) {
                    // The same raster as for ordered corners: swapping them must not move the
                    // excluded edges to the other side.
                    Frame(b, 10, 10, 29, 23, clRed);
                    Paint(b, 11, 11, 28, 22, clBlue);
                  }},
        TRuleCase{"CornersSwappedOnX", {Rect(30, 10, 10, 24)}, [](TBitmap& b) { Frame(b, 10, 10, 29, 23, clRed); }},
        TRuleCase{"CornersSwappedOnY", {Rect(10, 24, 30, 10)}, [](TBitmap& b) { Frame(b, 10, 10, 29, 23, clRed); }},
        TRuleCase{"ZeroWidthOrHeightDrawsNothing",
                  {Rect(10, 10, 10, 24, clRed, bsSolid), Rect(10, 10, 30, 10, clRed, bsSolid),
                   Rect(5, 5, 5, 5, clRed, bsSolid)},
                  kNothing},
        TRuleCase{"OnePixelBox", {Rect(3, 4, 4, 5, clRed, bsSolid)}, [](TBitmap& b) { Paint(b, 3, 4, 3, 4, clRed); }},
        TRuleCase{"OnePixelWideBox",
                  {Rect(3, 4, 4, 12, clRed, bsSolid)},
                  [](TBitmap& b) { Paint(b, 3, 4, 3, 11, clRed); }},
        TRuleCase{"OnePixelHighBox",
                  {Rect(3, 4, 12, 5, clRed, bsSolid)},
                  [](TBitmap& b) { Paint(b, 3, 4, 11, 4, clRed); }},
        TRuleCase{"TwoByTwoHasNoInside",
                  {Rect(3, 4, 5, 6, clRed, bsSolid)},
                  [](TBitmap& b) { Paint(b, 3, 4, 4, 5, clRed); }},
        TRuleCase{"XorWhiteInvertsTheOutlineOnly",
                  {Xor(Rect(10, 10, 30, 24))},
                  [](TBitmap& b) { Frame(b, 10, 10, 29, 23, kOrangeXorWhite); }},
        TRuleCase{"XorAppliesToTheFillToo",
                  {Xor(Rect(10, 10, 30, 24, clWhite, bsSolid, MakeColor(255, 0, 39)))},
                  [](TBitmap& b) {
                    Frame(b, 10, 10, 29, 23, kOrangeXorWhite);
                    // Per channel, 255, 127, 39 XOR 255, 0, 39 gives 0, 127, 0.
                    Paint(b, 11, 11, 28, 22, MakeColor(0, 127, 0));
                  }},
        TRuleCase{"XorBlackChangesNothing",
                  {[] {
                    // Xor sets a white pen, so black has to be put back afterwards. Pen and brush
                    // must both be black, since XOR with zero is what leaves each pixel alone.
                    TFigure f = Xor(Rect(10, 10, 30, 24, clWhite, bsSolid, clBlack));
                    f.PenColor = clBlack;
                    return f;
                  }()},
                  kNothing},
        TRuleCase{"XorTwiceRestores", {Xor(Rect(10, 10, 30, 24)), Xor(Rect(30, 24, 10, 10))}, kNothing},
        TRuleCase{"DashesRunOnAroundTheCorners",
                  {Dashed(Rect(10, 10, 30, 24))},
                  [](TBitmap& b) { DashedFrame(b, 10, 10, 29, 23, clRed); }},
        TRuleCase{"DashGapsKeepWhatLayBelow",
                  {Rect(10, 10, 30, 24, clRed, bsSolid), Dashed(Rect(10, 10, 30, 24, clBlack))},
                  [](TBitmap& b) {
                    Frame(b, 10, 10, 29, 23, clRed);
                    Paint(b, 11, 11, 28, 22, clBlue);
                    // Painted last, over the red frame, so the gaps show red. A canvas that filled
                    // gaps with the brush or the ground would differ here.
                    DashedFrame(b, 10, 10, 29, 23, clBlack);
                  }},
        TRuleCase{"DashedWithBrushFillsOnlyTheInside",
                  {Dashed(Rect(10, 10, 30, 24, clRed, bsSolid))},
                  [](TBitmap& b) {
                    // The fill stops one pixel short of the outline, so the gaps show the surface
                    // and not the brush.
                    Paint(b, 11, 11, 28, 22, clBlue);
                    DashedFrame(b, 10, 10, 29, 23, clRed);
                  }},
        TRuleCase{"DashedThinBoxes",
                  {Dashed(Rect(3, 4, 4, 30)), Dashed(Rect(6, 4, 40, 5)), Dashed(Rect(50, 4, 52, 30))},
                  [](TBitmap& b) {
                    // The three boxes are one column, one row and two columns wide. The first two
                    // have no way back, while the third goes down column 51 and returns up column
                    // 50 with the index running on.
                    DashedFrame(b, 3, 4, 3, 29, clRed);
                    DashedFrame(b, 6, 4, 39, 4, clRed);
                    DashedFrame(b, 50, 4, 51, 29, clRed);
                  }},
        TRuleCase{"ClippedAtTheTopLeft",
                  {Rect(-5, -5, 10, 10, clRed, bsSolid)},
                  [](TBitmap& b) {
                    // The box covers -5 .. 9 on both axes. Its top and left sides fall outside, so
                    // the fill runs right up to the raster's edge and no outline appears there.
                    Paint(b, 0, 0, 8, 8, clBlue);
                    Paint(b, 9, 0, 9, 9, clRed);
                    Paint(b, 0, 9, 9, 9, clRed);
                  }},
        TRuleCase{"ClippedAtTheBottomRight",
                  {Rect(370, 300, 400, 400, clRed, bsSolid)},
                  [](TBitmap& b) {
                    // Only the top and left sides are in view. The cut at column 375 and row 306
                    // must not be drawn as if it were a side of the box.
                    Paint(b, 370, 300, 375, 300, clRed);
                    Paint(b, 370, 300, 370, 306, clRed);
                    Paint(b, 371, 301, 375, 306, clBlue);
                  }},
        TRuleCase{"EndingOnTheRasterEdge",
                  {Rect(-10, -10, 0, 0, clRed, bsSolid), Rect(376, 307, 380, 310, clRed, bsSolid)},
                  kNothing},
        TRuleCase{"FullRangeHollowLeavesTheRaster", {Rect(kMin, kMin, kMax, kMax)}, kNothing},
        TRuleCase{"FullRangeFilledCoversTheRaster",
                  {Rect(kMax, kMax, kMin, kMin, clRed, bsSolid)},
                  [](TBitmap& b) { b.Fill(clBlue); }},
        TRuleCase{"FullRangeOnXKeepsTheRowsInView",
                  {Rect(kMin, 5, kMax, 9, clRed, bsSolid), Dashed(Rect(kMin, 20, kMax, 22))},
                  [](TBitmap& b) {
                    Paint(b, 0, 5, 375, 5, clRed);
                    Paint(b, 0, 6, 375, 7, clBlue);
                    Paint(b, 0, 8, 375, 8, clRed);
                    // The top row's dash index is x + 2^31, so column x is on when x mod 8 < 5.
                    // The bottom row runs back from the right column's last pixel, index
                    // w + h - 2 at column 2^31 - 2, so column x has index 2^32 + 2^31 - 3 - x
                    // (w = 2^32 - 1, h = 2), on when (5 - x) mod 8 < 5.
                    for (int x = 0; x < 376; ++x) {
                      if (x % 8 < 5) b.SetPixelAt(x, 20, clRed);
                      // Adding 376, a multiple of 8, keeps the operand from going negative without
                      // changing the remainder; a negative remainder would pass the < 5 test
                      // wrongly. Column 0 gives 381 mod 8 = 5, a gap, and column 1 gives 4, a
                      // dash.
                      if ((5 - x + 376) % 8 < 5) b.SetPixelAt(x, 21, clRed);
                    }
                  }}),
    [](const auto& info) { return info.param.Name; });

INSTANTIATE_TEST_SUITE_P(
    LineTo, CanvasRule,
    ::testing::Values(TRuleCase{"EndPixelExcluded",
                                {Line(0, 0, 10, 0)},
                                [](TBitmap& b) { Paint(b, 0, 0, 9, 0, clRed); }},
                      TRuleCase{"BackwardsStartsAtTheOtherEnd",
                                {Line(10, 0, 0, 0)},
                                [](TBitmap& b) { Paint(b, 1, 0, 10, 0, clRed); }},
                      TRuleCase{"Vertical",
                                {Line(4, 20, 4, 5)},
                                [](TBitmap& b) { Paint(b, 4, 6, 4, 20, clRed); }},
                      TRuleCase{"Diagonal",
                                {Line(0, 0, 5, 5)},
                                [](TBitmap& b) {
                                  for (int i = 0; i < 5; ++i) b.SetPixelAt(i, i, clRed);
                                }},
                      TRuleCase{"ShallowSlopeRoundsToTheNearestRow",
                                {Line(0, 0, 10, 3)},
                                [](TBitmap& b) {
                                  // The row at column i is i * 3 / 10 rounded, with halves away
                                  // from the start: column 2 gives 0.6, so row 1, and column 5
                                  // gives exactly 1.5, so row 2.
                                  const int rows[] = {0, 0, 1, 1, 1, 2, 2, 2, 2, 3};
                                  for (int i = 0; i < 10; ++i) b.SetPixelAt(i, rows[i], clRed);
                                }},
                      TRuleCase{"SteepSlopeRoundsToTheNearestColumn",
                                {Line(20, 30, 17, 20)},
                                [](TBitmap& b) {
                                  // The same slope with the axes exchanged and both directions
                                  // negative. At step 5 the exact column is 18.5, and the half
                                  // goes away from the start, to 18.
                                  const int cols[] = {20, 20, 19, 19, 19, 18, 18, 18, 18, 17};
                                  for (int i = 0; i < 10; ++i) b.SetPixelAt(cols[i], 30 - i, clRed);
                                }},
                      TRuleCase{"ZeroLengthDrawsNothing", {Line(7, 7, 7, 7)}, kNothing},
                      TRuleCase{"XorWhiteInverts",
                                {Xor(Line(0, 3, 10, 3))},
                                [](TBitmap& b) { Paint(b, 0, 3, 9, 3, kOrangeXorWhite); }},
                      TRuleCase{"DashesStartAtTheFirstPixel",
                                {Dashed(Line(0, 5, 20, 5)), Dashed(Line(30, 5, 10, 5))},
                                [](TBitmap& b) {
                                  for (int i = 0; i < 20; ++i) {
                                    if (i % 8 < 5) b.SetPixelAt(i, 5, clRed);
                                  }
                                  // The second line counts dashes from its own start at column 30
                                  // and overlaps the first on columns 11 .. 19. Columns 13 and 14
                                  // are gaps of the first line but dashes of the second, so they
                                  // end up red; column 15 is a gap in both.
                                  for (int i = 0; i < 20; ++i) {
                                    if (i % 8 < 5) b.SetPixelAt(30 - i, 5, clRed);
                                  }
                                }},
                      TRuleCase{"ClippedFromFarLeft",
                                {Line(-1000000, 5, 10, 5)},
                                [](TBitmap& b) { Paint(b, 0, 5, 9, 5, clRed); }},
                      TRuleCase{"FullRangeRow",
                                {Line(kMin, 7, kMax, 7)},
                                [](TBitmap& b) { Paint(b, 0, 7, 375, 7, clRed); }},
                      TRuleCase{"FullRangeColumn",
                                {Line(9, kMax, 9, kMin)},
                                [](TBitmap& b) { Paint(b, 9, 0, 9, 306, clRed); }},
                      TRuleCase{"FullRangeDiagonal",
                                {Line(kMin, kMin, kMax, kMax)},
                                [](TBitmap& b) {
                                  // The line passes through every pixel with x equal to y, and the
                                  // raster's 307 rows run out before its 376 columns.
                                  for (int t = 0; t < 307; ++t) b.SetPixelAt(t, t, clRed);
                                }},
                      TRuleCase{"FullRangeDashedRowKeepsThePhase",
                                {Dashed(Line(kMin, 7, kMax, 7))},
                                [](TBitmap& b) {
                                  // Column x is pixel 2^31 + x of the line, and 2^31 is a multiple
                                  // of 8.
                                  for (int x = 0; x < 376; ++x) {
                                    if (x % 8 < 5) b.SetPixelAt(x, 7, clRed);
                                  }
                                }},
                      TRuleCase{
                          "EntirelyOutside",
                          {Line(-5, -1, 400, -1), Line(376, 0, 376, 300), Line(-300, 0, 0, 300)},
                          kNothing}),
    [](const auto& info) { return info.param.Name; });

TFigure Elps(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
             TBrushStyle brush) {
  return {TFigure::kEllipse, x1, y1, x2, y2, clRed, pmCopy, psSolid, clBlue, brush};
}

// These boxes are ones whose ellipse reduces to whole rows or columns within the raster, so the
// expected pixels can be written down without repeating the ellipse formula.
INSTANTIATE_TEST_SUITE_P(
    Ellipse, CanvasRule,
    ::testing::Values(TRuleCase{"ZeroWidthOrHeightDrawsNothing",
                                {Elps(10, 10, 10, 30, bsSolid), Elps(10, 10, 30, 10, bsSolid)},
                                kNothing},
                      TRuleCase{"OnePixelWideIsAColumn",
                                {Elps(4, 3, 5, 20, bsSolid)},
                                [](TBitmap& b) { Paint(b, 4, 3, 4, 19, clRed); }},
                      TRuleCase{"OnePixelHighIsARow",
                                {Elps(4, 3, 30, 4, bsSolid)},
                                [](TBitmap& b) { Paint(b, 4, 3, 29, 3, clRed); }},
                      TRuleCase{"FullRangeHollowLeavesTheRaster",
                                {Elps(kMin, kMin, kMax, kMax, bsClear)},
                                kNothing},
                      TRuleCase{"FullRangeFilledCoversTheRaster",
                                {Elps(kMin, kMin, kMax, kMax, bsSolid)},
                                [](TBitmap& b) { b.Fill(clBlue); }},
                      TRuleCase{"FullRangeOnXShowsTopAndBottomRows",
                                {Elps(kMin, 10, kMax, 20, bsSolid)},
                                [](TBitmap& b) {
                                  // The raster's columns lie next to the centre of a box 2^32 - 1
                                  // wide, where even the top and bottom rows are covered from edge
                                  // to edge. The curved ends are far out of view.
                                  Paint(b, 0, 10, 375, 10, clRed);
                                  Paint(b, 0, 11, 375, 18, clBlue);
                                  Paint(b, 0, 19, 375, 19, clRed);
                                }}),
    [](const auto& info) { return info.param.Name; });

TEST(CanvasOnChange, FiresAfterEveryDrawingOperationButNotMoveTo) {
  TBitmap raster = MakeSurfaceRaster();
  TCanvas canvas(raster);
  int calls = 0;
  // Counts calls only and ignores the rectangle passed in.
  canvas.OnChange = [&](const TRect&) { ++calls; };
  canvas.MoveTo(3, 3);
  EXPECT_EQ(calls, 0);
  canvas.LineTo(9, 9);
  EXPECT_EQ(calls, 1);
  canvas.LineTo(9, 9);  // Draws nothing but is still a drawing operation.
  EXPECT_EQ(calls, 2);
  canvas.Rectangle(1, 1, 5, 5);
  // A zero-width box draws nothing but must still be reported, as must the ellipse below that lies
  // wholly off the raster.
  canvas.Rectangle(1, 1, 1, 5);
  EXPECT_EQ(calls, 4);
  canvas.Ellipse(1, 1, 5, 5);
  canvas.Ellipse(-9, -9, -5, -5);
  EXPECT_EQ(calls, 6);
}

TEST(CanvasOnChange, SeesTheRasterAlreadyChanged) {
  TBitmap raster = MakeSurfaceRaster();
  TCanvas canvas(raster);
  // Starts at the surface colour, so the test fails if the callback never runs as well as if it
  // runs before the pixels are written.
  TColor seen = kOrange;
  canvas.OnChange = [&](const TRect&) { seen = raster.PixelAt(2, 2); };
  canvas.Pen.Color = clGreen;
  canvas.Rectangle(2, 2, 6, 6);
  EXPECT_EQ(seen, clGreen);
}

// LineBox is exactly the box of the pixels a line writes, in every octant, for lines whose
// last step rounds either way, steep and shallow, long and short.
TEST(CanvasLineBox, IsTheBoxOfThePixelsTheLineWrites) {
  // The start and all the ends lie within the raster, so clipping cannot shrink the box of written
  // pixels below the one LineBox computes.
  const TPoint start{60, 50};
  std::vector<TPoint> ends;
  for (int dx = -9; dx <= 9; ++dx)
    for (int dy = -9; dy <= 9; ++dy) ends.push_back({start.X + dx, start.Y + dy});
  // The ends 100 and 101 bracket a slope of one half. Both lines take 99 steps after the first
  // pixel: a height of 50 gives 49.5, which rounds up to the end's own row 100, while 51 gives
  // 50.49, which stops at row 100, one short of its end. Both boxes therefore have 101 as their
  // bottom.
  for (const TPoint far : {TPoint{160, 90}, TPoint{0, 71}, TPoint{101, 250}, TPoint{59, 0},
                           TPoint{160, 100}, TPoint{160, 101}, TPoint{10, 0}})
    ends.push_back(far);
  for (const TPoint end : ends) {
    TBitmap raster(376, 307);
    TCanvas canvas(raster);
    canvas.Pen.Color = clRed;
    canvas.MoveTo(start.X, start.Y);
    canvas.LineTo(end.X, end.Y);
    // Begins inside out, so the first red pixel replaces all four sides.
    TBox64 written{kMax, kMax, kMin, kMin};
    bool any = false;
    for (int y = 0; y < raster.Height(); ++y)
      for (int x = 0; x < raster.Width(); ++x)
        if (raster.PixelAt(x, y) == clRed) {
          any = true;
          // Right and bottom are exclusive, hence the + 1 on those two sides.
          written = {std::min<std::int64_t>(written.Left, x),
                     std::min<std::int64_t>(written.Top, y),
                     std::max<std::int64_t>(written.Right, x + 1),
                     std::max<std::int64_t>(written.Bottom, y + 1)};
        }
    // The sweep includes dx = dy = 0, which writes nothing; the inside-out box must then give way
    // to the default one that LineBox is expected to return.
    if (!any) written = TBox64{};
    const TBox64 box = TCanvas::LineBox(start.X, start.Y, end.X, end.Y);
    EXPECT_EQ(box, written) << "to (" << end.X << ", " << end.Y << ")";
  }
  // Far out on the 32-bit range the box still holds its pixels' edges.
  EXPECT_EQ(TCanvas::LineBox(kMax, kMax, kMin, kMin),
            (TBox64{std::int64_t{kMin} + 1, std::int64_t{kMin} + 1, std::int64_t{kMax} + 1,
                    std::int64_t{kMax} + 1}));
}

TEST(CanvasPenPos, LineToMovesThePenEvenWhenNothingShows) {
  TBitmap raster = MakeSurfaceRaster();
  TCanvas canvas(raster);
  canvas.MoveTo(kMin, kMax);
  EXPECT_EQ(canvas.PenPos(), (TPoint{kMin, kMax}));
  // The coordinates of each pixel on this line add up to -1, so none can lie in the raster. The
  // pen must still take the end point as given, not a clipped one.
  canvas.LineTo(kMax, kMin);
  EXPECT_EQ(canvas.PenPos(), (TPoint{kMax, kMin}));
}

}  // namespace
