#include "bench/write_count.h"

#include <algorithm>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

// Counts the pixels that each figure writes. The scratch raster is orange, a colour that no
// shape paints, so a pixel a figure writes is exactly a pixel that is no longer orange; the
// canvas writes each pixel of a figure once. After counting, the figure's pixels are turned
// orange again, so each count starts clean. Only the figure's clipped box is scanned.
class FigureCounter {
 public:
  FigureCounter() : fRaster(MakeSurfaceRaster()), fCanvas(fRaster) {}

  TCanvas& Canvas() { return fCanvas; }

  // Counts and clears the pixels changed in columns x0 .. x1 and rows y0 .. y1 (inclusive).
  std::uint64_t Take(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const int cx0 = static_cast<int>(std::max<std::int64_t>(x0, 0));
    const int cy0 = static_cast<int>(std::max<std::int64_t>(y0, 0));
    const int cx1 = static_cast<int>(std::min<std::int64_t>(x1, kSurfaceWidth - 1));
    const int cy1 = static_cast<int>(std::min<std::int64_t>(y1, kSurfaceHeight - 1));
    const Pixel orange = ToPixel(kSurfaceColor);
    std::uint64_t count = 0;
    for (int y = cy0; y <= cy1; ++y) {
      Pixel* row = fRaster.Row(y);
      for (int x = cx0; x <= cx1; ++x) {
        if (row[x] != orange) {
          ++count;
          row[x] = orange;
        }
      }
    }
    return count;
  }

 private:
  TBitmap fRaster;
  TCanvas fCanvas;
};

// Draws the figures of one shape with the pens, brushes and calls that its normal-mode Draw
// uses, and hands each figure's box (inclusive pixel bounds) to `drawn` right after it.
template <class Drawn>
void DrawFigures(TCanvas& c, const SceneShape& s, Drawn drawn) {
  const std::int64_t x0 = std::min(s.Left, s.Right), x1 = std::max(s.Left, s.Right);
  const std::int64_t y0 = std::min(s.Top, s.Bottom), y1 = std::max(s.Top, s.Bottom);
  c.Pen.Color = s.ForeColor;
  c.Pen.Mode = pmCopy;
  c.Pen.Style = psSolid;
  const bool filled = s.Kind == ShapeKind::FilledEllipse || s.Kind == ShapeKind::FilledRectangle;
  c.Brush.Color = s.BackColor;
  c.Brush.Style = filled ? bsSolid : bsClear;
  switch (s.Kind) {
    case ShapeKind::Line:
      c.MoveTo(s.Left, s.Top);
      c.LineTo(s.Right, s.Bottom);
      drawn(x0, y0, x1, y1);
      break;
    case ShapeKind::HollowEllipse:
    case ShapeKind::FilledEllipse:
      c.Ellipse(s.Left, s.Top, s.Right, s.Bottom);
      drawn(x0, y0, x1 - 1, y1 - 1);
      break;
    case ShapeKind::HollowRectangle:
    case ShapeKind::FilledRectangle:
      c.Rectangle(s.Left, s.Top, s.Right, s.Bottom);
      drawn(x0, y0, x1 - 1, y1 - 1);
      break;
  }
  if (!s.Selected) return;
  c.Pen.Color = clBlack;
  c.Pen.Style = psDash;
  c.Brush.Style = bsClear;
  c.Rectangle(s.Left, s.Top, s.Right, s.Bottom);
  drawn(x0, y0, x1 - 1, y1 - 1);
  c.Pen.Style = psSolid;
  c.Brush.Color = clBlack;
  c.Brush.Style = bsSolid;
  const std::int32_t mx = s.Left + (s.Right - s.Left) / 2;
  const std::int32_t my = s.Top + (s.Bottom - s.Top) / 2;
  const std::int32_t centres[8][2] = {{s.Left, s.Top},  {s.Left, my},   {s.Left, s.Bottom},
                                      {mx, s.Top},      {s.Right, s.Top}, {s.Right, my},
                                      {s.Right, s.Bottom}, {mx, s.Bottom}};
  for (const auto& p : centres) {
    c.Rectangle(p[0] - 3, p[1] - 3, p[0] + 3, p[1] + 3);
    drawn(std::int64_t{p[0]} - 3, std::int64_t{p[1]} - 3, std::int64_t{p[0]} + 2, std::int64_t{p[1]} + 2);
  }
}

}  // namespace

std::uint64_t RepaintWriteBytes(const std::vector<SceneShape>& scene) {
  FigureCounter counter;
  std::uint64_t pixels = std::uint64_t{kSurfaceWidth} * kSurfaceHeight;  // the restored raster
  for (const SceneShape& s : scene) {
    DrawFigures(counter.Canvas(), s, [&](std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
      pixels += counter.Take(x0, y0, x1, y1);
    });
  }
  return pixels * sizeof(Pixel);
}

TBitmap PaintFigures(const std::vector<SceneShape>& scene) {
  TBitmap raster = MakeSurfaceRaster();
  TCanvas canvas(raster);
  for (const SceneShape& s : scene) DrawFigures(canvas, s, [](auto...) {});
  return raster;
}
