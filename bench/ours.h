#pragma once

#include <memory>
#include <vector>

#include "platform/controls/image.h"
#include "shapes/meta.h"

// A full repaint as the editor's paint handler does it: the surface is restored to its
// initial orange raster, then every shape paints itself in normal mode, first to last.
inline void RepaintOurs(TImage& image, const TBitmap& initial,
                        const std::vector<std::unique_ptr<TMeta>>& metas) {
  image.Picture() = initial;
  for (const auto& meta : metas) meta->Draw(false);
}
