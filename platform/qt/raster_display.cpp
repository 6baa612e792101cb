#include "platform/qt/raster_display.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/controls/image.h"

QImage StretchRaster(const TBitmap& raster, QSize device) {
  QImage image(device, QImage::Format_RGB32);
  StretchRasterInto(raster, image);
  return image;
}

void StretchRasterInto(const TBitmap& raster, QImage& image) {
  const QSize device = image.size();
  if (image.isNull()) return;
  std::vector<int> columns(static_cast<std::size_t>(device.width()));
  for (int x = 0; x < device.width(); ++x)
    columns[static_cast<std::size_t>(x)] = TImage::ToRaster(x, device.width(), raster.Width());
  int previousRow = -1;
  for (int y = 0; y < device.height(); ++y) {
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
    const int row = TImage::ToRaster(y, device.height(), raster.Height());
    // An enlarged raster repeats rows: a repeated row is a copy of the one just made.
    if (row == previousRow) {
      std::memcpy(to, image.constScanLine(y - 1), static_cast<std::size_t>(device.width()) * sizeof(QRgb));
      continue;
    }
    previousRow = row;
    const Pixel* from = raster.Row(row);
    for (int x = 0; x < device.width(); ++x) to[x] = from[columns[static_cast<std::size_t>(x)]];
  }
}

QSize DeviceSizeOf(QSize logical, qreal devicePixelRatio) {
  return {static_cast<int>(std::lround(logical.width() * devicePixelRatio)),
          static_cast<int>(std::lround(logical.height() * devicePixelRatio))};
}

namespace {

// The device pixel under a logical coordinate; saturated so that no position can overflow.
std::int32_t DevicePixelOf(qreal logical, qreal devicePixelRatio) {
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
