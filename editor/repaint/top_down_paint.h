#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor/repaint/shape_index.h"
#include "platform/controls/image.h"
#include "platform/graphics/coverage.h"
#include "shapes/meta.h"

// Paints `shapes`, listed from the bottom up, into `area` of the image's raster, leaving there
// exactly what filling `area` with the surface colour and then painting every shape in list
// order would leave. `index` files exactly `shapes` (see TShapeIndex) for the image's raster;
// the shapes reaching a small area are found through it, without walking the list. It takes
// the cheaper of two ways that give the same raster (see ListOrderIsCheaper): in list order
// (PaintInListOrder) or from the top down (PaintFromTheTopDown). `coverage` is working
// storage, kept by the caller so that repaints reuse it. The canvas's figures still call its
// OnChange; its clip and coverage are left unset.
void PaintTheCheaperWay(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
                        const TShapeIndex& index, const TRect& area, TCoverage& coverage);

// Whether the shapes reaching `area` (within the raster) are found through the index rather
// than by walking the list: for areas up to a quarter of the raster.
bool IndexServes(const TShapeIndex& index, const TRect& area);
// Calls each(shape) for the shapes whose boxes meet `area` (within the raster), from the
// topmost down, while each returns true: through the index where it serves the area, else
// down the list.
void ForEachFromTheTop(const std::vector<std::unique_ptr<TMeta>>& shapes, const TShapeIndex& index,
                       const TRect& area, const std::function<bool(TMeta& shape)>& each);

// Whether painting in list order is expected to cost less than painting from the top down.
// Both are estimated in pixel writes, a shape's own cost counted as a number of them: in list
// order every shape reaching `area` costs itself and its box cut to `area`; from the top down,
// the shapes from the top until the filled ones among them have covered `area` about
// ln(area) + 1 times over (then a pixel is left open with odds under one in e times the
// area's pixels), each its own (larger) cost, and every pixel of `area` once; beyond the
// caches (kCachedPixels), when they never cover it, every shape at that cost, every pixel
// once and the shapes' pixels at a 16th of a write. Looks at the shapes from the top down,
// and stops as soon as the answer is known.
// When `seen` is given and the index serves the area, the shapes looked at are appended to it,
// from the topmost down: for PaintFromTheTopDown to start with, and, when the answer is yes,
// every shape whose box meets `area`, for PaintInListOrder.
bool ListOrderIsCheaper(const std::vector<std::unique_ptr<TMeta>>& shapes, const TShapeIndex& index,
                        const TRect& area, std::vector<TShapeIndex::TFound>* seen = nullptr);
// A shape's own cost, in pixel writes, in list order and from the top down; see the bench's
// RepaintSmall and Repaint figures, from which they were fitted.
constexpr std::int64_t kListShapeCost = 200;
constexpr std::int64_t kTopDownShapeCost = 600;
// The pixels of a damage beyond which the raster's part no longer stays in the caches (4 MiB),
// and how many pixels already written the top-down way passes over for the cost of one write.
constexpr std::int64_t kCachedPixels = std::int64_t{1} << 20;
constexpr std::int64_t kClosedPixelsPerWrite = 16;

// The two ways, each giving the raster PaintTheCheaperWay promises, whatever the shapes.
// In list order: `area` filled with the surface colour, then every shape whose box meets it,
// bottom to top, clipped to it. `meeting`, when given, holds those shapes from the top down
// (see ListOrderIsCheaper), which are then not looked for again. `except`, when given, is
// left out, as if it were not listed.
void PaintInListOrder(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
                      const TShapeIndex& index, const TRect& area,
                      const std::vector<TShapeIndex::TFound>* meeting = nullptr,
                      const TMeta* except = nullptr);
// From the topmost shape down, each writing only the pixels that no shape above it wrote (see
// TCoverage and TMeta::DrawBeneath), cut to the part of its box where pixels are still open,
// stopping as soon as none is, and the surface colour put only on the pixels that no shape
// wrote. So each pixel of `area` is written once, and shapes below those that already cover
// `area` cost nothing. Once few tiles are left open, only the shapes that the index finds
// reaching them are visited. `seen`, when given, holds the topmost shapes whose boxes meet
// `area` (as ListOrderIsCheaper found them), which are then not looked for again.
void PaintFromTheTopDown(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
                         const TShapeIndex& index, const TRect& area, TCoverage& coverage,
                         const std::vector<TShapeIndex::TFound>* seen = nullptr);
