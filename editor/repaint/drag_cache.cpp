#include "editor/repaint/drag_cache.h"

#include <utility>

#include "editor/repaint/paint_record.h"
#include "editor/repaint/top_down_paint.h"
#include "platform/controls/image.h"

namespace {

// Beyond this many shapes above the dragged one reaching a frame, a frame costs more from the
// kept raster, in list order, than the usual repaint, which can take the cheaper way: that one
// paints the frame instead.
constexpr std::size_t kMostAbove = 64;

}  // namespace

bool TDragCache::Paint(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
                       const TShapeIndex& index, const TRect& damage) {
  const TMeta* const only = fMixed ? nullptr : fOnly;
  fOnly = nullptr;
  fMixed = false;
  const TMeta* const lastOnly = std::exchange(fLastOnly, only);
  TBitmap& raster = image.WritablePicture();
  const TRect whole{0, 0, raster.Width(), raster.Height()};
  if (only == nullptr || !index.Ready() || index.Size() != shapes.size() || !index.Contains(only) ||
      index.Width() != whole.Right || index.Height() != whole.Bottom) {
    fKept.reset();
    return false;
  }
  const TRect area = IntersectionOf(damage, whole);
  if (area.Empty()) return false;
  if (fKept && fHeld == only && fKept->Width() == whole.Right && fKept->Height() == whole.Bottom) {
    if (!FindAbove(shapes, index, area)) return false;
    PaintFrame(image, area);
    return true;
  }
  fKept.reset();
  fHeld = only;
  // A single change (a recolour, one arrow key) is not worth a copy of the raster.
  if (only != lastOnly) return false;
  // Outside the damage the raster holds what the last repaint left, where the shape wrote
  // nothing unless in its box: the rest of the picture is painted over both without it.
  const TRect part = UnionOf(area, BoxOf(*only, whole.Right, whole.Bottom));
  if (!FindAbove(shapes, index, part)) return false;
  PaintInListOrder(image, shapes, index, part, nullptr, only);
  fKept = std::make_unique<TBitmap>(raster);
  PaintFrame(image, part);
  return true;
}

bool TDragCache::FindAbove(const std::vector<std::unique_ptr<TMeta>>& shapes,
                           const TShapeIndex& index, const TRect& area) {
  fAbove.clear();
  bool few = true;
  // Should the held shape not reach the area, the walk goes on below it: the shapes it then
  // finds, painted again over what they left in the kept raster, change nothing.
  ForEachFromTheTop(shapes, index, area, [&](TMeta& shape) {
    few = fAbove.size() < kMostAbove;
    if (few) fAbove.push_back(&shape);
    return few && &shape != fHeld;
  });
  return few;
}

void TDragCache::PaintFrame(TImage& image, const TRect& area) {
  CopyArea(*fKept, image.WritablePicture(), area);
  TCanvas& canvas = image.Canvas();
  canvas.SetClipRect(area);
  for (auto shape = fAbove.rbegin(); shape != fAbove.rend(); ++shape) (*shape)->Draw(false);
  canvas.ResetClip();
}
