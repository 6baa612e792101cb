#pragma once

#include <cstdint>
#include <vector>

#include "bench/scene.h"
#include "platform/graphics/bitmap.h"

// The bytes that a full repaint of `scene` writes into the surface raster through our
// canvas: the restored raster plus every pixel of every figure that the shapes draw, each
// figure counted on its own (a pixel painted by three figures counts three times).
std::uint64_t RepaintWriteBytes(const std::vector<SceneShape>& scene);

// The scene painted on a fresh surface raster by the canvas calls that the shapes' normal-mode
// Draw makes, figure by figure; a full repaint through the shapes must give the same raster.
TBitmap PaintFigures(const std::vector<SceneShape>& scene);
