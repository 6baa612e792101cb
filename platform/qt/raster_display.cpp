/*
 * Maps raster pixels to device pixels in two ways, stretched over an area or scaled by Num / Den
 * from a scroll origin, and paints through either mapping. Each mapping has two directions: device
 * to raster rounds down and serves painting and lookups, while raster to device rounds up and
 * finds what a changed part covers. The two must stay exact inverses, or changed pixels would be
 * left unpainted. Both painters look up columns in a table and copy a row that repeats the one
 * above.
 */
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
  StretchRasterInto(raster, image, TRect{0, 0, raster.Width(), raster.Height()});
}

namespace {

// The first device pixel of an area `device` pixels long whose raster pixel,
// floor(X * rasterExtent / device), is at least `c`: ceil(c * device / rasterExtent).
int FirstDevicePixelShowing(std::int64_t c, int device, int rasterExtent) {
  // An empty raster would divide by zero below; 0 for both ends of a span makes the caller's
  // rectangle empty.
  if (rasterExtent <= 0) return 0;
  const std::int64_t product = c * device;
  // With 3 raster pixels over 8 device pixels, c = 1 gives (8 + 2) / 3 = 3: device pixel 2 still
  // shows raster pixel 0, pixel 3 is the first to show 1.
  const std::int64_t first = (product + rasterExtent - 1) / rasterExtent;
  return static_cast<int>(std::clamp<std::int64_t>(first, 0, device));
}

// The raster column of each device column of `area`: those given for the whole `target` serve
// when nothing of its width was cut off, else they are made afresh into `made`.
template <class Make>
const std::vector<int>& ColumnsFor(const std::vector<int>* given, const QRect& target,
                                   const QRect& area, std::vector<int>& made, Make make) {
  // Entry 0 of a given table belongs to the target's left column, so a cut on the left would shift
  // every entry; a cut on the right shows as a different length. The returned reference may be to
  // `made`, which must outlive its use.
  if (given && area.left() == target.left() &&
      given->size() == static_cast<std::size_t>(area.width()))
    return *given;
  made = make();
  return made;
}

}  // namespace

// The end of a part is where the next raster pixel starts, so neighbouring parts meet without gap
// or overlap.
QRect DeviceRectShowing(const TRect& part, QSize raster, QSize device) {
  const int w = raster.width();
  const int h = raster.height();
  const int x0 = FirstDevicePixelShowing(std::max(part.Left, 0), device.width(), w);
  const int x1 = FirstDevicePixelShowing(std::min(part.Right, w), device.width(), w);
  const int y0 = FirstDevicePixelShowing(std::max(part.Top, 0), device.height(), h);
  const int y1 = FirstDevicePixelShowing(std::min(part.Bottom, h), device.height(), h);
  // A shrunk raster can drop the whole part: with 8 raster columns over 4 device pixels, column 1
  // starts at 1 and so does column 2, leaving nothing to paint.
  if (x0 >= x1 || y0 >= y1) return {};
  return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

QRect LogicalRectHolding(const QRect& deviceRect, qreal devicePixelRatio) {
  if (deviceRect.isEmpty()) return {};
  // At ratio 1.5, device columns 3 to 5 lie exactly on logical 2 to 3, and the margin widens that
  // to 1 to 4.
  const int margin = devicePixelRatio == std::floor(devicePixelRatio) ? 0 : 1;
  const int x0 = static_cast<int>(std::floor(deviceRect.left() / devicePixelRatio)) - margin;
  const int y0 = static_cast<int>(std::floor(deviceRect.top() / devicePixelRatio)) - margin;
  const int x1 = static_cast<int>(std::ceil((deviceRect.right() + 1) / devicePixelRatio)) + margin;
  const int y1 = static_cast<int>(std::ceil((deviceRect.bottom() + 1) / devicePixelRatio)) + margin;
  return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

void StretchRasterInto(const TBitmap& raster, QImage& image, const TRect& part) {
  if (image.isNull()) return;
  const QRect target =
      DeviceRectShowing(part, QSize(raster.Width(), raster.Height()), image.size());
  StretchDeviceRectInto(raster, image.size(), target, image, target.topLeft());
}

// `left` counts from the edge of the whole stretched area, not of the strip, so a strip gets the
// same columns as a full stretch would.
std::vector<int> StretchColumns(const TBitmap& raster, QSize device, int left, int width) {
  std::vector<int> columns(static_cast<std::size_t>(std::max(width, 0)));
  for (std::size_t i = 0; i < columns.size(); ++i)
    columns[i] = TImage::ToRaster(left + static_cast<int>(i), device.width(), raster.Width());
  return columns;
}

void StretchDeviceRectInto(const TBitmap& raster, QSize device, const QRect& target, QImage& image,
                           QPoint at, const std::vector<int>* given) {
  // The image's rectangle is moved into device coordinates before the cut: a 64-row image with
  // `at` (0, 0) and a target starting at row 100 covers device rows 100 to 163. The writes below
  // rely on this cut to stay inside the image.
  const QRect area =
      target & QRect(QPoint(0, 0), device) & image.rect().translated(target.topLeft() - at);
  if (area.isEmpty()) return;
  std::vector<int> made;
  const std::vector<int>& columns = ColumnsFor(given, target, area, made, [&] {
    return StretchColumns(raster, device, area.left(), area.width());
  });
  const QPoint shift = at - target.topLeft();
  const int left = area.left() + shift.x();
  const auto bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
  // Rows of the area are never negative, so -1 matches none and the first row is always made, not
  // copied from a line above it.
  int previousRow = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(y + shift.y())) + left;
    const int row = TImage::ToRaster(y, device.height(), raster.Height());
    // An enlarged raster repeats rows: a repeated row is a copy of the one just made.
    if (row == previousRow) {
      const auto* above = reinterpret_cast<const QRgb*>(image.constScanLine(y - 1 + shift.y()));
      std::memcpy(to, above + left, bytes);
      continue;
    }
    previousRow = row;
    const Pixel* from = raster.Row(row);
    for (std::size_t x = 0; x < columns.size(); ++x) to[x] = from[columns[x]];
  }
}

// Halves round away from zero: 101 logical pixels at 1.5 make 152 device pixels. Painting and
// pointer lookup need the same size to agree on the pixel shown.
QSize DeviceSizeOf(QSize logical, qreal devicePixelRatio) {
  return {static_cast<int>(std::lround(logical.width() * devicePixelRatio)),
          static_cast<int>(std::lround(logical.height() * devicePixelRatio))};
}

namespace {

// The device pixel under a logical coordinate; saturated so that no position can overflow.
std::int32_t DevicePixelOf(qreal logical, qreal devicePixelRatio) {
  // Rounding down rather than towards zero keeps -0.5 outside the area, as device pixel -1. The
  // clamp comes before the cast, since casting an out-of-range double to an integer is undefined.
  const double device = std::floor(logical * devicePixelRatio);
  return static_cast<std::int32_t>(std::clamp<double>(device, INT32_MIN, INT32_MAX));
}

}  // namespace

QPoint RasterPointAt(QPointF position, QSize logical, qreal devicePixelRatio, QSize raster) {
  const QSize device = DeviceSizeOf(logical, devicePixelRatio);
  // The device pixel under the pointer, then the raster pixel that pixel shows.
  return {TImage::ToRaster(DevicePixelOf(position.x(), devicePixelRatio), device.width(),
                           raster.width()),
          TImage::ToRaster(DevicePixelOf(position.y(), devicePixelRatio), device.height(),
                           raster.height())};
}

namespace {

// C++ division rounds towards zero, so a negative inexact quotient is lowered by one: -7 / 2 gives
// -3, and the result is -4.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && (a < 0) != (b < 0)) --q;
  return q;
}

// The first device pixel of the view, on one axis, that shows a raster pixel of at least `c`:
// the least X with (X + origin) * den >= c * num.
std::int64_t FirstZoomedPixel(std::int64_t c, int origin, int num, int den) {
  // Negating before and after FloorDiv rounds up. At 1/2 with origin 3, c = 5 gives 3 - 3 = 0:
  // device pixel 0 shows raster pixel 6, while pixel -1 shows 4.
  return -FloorDiv(-c * num, den) - origin;
}

}  // namespace

QSize ZoomedSize(QSize raster, const TZoomedView& view) {
  const auto side = [&view](int extent) {
    // Rounds up so that a last, partly filled device pixel counts: 5 raster pixels at 1/2 take 3.
    return static_cast<int>(-FloorDiv(-std::int64_t{extent} * view.Num, view.Den));
  };
  return {side(raster.width()), side(raster.height())};
}

// At 3/1 with origin 4, device pixel 2 is pixel 6 of the scaled raster and shows raster pixel 2.
// The sum is made in 64 bits, and the result may lie outside the raster, so callers check it
// before indexing.
QPoint RasterPixelOfDevice(QPoint device, const TZoomedView& view) {
  const auto axis = [&view](std::int64_t at, int origin) {
    const std::int64_t raster = FloorDiv((at + origin) * view.Den, view.Num);
    return static_cast<int>(std::clamp<std::int64_t>(raster, INT32_MIN, INT32_MAX));
  };
  return {axis(device.x(), view.Origin.x()), axis(device.y(), view.Origin.y())};
}

QRect ZoomedDeviceRectShowing(const TRect& part, QSize raster, const TZoomedView& view,
                              QSize device) {
  const auto span = [&](int lo, int hi, int extent, int origin, int length) -> std::pair<int, int> {
    lo = std::max(lo, 0);
    hi = std::min(hi, extent);
    if (lo >= hi) return {0, 0};
    // Clamping to the view's length happens before narrowing to int; a part scrolled out of view
    // gets equal ends and so an empty rectangle.
    const auto first =
        std::clamp<std::int64_t>(FirstZoomedPixel(lo, origin, view.Num, view.Den), 0, length);
    const auto end =
        std::clamp<std::int64_t>(FirstZoomedPixel(hi, origin, view.Num, view.Den), 0, length);
    return {static_cast<int>(first), static_cast<int>(end)};
  };
  const auto [x0, x1] =
      span(part.Left, part.Right, raster.width(), view.Origin.x(), device.width());
  const auto [y0, y1] =
      span(part.Top, part.Bottom, raster.height(), view.Origin.y(), device.height());
  if (x0 >= x1 || y0 >= y1) return {};
  return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

std::vector<int> ZoomedColumns(const TBitmap& raster, const TZoomedView& view, int left,
                               int width) {
  std::vector<int> columns(static_cast<std::size_t>(std::max(width, 0)));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const int c = RasterPixelOfDevice({left + static_cast<int>(i), 0}, view).x();
    columns[i] = c >= 0 && c < raster.Width() ? c : -1;
  }
  return columns;
}

void PaintZoomedInto(const TBitmap& raster, QImage& image, const TZoomedView& view,
                     const QRect& target, QRgb background, const std::vector<int>* given) {
  // Image and view share device coordinates here, so the view's Origin alone decides which part of
  // the raster lands in the image.
  const QRect area = target & image.rect();
  if (area.isEmpty()) return;
  std::vector<int> made;
  const std::vector<int>& columns = ColumnsFor(given, target, area, made, [&] {
    return ZoomedColumns(raster, view, area.left(), area.width());
  });
  // A negative Origin makes raster rows negative, so -1 could be a real row here. The test against
  // area.top() below also keeps the first row from copying a line this call has not painted.
  int previousRow = INT32_MIN;
  const auto bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(y)) + area.left();
    const int row = RasterPixelOfDevice({0, y}, view).y();
    // A row of raster pixels several device pixels high is copied from the one just made.
    if (row == previousRow && y > area.top()) {
      std::memcpy(to, reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)) + area.left(),
                  bytes);
      continue;
    }
    previousRow = row;
    if (row < 0 || row >= raster.Height()) {
      std::fill(to, to + columns.size(), background);
      continue;
    }
    const Pixel* from = raster.Row(row);
    // A column of -1 lies beyond the raster and must not be used as an index.
    for (std::size_t x = 0; x < columns.size(); ++x)
      to[x] = columns[x] >= 0 ? from[columns[x]] : background;
  }
}
