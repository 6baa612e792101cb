#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/graphics/canvas.h"
#include "platform/graphics/span.h"

namespace {

using raster::u128;

// floor(sqrt(n)). A double holds every n below 2^53 exactly and its root is then off by at
// most one; larger n (from boxes wider than 2^26) start from the long double root instead.
std::uint64_t ISqrt(std::uint64_t n) {
  auto r = n < (std::uint64_t{1} << 53)
               ? static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)))
               : static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(n)));
  while (u128{r} * r > n) --r;
  while (u128{r + 1} * (r + 1) <= n) ++r;
  return r;
}

// The region of an ellipse in a box of w x h pixels (both at least 1), one row at a time.
// Pixel (c, r) has its centre at the doubled offsets u = 2c + 1 - w, v = 2r + 1 - h from the
// box's centre and lies inside the ideal ellipse when u^2 h^2 <= w^2 (h^2 - v^2). Every such
// product is below 2^128; boxes under 2^16 on both sides keep them below 2^64.
class TEllipseRows final {
 public:
  TEllipseRows(std::int64_t w, std::int64_t h)
      : fW(static_cast<std::uint64_t>(w)),
        fH(static_cast<std::uint64_t>(h)),
        fSmall(fW <= 0xFFFF && fH <= 0xFFFF),
        fUMin((fW - 1) & 1) {}

  // Whether every product fits 64 bits, so that TInsetWalk may step the insets.
  bool Small() const { return fSmall; }

  // How many pixels of row r (0 .. h - 1) lie left of the region; the row's span is
  // inset .. w - 1 - inset, never empty, and row h - 1 - r is the same. `near` is the inset
  // of a neighbouring row: the answer is usually a few steps from it, and is looked up
  // directly when it is not.
  std::int64_t Inset(std::int64_t r, std::int64_t near) const {
    const std::int64_t v = 2 * r + 1 - static_cast<std::int64_t>(fH);
    const std::uint64_t av = static_cast<std::uint64_t>(v < 0 ? -v : v);
    if (av <= 1) return 0;  // The middle row(s) span the whole box.
    // u keeps the parity of w - 1; the narrowest row keeps the middle one or two pixels so
    // that the outline reaches the top and bottom of the box.
    const std::uint64_t hint = fW - 1 - 2 * static_cast<std::uint64_t>(near);
    const std::uint64_t u = fSmall ? HalfSpan<std::uint64_t>(av, hint) : HalfSpan<u128>(av, hint);
    return static_cast<std::int64_t>((fW - 1 - u) / 2);
  }

 private:
  static constexpr int kSteps = 6;

  // The widest u for the row at doubled offset av, stepped from the hint in twos while that
  // takes few steps, else found from the square root of room / h^2 (which is below w^2).
  template <typename T>
  std::uint64_t HalfSpan(std::uint64_t av, std::uint64_t u) const {
    const T hh = T{fH} * fH;
    const T room = T{fW} * fW * (hh - T{av} * av);
    const auto fits = [&](std::uint64_t x) { return T{x} * x * hh <= room; };
    int steps = 0;
    for (; u + 2 <= fW - 1 && fits(u + 2) && steps < kSteps; ++steps) u += 2;
    for (; u > fUMin && !fits(u) && steps < kSteps; ++steps) u -= 2;
    if (steps < kSteps) return u;
    u = ISqrt(static_cast<std::uint64_t>(room / hh));
    if ((u ^ (fW - 1)) & 1) --u;
    return u < fUMin || u > fW ? fUMin : u;
  }

  std::uint64_t fW;
  std::uint64_t fH;
  bool fSmall;
  std::uint64_t fUMin;
};

// The insets of a box under 2^16 on both sides, distance after distance towards the middle,
// with additions only: each step down the room under the ellipse grows by w^2 (4 av - 4), and
// the half span u widens while (u + 2)^2 h^2 still fits, each such square kept up to date
// from the last. Every sum stays below 2^64. A jump of many steps (the top rows of a big
// ellipse, which climb steeply) is looked up directly instead, so that a clipped ellipse
// costs time in proportion to its visible rows.
class TInsetWalk final {
 public:
  // Starts at distance j (at most the middle row's) with the given inset.
  TInsetWalk(const TEllipseRows& rows, std::int64_t w, std::int64_t h, std::int64_t j,
             std::int64_t inset)
      : fRows(rows),
        fW(static_cast<std::uint64_t>(w)),
        fHH(static_cast<std::uint64_t>(h) * static_cast<std::uint64_t>(h)),
        fWW(fW * fW),
        fJ(j),
        fAv(static_cast<std::uint64_t>(h - 1 - 2 * j)),
        fRoom(fWW * (fHH - fAv * fAv)) {
    Widen(fW - 1 - 2 * static_cast<std::uint64_t>(inset));
  }

  // The inset at the next distance, one row nearer the middle.
  std::int64_t Next() {
    ++fJ;
    if (fAv <= 3) return 0;  // The middle row(s) span the whole box.
    fRoom += fWW * (4 * fAv - 4);
    fAv -= 2;
    // Along the sides the half span widens by a step or none from row to row, irregularly:
    // the first two steps are taken without a branch. Near the top and bottom it widens by
    // many, row after row, which the loop's branch follows well.
    if (!Step() || !Step()) return Inset();
    int steps = 2;
    for (; fU + 2 <= fW - 1 && fNext <= fRoom; ++steps) {
      if (steps == kSteps) {
        Widen(fW - 1 - 2 * static_cast<std::uint64_t>(fRows.Inset(fJ, Inset())));
        break;
      }
      fU += 2;
      fNext += fStep;
      fStep += 8 * fHH;
    }
    return Inset();
  }

 private:
  static constexpr int kSteps = 6;

  std::int64_t Inset() const { return static_cast<std::int64_t>((fW - 1 - fU) / 2); }

  // One step, if it fits; whether it did.
  bool Step() {
    const bool take = (fU + 2 <= fW - 1) & (fNext <= fRoom);
    const std::uint64_t all = std::uint64_t{0} - static_cast<std::uint64_t>(take);
    fU += 2 & all;
    fNext += fStep & all;
    fStep += 8 * fHH & all;
    return take;
  }

  void Widen(std::uint64_t u) {
    fU = u;
    fNext = (u + 2) * (u + 2) * fHH;
    fStep = (4 * u + 12) * fHH;
  }

  const TEllipseRows& fRows;
  std::uint64_t fW;
  std::uint64_t fHH;
  std::uint64_t fWW;
  std::int64_t fJ;
  std::uint64_t fAv;
  std::uint64_t fRoom;
  std::uint64_t fU = 0;
  std::uint64_t fNext = 0;  // (u + 2)^2 h^2
  std::uint64_t fStep = 0;  // (u + 4)^2 h^2 - (u + 2)^2 h^2
};

}  // namespace

void TCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const std::int64_t left = std::min(x1, x2);
  const std::int64_t top = std::min(y1, y2);
  const std::int64_t w = std::int64_t{std::max(x1, x2)} - left;
  const std::int64_t h = std::int64_t{std::max(y1, y2)} - top;
  const TRect clip = ClipRect();
  const std::int64_t r0 = std::max<std::int64_t>(0, clip.Top - top);
  const std::int64_t r1 = std::min<std::int64_t>(h, clip.Bottom - top);
  const raster::TSpanWriter pen(*fTarget, clip, Pen.Color, Pen.Mode, fCover);
  const raster::TSpanWriter fill(*fTarget, clip, Brush.Color, Pen.Mode, fCover);
  const bool filled = Brush.Style == bsSolid && fill.Writes();
  const bool writes = w > 0 && h > 0 && r0 < r1 && (filled || pen.Writes());
  if (writes) {
    Changing(left, top, left + w, top + h);
    const TEllipseRows rows(w, h);
    const bool dashed = Pen.Style == psDash;
    const std::int64_t mid = (w + 1) / 2;
    // The dashed pen numbers a pixel by its column's distance from the nearer side plus its
    // row's distance from the middle (h less its distance from the nearer of top and bottom);
    // the number changes steadily along each quarter of the curve.
    const auto dashes = [&](std::int64_t y, std::int64_t r, std::int64_t c0, std::int64_t c1) {
      const std::int64_t rowIndex = h - std::min(r, h - 1 - r);
      if (c0 < mid) pen.DashedSpan(y, left + c0, left + std::min(c1, mid), c0 + rowIndex, 1);
      if (c1 > mid) {
        const std::int64_t c = std::max(c0, mid);
        pen.DashedSpan(y, left + c, left + c1, w - 1 - c + rowIndex, -1);
      }
    };
    // Row r and row h - 1 - r are the same, so the visible rows are visited by their
    // distance j from the nearer of top and bottom, each distance drawing its one or two
    // rows. Its outer neighbour, the only one that can be narrower, is then the previous
    // distance; outside the box (j = -1) the inset is w, no pixel at all. The distances of
    // the visible rows form one range of at most their number, walked towards the middle.
    const auto distance = [&](std::int64_t r) { return std::min(r, h - 1 - r); };
    const std::int64_t peak = (h - 1) / 2;
    const bool throughPeak = r0 <= h - 1 - peak && r1 - 1 >= peak;
    const std::int64_t jLow = std::min(distance(r0), distance(r1 - 1));
    const std::int64_t jHigh = throughPeak ? peak : std::max(distance(r0), distance(r1 - 1));
    // Inlined at both its calls: a rubber band is mostly rows of a pixel or two each side.
    const auto row = [&](std::int64_t r, std::int64_t here, std::int64_t e)
        __attribute__((always_inline)) {
      const std::int64_t y = top + r;
      const bool whole = e >= w - e;
      if (dashed) {
        dashes(y, r, here, whole ? w - here : e);
        if (!whole) dashes(y, r, w - e, w - here);
      } else if (whole) {
        pen.Span(y, left + here, left + w - here);
      } else {
        pen.Ends(y, left + here, left + e, left + w - e, left + w - here);
      }
      if (filled && !whole) fill.Span(y, left + e, left + w - e);
    };
    std::int64_t outer = jLow == 0 ? w : rows.Inset(jLow - 1, (w - 1) / 2);
    std::int64_t here = rows.Inset(jLow, jLow == 0 ? (w - 1) / 2 : outer);
    // The common case, a rubber band or a figure of a plain repaint: a solid outline, no
    // coverage, and every column of the box in the clip, at least 2 blocks wide, so that a
    // block at either end of any run lies in the box. Its rows are written straight through
    // their addresses, the runs of the outline's edges as blocks.
    if (!dashed && !fCover && rows.Small() && w >= 2 * raster::TSpanWriter::kBlock &&
        left >= clip.Left && left + w <= clip.Right) {
      Pixel* const origin = pen.Pixels() + left;
      const std::ptrdiff_t stride = pen.Stride();
      const bool outline = pen.Writes();
      TInsetWalk walk(rows, w, h, jLow, here);
      for (std::int64_t j = jLow;; ++j) {
        const std::int64_t e = std::min(std::max(outer, here + 1), w - here);
        const bool whole = e >= w - e;
        const auto draw = [&](std::int64_t r) __attribute__((always_inline)) {
          Pixel* const row = origin + (top + r) * stride;
          if (outline) {
            if (whole) {
              pen.RunFrom(row + here, w - 2 * here);
            } else {
              pen.RunFrom(row + here, e - here);
              pen.RunTo(row + w - here, e - here);
            }
          }
          if (filled && !whole) fill.RunFrom(row + e, w - 2 * e);
        };
        if (j >= r0 && j < r1) draw(j);
        if (h - 1 - j != j && h - 1 - j >= r0 && h - 1 - j < r1) draw(h - 1 - j);
        if (j == jHigh) break;
        outer = here;
        here = walk.Next();
      }
      Changed(left, top, left + w, top + h);
      return;
    }
    std::optional<TInsetWalk> steps;
    if (rows.Small()) steps.emplace(rows, w, h, jLow, here);
    for (std::int64_t j = jLow;; ++j) {
      const std::int64_t e = std::min(std::max(outer, here + 1), w - here);
      if (j >= r0 && j < r1) row(j, here, e);
      if (h - 1 - j != j && h - 1 - j >= r0 && h - 1 - j < r1) row(h - 1 - j, here, e);
      if (j == jHigh) break;
      outer = here;
      here = steps ? steps->Next() : rows.Inset(j + 1, here);
    }
  }
  if (writes) {
    Changed(left, top, left + w, top + h);
  } else {
    Changed(0, 0, 0, 0);
  }
}
