#pragma once

#include <memory>
#include <vector>

#include "platform/controls/image.h"
#include "shapes/meta.h"

// A full repaint as the editor's paint handler does it: the surface is filled with its
// initial orange again, then every shape paints itself in normal mode, first to last.
inline void RepaintOurs(TImage& image, const std::vector<std::unique_ptr<TMeta>>& metas) {
  image.Picture().Fill(kSurfaceColor);
  for (const auto& meta : metas) meta->Draw(false);
}
