#include <algorithm>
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
struct TLineSteps {
  std::int64_t n;  // steps along the major axis
  std::int64_t m;  // steps along the minor axis

  // The first i whose minor offset reaches k.
  std::int64_t FirstWithMinor(std::int64_t k) const {
    if (k <= 0) return 0;
    if (m == 0) return n;
    const i128 num = (i128{2} * k - 1) * n;
    const i128 den = i128{2} * m;
    return static_cast<std::int64_t>(std::min<i128>((num + den - 1) / den, n));
  }
};

// The steps i for which a0 + s * i lies in 0 .. size - 1.
void ClipAxis(std::int64_t a0, std::int64_t s, std::int64_t size, std::int64_t& lo,
              std::int64_t& hi) {
  if (s > 0) {
    lo = -a0;
    hi = size - a0;
  } else {
    lo = a0 - size + 1;
    hi = a0 + 1;
  }
}

}  // namespace

void TCanvas::LineTo(std::int32_t x, std::int32_t y) {
  const std::int64_t x0 = fPenPos.X;
  const std::int64_t y0 = fPenPos.Y;
  const std::int64_t dx = std::int64_t{x} - x0;
  const std::int64_t dy = std::int64_t{y} - y0;
  fPenPos = {x, y};
  if (dx != 0 || dy != 0) {
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t a0 = xMajor ? x0 : y0;
    const std::int64_t b0 = xMajor ? y0 : x0;
    const std::int64_t da = xMajor ? dx : dy;
    const std::int64_t db = xMajor ? dy : dx;
    const std::int64_t sa = da < 0 ? -1 : 1;
    const std::int64_t sb = db < 0 ? -1 : 1;
    const TLineSteps steps{std::abs(da), std::abs(db)};
    const std::int64_t sizeA = xMajor ? fTarget->Width() : fTarget->Height();
    const std::int64_t sizeB = xMajor ? fTarget->Height() : fTarget->Width();

    // Steps inside the raster on the major axis, then on the minor axis through k(i).
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    ClipAxis(a0, sa, sizeA, lo, hi);
    std::int64_t klo = 0;
    std::int64_t khi = 0;
    ClipAxis(b0, sb, sizeB, klo, khi);
    const std::int64_t first = std::max({std::int64_t{0}, lo, steps.FirstWithMinor(klo)});
    const std::int64_t last = std::min({steps.n, hi, steps.FirstWithMinor(khi)});

    if (first < last) {
      const raster::TSpanWriter pen(*fTarget, Pen.Color, Pen.Mode);
      const bool dashed = Pen.Style == psDash;
      // Pixels that share a row go out as one span; a steep line's spans are single pixels.
      std::int64_t runY = 0;
      std::int64_t runX0 = 0;
      std::int64_t runX1 = 0;
      const auto flush = [&] {
        if (runX0 < runX1) pen.Span(runY, runX0, runX1);
        runX0 = runX1 = 0;
      };
      const auto plot = [&](std::int64_t px, std::int64_t py) {
        if (runX0 < runX1 && py == runY && px == runX1) {
          ++runX1;
        } else if (runX0 < runX1 && py == runY && px == runX0 - 1) {
          --runX0;
        } else {
          flush();
          runY = py;
          runX0 = px;
          runX1 = px + 1;
        }
      };
      // The minor offset walks on from k(first) with the usual Bresenham remainder.
      const i128 start = i128{2} * first * steps.m + steps.n;
      std::int64_t k = static_cast<std::int64_t>(start / (i128{2} * steps.n));
      std::int64_t rem = static_cast<std::int64_t>(start % (i128{2} * steps.n));
      for (std::int64_t i = first; i < last; ++i) {
        if (!dashed || raster::DashIsOn(i)) {
          const std::int64_t a = a0 + sa * i;
          const std::int64_t b = b0 + sb * k;
          if (xMajor) {
            plot(a, b);
          } else {
            plot(b, a);
          }
        } else {
          flush();
        }
        rem += 2 * steps.m;
        if (rem >= 2 * steps.n) {
          rem -= 2 * steps.n;
          ++k;
        }
      }
      flush();
    }
  }
  Changed();
}
