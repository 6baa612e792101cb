#include "editor/drag_cache.h"

#include <cstring>
#include <utility>

#include "editor/paint_record.h"
#include "editor/top_down_paint.h"
#include "platform/controls/image.h"

void TDragCache::Note(const TListChange& change) {
  if (change.Kind == TListChange::TKind::kChanged &&
      (fOnly == nullptr || fOnly == change.Shape)) {
    fOnly = change.Shape;
  } else {
    fMixed = true;
  }
  // The kept raster holds every shape but the held one as it was.
  if (change.Kind != TListChange::TKind::kChanged || change.Shape != fHeld) fKept.reset();
}

void TDragCache::Clear() {
  fOnly = nullptr;
  fMixed = false;
  fLastOnly = nullptr;
  fHeld = nullptr;
  fKept.reset();
}

namespace {

// Beyond this many shapes above the dragged one reaching a frame, or this many looked at on a
// walk down the list to find them, a frame costs more from the kept raster, in list order, than
// the usual repaint, which can take the cheaper way: that one paints the frame instead.
constexpr std::size_t kMostAbove = 64;
constexpr std::size_t kMostWalked = 4096;

}  // namespace

bool TDragCache::Paint(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
                       const TShapeIndex& index, const TRect& damage) {
  const TMeta* const only = fMixed ? nullptr : fOnly;
  fOnly = nullptr;
  fMixed = false;
  const TMeta* const lastOnly = std::exchange(fLastOnly, only);
  TBitmap& raster = image.WritablePicture();
  const TRect whole{0, 0, raster.Width(), raster.Height()};
  if (only == nullptr || !index.Ready() || index.Size() != shapes.size() ||
      !index.Contains(only) || index.Width() != whole.Right || index.Height() != whole.Bottom) {
    fKept.reset();
    return false;
  }
  const TRect area{std::max(damage.Left, 0), std::max(damage.Top, 0),
                   std::min(damage.Right, whole.Right), std::min(damage.Bottom, whole.Bottom)};
  if (PixelsOf(area) == 0) return false;
  if (fKept && fHeld == only && fKept->Width() == whole.Right &&
      fKept->Height() == whole.Bottom) {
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
  const TRect part = UnionOf(area, TPaintRecord::BoxOf(*only, whole.Right, whole.Bottom));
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
  if (IndexServes(index, area)) {
    const std::uint64_t held = index.KeyOf(fHeld);
    index.FromTheTop({area}, [&](const TShapeIndex::TFound& f) {
      if (f.Key < held) return false;
      few = fAbove.size() <= kMostAbove;
      if (few) fAbove.push_back(f);
      return few;
    });
    return few;
  }
  for (std::size_t i = shapes.size(), walked = 0; i-- > 0; ++walked) {
    if (walked > kMostWalked || fAbove.size() > kMostAbove) return false;
    const TRect box = TPaintRecord::BoxOf(*shapes[i], index.Width(), index.Height());
    if (box.Left < area.Right && area.Left < box.Right && box.Top < area.Bottom &&
        area.Top < box.Bottom)
      fAbove.push_back(TShapeIndex::TFound{0, shapes[i].get(), box, false});
    if (shapes[i].get() == fHeld) break;
  }
  return true;
}

void TDragCache::PaintFrame(TImage& image, const TRect& area) {
  TBitmap& raster = image.WritablePicture();
  const auto rowBytes = static_cast<std::size_t>(area.Right - area.Left) * sizeof(Pixel);
  for (std::int32_t y = area.Top; y < area.Bottom; ++y)
    std::memcpy(raster.Row(y) + area.Left, fKept->Row(y) + area.Left, rowBytes);
  TCanvas& canvas = image.Canvas();
  canvas.SetClipRect(area);
  for (auto f = fAbove.rbegin(); f != fAbove.rend(); ++f) f->Shape->Draw(false);
  canvas.ResetClip();
}
