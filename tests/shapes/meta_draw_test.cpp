#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "shapes/meta.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Orange XOR white: what a rubber band turns the surface into.
constexpr TColor kInverted = MakeColor(0, 128, 216);
constexpr TColor kFore = clNavy;
constexpr TColor kBack = clLime;

struct Box {
  std::int32_t left, top, right, bottom;
};

struct Point {
  std::int32_t x, y;
};

std::string Hex(TColor c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
  return text;
}

// Compares every pixel and names the first one that differs.
::testing::AssertionResult SameRaster(const TBitmap& actual, const TBitmap& expected) {
  long count = 0;
  std::string first;
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x)
      if (actual.PixelAt(x, y) != expected.PixelAt(x, y) && count++ == 0)
        first = "first difference at (" + std::to_string(x) + ", " + std::to_string(y) +
                "): expected " + Hex(expected.PixelAt(x, y)) + ", got " + Hex(actual.PixelAt(x, y));
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << first << " (" << count << " pixels differ)";
}

// Paints the inclusive pixel range, cut to the raster.
void Fill(TBitmap& b, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
          TColor c) {
  for (std::int64_t y = std::max<std::int64_t>(y0, 0);
       y <= std::min<std::int64_t>(y1, b.Height() - 1); ++y)
    for (std::int64_t x = std::max<std::int64_t>(x0, 0);
         x <= std::min<std::int64_t>(x1, b.Width() - 1); ++x)
      b.SetPixelAt(static_cast<int>(x), static_cast<int>(y), c);
}

// The one-pixel border of the inclusive range.
void Border(TBitmap& b, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
            TColor c) {
  Fill(b, x0, y0, x1, y0, c);
  Fill(b, x0, y1, x1, y1, c);
  Fill(b, x0, y0, x0, y1, c);
  Fill(b, x1, y0, x1, y1, c);
}

// A handle square: 3 pixels left of and above its centre, 2 right of and below it.
void Square(TBitmap& b, Point centre) {
  Fill(b, std::int64_t{centre.x} - 3, std::int64_t{centre.y} - 3, std::int64_t{centre.x} + 2,
       std::int64_t{centre.y} + 2, clBlack);
}

// The dashed black frame as the canvas draws it; the dash pattern is the canvas's own.
void DashedFrame(TBitmap& b, const Box& box) {
  TCanvas canvas(b);
  canvas.Pen.Color = clBlack;
  canvas.Pen.Style = psDash;
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(box.left, box.top, box.right, box.bottom);
}

// A reference figure drawn straight on a canvas, for the pixels the canvas chooses (the
// ellipse outline and a sloped line).
void CanvasEllipse(TBitmap& b, const Box& box, TColor pen, bool filled, TColor brush) {
  TCanvas canvas(b);
  canvas.Pen.Color = pen;
  canvas.Brush.Color = brush;
  canvas.Brush.Style = filled ? bsSolid : bsClear;
  canvas.Ellipse(box.left, box.top, box.right, box.bottom);
}

enum class Kind { Line, Elps, Rect };

std::unique_ptr<TMeta> MakeShape(TImage& image, Kind kind, const Box& box, bool transparent = true,
                                 bool selected = false) {
  std::unique_ptr<TMeta> shape;
  switch (kind) {
    case Kind::Line:
      shape = std::make_unique<TMetaLine>(&image);
      break;
    case Kind::Elps:
      shape = std::make_unique<TMetaElps>(&image, transparent);
      break;
    case Kind::Rect:
      shape = std::make_unique<TMetaRect>(&image, transparent);
      break;
  }
  shape->SelStart(box.left, box.top);
  shape->SelEnd(box.right, box.bottom);
  shape->Colors(kFore, kBack);
  shape->fSelected = selected;
  return shape;
}

const char* Name(Kind kind) {
  switch (kind) {
    case Kind::Line:
      return "line";
    case Kind::Elps:
      return "ellipse";
    case Kind::Rect:
      return "rectangle";
  }
  return "";
}

// The pixels in which two rasters differ.
std::vector<Point> Changed(const TBitmap& before, const TBitmap& after) {
  std::vector<Point> points;
  for (int y = 0; y < before.Height(); ++y)
    for (int x = 0; x < before.Width(); ++x)
      if (before.PixelAt(x, y) != after.PixelAt(x, y)) points.push_back({x, y});
  return points;
}

// ---- Rectangles in normal mode ------------------------------------------------------------

struct RectCase {
  const char* name;
  Box box;
  bool transparent;
  bool selected;
  // The eight handle centres, in the order they are drawn; unused when not selected.
  std::vector<Point> squares;
};

// The outline and fill of a rectangle on columns x0..x1 and rows y0..y1, inclusive.
TBitmap ExpectedRect(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                     const RectCase& c) {
  TBitmap expected = MakeSurfaceRaster();
  if (!c.transparent) Fill(expected, x0 + 1, y0 + 1, x1 - 1, y1 - 1, kBack);
  Border(expected, x0, y0, x1, y1, kFore);
  if (c.selected) {
    DashedFrame(expected, c.box);
    for (const Point& p : c.squares) Square(expected, p);
  }
  return expected;
}

const std::vector<Point> kSquares10x10x30x24 = {{10, 10}, {10, 17}, {10, 24}, {20, 10},
                                                {30, 10}, {30, 17}, {30, 24}, {20, 24}};

TEST(MetaRectDraw, NormalModeMatchesTheBoxRule) {
  const RectCase cases[] = {
      {"hollow", {10, 10, 30, 24}, true, false, {}},
      {"filled", {10, 10, 30, 24}, false, false, {}},
      {"hollow reversed", {30, 24, 10, 10}, true, false, {}},
      {"filled reversed", {30, 24, 10, 10}, false, false, {}},
      {"selected hollow", {10, 10, 30, 24}, true, true, kSquares10x10x30x24},
      {"selected filled", {10, 10, 30, 24}, false, true, kSquares10x10x30x24},
      {"selected reversed",
       {30, 24, 10, 10},
       false,
       true,
       {{30, 24}, {30, 17}, {30, 10}, {20, 24}, {10, 24}, {10, 17}, {10, 10}, {20, 10}}},
      {"selected mixed order",
       {10, 24, 30, 10},
       true,
       true,
       {{10, 24}, {10, 17}, {10, 10}, {20, 24}, {30, 24}, {30, 17}, {30, 10}, {20, 10}}},
  };
  for (const RectCase& c : cases) {
    TImage image;
    MakeShape(image, Kind::Rect, c.box, c.transparent, c.selected)->Draw(false);
    // Columns 10 and 29, rows 10 and 23: column 30 and row 24 lie just outside.
    EXPECT_TRUE(SameRaster(image.Picture(), ExpectedRect(10, 10, 29, 23, c))) << c.name;
  }
}

// The same squares, written out as pixel ranges rather than centres.
TEST(MetaRectDraw, SelectedSquaresCoverTheListedColumnsAndRows) {
  TImage image;
  MakeShape(image, Kind::Rect, {10, 10, 30, 24}, true, true)->Draw(false);
  TBitmap expected = MakeSurfaceRaster();
  Border(expected, 10, 10, 29, 23, kFore);
  DashedFrame(expected, {10, 10, 30, 24});
  for (int x0 : {7, 27})
    for (int y0 : {7, 14, 21}) Fill(expected, x0, y0, x0 + 5, y0 + 5, clBlack);
  for (int y0 : {7, 21}) Fill(expected, 17, y0, 22, y0 + 5, clBlack);
  EXPECT_TRUE(SameRaster(image.Picture(), expected));
}

// The frame is dashed: along the outline some pixels turn black and the gaps keep the
// outline's colour. Away from the squares both must occur.
TEST(MetaRectDraw, SelectionFrameIsDashedOverTheOutline) {
  TImage image;
  MakeShape(image, Kind::Rect, {10, 10, 130, 90}, true, true)->Draw(false);
  const TBitmap& raster = image.Picture();
  int black = 0, fore = 0, other = 0;
  auto look = [&](int x, int y) {
    const TColor c = raster.PixelAt(x, y);
    (c == clBlack ? black : c == kFore ? fore : other)++;
  };
  for (int x = 13; x <= 126; ++x) {
    if (x >= 67 && x <= 72) continue;  // the middle squares
    look(x, 10);
    look(x, 89);
  }
  for (int y = 13; y <= 86; ++y) {
    if (y >= 47 && y <= 52) continue;
    look(10, y);
    look(129, y);
  }
  EXPECT_GT(black, 0);
  EXPECT_GT(fore, 0);
  EXPECT_EQ(other, 0);
}

// With an odd span the middle squares sit toward the first corner.
TEST(MetaRectDraw, OddSpanMiddleSquaresFollowTheCornerOrder) {
  const RectCase cases[] = {
      {"top 9, bottom 24",
       {10, 9, 30, 24},
       true,
       true,
       {{10, 9}, {10, 16}, {10, 24}, {20, 9}, {30, 9}, {30, 16}, {30, 24}, {20, 24}}},
      {"top 24, bottom 9",
       {10, 24, 30, 9},
       true,
       true,
       {{10, 24}, {10, 17}, {10, 9}, {20, 24}, {30, 24}, {30, 17}, {30, 9}, {20, 9}}},
      {"left 10, right 31",
       {10, 9, 31, 24},
       true,
       true,
       {{10, 9}, {10, 16}, {10, 24}, {20, 9}, {31, 9}, {31, 16}, {31, 24}, {20, 24}}},
      {"left 31, right 10",
       {31, 9, 10, 24},
       true,
       true,
       {{31, 9}, {31, 16}, {31, 24}, {21, 9}, {10, 9}, {10, 16}, {10, 24}, {21, 24}}},
  };
  for (const RectCase& c : cases) {
    TImage image;
    MakeShape(image, Kind::Rect, c.box, c.transparent, c.selected)->Draw(false);
    const std::int64_t x1 = std::max(c.box.left, c.box.right) - 1;
    EXPECT_TRUE(SameRaster(image.Picture(), ExpectedRect(10, 9, x1, 23, c))) << c.name;
  }
}

TEST(MetaRectDraw, SquaresAtTheRasterEdgeAreCut) {
  const RectCase c{"left 0",
                   {0, 10, 20, 24},
                   true,
                   true,
                   {{0, 10}, {0, 17}, {0, 24}, {10, 10}, {20, 10}, {20, 17}, {20, 24}, {10, 24}}};
  TImage image;
  MakeShape(image, Kind::Rect, c.box, c.transparent, c.selected)->Draw(false);
  TBitmap expected = ExpectedRect(0, 10, 19, 23, c);
  for (int y : {7, 12, 14, 19, 21, 26}) {
    EXPECT_EQ(expected.PixelAt(2, y), clBlack);  // the left squares end at column 2
    EXPECT_EQ(expected.PixelAt(3, y), kSurfaceColor);
  }
  EXPECT_TRUE(SameRaster(image.Picture(), expected));

  // The far corner of the raster: only the top-left quarter of each corner square shows.
  TImage corner;
  MakeShape(corner, Kind::Rect,
            {kSurfaceWidth, kSurfaceHeight, kSurfaceWidth + 40, kSurfaceHeight + 40}, false, true)
      ->Draw(false);
  TBitmap cornerExpected = MakeSurfaceRaster();
  Fill(cornerExpected, kSurfaceWidth - 3, kSurfaceHeight - 3, kSurfaceWidth - 1, kSurfaceHeight - 1,
       clBlack);
  EXPECT_TRUE(SameRaster(corner.Picture(), cornerExpected));
}

// ---- Empty and flat boxes -----------------------------------------------------------------

struct FlatCase {
  Kind kind;
  Box box;
  std::vector<Point> squares;  // where the squares of a selected shape stand
};

TEST(MetaDraw, EmptyAndFlatBoxesShowOnlyTheirSquares) {
  const FlatCase cases[] = {
      {Kind::Rect, {50, 60, 50, 60}, {{50, 60}}},
      {Kind::Elps, {50, 60, 50, 60}, {{50, 60}}},
      {Kind::Line, {50, 60, 50, 60}, {{50, 60}}},
      {Kind::Rect, {10, 20, 40, 20}, {{10, 20}, {25, 20}, {40, 20}}},
      {Kind::Elps, {40, 20, 10, 20}, {{10, 20}, {25, 20}, {40, 20}}},
      {Kind::Rect, {20, 10, 20, 41}, {{20, 10}, {20, 25}, {20, 41}}},
      {Kind::Elps, {20, 41, 20, 10}, {{20, 10}, {20, 26}, {20, 41}}},
  };
  for (const FlatCase& c : cases) {
    for (bool transparent : {true, false}) {
      for (bool selected : {false, true}) {
        for (bool rubberBand : {false, true}) {
          TImage image;
          MakeShape(image, c.kind, c.box, transparent, selected)->Draw(rubberBand);
          TBitmap expected = MakeSurfaceRaster();
          if (selected && !rubberBand)
            for (const Point& p : c.squares) Square(expected, p);
          EXPECT_TRUE(SameRaster(image.Picture(), expected))
              << Name(c.kind) << " (" << c.box.left << ", " << c.box.top << ")-(" << c.box.right
              << ", " << c.box.bottom << ")" << (transparent ? " hollow" : " filled")
              << (selected ? " selected" : "") << (rubberBand ? " rubber band" : " normal");
        }
      }
    }
  }
}

// ---- Lines --------------------------------------------------------------------------------

TEST(MetaLineDraw, HorizontalLineLeavesItsEndPixel) {
  for (bool selected : {false, true}) {
    TImage image;
    MakeShape(image, Kind::Line, {0, 0, 10, 0}, true, selected)->Draw(false);
    TBitmap expected = MakeSurfaceRaster();
    Fill(expected, 0, 0, 9, 0, kFore);
    // The frame of a flat box draws nothing; the squares stand at both ends and the middle.
    if (selected)
      for (const Point& p : {Point{0, 0}, Point{5, 0}, Point{10, 0}}) Square(expected, p);
    EXPECT_TRUE(SameRaster(image.Picture(), expected)) << (selected ? "selected" : "unselected");
  }
}

TEST(MetaLineDraw, VerticalAndReversedLines) {
  TImage down;
  MakeShape(down, Kind::Line, {7, 3, 7, 40})->Draw(false);
  TBitmap expected = MakeSurfaceRaster();
  Fill(expected, 7, 3, 7, 39, kFore);
  EXPECT_TRUE(SameRaster(down.Picture(), expected));

  // Drawn from the first corner: now (7, 40) is drawn and (7, 3) is not.
  TImage up;
  MakeShape(up, Kind::Line, {7, 40, 7, 3})->Draw(false);
  TBitmap upExpected = MakeSurfaceRaster();
  Fill(upExpected, 7, 4, 7, 40, kFore);
  EXPECT_TRUE(SameRaster(up.Picture(), upExpected));
}

TEST(MetaLineDraw, SelectedSlopedLineGetsFrameAndSquares) {
  const Box box{20, 30, 80, 61};
  TImage image;
  MakeShape(image, Kind::Line, box, true, true)->Draw(false);
  TBitmap expected = MakeSurfaceRaster();
  TCanvas canvas(expected);
  canvas.Pen.Color = kFore;
  canvas.MoveTo(box.left, box.top);
  canvas.LineTo(box.right, box.bottom);
  DashedFrame(expected, box);
  for (const Point& p : {Point{20, 30}, Point{20, 45}, Point{20, 61}, Point{50, 30}, Point{80, 30},
                         Point{80, 45}, Point{80, 61}, Point{50, 61}})
    Square(expected, p);
  EXPECT_TRUE(SameRaster(image.Picture(), expected));
  // The line itself shows between the squares.
  const std::vector<Point> changed = Changed(MakeSurfaceRaster(), image.Picture());
  EXPECT_TRUE(std::any_of(changed.begin(), changed.end(),
                          [&](Point p) { return image.Picture().PixelAt(p.x, p.y) == kFore; }));
}

// ---- Ellipses -----------------------------------------------------------------------------

struct ElpsCase {
  Box box;
  std::vector<Point> squares;
};

TEST(MetaElpsDraw, NormalModeIsTheInscribedEllipse) {
  const ElpsCase cases[] = {
      {{10, 10, 30, 24}, kSquares10x10x30x24},
      {{30, 24, 10, 10},
       {{30, 24}, {30, 17}, {30, 10}, {20, 24}, {10, 24}, {10, 17}, {10, 10}, {20, 10}}},
      {{100, 50, 301, 250},
       {{100, 50},
        {100, 150},
        {100, 250},
        {200, 50},
        {301, 50},
        {301, 150},
        {301, 250},
        {200, 250}}},
  };
  for (const auto& [box, squares] : cases) {
    for (bool transparent : {true, false}) {
      for (bool selected : {false, true}) {
        TImage image;
        MakeShape(image, Kind::Elps, box, transparent, selected)->Draw(false);
        TBitmap expected = MakeSurfaceRaster();
        CanvasEllipse(expected, box, kFore, !transparent, kBack);
        const std::vector<Point> figure = Changed(MakeSurfaceRaster(), expected);
        ASSERT_FALSE(figure.empty());
        const std::int32_t x0 = std::min(box.left, box.right), x1 = std::max(box.left, box.right);
        const std::int32_t y0 = std::min(box.top, box.bottom), y1 = std::max(box.top, box.bottom);
        for (const Point& p : figure) {
          ASSERT_TRUE(p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1)
              << "ellipse pixel (" << p.x << ", " << p.y << ") outside its box";
        }
        if (!transparent) {
          EXPECT_EQ(expected.PixelAt((x0 + x1) / 2, (y0 + y1) / 2), kBack);
        }
        if (selected) {
          DashedFrame(expected, box);
          for (const Point& p : squares) Square(expected, p);
        }
        EXPECT_TRUE(SameRaster(image.Picture(), expected))
            << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")"
            << (transparent ? " hollow" : " filled") << (selected ? " selected" : "");
      }
    }
  }
}

// ---- Rubber-band mode ---------------------------------------------------------------------

// A rubber band inverts exactly the pixels of the figure's outline, which are those a hollow
// unselected figure covers in normal mode; frame, squares and fill change nothing, and a
// second identical call restores the raster.
TEST(MetaDraw, RubberBandInvertsTheOutlineOnlyAndUndoesItself) {
  const Box boxes[] = {
      {10, 10, 30, 24}, {30, 24, 10, 10}, {-20, 5, 40, 400}, {0, 0, 10, 0}, {3, 200, 250, 17}};
  for (Kind kind : {Kind::Line, Kind::Elps, Kind::Rect}) {
    for (const Box& box : boxes) {
      if (kind != Kind::Line && (box.left == box.right || box.top == box.bottom)) continue;
      TImage outlineImage;
      MakeShape(outlineImage, kind, box, true, false)->Draw(false);
      const std::vector<Point> outline = Changed(MakeSurfaceRaster(), outlineImage.Picture());
      ASSERT_FALSE(outline.empty()) << Name(kind);
      TBitmap inverted = MakeSurfaceRaster();
      for (const Point& p : outline) inverted.SetPixelAt(p.x, p.y, kInverted);

      for (bool transparent : {true, false}) {
        for (bool selected : {false, true}) {
          const std::string what = std::string(Name(kind)) + " (" + std::to_string(box.left) +
                                   ", " + std::to_string(box.top) + ")-(" +
                                   std::to_string(box.right) + ", " + std::to_string(box.bottom) +
                                   ")" + (transparent ? " hollow" : " filled") +
                                   (selected ? " selected" : "");
          TImage image;
          auto shape = MakeShape(image, kind, box, transparent, selected);
          shape->Draw(true);
          EXPECT_TRUE(SameRaster(image.Picture(), inverted)) << what;
          shape->Draw(true);
          EXPECT_TRUE(SameRaster(image.Picture(), MakeSurfaceRaster())) << what << ", drawn twice";
        }
      }
    }
  }
}

// The editor follows a drag by taking the old band away and drawing the new one; whatever
// the path, the raster then shows exactly the band at the last corner.
TEST(MetaDraw, RubberBandFollowsARandomDrag) {
  std::mt19937 rng(515);
  std::uniform_int_distribution<std::int32_t> coord(-60, 440);
  for (int trial = 0; trial < 40; ++trial) {
    const Kind kind = static_cast<Kind>(trial % 3);
    const std::int32_t x0 = coord(rng), y0 = coord(rng);
    TImage image;
    auto shape = MakeShape(image, kind, {x0, y0, x0, y0}, trial % 2 == 0, true);
    std::int32_t x = x0, y = y0;
    for (int step = 0; step < 6; ++step) {
      shape->Draw(true);
      x = coord(rng);
      y = coord(rng);
      shape->SelEnd(x, y);
      shape->Draw(true);
    }
    TImage single;
    MakeShape(single, kind, {x0, y0, x, y}, true, false)->Draw(true);
    EXPECT_TRUE(SameRaster(image.Picture(), single.Picture()))
        << "seed 515, trial " << trial << ": " << Name(kind) << " from (" << x0 << ", " << y0
        << ") to (" << x << ", " << y << ")";
  }
}

// ---- Canvas settings ----------------------------------------------------------------------

struct SettingsCase {
  const char* name;
  Kind kind;
  bool transparent, selected, rubberBand;
  TPen pen;      // what the pen is left as
  TBrush brush;  // what the brush is left as
};

TEST(MetaDraw, LeavesTheSettingsOfItsLastStep) {
  // Start from settings no body would choose, so every one it does not set shows.
  const TPen startPen{clGray, pmXor, psDash, 1};
  const TBrush startBrush{clTeal, bsSolid};
  const SettingsCase cases[] = {
      {"line, normal", Kind::Line, true, false, false, {kFore, pmCopy, psSolid, 1}, startBrush},
      {"line, rubber band",
       Kind::Line,
       true,
       false,
       true,
       {clWhite, pmXor, psSolid, 1},
       startBrush},
      {"ellipse, hollow",
       Kind::Elps,
       true,
       false,
       false,
       {kFore, pmCopy, psSolid, 1},
       {clTeal, bsClear}},
      {"ellipse, filled",
       Kind::Elps,
       false,
       false,
       false,
       {kFore, pmCopy, psSolid, 1},
       {kBack, bsSolid}},
      {"ellipse, rubber band",
       Kind::Elps,
       false,
       false,
       true,
       {clWhite, pmXor, psSolid, 1},
       {clTeal, bsClear}},
      {"rectangle, hollow",
       Kind::Rect,
       true,
       false,
       false,
       {kFore, pmCopy, psSolid, 1},
       {clTeal, bsClear}},
      {"rectangle, filled",
       Kind::Rect,
       false,
       false,
       false,
       {kFore, pmCopy, psSolid, 1},
       {kBack, bsSolid}},
      {"rectangle, rubber band",
       Kind::Rect,
       false,
       false,
       true,
       {clWhite, pmXor, psSolid, 1},
       {clTeal, bsClear}},
      // A selected shape ends with its squares: solid black pen and brush, the figure's mode.
      {"selected line",
       Kind::Line,
       true,
       true,
       false,
       {clBlack, pmCopy, psSolid, 1},
       {clBlack, bsSolid}},
      {"selected line, rubber band",
       Kind::Line,
       true,
       true,
       true,
       {clBlack, pmXor, psSolid, 1},
       {clBlack, bsSolid}},
      {"selected ellipse",
       Kind::Elps,
       true,
       true,
       false,
       {clBlack, pmCopy, psSolid, 1},
       {clBlack, bsSolid}},
      {"selected rectangle, rubber band",
       Kind::Rect,
       false,
       true,
       true,
       {clBlack, pmXor, psSolid, 1},
       {clBlack, bsSolid}},
  };
  for (const SettingsCase& c : cases) {
    TImage image;
    TCanvas& canvas = image.Canvas();
    canvas.Pen = startPen;
    canvas.Brush = startBrush;
    canvas.MoveTo(-7, -9);
    MakeShape(image, c.kind, {10, 10, 30, 24}, c.transparent, c.selected)->Draw(c.rubberBand);
    EXPECT_EQ(canvas.Pen.Color, c.pen.Color) << c.name;
    EXPECT_EQ(canvas.Pen.Mode, c.pen.Mode) << c.name;
    EXPECT_EQ(canvas.Pen.Style, c.pen.Style) << c.name;
    EXPECT_EQ(canvas.Pen.Width, 1) << c.name;
    EXPECT_EQ(canvas.Brush.Color, c.brush.Color) << c.name;
    EXPECT_EQ(canvas.Brush.Style, c.brush.Style) << c.name;
    if (c.kind == Kind::Line) {
      EXPECT_EQ(canvas.PenPos(), (TPoint{30, 24})) << c.name;
    }
  }
}

// What the canvas holds at the moment each figure is drawn, and which squares are black then.
struct Snapshot {
  TPen pen;
  TBrush brush;
  std::vector<bool> squareBlack;
};

bool AllBlack(const TBitmap& b, Point centre) {
  for (int y = centre.y - 3; y <= centre.y + 2; ++y)
    for (int x = centre.x - 3; x <= centre.x + 2; ++x)
      if (b.PixelAt(x, y) != clBlack) return false;
  return true;
}

std::vector<Snapshot> Record(TImage& image, TMeta& shape, bool rubberBand) {
  std::vector<Snapshot> shots;
  image.OnPictureChanged = [&](const TRect&) {
    Snapshot s{image.Canvas().Pen, image.Canvas().Brush, {}};
    for (const Point& p : kSquares10x10x30x24)
      s.squareBlack.push_back(AllBlack(image.Picture(), p));
    shots.push_back(s);
  };
  shape.Draw(rubberBand);
  image.OnPictureChanged = nullptr;
  return shots;
}

// The figure, then the dashed frame, then the eight squares one by one in handle-table order.
TEST(MetaDraw, SelectedShapeDrawsFigureFrameAndSquaresInOrder) {
  for (Kind kind : {Kind::Line, Kind::Elps, Kind::Rect}) {
    TImage image;
    auto shape = MakeShape(image, kind, {10, 10, 30, 24}, false, true);
    const std::vector<Snapshot> shots = Record(image, *shape, false);
    ASSERT_EQ(shots.size(), 10u) << Name(kind);
    EXPECT_EQ(shots[0].pen.Color, kFore) << Name(kind);
    EXPECT_EQ(shots[0].pen.Style, psSolid) << Name(kind);
    if (kind != Kind::Line) {
      EXPECT_EQ(shots[0].brush.Color, kBack) << Name(kind);
      EXPECT_EQ(shots[0].brush.Style, bsSolid) << Name(kind);
    }
    EXPECT_EQ(shots[1].pen.Color, clBlack) << Name(kind);
    EXPECT_EQ(shots[1].pen.Style, psDash) << Name(kind);
    EXPECT_EQ(shots[1].brush.Style, bsClear) << Name(kind);
    for (std::size_t i = 0; i < shots.size(); ++i) {
      EXPECT_EQ(shots[i].pen.Mode, pmCopy) << Name(kind) << ", figure " << i;
      if (i < 2) continue;
      EXPECT_EQ(shots[i].pen.Color, clBlack) << Name(kind) << ", figure " << i;
      EXPECT_EQ(shots[i].pen.Style, psSolid) << Name(kind) << ", figure " << i;
      EXPECT_EQ(shots[i].brush.Color, clBlack) << Name(kind) << ", figure " << i;
      EXPECT_EQ(shots[i].brush.Style, bsSolid) << Name(kind) << ", figure " << i;
      for (std::size_t square = 0; square < 8; ++square)
        EXPECT_EQ(shots[i].squareBlack[square], square + 2 <= i)
            << Name(kind) << ": after figure " << i << ", square " << square;
    }
  }
}

// In rubber-band mode the decoration keeps the XOR mode, so it draws but changes nothing.
TEST(MetaDraw, RubberBandDecorationDrawsInXor) {
  TImage image;
  auto shape = MakeShape(image, Kind::Rect, {10, 10, 30, 24}, false, true);
  TBitmap afterFigure = MakeSurfaceRaster();
  std::vector<TPenMode> modes;
  image.OnPictureChanged = [&](const TRect&) {
    modes.push_back(image.Canvas().Pen.Mode);
    if (modes.size() == 1) afterFigure = image.Picture();
  };
  shape->Draw(true);
  ASSERT_EQ(modes.size(), 10u);
  for (TPenMode mode : modes) EXPECT_EQ(mode, pmXor);
  EXPECT_TRUE(SameRaster(image.Picture(), afterFigure));
}

// An unselected shape draws its figure alone, and the decoration body alone, as a plain
// TMetaTran has it, draws nothing and sets nothing then.
TEST(MetaDraw, UnselectedShapeDrawsNoDecoration) {
  for (Kind kind : {Kind::Line, Kind::Elps, Kind::Rect}) {
    TImage image;
    auto shape = MakeShape(image, kind, {10, 10, 30, 24}, false, false);
    EXPECT_EQ(Record(image, *shape, false).size(), 1u) << Name(kind);
  }
  TImage image;
  TMetaTran plain(&image, false);
  plain.SelStart(10, 10);
  plain.SelEnd(30, 24);
  image.Canvas().Pen = {clGray, pmXor, psDash, 1};
  image.Canvas().Brush = {clTeal, bsClear};
  int changes = 0;
  image.OnPictureChanged = [&](const TRect&) { ++changes; };
  plain.Draw(false);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(image.Canvas().Pen.Color, clGray);
  EXPECT_EQ(image.Canvas().Pen.Style, psDash);
  EXPECT_EQ(image.Canvas().Brush.Style, bsClear);
  EXPECT_TRUE(SameRaster(image.Picture(), MakeSurfaceRaster()));

  // Selected, it draws in the mode it finds: in XOR its black changes nothing, copied it
  // shows the frame and the squares without any figure under them.
  plain.fSelected = true;
  plain.Draw(false);
  EXPECT_EQ(changes, 9);  // the frame and eight squares
  EXPECT_TRUE(SameRaster(image.Picture(), MakeSurfaceRaster()));
  image.Canvas().Pen.Mode = pmCopy;
  plain.Draw(false);
  TBitmap expected = MakeSurfaceRaster();
  DashedFrame(expected, {10, 10, 30, 24});
  for (const Point& p : kSquares10x10x30x24) Square(expected, p);
  EXPECT_TRUE(SameRaster(image.Picture(), expected));
}

// ---- Extreme coordinates ------------------------------------------------------------------

TEST(MetaDraw, ExtremeCoordinatesAreExactAndClipped) {
  // Midpoint of kMin..kMax is -1: the middle squares show on columns 0 and 1 only.
  {
    TImage image;
    MakeShape(image, Kind::Rect, {kMin, 10, kMax, 24}, true, true)->Draw(false);
    TBitmap expected = MakeSurfaceRaster();
    Fill(expected, 0, 10, kSurfaceWidth - 1, 10, kFore);
    Fill(expected, 0, 23, kSurfaceWidth - 1, 23, kFore);
    DashedFrame(expected, {kMin, 10, kMax, 24});
    Square(expected, {-1, 10});
    Square(expected, {-1, 24});
    EXPECT_TRUE(SameRaster(image.Picture(), expected)) << "wide rectangle";
  }
  // Reversed, the midpoint is 0 (the span halves toward zero): the squares reach column 2.
  {
    TImage image;
    MakeShape(image, Kind::Rect, {kMax, 10, kMin, 24}, true, true)->Draw(false);
    TBitmap expected = MakeSurfaceRaster();
    Fill(expected, 0, 10, kSurfaceWidth - 1, 10, kFore);
    Fill(expected, 0, 23, kSurfaceWidth - 1, 23, kFore);
    DashedFrame(expected, {kMax, 10, kMin, 24});
    Square(expected, {0, 10});
    Square(expected, {0, 24});
    EXPECT_TRUE(SameRaster(image.Picture(), expected)) << "wide reversed rectangle";
  }
  // The whole range, filled: the raster takes the fill, and every outline, dash and square
  // lies far outside it.
  for (Kind kind : {Kind::Elps, Kind::Rect}) {
    TImage image;
    MakeShape(image, kind, {kMax, kMax, kMin, kMin}, false, true)->Draw(false);
    EXPECT_TRUE(SameRaster(image.Picture(), TBitmap(kSurfaceWidth, kSurfaceHeight, kBack)))
        << "full-range " << Name(kind);
  }
  // Squares around centres at the ends of the range reach past it and show nothing.
  for (const Box& box : {Box{kMax, kMax, kMax - 1, kMax - 1}, Box{kMin, kMin, kMin + 1, kMin + 1},
                         Box{kMax, kMin, kMax, kMin}, Box{kMin, kMax, kMin, kMax}}) {
    for (Kind kind : {Kind::Line, Kind::Elps, Kind::Rect}) {
      TImage image;
      auto shape = MakeShape(image, kind, box, false, true);
      shape->Draw(false);
      shape->Draw(true);
      EXPECT_TRUE(SameRaster(image.Picture(), MakeSurfaceRaster()))
          << Name(kind) << " (" << box.left << ", " << box.top << ")-(" << box.right << ", "
          << box.bottom << ")";
    }
  }
  // A line across the whole range passes through the raster; drawn twice in rubber-band mode
  // it leaves nothing.
  {
    TImage image;
    auto line = MakeShape(image, Kind::Line, {kMin, 100, kMax, 100}, true, true);
    line->Draw(true);
    TBitmap expected = MakeSurfaceRaster();
    Fill(expected, 0, 100, kSurfaceWidth - 1, 100, kInverted);
    EXPECT_TRUE(SameRaster(image.Picture(), expected)) << "full-range line";
    line->Draw(true);
    EXPECT_TRUE(SameRaster(image.Picture(), MakeSurfaceRaster())) << "full-range line, twice";
  }
}

}  // namespace
