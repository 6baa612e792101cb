#pragma once

#include <QImage>

#include "platform/graphics/bitmap.h"

// Copies the raster over the whole of `area`, nearest pixel on each axis, as the window shows
// the drawing area: QPainter::drawImage with SmoothPixmapTransform off.
void ShowStretched(const TBitmap& raster, QImage& area);
