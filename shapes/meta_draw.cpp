#include <algorithm>
#include <cstdint>
#include <limits>

#include "shapes/geometry.h"
#include "shapes/meta.h"

namespace {

// A handle square reaches 3 pixels left of and above its centre and 2 right of and below it.
constexpr std::int64_t kHandleReach = 3;

// The canvas takes 32-bit corners, but a square around a centre near the end of the range
// reaches past it. Clamping only ever moves an edge that lies more than two billion pixels
// from the raster, so the clipped square, which is empty there, stays the same.
std::int32_t ClampToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void HandleSquare(TCanvas& canvas, std::int32_t cx, std::int32_t cy) {
  canvas.Rectangle(ClampToInt32(cx - kHandleReach), ClampToInt32(cy - kHandleReach),
                   ClampToInt32(cx + kHandleReach), ClampToInt32(cy + kHandleReach));
}

// Rubber-band mode inverts the pixels it touches, so a second identical pass restores them.
void SetFigurePen(TCanvas& canvas, const TMeta& shape, bool rubberBand) {
  if (rubberBand) {
    canvas.Pen.Color = clWhite;
    canvas.Pen.Mode = pmXor;
  } else {
    canvas.Pen.Color = shape.fForeColor;
    canvas.Pen.Mode = pmCopy;
  }
}

// Pen and brush of an ellipse or a rectangle; a rubber band is the outline alone.
void SetBoxFigureSettings(TCanvas& canvas, const TMetaTran& shape, bool rubberBand) {
  SetFigurePen(canvas, shape, rubberBand);
  if (rubberBand || shape.fTransparent) {
    canvas.Brush.Style = bsClear;
  } else {
    canvas.Brush.Color = shape.fBackColor;
    canvas.Brush.Style = bsSolid;
  }
  canvas.Pen.Style = psSolid;
}

}  // namespace

// A bare shape has no figure; Draw paints its selection decoration alone.
void TMeta::Draw(bool Select) {
  DrawFigure(Select);
  DrawSelection();
}

// Every pixel of the decoration is black, so among its own figures the order does not matter;
// only the figure below it must come after it.
void TMeta::DrawBeneath() {
  fImage->Canvas().Pen.Mode = pmCopy;
  DrawSelection();
  DrawFigure(false);
}

// The selection decoration. It keeps the pen mode of the figure just drawn: black XOR in
// rubber-band mode changes no pixel, so a rubber band never shows a frame or handles.
void TMeta::DrawSelection() {
  if (!fSelected) return;
  TCanvas& canvas = fImage->Canvas();

  canvas.Pen.Color = clBlack;
  canvas.Pen.Style = psDash;
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(fLeft, fTop, fRight, fBottom);

  canvas.Pen.Color = clBlack;
  canvas.Pen.Style = psSolid;
  canvas.Brush.Color = clBlack;
  canvas.Brush.Style = bsSolid;
  const std::int32_t midX = shapes::Midpoint(fLeft, fRight);
  const std::int32_t midY = shapes::Midpoint(fTop, fBottom);
  HandleSquare(canvas, fLeft, fTop);
  HandleSquare(canvas, fLeft, midY);
  HandleSquare(canvas, fLeft, fBottom);
  HandleSquare(canvas, midX, fTop);
  HandleSquare(canvas, fRight, fTop);
  HandleSquare(canvas, fRight, midY);
  HandleSquare(canvas, fRight, fBottom);
  HandleSquare(canvas, midX, fBottom);
}

void TMetaLine::Draw(bool Select) { TMeta::Draw(Select); }
void TMetaElps::Draw(bool Select) { TMeta::Draw(Select); }
void TMetaRect::Draw(bool Select) { TMeta::Draw(Select); }

// A line has no fill, so its body leaves the brush alone.
void TMetaLine::DrawFigure(bool Select) {
  TCanvas& canvas = fImage->Canvas();
  SetFigurePen(canvas, *this, Select);
  canvas.Pen.Style = psSolid;
  canvas.MoveTo(fLeft, fTop);
  canvas.LineTo(fRight, fBottom);
}

void TMetaElps::DrawFigure(bool Select) {
  TCanvas& canvas = fImage->Canvas();
  SetBoxFigureSettings(canvas, *this, Select);
  canvas.Ellipse(fLeft, fTop, fRight, fBottom);
}

void TMetaRect::DrawFigure(bool Select) {
  TCanvas& canvas = fImage->Canvas();
  SetBoxFigureSettings(canvas, *this, Select);
  canvas.Rectangle(fLeft, fTop, fRight, fBottom);
}
