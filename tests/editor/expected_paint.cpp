/*
 * Paints what a rectangle shape should look like, either finished or as a rubber band, by setting
 * pen and brush on a canvas opened for that one call. The selection marks come last, so they lie
 * over the figure, and they replace its pen and brush settings.
 */
#include "tests/editor/expected_paint.h"

#include "platform/graphics/canvas.h"

namespace expected {
namespace {

void Decoration(TCanvas& canvas, Box box) {
  canvas.Pen.Color = clBlack;
  canvas.Pen.Style = psDash;
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(box.left, box.top, box.right, box.bottom);
  // Without this reset the handles would be dashed and hollow like the frame.
  canvas.Pen.Style = psSolid;
  canvas.Brush.Color = clBlack;
  canvas.Brush.Style = bsSolid;
  // Half the extent, rounded down, is added to the near edge: 10 and 61 give 35.
  const std::int32_t midX = box.left + (box.right - box.left) / 2;
  const std::int32_t midY = box.top + (box.bottom - box.top) / 2;
  const std::int32_t centres[8][2] = {
      {box.left, box.top},  {box.left, midY},  {box.left, box.bottom},  {midX, box.top},
      {box.right, box.top}, {box.right, midY}, {box.right, box.bottom}, {midX, box.bottom}};
  for (const auto& c : centres) canvas.Rectangle(c[0] - 3, c[1] - 3, c[0] + 3, c[1] + 3);
}

}  // namespace

void Rectangle(TBitmap& raster, Box box, TColor fore, TColor back, bool filled, bool selected) {
  TCanvas canvas(raster);
  canvas.Pen = {fore, pmCopy, psSolid, 1};
  canvas.Brush = {back, filled ? bsSolid : bsClear};
  canvas.Rectangle(box.left, box.top, box.right, box.bottom);
  if (selected) Decoration(canvas, box);
}

void RectangleBand(TBitmap& raster, Box box) {
  TCanvas canvas(raster);
  canvas.Pen = {clWhite, pmXor, psSolid, 1};
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(box.left, box.top, box.right, box.bottom);
}

}  // namespace expected
