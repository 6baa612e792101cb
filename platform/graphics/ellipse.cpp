#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/graphics/span.h"

namespace {

using raster::u128;

std::uint64_t ISqrt(std::uint64_t n) {
  auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(n)));
  while (u128{r} * r > n) --r;
  while (u128{r + 1} * (r + 1) <= n) ++r;
  return r;
}

// The region of an ellipse in a box of w x h pixels (both at least 1), one row at a time.
class TEllipseRows final {
 public:
  TEllipseRows(std::int64_t w, std::int64_t h) : fW(static_cast<std::uint64_t>(w)), fH(static_cast<std::uint64_t>(h)) {}

  // How many pixels of row r (0 .. h - 1) lie left of the region; the row's span is
  // inset .. w - 1 - inset, never empty. Row r and row h - 1 - r are the same.
  std::int64_t Inset(std::int64_t r) const {
    // Doubled offsets from the centre: pixel (c, r) has its centre at u = 2c + 1 - w,
    // v = 2r + 1 - h, and lies inside the ideal ellipse when u^2 h^2 + v^2 w^2 <= w^2 h^2.
    const std::int64_t v = 2 * r + 1 - static_cast<std::int64_t>(fH);
    const std::uint64_t av = static_cast<std::uint64_t>(v < 0 ? -v : v);
    if (av <= 1) return 0;  // The middle row(s) span the whole box.
    const std::uint64_t h2 = fH * fH;
    const std::uint64_t room = h2 - av * av;
    std::uint64_t umax = 0;
    if (fW <= 0xFFFF && fH <= 0xFFFF) {
      umax = ISqrt(fW * fW * room / h2);
    } else {
      umax = ISqrt(static_cast<std::uint64_t>(u128{fW * fW} * room / h2));
    }
    // u has the parity of w - 1; the narrowest row keeps the middle one or two pixels so
    // that the outline reaches the top and bottom of the box.
    if ((umax ^ (fW - 1)) & 1) umax = umax == 0 ? 0 : umax - 1;
    const std::uint64_t umin = (fW - 1) & 1;
    const std::uint64_t u = std::max(umax, umin);
    return static_cast<std::int64_t>((fW - 1 - u) / 2);
  }

 private:
  std::uint64_t fW;
  std::uint64_t fH;
};

}  // namespace

void TCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const std::int64_t left = std::min(x1, x2);
  const std::int64_t top = std::min(y1, y2);
  const std::int64_t w = std::int64_t{std::max(x1, x2)} - left;
  const std::int64_t h = std::int64_t{std::max(y1, y2)} - top;
  const std::int64_t r0 = std::max<std::int64_t>(0, -top);
  const std::int64_t r1 = std::min<std::int64_t>(h, fTarget->Height() - top);
  if (w > 0 && h > 0 && r0 < r1) {
    const TEllipseRows rows(w, h);
    // Insets of the visible rows and of the row on either side, computed once each.
    std::vector<std::int64_t> inset(static_cast<std::size_t>(r1 - r0 + 2));
    for (std::int64_t r = r0 - 1; r <= r1; ++r) {
      inset[static_cast<std::size_t>(r - r0 + 1)] = r >= 0 && r < h ? rows.Inset(r) : w;
    }
    const raster::TSpanWriter pen(*fTarget, Pen.Color, Pen.Mode);
    const raster::TSpanWriter fill(*fTarget, Brush.Color, Pen.Mode);
    const bool dashed = Pen.Style == psDash;
    const bool filled = Brush.Style == bsSolid;
    const std::int64_t mid = (w + 1) / 2;
    for (std::int64_t r = r0; r < r1; ++r) {
      const std::int64_t y = top + r;
      const std::int64_t l = inset[static_cast<std::size_t>(r - r0 + 1)];
      // Rows widen towards the middle, so only the row on the outer side can leave a pixel
      // of this row without a region neighbour; outside the box that row counts as empty.
      const std::int64_t outer = 2 * r + 1 < h ? r - 1 : r + 1;
      const std::int64_t lo = inset[static_cast<std::size_t>(outer - r0 + 1)];
      const std::int64_t e = std::min(std::max(lo, l + 1), w - l);
      const auto outline = [&](std::int64_t c0, std::int64_t c1) {
        if (!dashed) {
          pen.Span(y, left + c0, left + c1);
          return;
        }
        const std::int64_t rowIndex = h - std::min(r, h - 1 - r);
        if (c0 < mid) pen.DashedSpan(y, left + c0, left + std::min(c1, mid), c0 + rowIndex, 1);
        if (c1 > mid) {
          const std::int64_t c = std::max(c0, mid);
          pen.DashedSpan(y, left + c, left + c1, w - 1 - c + rowIndex, -1);
        }
      };
      if (e >= w - e) {
        outline(l, w - l);
      } else {
        outline(l, e);
        outline(w - e, w - l);
        if (filled) fill.Span(y, left + e, left + w - e);
      }
    }
  }
  Changed();
}
