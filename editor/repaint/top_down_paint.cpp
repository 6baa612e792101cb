#include "editor/repaint/top_down_paint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "editor/repaint/paint_record.h"
#include "platform/graphics/span_fill.h"

namespace {

// `area` cut to the raster.
TRect InRaster(const TBitmap& raster, const TRect& area) {
  return IntersectionOf(area, TRect{0, 0, raster.Width(), raster.Height()});
}

// The part of `box` (a shape's BoxOf) that the shape writes: BoxOf leaves room for the
// handles, but an unselected shape writes only its figure's box (WrittenBox). Among small
// shapes that margin is most of the box, and every tile of it would be looked at.
TRect PartWritten(const TMeta& shape, const TRect& box, const TBitmap& raster) {
  if (shape.fSelected) return box;
  return IntersectionOf(WrittenBox(shape, raster.Width(), raster.Height()), box);
}

bool Filled(bool filled) { return filled; }
bool Filled(const TMeta& shape) { return FillsItsBox(shape); }

// Calls each(shape, box, filled, key) for the shapes whose boxes meet `area` (in the raster),
// from the topmost down, while each returns true; `key` is the shape's place in the index, 0
// where the list is walked instead.
template <class Each>
void FromTheTop(const std::vector<std::unique_ptr<TMeta>>& shapes, const TShapeIndex& index,
                const TRect& area, Each&& each) {
  if (IndexServes(index, area)) {
    index.FromTheTop({area}, [&](const TShapeIndex::TFound& f) {
      return each(*f.Shape, f.Box, f.Filled, f.Key);
    });
    return;
  }
  const std::int32_t width = index.Width();
  const std::int32_t height = index.Height();
  for (std::size_t i = shapes.size(); i-- > 0;) {
    const TRect box = BoxOf(*shapes[i], width, height);
    if (!box.Overlaps(area)) continue;
    if (!each(*shapes[i], box, *shapes[i], std::uint64_t{0})) return;
  }
}

}  // namespace

// Beyond a quarter of the raster nearly every shape reaches the area, and walking the list
// costs less than sorting what the index finds.
bool IndexServes(const TShapeIndex& index, const TRect& area) {
  return index.Ready() && PixelsOf(area) * 4 <= std::int64_t{index.Width()} * index.Height();
}

void ForEachFromTheTop(const std::vector<std::unique_ptr<TMeta>>& shapes, const TShapeIndex& index,
                       const TRect& area, const std::function<bool(TMeta& shape)>& each) {
  FromTheTop(shapes, index, area,
             [&](TMeta& shape, const TRect&, const auto&, std::uint64_t) { return each(shape); });
}

bool ListOrderIsCheaper(const std::vector<std::unique_ptr<TMeta>>& shapes, const TShapeIndex& index,
                        const TRect& area, std::vector<TShapeIndex::TFound>* seen) {
  const std::int64_t size = PixelsOf(area);
  if (size == 0) return true;
  // Past what the processor's caches hold, a pixel written again in list order goes out to
  // memory each time, while from the top down each is written once and a shape's pixels
  // already written cost a bit in 64 of the coverage: there the top-down way pays even when
  // the filled shapes never cover the area, once the shapes write it over a few times.
  const bool beyondCaches = size > kCachedPixels;
  const double cover = (std::log(static_cast<double>(size)) + 1) * static_cast<double>(size);
  std::int64_t listCost = 0;
  std::int64_t filled = 0;
  std::int64_t count = 0;
  std::int64_t topDownCost = -1;
  bool cheaper = true;
  if (!IndexServes(index, area)) {
    seen = nullptr;
    // Too little is filled anywhere for the top-down way ever to pay: no need to walk the list.
    if (!beyondCaches && index.Ready() && index.Size() == shapes.size() &&
        static_cast<double>(index.FilledArea()) < cover)
      return true;
  }
  // `filled` is a flag, or the shape to ask once it matters.
  FromTheTop(shapes, index, area,
             [&](TMeta& shape, const TRect& box, const auto& isFilled, std::uint64_t key) {
               if (seen != nullptr)
                 seen->push_back(TShapeIndex::TFound{key, &shape, box, Filled(isFilled)});
               const std::int64_t pixels = PixelsOf(IntersectionOf(box, area));
               listCost += kListShapeCost + pixels;
               ++count;
               if (topDownCost < 0) {
                 if (Filled(isFilled)) filled += pixels;
                 if (static_cast<double>(filled) >= cover)
                   topDownCost = count * kTopDownShapeCost + size;
               }
               if (topDownCost >= 0 && listCost > topDownCost) {
                 cheaper = false;
                 return false;
               }
               return true;
             });
  if (cheaper && beyondCaches && topDownCost < 0) {
    const std::int64_t pixels = listCost - count * kListShapeCost;
    cheaper = listCost <= count * kTopDownShapeCost + size + pixels / kClosedPixelsPerWrite;
  }
  return cheaper;
}

void PaintTheCheaperWay(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
                        const TShapeIndex& index, const TRect& area, TCoverage& coverage) {
  const TRect inRaster = InRaster(image.Picture(), area);
  // The shapes the choice looks at, from the top, are those the top-down way starts with.
  std::vector<TShapeIndex::TFound> seen;
  if (ListOrderIsCheaper(shapes, index, inRaster, &seen)) {
    PaintInListOrder(image, shapes, index, area, IndexServes(index, inRaster) ? &seen : nullptr);
  } else {
    PaintFromTheTopDown(image, shapes, index, area, coverage, &seen);
  }
}

namespace {

// A filled rectangle writes every pixel of its box, so a shape below it whose box lies
// within that box (both cut to the clip) leaves nothing to see and need not be drawn. The
// few largest such rectangles met so far, from the top, are kept as covers; those under a
// 64th of the clip hide too little to pay for the looking.
class TCovers final {
 public:
  explicit TCovers(const TRect& clip) : fClip(clip) {}

  // Whether a shape whose box cut to the clip is `cut`, below every shape noted so far, is
  // hidden.
  bool Hide(const TRect& cut) const {
    for (int i = 0; i < fCount; ++i) {
      const TRect& c = fCovers[i];
      if (c.Holds(cut)) return true;
    }
    return false;
  }

  // Keeps `shape` as a cover when it is a filled rectangle larger than the smallest kept.
  void Note(const TMeta& shape) {
    if (KindOf(shape) != TShapeKind::kFilledRectangle) return;
    const TRect box = IntersectionOf(
        TRect{std::min(shape.fLeft, shape.fRight), std::min(shape.fTop, shape.fBottom),
              std::max(shape.fLeft, shape.fRight), std::max(shape.fTop, shape.fBottom)},
        fClip);
    if (PixelsOf(box) * 64 < PixelsOf(fClip)) return;
    if (fCount < kKept) {
      fCovers[fCount++] = box;
      return;
    }
    TRect* smallest =
        std::min_element(fCovers, fCovers + kKept,
                         [](const TRect& a, const TRect& b) { return PixelsOf(a) < PixelsOf(b); });
    if (PixelsOf(*smallest) < PixelsOf(box)) *smallest = box;
  }

 private:
  static constexpr int kKept = 4;
  TRect fClip;
  TRect fCovers[kKept];
  int fCount = 0;
};

}  // namespace

void PaintInListOrder(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
                      const TShapeIndex& index, const TRect& area,
                      const std::vector<TShapeIndex::TFound>* meeting, const TMeta* except) {
  TBitmap& raster = image.WritablePicture();
  TCanvas& canvas = image.Canvas();
  const std::int32_t width = raster.Width();
  const std::int32_t height = raster.Height();
  const TRect clip = InRaster(raster, area);
  if (PixelsOf(clip) == 0) return;
  const Pixel surface = ToPixel(kSurfaceColor);
  // The canvas's own fill, which uses the widest vector instructions the processor has.
  for (int y = clip.Top; y < clip.Bottom; ++y)
    raster::CopyPixels(raster.Row(y) + clip.Left, static_cast<std::size_t>(clip.Right - clip.Left),
                       surface);
  canvas.SetClipRect(clip);
  // A shape writes nothing outside its box.
  if (meeting != nullptr) {
    for (auto f = meeting->rbegin(); f != meeting->rend(); ++f)
      if (f->Shape != except) f->Shape->Draw(false);
  } else if (IndexServes(index, clip)) {
    std::vector<TShapeIndex::TFound> found;
    index.QuerySorted(clip, found);
    for (const TShapeIndex::TFound& f : found)
      if (f.Shape != except) f.Shape->Draw(false);
  } else {
    // Over a large part of the raster the shapes are large too, and a filled rectangle often
    // hides whole shapes below it: those are found from the top down and left out. (Among
    // the few shapes of a small area the search would cost more than it saves.)
    std::vector<TMeta*> drawn;
    drawn.reserve(shapes.size());
    TCovers covers(clip);
    for (std::size_t i = shapes.size(); i-- > 0;) {
      const TRect cut = IntersectionOf(BoxOf(*shapes[i], width, height), clip);
      if (PixelsOf(cut) == 0 || shapes[i].get() == except || covers.Hide(cut)) continue;
      drawn.push_back(shapes[i].get());
      covers.Note(*shapes[i]);
    }
    for (auto shape = drawn.rbegin(); shape != drawn.rend(); ++shape) (*shape)->Draw(false);
  }
  canvas.ResetClip();
}

namespace {

// How often the walk down the list looks whether few enough tiles are left open to ask the
// index for the shapes that reach them, and how few that is: a 64th of the area's tiles. The
// index's walk over many small areas costs more per shape than the list's, so it pays only
// once the shapes the list would still pass are mostly under closed tiles (a sixteenth was
// 10 to 30 % slower on large and small pictures at 10,000 and 100,000 shapes).
constexpr std::size_t kLookEvery = 64;
constexpr std::int64_t kFewTilesShare = 64;
// A shape whose open bands together span at most this many pixels is drawn once, cut to the
// smallest rectangle around the open pixels there: looking pixel by pixel then costs a few
// words a row, and the closed rows left in it cost less than setting the shape up again for
// every band. (Among small shapes most are cut to nothing this way and never drawn.)
constexpr std::int64_t kDrawnOnce = 32 * 32;
// The shapes lie wherever the heap put them; the walk asks for the one this far below early.
constexpr std::size_t kPrefetchAhead = 8;

}  // namespace

void PaintFromTheTopDown(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
                         const TShapeIndex& index, const TRect& area, TCoverage& coverage,
                         const std::vector<TShapeIndex::TFound>* seen) {
  TBitmap& raster = image.WritablePicture();
  TCanvas& canvas = image.Canvas();
  const TRect clip = InRaster(raster, area);
  coverage.Reset(raster.Width(), raster.Height(), clip);
  canvas.SetCoverage(&coverage);
  // Outside the box it can write a shape writes nothing, and in the coverage's closed tiles
  // nothing is left for it to write: it is drawn through each band of the rest as a clip,
  // which cuts its figures exactly, or once through their hull when that is small.
  std::vector<TRect> bands;
  const auto paint = [&](TMeta& shape, const TRect& box) {
    TRect cut = IntersectionOf(PartWritten(shape, box, raster), clip);
    if (PixelsOf(cut) > kDrawnOnce) {
      bands.clear();
      TRect hull{};
      coverage.ForEachOpenBand(cut, [&](const TRect& band) {
        bands.push_back(band);
        hull = UnionOf(hull, band);
      });
      if (bands.size() > 1 && PixelsOf(hull) > kDrawnOnce) {
        for (const TRect& band : bands) {
          canvas.SetClipRect(band);
          shape.DrawBeneath();
        }
        return;
      }
      cut = hull;
    }
    if (PixelsOf(cut) <= kDrawnOnce) cut = coverage.OpenHull(cut);
    if (PixelsOf(cut) == 0) return;
    canvas.SetClipRect(cut);
    shape.DrawBeneath();
  };
  const auto paintFound = [&](const TShapeIndex::TFound& f) {
    if (coverage.Full()) return false;
    paint(*f.Shape, f.Box);
    return true;
  };
  if (PixelsOf(clip) != 0 && IndexServes(index, clip)) {
    std::uint64_t below = UINT64_MAX;
    if (seen != nullptr) {
      for (const TShapeIndex::TFound& f : *seen) {
        if (!paintFound(f)) break;
        below = f.Key;
      }
    }
    if (!coverage.Full()) index.FromTheTop({clip}, paintFound, below);
  } else if (PixelsOf(clip) != 0) {
    const std::int64_t fewTiles = std::max<std::int64_t>(
        1, PixelsOf(clip) / (TCoverage::kTile * TCoverage::kTile) / kFewTilesShare);
    const bool indexed = index.Ready() && index.Size() == shapes.size();
    std::size_t i = shapes.size();
    for (std::size_t visited = 0; i-- > 0; ++visited) {
      if (coverage.Full()) break;
      TMeta& shape = *shapes[i];
      if (i >= kPrefetchAhead) __builtin_prefetch(shapes[i - kPrefetchAhead].get());
      paint(shape, BoxOf(shape, raster.Width(), raster.Height()));
      // (Counting the open tiles brings them up to date, which is left until few pixels are
      // open, as few as such tiles could hold.)
      if (!indexed || (visited + 1) % kLookEvery != 0 || i < kLookEvery * 4 ||
          coverage.OpenPixels() > fewTiles * TCoverage::kTile * TCoverage::kTile ||
          coverage.OpenTiles() > fewTiles)
        continue;
      // Few tiles are left open: from here on only the shapes below this one that reach them,
      // which the index finds.
      std::vector<TRect> open;
      coverage.ForEachOpenTile([&](const TRect& tile) { open.push_back(tile); });
      index.FromTheTop(open, paintFound, index.KeyOf(&shape));
      break;
    }
  }
  canvas.SetCoverage(nullptr);
  canvas.ResetClip();
  const Pixel surface = ToPixel(kSurfaceColor);
  coverage.ForEachOpenRun([&](int y, int x0, int x1) {
    raster::CopyPixels(raster.Row(y) + x0, static_cast<std::size_t>(x1 - x0), surface);
  });
  coverage.Trim();
}
