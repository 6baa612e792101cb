#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>

#include "platform/graphics/bitmap.h"

// The raster stretched over an area of `device` pixels, nearest pixel on each axis on its
// own: device pixel (X, Y) shows raster pixel (floor(X * w / W), floor(Y * h / H)), the
// same mapping that RasterPointAt gives the pointer, so a press reaches the pixel shown
// under it. Rows and columns are dropped or repeated, never blended.
QImage StretchRaster(const TBitmap& raster, QSize device);
// The same into an image of the size wanted (Format_RGB32, the raster's own pixel layout),
// so that a display can reuse one image from frame to frame.
void StretchRasterInto(const TBitmap& raster, QImage& image);

// The raster pixel shown under a position of an area `logical` pixels large drawn at
// `devicePixelRatio`; also for positions outside the area (left of it gives negative x).
QPoint RasterPointAt(QPointF position, QSize logical, qreal devicePixelRatio, QSize raster);

// The size in device pixels of an area `logical` pixels large.
QSize DeviceSizeOf(QSize logical, qreal devicePixelRatio);
