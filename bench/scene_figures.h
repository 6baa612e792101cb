#pragma once

#include <vector>

#include "bench/scene.h"
#include "platform/graphics/bitmap.h"

// The scene painted on a fresh surface raster by the canvas calls that the shapes' normal-mode
// Draw makes, figure by figure, bottom to top; a full repaint through the shapes must give
// the same raster.
TBitmap PaintFigures(const std::vector<SceneShape>& scene, TPictureSize size = {});
