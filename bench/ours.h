#pragma once

#include <memory>
#include <vector>

#include "editor/top_down_paint.h"
#include "platform/controls/image.h"
#include "shapes/meta.h"

// A full repaint as the editor's paint handler does it when its damage is the whole raster:
// from the topmost shape down, each writing only what no shape above it wrote, the surface
// colour put where none wrote.
inline void RepaintOurs(TImage& image, const std::vector<std::unique_ptr<TMeta>>& metas,
                        TCoverage& coverage) {
  PaintTopDown(image, metas, {0, 0, kSurfaceWidth, kSurfaceHeight}, coverage);
}
