#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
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
  s << kKinds[f.Kind] << "(" << f.X1 << ", " << f.Y1 << ", " << f.X2 << ", " << f.Y2 << ") pen 0x"
    << std::hex << f.PenColor << (f.Mode == pmXor ? " xor" : " copy")
    << (f.Style == psDash ? " dash" : " solid") << ", brush 0x" << f.BrushColor
    << (f.BrushStyle == bsSolid ? " solid" : " clear");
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
    return ::testing::AssertionFailure()
           << "raster " << actual.Width() << "x" << actual.Height() << ", expected "
           << expected.Width() << "x" << expected.Height();
  }
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      if (actual.PixelAt(x, y) != expected.PixelAt(x, y)) {
        std::ostringstream s;
        s << "first difference at (" << x << ", " << y << "): 0x" << std::hex
          << actual.PixelAt(x, y) << ", expected 0x" << expected.PixelAt(x, y);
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

// Random figures of every kind, mode, brush and pen style from a fixed seed, with corners in
// the raster, near it, far beyond it and at the ends of the 32-bit range.
class TFigureSource final {
 public:
  TFigureSource(std::uint64_t seed, int width, int height)
      : fState(seed), fWidth(width), fHeight(height) {}

  TFigure Next() {
    TFigure f;
    f.Kind = static_cast<TFigure::TKind>(Below(3));
    f.X1 = Coordinate(fWidth);
    f.Y1 = Coordinate(fHeight);
    f.X2 = Coordinate(fWidth);
    f.Y2 = Coordinate(fHeight);
    f.PenColor = Colour();
    f.Mode = Below(2) ? pmXor : pmCopy;
    f.Style = Below(2) ? psDash : psSolid;
    f.BrushColor = Colour();
    f.BrushStyle = Below(2) ? bsClear : bsSolid;
    return f;
  }

  std::uint64_t Bits() {  // splitmix64: small, fast and the same on every platform.
    std::uint64_t z = (fState += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  std::int64_t Below(std::int64_t n) {
    return static_cast<std::int64_t>(Bits() % static_cast<std::uint64_t>(n));
  }

 private:
  std::int32_t Coordinate(int extent) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int64_t pick = Below(20);
    if (pick < 10) return static_cast<std::int32_t>(Below(extent + 16) - 8);
    if (pick < 13) return static_cast<std::int32_t>(Below(10 * extent) - 4 * extent);
    if (pick < 15) return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits()));
    if (pick < 17) {  // Every magnitude, so that each size class of the arithmetic is met.
      const std::int64_t far = (std::int64_t{1} << Below(32)) + Below(3) - 1;
      return static_cast<std::int32_t>(
          std::clamp<std::int64_t>(Below(2) ? extent - far : far, kMin, kMax));
    }
    const std::int32_t edges[] = {kMin, kMin + 1,   kMin + 7, kMax,       kMax - 1, kMax - 6,  -1,
                                  0,    extent - 1, extent,   extent + 1, 1 << 30,  -(1 << 30)};
    return edges[Below(std::size(edges))];
  }
  TColor Colour() {
    return Below(2) ? kGridColors[Below(16)] : static_cast<TColor>(Bits() & 0xFFFFFF);
  }

  std::uint64_t fState;
  int fWidth;
  int fHeight;
};

// A raster of random pixels, so that a wrong XOR or a stray write shows wherever it lands.
inline TBitmap NoiseRaster(int width, int height, std::uint64_t seed) {
  TBitmap b(width, height);
  TFigureSource noise(seed, width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      b.SetPixelAt(x, y, static_cast<TColor>(noise.Bits() & 0xFFFFFF));
  }
  return b;
}
