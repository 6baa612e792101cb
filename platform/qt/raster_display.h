#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

// The raster stretched over an area of `device` pixels, nearest pixel on each axis on its
// own: device pixel (X, Y) shows raster pixel (floor(X * w / W), floor(Y * h / H)), the
// same mapping that RasterPointAt gives the pointer, so a press reaches the pixel shown
// under it. Rows and columns are dropped or repeated, never blended.
QImage StretchRaster(const TBitmap& raster, QSize device);
// The same into an image of the size wanted (Format_RGB32, the raster's own pixel layout),
// so that a display can reuse one image from frame to frame.
void StretchRasterInto(const TBitmap& raster, QImage& image);
// Only the device pixels of `image` that show raster pixels of `part`: after a change of the
// raster within `part`, the image is then what a whole stretch would give.
void StretchRasterInto(const TBitmap& raster, QImage& image, const TRect& part);
// The device pixels `target` of an area `device` pixels large, stretched as above, into
// `image` with target's top-left corner at `at`: a display can then show a large area part by
// part through one small image. What falls outside `image` is left out. `columns`, when given,
// are StretchColumns of the device columns drawn, worked out once for the strips of one part.
void StretchDeviceRectInto(const TBitmap& raster, QSize device, const QRect& target, QImage& image,
                           QPoint at, const std::vector<int>* columns = nullptr);
// The raster column each device column left .. left + width - 1 of the stretch shows.
std::vector<int> StretchColumns(const TBitmap& raster, QSize device, int left, int width);

// The device pixels of an area `device` pixels large that show raster pixels of `part`
// (a raster of `raster` pixels): every device pixel whose nearest raster pixel lies in it.
QRect DeviceRectShowing(const TRect& part, QSize raster, QSize device);
// The smallest rectangle of logical pixels that holds the device pixels `deviceRect` at
// `devicePixelRatio`, grown by a pixel at a fractional ratio, where Qt may round either way.
QRect LogicalRectHolding(const QRect& deviceRect, qreal devicePixelRatio);

// The raster pixel shown under a position of an area `logical` pixels large drawn at
// `devicePixelRatio`; also for positions outside the area (left of it gives negative x).
QPoint RasterPointAt(QPointF position, QSize logical, qreal devicePixelRatio, QSize raster);

// The size in device pixels of an area `logical` pixels large.
QSize DeviceSizeOf(QSize logical, qreal devicePixelRatio);

// The raster shown at a whole scale rather than stretched: Num / Den device pixels a raster
// pixel (one of them 1), scrolled so that the view's device pixel (0, 0) is device pixel
// Origin of the whole scaled raster. Each raster pixel is a square of whole device pixels
// (Den 1), or at Den 2, 4 ... one device pixel shows every Den-th raster pixel.
struct TZoomedView {
  int Num = 1;
  int Den = 1;
  QPoint Origin;
};
// The scaled raster's size in device pixels.
QSize ZoomedSize(QSize raster, const TZoomedView& view);
// The raster pixel that a device pixel of the view shows: floor((X + Origin) * Den / Num) on
// each axis; also for pixels beyond the raster.
QPoint RasterPixelOfDevice(QPoint device, const TZoomedView& view);
// The device pixels of a view `device` large that show raster pixels of `part`.
QRect ZoomedDeviceRectShowing(const TRect& part, QSize raster, const TZoomedView& view,
                              QSize device);
// Paints the device pixels `target` of `image` (Format_RGB32) as the view shows the raster;
// a pixel beyond the raster is `background`. `columns`, when given, are ZoomedColumns of the
// target's device columns, worked out once for the strips of one part.
void PaintZoomedInto(const TBitmap& raster, QImage& image, const TZoomedView& view,
                     const QRect& target, QRgb background,
                     const std::vector<int>* columns = nullptr);
// The raster column each device column left .. left + width - 1 of the view shows, -1 beyond
// the raster.
std::vector<int> ZoomedColumns(const TBitmap& raster, const TZoomedView& view, int left, int width);
