#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/graphics/canvas.h"
#include "shapes/kind.h"
#include "shapes/meta.h"

// Which pixels a shape can write, found from its corners alone. Inline: the repaint asks them
// of every shape on a walk down the list.

// `box` cut to the raster of width x height; all zero when that leaves nothing.
inline TRect InRaster(const TBox64& box, std::int32_t width, std::int32_t height) {
  const TRect cut{static_cast<std::int32_t>(std::max<std::int64_t>(box.Left, 0)),
                  static_cast<std::int32_t>(std::max<std::int64_t>(box.Top, 0)),
                  static_cast<std::int32_t>(std::min<std::int64_t>(box.Right, width)),
                  static_cast<std::int32_t>(std::min<std::int64_t>(box.Bottom, height))};
  return cut.Empty() ? TRect{} : cut;
}

// The half-open box from the smaller corner coordinates less `before` to the larger ones plus
// `after`, in 64 bits, where 32-bit corners cannot overflow.
inline TBox64 CornerBox(const TMeta& shape, std::int64_t before, std::int64_t after) {
  return TBox64{std::int64_t{std::min(shape.fLeft, shape.fRight)} - before,
                std::int64_t{std::min(shape.fTop, shape.fBottom)} - before,
                std::int64_t{std::max(shape.fLeft, shape.fRight)} + after,
                std::int64_t{std::max(shape.fTop, shape.fBottom)} + after};
}

// Every pixel `shape` can write when painted, selected or not, in the raster of width x height:
// the columns and rows of its corners, inclusive, grown by 3 on every side, within the raster;
// all zero when it writes no pixel of the raster. With l, r the smaller and larger of fLeft and
// fRight, and t, b those of fTop and fBottom:
//  - a rectangle or an ellipse, and the dashed selection frame, lie in columns l .. r - 1 and
//    rows t .. b - 1;
//  - a line's pixels step from (fLeft, fTop) towards (fRight, fBottom) and round to the nearest
//    pixel between them on the minor axis, so they lie in columns l .. r and rows t .. b;
//  - each handle square is centred on a corner or an edge middle, all within l .. r and
//    t .. b, and covers 3 pixels left of and above its centre and 2 right of and below it:
//    columns l - 3 .. r + 2 and rows t - 3 .. b + 2.
// So the half-open box from (l - 3, t - 3) to (r + 3, b + 3) holds all of them.
inline TRect BoxOf(const TMeta& shape, std::int32_t width, std::int32_t height) {
  return InRaster(CornerBox(shape, 3, 3), width, height);
}

// Exactly the pixels the figure of `shape` writes, without a selection's frame and handles,
// unclipped: a rectangle's or an ellipse's box without its last column and row; a line's from
// its first pixel to its last (TCanvas::LineBox), one step short of its end.
inline TBox64 FigureBox(const TMeta& shape) {
  if (KindOf(shape) == TShapeKind::kLine)
    return TCanvas::LineBox(shape.fLeft, shape.fTop, shape.fRight, shape.fBottom);
  return CornerBox(shape, 0, 0);
}

// The pixels `shape` writes when painted as it is (its figure, and when selected its frame and
// handles), within the raster of width x height.
inline TRect WrittenBox(const TMeta& shape, std::int32_t width, std::int32_t height) {
  return shape.fSelected ? BoxOf(shape, width, height) : InRaster(FigureBox(shape), width, height);
}
