/*
 * Repaints one rectangle of an image from a shape list, by one of two routes chosen by how much
 * shape area falls inside it. The choice measures boxes against the rectangle cut to the raster,
 * then hands the caller's uncut rectangle to the route taken. Both routes borrow the image's
 * canvas and clear what they set on it once the shapes are drawn.
 */
#include "editor/top_down_paint.h"

#include <algorithm>
#include <cstddef>

#include "editor/paint_record.h"

namespace {

TRect Intersection(const TRect& a, const TRect& b) {
  const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                std::min(a.Bottom, b.Bottom)};
  // Edges are half-open, so boxes that merely touch share nothing. A miss becomes the zero
  // rectangle because two negative sides, say -2 and -3, would otherwise give Area a positive 6.
  return r.Left < r.Right && r.Top < r.Bottom ? r : TRect{};
}

std::int64_t Area(const TRect& r) {
  return std::int64_t{r.Right - r.Left} * std::int64_t{r.Bottom - r.Top};
}

// `area` cut to the raster.
TRect InRaster(const TBitmap& raster, const TRect& area) {
  return Intersection(area, TRect{0, 0, raster.Width(), raster.Height()});
}

}  // namespace

bool OverdrawIsSmall(const std::vector<std::unique_ptr<TMeta>>& shapes, const TRect& area,
                     std::int32_t width, std::int32_t height) {
  // For a 10 x 10 area the budget is 2000: twenty shapes covering it whole reach exactly 2000 and
  // still pass, a twenty-first makes 2100 and fails. An empty area passes with 0 against 0.
  const std::int64_t budget = kSmallOverdraw * Area(area);
  std::int64_t sum = 0;
  for (std::size_t i = shapes.size(); i-- > 0;) {
    sum += Area(Intersection(TPaintRecord::BoxOf(*shapes[i], width, height), area));
    if (sum > budget) return false;
  }
  return true;
}

void PaintTopDown(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
                  const TRect& area, TCoverage& coverage) {
  const TBitmap& raster = image.Picture();
  const TRect inRaster = InRaster(raster, area);
  if (OverdrawIsSmall(shapes, inRaster, raster.Width(), raster.Height())) {
    PaintInListOrder(image, shapes, area);
  } else {
    PaintFromTheTopDown(image, shapes, area, coverage);
  }
}

void PaintInListOrder(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
                      const TRect& area) {
  TBitmap& raster = image.Picture();
  TCanvas& canvas = image.Canvas();
  const std::int32_t width = raster.Width();
  const std::int32_t height = raster.Height();
  const TRect clip = InRaster(raster, area);
  if (Area(clip) == 0) return;
  const Pixel surface = ToPixel(kSurfaceColor);
  // This writes straight to the raster's rows, past the canvas clip, so its bounds must come from
  // `clip`; done after the shapes it would erase them.
  for (int y = clip.Top; y < clip.Bottom; ++y)
    std::fill(raster.Row(y) + clip.Left, raster.Row(y) + clip.Right, surface);
  canvas.SetClipRect(clip);
  // A shape writes nothing outside its box.
  for (const std::unique_ptr<TMeta>& shape : shapes)
    if (Area(Intersection(TPaintRecord::BoxOf(*shape, width, height), clip)) != 0)
      shape->Draw(false);
  canvas.ResetClip();
}

void PaintFromTheTopDown(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
                         const TRect& area, TCoverage& coverage) {
  TBitmap& raster = image.Picture();
  TCanvas& canvas = image.Canvas();
  const std::int32_t width = raster.Width();
  const std::int32_t height = raster.Height();
  coverage.Reset(width, height, area);
  canvas.SetCoverage(&coverage);
  for (std::size_t i = shapes.size(); i-- > 0 && !coverage.Full();) {
    TMeta& shape = *shapes[i];
    // Outside its box a shape writes nothing, and in the coverage's closed tiles nothing is
    // left for it to write: it is drawn through each band of the rest as a clip, which cuts
    // its figures exactly.
    coverage.ForEachOpenBand(Intersection(TPaintRecord::BoxOf(shape, width, height), area),
                             [&](const TRect& band) {
                               canvas.SetClipRect(band);
                               shape.DrawBeneath();
                             });
  }
  // The coverage belongs to the caller, so the canvas must not keep pointing at it; its record of
  // open pixels is still read below.
  canvas.SetCoverage(nullptr);
  canvas.ResetClip();
  const Pixel surface = ToPixel(kSurfaceColor);
  coverage.ForEachOpenRun(
      [&](int y, int x0, int x1) { std::fill(raster.Row(y) + x0, raster.Row(y) + x1, surface); });
}
