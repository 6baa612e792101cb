#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

// What the tests draw: one figure with every canvas setting that affects its pixels, so that
// a failing case prints a line that reproduces it.
struct TFigure {
  enum TKind { kRectangle, kEllipse, kLine };
  TKind Kind = kRectangle;
  std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  TColor PenColor = clBlack;
  TPenMode Mode = pmCopy;
  TPenStyle Style = psSolid;
  TColor BrushColor = clWhite;
  TBrushStyle BrushStyle = bsSolid;
};

inline std::string Describe(const TFigure& f) {
  static const char* const kKinds[] = {"Rectangle", "Ellipse", "MoveTo/LineTo"};
  std::ostringstream s;
  s << kKinds[f.Kind] << "(" << f.X1 << ", " << f.Y1 << ", " << f.X2 << ", " << f.Y2 << ") pen 0x" << std::hex
    << f.PenColor << (f.Mode == pmXor ? " xor" : " copy") << (f.Style == psDash ? " dash" : " solid")
    << ", brush 0x" << f.BrushColor << (f.BrushStyle == bsSolid ? " solid" : " clear");
  return s.str();
}

inline void Draw(TCanvas& canvas, const TFigure& f) {
  canvas.Pen.Color = f.PenColor;
  canvas.Pen.Mode = f.Mode;
  canvas.Pen.Style = f.Style;
  canvas.Brush.Color = f.BrushColor;
  canvas.Brush.Style = f.BrushStyle;
  switch (f.Kind) {
    case TFigure::kRectangle:
      canvas.Rectangle(f.X1, f.Y1, f.X2, f.Y2);
      break;
    case TFigure::kEllipse:
      canvas.Ellipse(f.X1, f.Y1, f.X2, f.Y2);
      break;
    case TFigure::kLine:
      canvas.MoveTo(f.X1, f.Y1);
      canvas.LineTo(f.X2, f.Y2);
      break;
  }
}

// Compares two whole rasters and names the first pixel that differs.
inline ::testing::AssertionResult SameRaster(const TBitmap& actual, const TBitmap& expected) {
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
    return ::testing::AssertionFailure() << "raster " << actual.Width() << "x" << actual.Height() << ", expected "
                                         << expected.Width() << "x" << expected.Height();
  }
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      if (actual.PixelAt(x, y) != expected.PixelAt(x, y)) {
        std::ostringstream s;
        s << "first difference at (" << x << ", " << y << "): 0x" << std::hex << actual.PixelAt(x, y)
          << ", expected 0x" << expected.PixelAt(x, y);
        return ::testing::AssertionFailure() << s.str();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Sets the pixels of columns x0 .. x1 and rows y0 .. y1 (inclusive) that lie in the raster.
inline void Paint(TBitmap& b, int x0, int y0, int x1, int y1, TColor c) {
  for (int y = std::max(y0, 0); y <= std::min(y1, b.Height() - 1); ++y) {
    for (int x = std::max(x0, 0); x <= std::min(x1, b.Width() - 1); ++x) b.SetPixelAt(x, y, c);
  }
}
