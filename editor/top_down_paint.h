#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/controls/image.h"
#include "platform/graphics/coverage.h"
#include "shapes/meta.h"

// Paints `shapes`, listed from the bottom up, into `area` of the image's raster, leaving there
// exactly what filling `area` with the surface colour and then painting every shape in list
// order would leave. It takes the cheaper of two ways that give the same raster (see
// OverdrawIsSmall): when the shapes reaching `area` overlap little, it does just that, the
// shapes that miss `area` skipped; otherwise it paints from the top down (PaintFromTheTopDown).
// `coverage` is working storage, kept by the caller so that repaints reuse it. The canvas's
// figures still call its OnChange; its clip and coverage are left unset.
void PaintTopDown(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
                  const TRect& area, TCoverage& coverage);

// Whether painting `shapes` in list order writes `area` of a width x height raster so few
// times over that the top-down paint's bookkeeping would cost more than the writes it saves:
// the boxes (see TPaintRecord::BoxOf) of the shapes, cut to `area`, add up to at most
// kSmallOverdraw times its size. Looks at the shapes from the topmost down and stops as soon
// as the sum is past that.
bool OverdrawIsSmall(const std::vector<std::unique_ptr<TMeta>>& shapes, const TRect& area,
                     std::int32_t width, std::int32_t height);
constexpr std::int64_t kSmallOverdraw = 20;

// The two ways, each giving the raster PaintTopDown promises, whatever the shapes.
// In list order: `area` filled with the surface colour, then every shape whose box meets it,
// bottom to top, clipped to it.
void PaintInListOrder(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
                      const TRect& area);
// From the topmost shape down, each writing only the pixels that no shape above it wrote (see
// TCoverage and TMeta::DrawBeneath), cut to the part of its box where pixels are still open,
// stopping as soon as none is, and the surface colour put only on the pixels that no shape
// wrote. So each pixel of `area` is written once, and shapes below those that already cover
// `area` cost nothing.
void PaintFromTheTopDown(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
                         const TRect& area, TCoverage& coverage);
