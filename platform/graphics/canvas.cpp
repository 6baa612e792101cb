#include "platform/graphics/canvas.h"

#include <algorithm>
#include <cstdint>

#include "platform/graphics/span.h"

using raster::TSpanWriter;

void TCanvas::Changed(std::int64_t left, std::int64_t top, std::int64_t right,
                      std::int64_t bottom) {
  if (!OnChange) return;
  if (left >= right || top >= bottom) {
    OnChange(TRect{});
    return;
  }
  const TRect clip = ClipRect();
  TRect changed{static_cast<std::int32_t>(std::max<std::int64_t>(left, clip.Left)),
                static_cast<std::int32_t>(std::max<std::int64_t>(top, clip.Top)),
                static_cast<std::int32_t>(std::min<std::int64_t>(right, clip.Right)),
                static_cast<std::int32_t>(std::min<std::int64_t>(bottom, clip.Bottom))};
  if (changed.Empty()) changed = TRect{};
  OnChange(changed);
}

void TCanvas::TellBeforeChange(std::int64_t left, std::int64_t top, std::int64_t right,
                               std::int64_t bottom) {
  const TRect clip = ClipRect();
  const TRect part{static_cast<std::int32_t>(std::max<std::int64_t>(left, clip.Left)),
                   static_cast<std::int32_t>(std::max<std::int64_t>(top, clip.Top)),
                   static_cast<std::int32_t>(std::min<std::int64_t>(right, clip.Right)),
                   static_cast<std::int32_t>(std::min<std::int64_t>(bottom, clip.Bottom))};
  if (!part.Empty()) BeforeChange(part);
}

// The outline runs clockwise from the top-left pixel: the top row left to right, the right
// column down, the bottom row right to left and the left column up. A dashed pen numbers the
// pixels along that path, so the pattern runs on unbroken around the corners; the number of
// any pixel follows from its position, so a clipped frame starts mid-pattern correctly.
void TCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // The decoration of a rubber band, nine black XOR rectangles a move, changes nothing: it
  // is told so at once.
  if (!TSpanWriter::Changes(Pen.Color, Pen.Mode) &&
      (Brush.Style != bsSolid || !TSpanWriter::Changes(Brush.Color, Pen.Mode))) {
    Changed(0, 0, 0, 0);
    return;
  }
  const std::int64_t left = std::min(x1, x2);
  const std::int64_t right = std::max(x1, x2);
  const std::int64_t top = std::min(y1, y2);
  const std::int64_t bottom = std::max(y1, y2);
  const std::int64_t w = right - left;
  const std::int64_t h = bottom - top;
  const TRect clip = ClipRect();
  const TSpanWriter fill(*fTarget, clip, Brush.Color, Pen.Mode, fCover);
  const TSpanWriter pen(*fTarget, clip, Pen.Color, Pen.Mode, fCover);
  const bool filled = Brush.Style == bsSolid && fill.Writes();
  const bool writes = w > 0 && h > 0 && (filled || pen.Writes());
  if (writes) {
    // An outline alone reaches only the four sides: a band's frame keeps no more than them.
    if (filled || w <= 2 || h <= 2) {
      Changing(left, top, right, bottom);
    } else {
      Changing(left, top, right, top + 1);
      Changing(left, bottom - 1, right, bottom);
      Changing(left, top + 1, left + 1, bottom - 1);
      Changing(right - 1, top + 1, right, bottom - 1);
    }
    if (filled) {
      const std::int64_t r0 = std::max<std::int64_t>(top + 1, clip.Top);
      const std::int64_t r1 = std::min<std::int64_t>(bottom - 1, clip.Bottom);
      for (std::int64_t y = r0; y < r1; ++y) fill.Span(y, left + 1, right - 1);
    }
    const bool dashed = Pen.Style == psDash;
    const auto row = [&](std::int64_t y, std::int64_t x0, std::int64_t x1, std::int64_t phase,
                         std::int64_t step) {
      if (dashed) {
        pen.DashedSpan(y, x0, x1, phase, step);
      } else {
        pen.Span(y, x0, x1);
      }
    };
    // A side column is one pixel per row, so only its visible rows are visited. The right
    // column owns the bottom-right corner; the left one stops above the bottom row.
    const auto column = [&](std::int64_t x, std::int64_t ya, std::int64_t yb, auto indexOf) {
      if (!dashed) {
        pen.Column(x, ya, yb);
        return;
      }
      if (!pen.Writes() || x < clip.Left || x >= clip.Right) return;
      const std::int64_t r0 = std::max<std::int64_t>(ya, clip.Top);
      const std::int64_t r1 = std::min<std::int64_t>(yb, clip.Bottom);
      for (std::int64_t y = r0; y < r1; ++y) {
        if (raster::DashIsOn(indexOf(y))) pen.Dot(x, y);
      }
    };
    row(top, left, right, 0, 1);
    column(right - 1, top + 1, bottom, [&](std::int64_t y) { return w - 1 + (y - top); });
    if (h > 1) row(bottom - 1, left, right - 1, 2 * w + h - 3, -1);
    if (w > 1) {
      column(left, top + 1, bottom - 1,
             [&](std::int64_t y) { return 2 * w + h - 3 + (bottom - 1 - y); });
    }
  }
  if (writes) {
    Changed(left, top, right, bottom);
  } else {
    Changed(0, 0, 0, 0);
  }
}
