/*
 * Stretches a raster to device pixels and converts areas and pointer positions between raster,
 * device and logical pixels. Drawing and pointer lookup both go through TImage::ToRaster, while
 * DeviceRectShowing applies the inverse of that mapping to find the device pixels of a raster
 * part. The two directions must agree exactly, or a partial stretch would leave old pixels
 * standing.
 */
#include "platform/qt/raster_display.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/controls/image.h"

QImage StretchRaster(const TBitmap& raster, QSize device) {
  // A new QImage has uninitialised pixels; stretching the whole of a non-empty raster overwrites
  // them all.
  QImage image(device, QImage::Format_RGB32);
  StretchRasterInto(raster, image);
  return image;
}

void StretchRasterInto(const TBitmap& raster, QImage& image) {
  StretchRasterInto(raster, image, TRect{0, 0, raster.Width(), raster.Height()});
}

namespace {

// The first device pixel of an area `device` pixels long whose raster pixel,
// floor(X * rasterExtent / device), is at least `c`: ceil(c * device / rasterExtent).
int FirstDevicePixelShowing(std::int64_t c, int device, int rasterExtent) {
  // Both ends of a span become 0 for an empty raster, so the caller sees an empty area and nothing
  // divides by zero.
  if (rasterExtent <= 0) return 0;
  const std::int64_t product = c * device;
  // With 3 raster pixels over 8 device pixels, c = 1 gives 3 and c = 2 gives 6, so device pixels 3
  // to 5 show raster pixel 1.
  const std::int64_t first = (product + rasterExtent - 1) / rasterExtent;
  return static_cast<int>(std::clamp<std::int64_t>(first, 0, device));
}

}  // namespace

QRect DeviceRectShowing(const TRect& part, QSize raster, QSize device) {
  const int w = raster.width();
  const int h = raster.height();
  const int x0 = FirstDevicePixelShowing(std::max(part.Left, 0), device.width(), w);
  const int x1 = FirstDevicePixelShowing(std::min(part.Right, w), device.width(), w);
  const int y0 = FirstDevicePixelShowing(std::max(part.Top, 0), device.height(), h);
  const int y1 = FirstDevicePixelShowing(std::min(part.Bottom, h), device.height(), h);
  // A shrunk raster may drop the whole part: with 8 raster pixels over 3, raster pixel 1 starts
  // and ends at 1.
  if (x0 >= x1 || y0 >= y1) return {};
  return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

QRect LogicalRectHolding(const QRect& deviceRect, qreal devicePixelRatio) {
  if (deviceRect.isEmpty()) return {};
  // At ratio 1.5, device pixels 3 to 5 cover logical 2 to 3, and the margin widens that to 1 to 4.
  const int margin = devicePixelRatio == std::floor(devicePixelRatio) ? 0 : 1;
  const int x0 = static_cast<int>(std::floor(deviceRect.left() / devicePixelRatio)) - margin;
  const int y0 = static_cast<int>(std::floor(deviceRect.top() / devicePixelRatio)) - margin;
  const int x1 = static_cast<int>(std::ceil((deviceRect.right() + 1) / devicePixelRatio)) + margin;
  const int y1 = static_cast<int>(std::ceil((deviceRect.bottom() + 1) / devicePixelRatio)) + margin;
  return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

void StretchRasterInto(const TBitmap& raster, QImage& image, const TRect& part) {
  if (image.isNull()) return;
  const QSize device = image.size();
  const QRect target = DeviceRectShowing(part, QSize(raster.Width(), raster.Height()), device);
  if (target.isEmpty()) return;
  std::vector<int> columns(static_cast<std::size_t>(target.width()));
  // The column mapping is the same for every row, so it is worked out once.
  for (int x = target.left(); x <= target.right(); ++x)
    columns[static_cast<std::size_t>(x - target.left())] =
        TImage::ToRaster(x, device.width(), raster.Width());
  const auto bytes = static_cast<std::size_t>(target.width()) * sizeof(QRgb);
  // No raster row is -1, so the first row is built from the raster and the copy below never reads
  // above the target.
  int previousRow = -1;
  for (int y = target.top(); y <= target.bottom(); ++y) {
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(y)) + target.left();
    const int row = TImage::ToRaster(y, device.height(), raster.Height());
    // An enlarged raster repeats rows: a repeated row is a copy of the one just made.
    if (row == previousRow) {
      const auto* above = reinterpret_cast<const QRgb*>(image.constScanLine(y - 1));
      std::memcpy(to, above + target.left(), bytes);
      continue;
    }
    previousRow = row;
    const Pixel* from = raster.Row(row);
    for (std::size_t x = 0; x < columns.size(); ++x) to[x] = from[columns[x]];
  }
}

QSize DeviceSizeOf(QSize logical, qreal devicePixelRatio) {
  // Halves round away from zero: 101 logical pixels at 1.5 make 152.
  return {static_cast<int>(std::lround(logical.width() * devicePixelRatio)),
          static_cast<int>(std::lround(logical.height() * devicePixelRatio))};
}

namespace {

// The device pixel under a logical coordinate; saturated so that no position can overflow.
std::int32_t DevicePixelOf(qreal logical, qreal devicePixelRatio) {
  // Floor keeps a position just left of the area outside it: -0.4 at ratio 2 gives -1, where
  // truncation would give 0. The clamp comes before the cast, which is undefined for a value out
  // of range.
  const double device = std::floor(logical * devicePixelRatio);
  return static_cast<std::int32_t>(std::clamp<double>(device, INT32_MIN, INT32_MAX));
}

}  // namespace

QPoint RasterPointAt(QPointF position, QSize logical, qreal devicePixelRatio, QSize raster) {
  const QSize device = DeviceSizeOf(logical, devicePixelRatio);
  // The device pixel under the pointer, then the raster pixel that pixel shows.
  return {TImage::ToRaster(DevicePixelOf(position.x(), devicePixelRatio), device.width(), raster.width()),
          TImage::ToRaster(DevicePixelOf(position.y(), devicePixelRatio), device.height(), raster.height())};
}
