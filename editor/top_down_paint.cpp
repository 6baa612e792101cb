#include "editor/top_down_paint.h"

#include <algorithm>
#include <cstddef>

#include "editor/paint_record.h"

namespace {

TRect Intersection(const TRect& a, const TRect& b) {
  const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                std::min(a.Bottom, b.Bottom)};
  return r.Left < r.Right && r.Top < r.Bottom ? r : TRect{};
}

}  // namespace

void PaintTopDown(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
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
  canvas.SetCoverage(nullptr);
  canvas.ResetClip();
  const Pixel surface = ToPixel(kSurfaceColor);
  coverage.ForEachOpenRun(
      [&](int y, int x0, int x1) { std::fill(raster.Row(y) + x0, raster.Row(y) + x1, surface); });
}
