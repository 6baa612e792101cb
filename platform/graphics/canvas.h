#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/color.h"

class TCoverage;

enum TPenMode { pmCopy, pmXor };
enum TPenStyle { psSolid, psDash };
enum TBrushStyle { bsSolid, bsClear };

struct TPen {
  TColor Color = clBlack;
  TPenMode Mode = pmCopy;
  TPenStyle Style = psSolid;
  int Width = 1;  // Only 1-pixel pens are drawn.
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool operator==(const TPoint&) const = default;
};

// Columns Left .. Right - 1 and rows Top .. Bottom - 1; empty when Right <= Left or
// Bottom <= Top.
struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  bool operator==(const TRect&) const = default;

  bool Empty() const { return Left >= Right || Top >= Bottom; }
  // Whether the two overlap on both axes: for two non-empty rectangles, whether they share a
  // pixel.
  bool Overlaps(const TRect& other) const {
    return Left < other.Right && other.Left < Right && Top < other.Bottom && other.Top < Bottom;
  }
  // Whether every pixel of `inner` lies in this rectangle (edges compared as they stand).
  bool Holds(const TRect& inner) const {
    return Left <= inner.Left && inner.Right <= Right && Top <= inner.Top && inner.Bottom <= Bottom;
  }
};

// The pixels both hold; all zero when they share none.
inline TRect IntersectionOf(const TRect& a, const TRect& b) {
  const TRect r{a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top,
                a.Right < b.Right ? a.Right : b.Right, a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
  return r.Empty() ? TRect{} : r;
}

// A box whose edges may lie past the 32-bit range (a figure's own box, before it is cut to
// the raster): columns Left .. Right - 1 and rows Top .. Bottom - 1, empty as TRect.
struct TBox64 {
  std::int64_t Left = 0;
  std::int64_t Top = 0;
  std::int64_t Right = 0;
  std::int64_t Bottom = 0;
  bool operator==(const TBox64&) const = default;
};

// The smallest rectangle holding both; an empty one adds nothing (all zero when both are).
inline TRect UnionOf(const TRect& a, const TRect& b) {
  const bool aEmpty = a.Empty();
  const bool bEmpty = b.Empty();
  if (aEmpty) return bEmpty ? TRect{} : b;
  if (bEmpty) return a;
  return {a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top,
          a.Right > b.Right ? a.Right : b.Right, a.Bottom > b.Bottom ? a.Bottom : b.Bottom};
}

// The number of pixels in `r`; 0 when it is empty.
inline std::int64_t PixelsOf(const TRect& r) {
  return r.Empty() ? 0 : std::int64_t{r.Right - r.Left} * std::int64_t{r.Bottom - r.Top};
}

// Copies `area` of `from` into the same place of `to`; both rasters hold it.
inline void CopyArea(const TBitmap& from, TBitmap& to, const TRect& area) {
  if (area.Empty()) return;
  const auto rowBytes = static_cast<std::size_t>(area.Right - area.Left) * sizeof(Pixel);
  for (std::int32_t y = area.Top; y < area.Bottom; ++y)
    std::memcpy(to.Row(y) + area.Left, from.Row(y) + area.Left, rowBytes);
}

// Draws into a TBitmap under the classic raster rules:
//  - a box covers columns min(x1, x2) .. max(x1, x2) - 1 and rows min(y1, y2) .. max(y1, y2) - 1,
//    so the larger x and y lie just outside the figure; corners may come in either order;
//  - a box of zero width or height draws nothing, and a line to the current position draws nothing;
//  - the pen mode applies to every pixel a figure writes, outline, dashes and fill alike;
//  - each figure writes each of its pixels exactly once, and its outline covers the same pixels
//    whatever the mode, colours and brush, so an XOR figure drawn twice restores the raster;
//  - with a dashed pen the gaps leave the raster as it was (the brush fills only the inside);
//  - nothing outside the raster is written, and a figure costs time in proportion to the part of
//    it that lies in the raster. Any 32-bit coordinates are valid;
//  - with a clip rectangle set, a figure writes exactly those pixels of the unclipped figure
//    that lie inside it, and costs time in proportion to that part of it;
//  - with a coverage set, a figure writes exactly those of its pixels that the coverage still
//    holds open, and closes them, so that figures drawn from the topmost down leave the raster
//    that drawing them from the bottom up would.
// Every figure drawn calls OnChange afterwards with a rectangle that holds every pixel it
// wrote (empty, all zero, when it wrote none), so a display can show that part again; and a
// figure that may write calls BeforeChange first with a rectangle holding every pixel it may
// write, so that what was there can be kept.
class TCanvas {
 public:
  explicit TCanvas(TBitmap& target) : fTarget(&target) {}

  TPen Pen;
  TBrush Brush;
  std::function<void(const TRect& changed)> OnChange;
  std::function<void(const TRect& mayChange)> BeforeChange;

  // Outline in the pen along the box's border, inside filled with the brush when bsSolid.
  // Unlike some toolkits' rectangles, this one really fits inside its box: Rectangle(10, 10,
  // 30, 24) puts its outline on columns 10 and 29 and rows 10 and 23, and nothing on column
  // 30 or row 24. A box one pixel wide or high is all outline. The dashed pen runs clockwise
  // from the top-left pixel, 5 pixels on and 3 off, its phase carried on around the corners.
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  // The ellipse inscribed in the same box (again the larger x and y lie outside it); outline
  // and inside as for Rectangle. For a box w x h, the region is every pixel whose centre lies
  // in the ideal ellipse, together with the box's middle row(s) and middle column(s), so the
  // figure always reaches all four sides of its box; each row of the region is one span,
  // symmetric about both axes of the box. The outline is the region's pixels that have a
  // 4-neighbour outside it, which makes it a closed 8-connected curve; the inside is the rest
  // of the region. Boxes 1 or 2 pixels thin are therefore all outline. A dashed pen numbers
  // each outline pixel by its column's distance from the nearer side plus its row's distance
  // from the middle, which grows steadily along each quarter of the curve, so the dashes are
  // mirrored about both axes; 5 on and 3 off as for Rectangle.
  void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  void MoveTo(std::int32_t x, std::int32_t y) { fPenPos = {x, y}; }
  // A line from the current position to (x, y), without (x, y) itself; then moves there.
  // It has max(|dx|, |dy|) pixels, one per step along the major axis, each on the minor-axis
  // pixel nearest the ideal line (halves go away from the start). The same two points always
  // give the same pixels; drawn from the other end, a line may differ where it meets halves.
  // A dashed pen starts its pattern, 5 on and 3 off, at the line's first pixel.
  void LineTo(std::int32_t x, std::int32_t y);
  // Exactly the pixels LineTo from (x0, y0) to (x1, y1) writes, unclipped: from its first
  // pixel, at the start, to its last, one step short of the end on the major axis and on the
  // minor axis the end's own row or column unless a half rounded that step the other way.
  // Empty for a line to its own start.
  static TBox64 LineBox(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);

  TPoint PenPos() const { return fPenPos; }
  TBitmap& Target() { return *fTarget; }

  // Limits every later figure to `clip` (within the raster) until ResetClip, so that a
  // repaint of part of the raster can draw whole figures and touch nothing else.
  void SetClipRect(const TRect& clip) {
    fClip = clip;
    fClipped = true;
  }
  void ResetClip() { fClipped = false; }
  // Limits every later figure to the pixels `coverage` holds open (see TCoverage), until it
  // is set to none. The coverage must be of this canvas's raster.
  void SetCoverage(TCoverage* coverage) { fCover = coverage; }
  // The part of the raster that figures may write: the clip rectangle within the raster, or
  // the whole raster when there is none. Empty ones come back as all zero. Inline: every
  // figure asks for it, the nine of a rubber band's decoration too.
  TRect ClipRect() const {
    const TRect whole{0, 0, fTarget->Width(), fTarget->Height()};
    if (!fClipped) return whole;
    const TRect clip{fClip.Left > 0 ? fClip.Left : 0, fClip.Top > 0 ? fClip.Top : 0,
                     fClip.Right < whole.Right ? fClip.Right : whole.Right,
                     fClip.Bottom < whole.Bottom ? fClip.Bottom : whole.Bottom};
    if (clip.Left >= clip.Right || clip.Top >= clip.Bottom) return TRect{};
    return clip;
  }

 private:
  // Tells OnChange that the pixels of columns left .. right - 1 and rows top .. bottom - 1
  // that lie in the clip may have changed.
  void Changed(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
  // Tells BeforeChange, when there is one, that those pixels are about to be written.
  void Changing(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    if (BeforeChange) TellBeforeChange(left, top, right, bottom);
  }
  void TellBeforeChange(std::int64_t left, std::int64_t top, std::int64_t right,
                        std::int64_t bottom);

  TBitmap* fTarget;
  TPoint fPenPos;
  TRect fClip;
  bool fClipped = false;
  TCoverage* fCover = nullptr;
};
