#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/graphics/canvas.h"
#include "platform/graphics/span.h"

namespace {

using raster::i128;

// The line's pixels, numbered i = 0 .. n - 1 from the start, with n the larger of |dx| and
// |dy|. Pixel i lies i steps along the major axis and k(i) = floor((2 i m + n) / (2 n))
// steps along the minor axis, where m is the smaller of |dx| and |dy|: the ideal line
// rounded to the nearest pixel, halves rounded away from the start. Since k is known in
// closed form, a clipped line starts at its first visible pixel without walking there.
// Below this, the products of two spans and their sums below fit 63 bits.
constexpr std::int64_t kFits64 = std::int64_t{1} << 31;

struct TLineSteps {
  std::int64_t n;  // steps along the major axis
  std::int64_t m;  // steps along the minor axis

  // The first i whose minor offset reaches k.
  std::int64_t FirstWithMinor(std::int64_t k) const {
    if (k <= 0) return 0;
    if (m == 0) return n;
    // Lines on and near the raster fit 64 bits, whose division is far cheaper.
    if (k < kFits64 && n < kFits64) {
      const std::int64_t num = (2 * k - 1) * n;
      const std::int64_t den = 2 * m;
      return std::min((num + den - 1) / den, n);
    }
    const i128 num = (i128{2} * k - 1) * n;
    const i128 den = i128{2} * m;
    return static_cast<std::int64_t>(std::min<i128>((num + den - 1) / den, n));
  }
};

// The steps i (from lo up to hi - 1) for which a0 + s * i lies in from .. to - 1.
void ClipAxis(std::int64_t a0, std::int64_t s, std::int64_t from, std::int64_t to, std::int64_t& lo,
              std::int64_t& hi) {
  if (s > 0) {
    lo = from - a0;
    hi = to - a0;
  } else {
    lo = a0 - to + 1;
    hi = a0 - from + 1;
  }
}

}  // namespace

void TCanvas::LineTo(std::int32_t x, std::int32_t y) {
  const std::int64_t x0 = fPenPos.X;
  const std::int64_t y0 = fPenPos.Y;
  const std::int64_t dx = std::int64_t{x} - x0;
  const std::int64_t dy = std::int64_t{y} - y0;
  fPenPos = {x, y};
  const TRect clip = ClipRect();
  const raster::TSpanWriter pen(*fTarget, clip, Pen.Color, Pen.Mode, fCover);
  const bool writes = (dx != 0 || dy != 0) && pen.Writes();
  if (writes) {
    Changing(std::min(x0, std::int64_t{x}), std::min(y0, std::int64_t{y}),
             std::max(x0, std::int64_t{x}) + 1, std::max(y0, std::int64_t{y}) + 1);
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t a0 = xMajor ? x0 : y0;
    const std::int64_t b0 = xMajor ? y0 : x0;
    const std::int64_t da = xMajor ? dx : dy;
    const std::int64_t db = xMajor ? dy : dx;
    const std::int64_t sa = da < 0 ? -1 : 1;
    const std::int64_t sb = db < 0 ? -1 : 1;
    const TLineSteps steps{std::abs(da), std::abs(db)};
    const std::int64_t fromA = xMajor ? clip.Left : clip.Top;
    const std::int64_t toA = xMajor ? clip.Right : clip.Bottom;
    const std::int64_t fromB = xMajor ? clip.Top : clip.Left;
    const std::int64_t toB = xMajor ? clip.Bottom : clip.Right;

    // Steps inside the clip on the major axis, then on the minor axis through k(i).
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    ClipAxis(a0, sa, fromA, toA, lo, hi);
    std::int64_t klo = 0;
    std::int64_t khi = 0;
    ClipAxis(b0, sb, fromB, toB, klo, khi);
    const std::int64_t first = std::max({std::int64_t{0}, lo, steps.FirstWithMinor(klo)});
    const std::int64_t last = std::min({steps.n, hi, steps.FirstWithMinor(khi)});

    if (first < last) {
      const bool dashed = Pen.Style == psDash;
      // The minor offset k walks on from k(first) with the usual Bresenham remainder. Pixels
      // that share k form a run along the major axis: one span for a shallow line, found
      // with one division, and single pixels for a steep one.
      const std::int64_t n2 = 2 * steps.n;
      const std::int64_t m2 = 2 * steps.m;
      std::int64_t k = 0;
      std::int64_t rem = 0;
      if (steps.n < kFits64) {  // then first and m are below it too
        const std::int64_t start = 2 * first * steps.m + steps.n;
        k = start / n2;
        rem = start % n2;
      } else {
        const i128 start = i128{2} * first * steps.m + steps.n;
        k = static_cast<std::int64_t>(start / n2);
        rem = static_cast<std::int64_t>(start % n2);
      }
      // Runs of a few pixels (steep lines and those near the diagonal) are cheaper walked a
      // pixel at a time through the raster's index than found with a division each; every
      // pixel from first to last lies in the clip, so the walk needs no checks.
      if (!dashed && !pen.Masked() && (!xMajor || 4 * steps.m >= steps.n)) {
        Pixel* const bits = pen.Pixels();
        const std::ptrdiff_t stride = pen.Stride();
        const std::ptrdiff_t stepA = xMajor ? sa : sa * stride;
        const std::ptrdiff_t stepB = xMajor ? sb * stride : sb;
        const std::int64_t a = a0 + sa * first;
        const std::int64_t b = b0 + sb * k;
        std::ptrdiff_t at = xMajor ? b * stride + a : a * stride + b;
        for (std::int64_t i = first; i < last; ++i) {
          pen.Put(bits[at]);
          at += stepA;
          rem += m2;
          const bool carry = rem >= n2;
          rem -= carry ? n2 : 0;
          at += carry ? stepB : 0;
        }
      } else {
        for (std::int64_t i = first; i < last;) {
          const std::int64_t b = b0 + sb * k;
          std::int64_t run = 1;
          if (xMajor) {
            run = m2 == 0 ? last - i : std::min(last - i, (n2 - rem + m2 - 1) / m2);
            const std::int64_t lastA = a0 + sa * (i + run - 1);
            const std::int64_t x0 = std::min(a0 + sa * i, lastA);
            if (!dashed) {
              pen.Span(b, x0, x0 + run);
            } else {
              pen.DashedSpan(b, x0, x0 + run, sa > 0 ? i : i + run - 1, sa);
            }
          } else if (!dashed || raster::DashIsOn(i)) {
            pen.Dot(b, a0 + sa * i);
          }
          i += run;
          rem += m2 * run;
          if (rem >= n2) {
            rem -= n2;
            ++k;
          }
        }
      }
    }
  }
  // Every pixel lies between the two ends, on both axes.
  if (writes) {
    Changed(std::min(x0, std::int64_t{x}), std::min(y0, std::int64_t{y}),
            std::max(x0, std::int64_t{x}) + 1, std::max(y0, std::int64_t{y}) + 1);
  } else {
    Changed(0, 0, 0, 0);
  }
}

// The pixels run monotonically from pixel 0, the start, to pixel n - 1, so those two span the
// box. Pixel n - 1 lies n - 1 steps along the major axis and k(n - 1) = m + floor((n - 2m) /
// 2n) along the minor one: m while 2m <= n, else m - 1 (the diagonal's last pixel too).
TBox64 TCanvas::LineBox(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  const std::int64_t dx = std::int64_t{x1} - x0;
  const std::int64_t dy = std::int64_t{y1} - y0;
  if (dx == 0 && dy == 0) return TBox64{};
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const std::int64_t n = xMajor ? std::abs(dx) : std::abs(dy);
  const std::int64_t m = xMajor ? std::abs(dy) : std::abs(dx);
  const std::int64_t major = n - 1;
  const std::int64_t minor = 2 * m <= n ? m : m - 1;
  const std::int64_t lastX = x0 + (dx < 0 ? -1 : 1) * (xMajor ? major : minor);
  const std::int64_t lastY = y0 + (dy < 0 ? -1 : 1) * (xMajor ? minor : major);
  return TBox64{std::min<std::int64_t>(x0, lastX), std::min<std::int64_t>(y0, lastY),
                std::max<std::int64_t>(x0, lastX) + 1, std::max<std::int64_t>(y0, lastY) + 1};
}
