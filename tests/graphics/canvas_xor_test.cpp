// Random figures on the surface raster: drawn twice in XOR they restore it, and each figure's
// outline covers the same pixels whatever the mode and brush.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/graphics/raster_check.h"

namespace {

constexpr int kFigures = 1500;
constexpr TColor kGround = MakeColor(1, 2, 3);

// The pixels of `b` that differ from the ground, compared with those of `other`.
::testing::AssertionResult SameChanges(const TBitmap& b, const TBitmap& other) {
  const Pixel ground = ToPixel(kGround);
  for (std::size_t i = 0; i < b.ByteCount() / sizeof(Pixel); ++i) {
    if ((b.Bits()[i] != ground) != (other.Bits()[i] != ground)) {
      return ::testing::AssertionFailure()
             << "they differ at (" << i % b.Width() << ", " << i / b.Width() << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(CanvasXor, EveryRandomFigureDrawnTwiceRestoresTheRaster) {
  TFigureSource figures(20261215, kSurfaceWidth, kSurfaceHeight);
  const TBitmap before = NoiseRaster(kSurfaceWidth, kSurfaceHeight, 7);
  TBitmap raster = before;
  TCanvas canvas(raster);
  for (int i = 0; i < kFigures; ++i) {
    TFigure f = figures.Next();
    f.Mode = pmXor;
    Draw(canvas, f);
    Draw(canvas, f);
    ASSERT_TRUE(SameRaster(raster, before)) << "figure " << i << ": " << Describe(f);
  }
}

// Black XOR changes no pixel, so the canvas skips those writes; each figure must still leave
// every pixel as it was and still report a change, as every drawn figure does.
TEST(CanvasXor, BlackXorFiguresLeaveTheRasterAsItWasAndReportAChange) {
  TFigureSource figures(99, kSurfaceWidth, kSurfaceHeight);
  const TBitmap before = NoiseRaster(kSurfaceWidth, kSurfaceHeight, 11);
  TBitmap raster = before;
  TCanvas canvas(raster);
  int changes = 0;
  canvas.OnChange = [&](const TRect&) { ++changes; };
  for (int i = 0; i < kFigures; ++i) {
    TFigure f = figures.Next();
    f.Mode = pmXor;
    f.PenColor = clBlack;
    if (f.BrushStyle == bsSolid) f.BrushColor = clBlack;
    Draw(canvas, f);
    ASSERT_TRUE(SameRaster(raster, before)) << "figure " << i << ": " << Describe(f);
    ASSERT_EQ(changes, i + 1) << "figure " << i << ": " << Describe(f);
  }
}

TEST(CanvasXor, TheOutlineIsTheSameInEveryModeAndWithEitherBrush) {
  TFigureSource figures(4242, kSurfaceWidth, kSurfaceHeight);
  TBitmap copied(kSurfaceWidth, kSurfaceHeight);
  TBitmap xored(kSurfaceWidth, kSurfaceHeight);
  TBitmap full(kSurfaceWidth, kSurfaceHeight);
  TCanvas copyCanvas(copied);
  TCanvas xorCanvas(xored);
  TCanvas fullCanvas(full);
  for (int i = 0; i < kFigures; ++i) {
    TFigure f = figures.Next();
    if (f.BrushColor == kGround) f.BrushColor = clBlue;
    if (f.PenColor == kGround || f.PenColor == f.BrushColor)
      f.PenColor = f.BrushColor == clRed ? clLime : clRed;
    f.BrushStyle = bsClear;
    f.Mode = pmCopy;
    copied.Fill(kGround);
    Draw(copyCanvas, f);

    TFigure band = f;
    band.PenColor = clWhite;
    band.Mode = pmXor;
    xored.Fill(kGround);
    Draw(xorCanvas, band);
    ASSERT_TRUE(SameChanges(xored, copied))
        << "figure " << i << ": " << Describe(band) << " against " << Describe(f);

    // With a solid brush the outline pixels are those in the pen colour, and the fill only
    // adds pixels the outline left alone.
    TFigure filled = f;
    filled.BrushStyle = bsSolid;
    full.Fill(kGround);
    Draw(fullCanvas, filled);
    const Pixel pen = ToPixel(f.PenColor);
    const Pixel brush = ToPixel(f.BrushColor);
    const Pixel ground = ToPixel(kGround);
    for (std::size_t p = 0; p < full.ByteCount() / sizeof(Pixel); ++p) {
      const bool outline = copied.Bits()[p] == pen;
      const Pixel got = full.Bits()[p];
      ASSERT_TRUE((got == pen) == outline && (outline || got == ground || got == brush))
          << "figure " << i << " at (" << p % kSurfaceWidth << ", " << p / kSurfaceWidth
          << "): " << Describe(filled);
    }
  }
}

}  // namespace
