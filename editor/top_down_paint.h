#pragma once

#include <memory>
#include <vector>

#include "platform/controls/image.h"
#include "platform/graphics/coverage.h"
#include "shapes/meta.h"

// Paints `shapes`, listed from the bottom up, into `area` of the image's raster, leaving there
// exactly what filling `area` with the surface colour and then painting every shape in list
// order would leave. It goes from the topmost shape down, each writing only the pixels that
// no shape above it wrote (see TCoverage and TMeta::DrawBeneath), cuts each shape to the
// part of its box where pixels are still open, stops as soon as none is, and puts the
// surface colour only on the pixels that no shape wrote. So each pixel of `area` is written
// once, and shapes below those that already cover `area` cost nothing. `coverage` is working
// storage, kept by the caller so that repaints reuse it. The canvas's figures still call its
// OnChange; its clip and coverage are left unset.
void PaintTopDown(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
                  const TRect& area, TCoverage& coverage);
