#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/color.h"
#include "platform/graphics/coverage.h"
#include "platform/graphics/span_fill.h"

namespace raster {

// 128-bit integers for the products of two 32-bit spans, which overflow 64 bits.
__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

// The dashed pen draws 5 pixels and skips 3, so a frame a few tens of pixels long shows
// several dashes per side with gaps wide enough to see at a glance.
constexpr std::int64_t kDashOn = 5;
constexpr std::int64_t kDashPeriod = 8;

constexpr std::int64_t DashPhase(std::int64_t index) {
  const std::int64_t p = index % kDashPeriod;
  return p < 0 ? p + kDashPeriod : p;
}
constexpr bool DashIsOn(std::int64_t index) { return DashPhase(index) < kDashOn; }

// The one place where pixels are written: a whole span of one row at a time, with the pen
// mode chosen once per span so that the inner loops stay plain and vectorisable. Figures
// hand it spans in raster coordinates of any size; it clips them to the canvas's clip
// rectangle (which lies in the raster) before it loops. With a coverage it writes only the
// pixels the coverage holds open, and closes them.
class TSpanWriter final {
 public:
  TSpanWriter(TBitmap& target, const TRect& clip, TColor color, TPenMode mode,
              TCoverage* coverage = nullptr)
      : fTarget(target),
        fCover(coverage),
        fLeft(clip.Left),
        fTop(clip.Top),
        fRight(clip.Right),
        fBottom(clip.Bottom),
        fPixel(mode == pmXor ? ToPixel(color) & 0x00FFFFFFu : ToPixel(color)),
        fXor(mode == pmXor),
        fKeep(fXor ? ~Pixel{0} : Pixel{0}),
        fWrites(Changes(color, mode)) {}

  // XOR with black changes no pixel, so such a pen skips its writes altogether; this makes
  // the selection decoration of a rubber band, drawn in black XOR, cost nothing.
  static bool Changes(TColor color, TPenMode mode) {
    return mode != pmXor || (ToPixel(color) & 0x00FFFFFFu) != 0;
  }

  // False when every span would leave the raster as it is.
  bool Writes() const { return fWrites; }
  // True when a coverage decides which pixels are written: Put may then not be used.
  bool Masked() const { return fCover != nullptr; }

  // Columns x0 .. x1 - 1 of row y, any part of them outside the clip left out.
  void Span(std::int64_t y, std::int64_t x0, std::int64_t x1) const {
    if (!fWrites || y < fTop || y >= fBottom) return;
    x0 = std::max(x0, fLeft);
    x1 = std::min(x1, fRight);
    if (x0 < x1) FillSpan(static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1));
  }

  // The same span in the dashed pen: the pixel at column x takes part when the dash index
  // phase + step * (x - x0) falls on a dash; step is +1 or -1, so the pattern can run
  // either way along the row. Only the clipped part is looked at.
  void DashedSpan(std::int64_t y, std::int64_t x0, std::int64_t x1, std::int64_t phase,
                  std::int64_t step) const {
    if (!fWrites || y < fTop || y >= fBottom) return;
    const std::int64_t cx0 = std::max(x0, fLeft);
    const std::int64_t cx1 = std::min(x1, fRight);
    if (cx0 >= cx1) return;
    std::int64_t p = DashPhase(phase + step * (cx0 - x0));
    for (std::int64_t x = cx0; x < cx1;) {
      const bool on = p < kDashOn;
      const std::int64_t run =
          step > 0 ? (on ? kDashOn : kDashPeriod) - p : (on ? p + 1 : p - kDashOn + 1);
      const std::int64_t end = std::min(x + run, cx1);
      if (on) FillSpan(static_cast<int>(y), static_cast<int>(x), static_cast<int>(end));
      p = DashPhase(p + step * (end - x));
      x = end;
    }
  }

  // For figures that walk pixel by pixel and have clipped their walk beforehand: the
  // raster's first pixel, its row stride, and one pixel of the clip written through its
  // reference. The mask keeps the old pixel for XOR and drops it for copy, so the walk
  // needs no branch on the mode.
  Pixel* Pixels() const { return fTarget.Bits(); }
  std::ptrdiff_t Stride() const { return fTarget.Width(); }
  void Put(Pixel& p) const { p = (p & fKeep) ^ fPixel; }

  // The two runs of an outline's row y, which must lie in the clip's rows: columns
  // a0 .. a1 - 1 and b0 .. b1 - 1, each clipped like a span. They share one row address,
  // and their pixels, mostly one or two, are written in place.
  void Ends(std::int64_t y, std::int64_t a0, std::int64_t a1, std::int64_t b0,
            std::int64_t b1) const {
    if (!fWrites) return;
    if (fCover) {
      Span(y, a0, a1);
      Span(y, b0, b1);
      return;
    }
    Pixel* const row = fTarget.Row(static_cast<int>(y));
    Run(row, std::max(a0, fLeft), std::min(a1, fRight));
    Run(row, std::max(b0, fLeft), std::min(b1, fRight));
  }

  // For figures that have clipped their rows beforehand, without a coverage: pixels
  // p[0] .. p[n - 1], n > 0, where p[0] .. p[kBlock - 1] lie in the clip however short the
  // run, and pixels end[-n] .. end[-1], where end[-kBlock] .. end[-1] lie in the clip. A run
  // of up to kBlock pixels, an outline's edge, is written as one block of kBlock: read,
  // the run's pixels changed, written back, with no loop or branch on its length, which
  // changes from row to row unpredictably.
  static constexpr std::int64_t kBlock = 4;
  [[gnu::always_inline]] void RunFrom(Pixel* p, std::int64_t n) const {
    if (n <= kBlock) {
      Block(p, kBlockMasks + 2 * kBlock - n);
    } else {
      Long(p, static_cast<std::size_t>(n));
    }
  }
  [[gnu::always_inline]] void RunTo(Pixel* end, std::int64_t n) const {
    if (n <= kBlock) {
      Block(end - kBlock, kBlockMasks + n);
    } else {
      Long(end - n, static_cast<std::size_t>(n));
    }
  }

  // One pixel, for figures whose runs are a pixel long (steep lines, dashed columns).
  void Dot(std::int64_t x, std::int64_t y) const { Span(y, x, x + 1); }

  // Rows y0 .. y1 - 1 of column x, clipped like a span.
  void Column(std::int64_t x, std::int64_t y0, std::int64_t y1) const {
    if (!fWrites || x < fLeft || x >= fRight) return;
    y0 = std::max(y0, fTop);
    y1 = std::min(y1, fBottom);
    if (y0 >= y1) return;
    if (fCover) {
      for (std::int64_t y = y0; y < y1; ++y) {
        if (fCover->TakeOne(static_cast<int>(x), static_cast<int>(y)))
          Put(fTarget.Row(static_cast<int>(y))[x]);
      }
      return;
    }
    Pixel* p = fTarget.Row(static_cast<int>(y0)) + x;
    const std::size_t stride = static_cast<std::size_t>(fTarget.Width());
    if (fXor) {
      for (std::int64_t y = y0; y < y1; ++y, p += stride) *p ^= fPixel;
    } else {
      for (std::int64_t y = y0; y < y1; ++y, p += stride) *p = fPixel;
    }
  }

 private:
  void FillSpan(int y, int x0, int x1) const {
    if (fCover) {
      Pixel* const row = fTarget.Row(y);
      fCover->Take(y, x0, x1,
                   [&](int a, int b) { WriteSpan(row + a, static_cast<std::size_t>(b - a)); });
      return;
    }
    WriteSpan(fTarget.Row(y) + x0, static_cast<std::size_t>(x1 - x0));
  }

  void WriteSpan(Pixel* const row, const std::size_t n) const {
    // Outlines are mostly runs of a pixel or two, cheaper written here than through a call.
    if (n <= kShortSpan) {
      if (fXor) {
        for (std::size_t i = 0; i < n; ++i) row[i] ^= fPixel;
      } else if (n > 0) {
        // Both ends, then the two pixels inside them; writes may overlap, which copying
        // allows, and there are fewer branches to mispredict than in a loop.
        row[0] = fPixel;
        row[n - 1] = fPixel;
        if (n > 2) {
          row[1] = fPixel;
          row[n - 2] = fPixel;
        }
      }
    } else if (fXor) {
      XorPixels(row, n, fPixel);
    } else {
      CopyPixels(row, n, fPixel);
    }
  }

  void Run(Pixel* row, std::int64_t x0, std::int64_t x1) const {
    if (x1 - x0 <= static_cast<std::int64_t>(kShortSpan)) {
      for (std::int64_t x = x0; x < x1; ++x) Put(row[x]);
    } else if (fXor) {
      XorPixels(row + x0, static_cast<std::size_t>(x1 - x0), fPixel);
    } else {
      CopyPixels(row + x0, static_cast<std::size_t>(x1 - x0), fPixel);
    }
  }

  static constexpr std::size_t kShortSpan = 4;

  typedef Pixel TBlock __attribute__((vector_size(kBlock * sizeof(Pixel))));
  // kBlock masks from kBlockMasks + 2 kBlock - n select the first n pixels of a block, from
  // kBlockMasks + n its last n.
  static constexpr Pixel kBlockMasks[3 * kBlock] = {
      0, 0, 0, 0, ~Pixel{0}, ~Pixel{0}, ~Pixel{0}, ~Pixel{0}, 0, 0, 0, 0};
  static_assert(kBlock == 4);

  // Changes the pixels of block p[0] .. p[kBlock - 1] that mask selects.
  [[gnu::always_inline]] void Block(Pixel* p, const Pixel* maskAt) const {
    TBlock mask;
    std::memcpy(&mask, maskAt, sizeof mask);
    TBlock old;
    std::memcpy(&old, p, sizeof old);
    const TBlock changed = (old & fKeep) ^ fPixel;
    const TBlock block = (changed & mask) | (old & ~mask);
    std::memcpy(p, &block, sizeof block);
  }
  void Long(Pixel* p, std::size_t n) const {
    if (fXor) {
      XorPixels(p, n, fPixel);
    } else {
      CopyPixels(p, n, fPixel);
    }
  }

  TBitmap& fTarget;
  TCoverage* fCover;
  std::int64_t fLeft;
  std::int64_t fTop;
  std::int64_t fRight;
  std::int64_t fBottom;
  Pixel fPixel;
  bool fXor;
  Pixel fKeep;
  bool fWrites;
};

}  // namespace raster
