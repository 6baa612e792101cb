/*
 * Paints a scene straight through TCanvas, without going through the shape objects, to give a
 * raster that a full repaint can be compared with. PaintFigures makes the surface raster, then
 * hands each shape in list order to DrawFigures, all on one canvas.
 */
#include "bench/scene_figures.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

// Draws the figures of one shape with the pens, brushes and calls that its normal-mode Draw
// uses.
void DrawFigures(TCanvas& c, const SceneShape& s) {
  // Pen and brush are set in full for each shape, since a selected one leaves them black and
  // solid.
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
      break;
    case ShapeKind::HollowEllipse:
    case ShapeKind::FilledEllipse:
      c.Ellipse(s.Left, s.Top, s.Right, s.Bottom);
      break;
    case ShapeKind::HollowRectangle:
    case ShapeKind::FilledRectangle:
      c.Rectangle(s.Left, s.Top, s.Right, s.Bottom);
      break;
  }
  if (!s.Selected) return;
  c.Pen.Color = clBlack;
  c.Pen.Style = psDash;
  c.Brush.Style = bsClear;
  c.Rectangle(s.Left, s.Top, s.Right, s.Bottom);
  // Back to a solid pen, or the handles' borders would be dashed.
  c.Pen.Style = psSolid;
  c.Brush.Color = clBlack;
  c.Brush.Style = bsSolid;
  // Halving the difference rounds toward Left: from 5 to 10 gives 7, from 10 to 5 gives 8. The
  // QPainter peer uses the same formula, so handles fall on the same centres.
  const std::int32_t mx = s.Left + (s.Right - s.Left) / 2;
  const std::int32_t my = s.Top + (s.Bottom - s.Top) / 2;
  const std::int32_t centres[8][2] = {{s.Left, s.Top},     {s.Left, my},     {s.Left, s.Bottom},
                                      {mx, s.Top},         {s.Right, s.Top}, {s.Right, my},
                                      {s.Right, s.Bottom}, {mx, s.Bottom}};
  for (const auto& p : centres) c.Rectangle(p[0] - 3, p[1] - 3, p[0] + 3, p[1] + 3);
}

}  // namespace

TBitmap PaintFigures(const std::vector<SceneShape>& scene, TPictureSize size) {
  TBitmap raster = MakeSurfaceRaster(size);
  TCanvas canvas(raster);
  for (const SceneShape& s : scene) DrawFigures(canvas, s);
  return raster;
}
