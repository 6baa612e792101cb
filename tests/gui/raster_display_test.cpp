// The stretched display of the raster and the pointer mapping that must match it.
#include "platform/qt/raster_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

namespace {

// A raster whose pixels all differ from their neighbours, so any wrong row or column shows.
TBitmap PatternRaster() {
  TBitmap raster = MakeSurfaceRaster();
  std::mt19937 random(20261215);
  for (int y = 0; y < raster.Height(); ++y)
    for (int x = 0; x < raster.Width(); ++x)
      raster.SetPixelAt(x, y, static_cast<TColor>(random() & 0xFFFFFF));
  return raster;
}

// Empty when `shown` is `raster` with each raster pixel (x, y) repeated over the block of
// `factor` x `factor` pixels at (x * factor, y * factor); else the first differing pixel.
std::string BlockDifference(const TBitmap& raster, const QImage& shown, int factor) {
  if (shown.width() != raster.Width() * factor || shown.height() != raster.Height() * factor)
    return "size differs";
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const TColor expected = raster.PixelAt(x / factor, y / factor);
      const QRgb got = shown.pixel(x, y);
      if (FromPixel(got) != expected) {
        std::ostringstream out;
        out << "first difference at (" << x << ", " << y << "): expected colour 0x" << std::hex
            << expected << ", got 0x" << FromPixel(got);
        return out.str();
      }
    }
  return {};
}

TEST(StretchRaster, DesignSizeShowsTheRasterPixelForPixel) {
  const TBitmap raster = PatternRaster();
  EXPECT_EQ(BlockDifference(raster, StretchRaster(raster, {376, 307}), 1), "");
}

TEST(StretchRaster, TwiceTheSizeRepeatsEveryPixelIntoATwoByTwoBlock) {
  const TBitmap raster = PatternRaster();
  EXPECT_EQ(BlockDifference(raster, StretchRaster(raster, {752, 614}), 2), "");
}

// At sizes that are no multiple of the raster, each axis takes the nearest pixel on its own:
// shown pixel (x, y) is raster pixel (floor(x * 376 / w), floor(y * 307 / h)) exactly, so
// whole rows and columns are dropped or repeated and nothing is blended.
TEST(StretchRaster, NonIntegerScaleDropsOrRepeatsWholeRowsAndColumnsInOrder) {
  const TBitmap raster = PatternRaster();
  for (const QSize size : {QSize(500, 400), QSize(200, 150), QSize(377, 306), QSize(1, 1)}) {
    const QImage shown = StretchRaster(raster, size);
    ASSERT_EQ(shown.size(), size);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) {
        const int rx = static_cast<int>(std::int64_t{x} * 376 / size.width());
        const int ry = static_cast<int>(std::int64_t{y} * 307 / size.height());
        ASSERT_EQ(FromPixel(shown.pixel(x, y)), raster.PixelAt(rx, ry))
            << "at (" << x << ", " << y << ") of " << size.width() << " x " << size.height();
      }
  }
}

// After changes of the raster, stretching again only the part that shows the changed pixels
// gives the image a whole stretch gives, pixel for pixel, at the design size, twice it and
// at sizes that are no multiple of it.
TEST(StretchRaster, StretchingTheChangedPartEqualsStretchingEverything) {
  std::mt19937 random(5);
  for (const QSize size : {QSize(376, 307), QSize(752, 614), QSize(564, 461), QSize(500, 400),
                           QSize(3797, 2130), QSize(200, 150)}) {
    TBitmap raster = PatternRaster();
    QImage kept = StretchRaster(raster, size);
    for (int change = 0; change < 40; ++change) {
      const int x0 = static_cast<int>(random() % 376), x1 = static_cast<int>(random() % 377);
      const int y0 = static_cast<int>(random() % 307), y1 = static_cast<int>(random() % 308);
      const TRect part{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
      for (int y = part.Top; y < part.Bottom; ++y)
        for (int x = part.Left; x < part.Right; ++x)
          raster.SetPixelAt(x, y, static_cast<TColor>(random() & 0xFFFFFF));
      StretchRasterInto(raster, kept, part);
      ASSERT_TRUE(kept == StretchRaster(raster, size))
          << size.width() << " x " << size.height() << ", change " << change << " of (" << part.Left
          << ", " << part.Top << ", " << part.Right << ", " << part.Bottom << ")";
    }
  }
}

// Stretching a part of the area into a small image, placed anywhere in it, gives the pixels a
// whole stretch gives there; what falls outside the small image or the area is left as it was.
TEST(StretchRaster, APartStretchedIntoASmallImageIsThatPartOfTheWholeStretch) {
  const TBitmap raster = PatternRaster();
  const struct {
    QSize device;
    QRect target;
    QPoint at;
  } cases[] = {
      {{376, 307}, {0, 0, 376, 307}, {0, 0}},         {{564, 461}, {13, 100, 200, 7}, {0, 0}},
      {{3797, 2130}, {3000, 2001, 797, 129}, {5, 3}}, {{752, 614}, {1, 1, 1, 1}, {0, 0}},
      {{500, 400}, {450, 380, 100, 50}, {2, 1}},      {{200, 150}, {-20, -10, 60, 40}, {0, 0}},
  };
  for (const auto& c : cases) {
    const QImage whole = StretchRaster(raster, c.device);
    QImage part(64, 48, QImage::Format_RGB32);
    constexpr QRgb kUntouched = 0xFF123456u;
    part.fill(kUntouched);
    StretchDeviceRectInto(raster, c.device, c.target, part, c.at);
    for (int y = 0; y < part.height(); ++y)
      for (int x = 0; x < part.width(); ++x) {
        const QPoint device = QPoint(x, y) - c.at + c.target.topLeft();
        const bool written = QRect(c.at, c.target.size()).contains(x, y) &&
                             QRect(QPoint(0, 0), c.device).contains(device);
        ASSERT_EQ(part.pixel(x, y), written ? whole.pixel(device) : kUntouched)
            << "at (" << x << ", " << y << ") of " << c.target.x() << ", " << c.target.y() << " in "
            << c.device.width() << " x " << c.device.height();
      }
  }
}

// The device pixels found to show a part are exactly those whose raster pixel lies in it.
TEST(DeviceRectShowing, HoldsExactlyTheDevicePixelsOfThePart) {
  std::mt19937 random(6);
  for (const QSize device : {QSize(376, 307), QSize(752, 614), QSize(500, 400), QSize(200, 150)}) {
    for (int i = 0; i < 200; ++i) {
      const int x0 = static_cast<int>(random() % 377), x1 = static_cast<int>(random() % 377);
      const int y0 = static_cast<int>(random() % 308), y1 = static_cast<int>(random() % 308);
      const TRect part{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
      const QRect found = DeviceRectShowing(part, {376, 307}, device);
      // The device columns and rows whose raster pixel lies in the part; the pixels are those
      // in both, none when either is empty.
      QRect expected;
      int columns[2] = {-1, -1};
      int rows[2] = {-1, -1};
      for (int x = 0; x < device.width(); ++x) {
        const int rx = static_cast<int>(std::int64_t{x} * 376 / device.width());
        if (rx < part.Left || rx >= part.Right) continue;
        if (columns[0] < 0) columns[0] = x;
        columns[1] = x;
      }
      for (int y = 0; y < device.height(); ++y) {
        const int ry = static_cast<int>(std::int64_t{y} * 307 / device.height());
        if (ry < part.Top || ry >= part.Bottom) continue;
        if (rows[0] < 0) rows[0] = y;
        rows[1] = y;
      }
      if (columns[0] >= 0 && rows[0] >= 0)
        expected = QRect(QPoint(columns[0], rows[0]), QPoint(columns[1], rows[1]));
      ASSERT_EQ(found, expected) << device.width() << " x " << device.height() << ", part ("
                                 << part.Left << ", " << part.Top << ", " << part.Right << ", "
                                 << part.Bottom << ")";
    }
  }
}

// A press at any pixel of the area reaches the raster pixel that the display shows there,
// at the design size, enlarged, shrunk and on a denser screen.
TEST(RasterPointAt, PressReachesThePixelShownUnderIt) {
  const TBitmap raster = PatternRaster();
  struct Case {
    QSize logical;
    qreal ratio;
  };
  for (const Case c : {Case{{376, 307}, 1.0},
                       {{752, 614}, 1.0},
                       {{500, 400}, 1.0},
                       {{200, 150}, 1.0},
                       {{376, 307}, 2.0},
                       {{500, 400}, 1.5}}) {
    const QImage shown = StretchRaster(raster, DeviceSizeOf(c.logical, c.ratio));
    for (int y = 0; y < c.logical.height(); ++y)
      for (int x = 0; x < c.logical.width(); ++x) {
        const QPoint hit = RasterPointAt(QPointF(x, y), c.logical, c.ratio, {376, 307});
        const QPoint device(static_cast<int>(x * c.ratio), static_cast<int>(y * c.ratio));
        ASSERT_EQ(raster.PixelAt(hit.x(), hit.y()), FromPixel(shown.pixel(device)))
            << "press at (" << x << ", " << y << ") of " << c.logical.width() << " x "
            << c.logical.height() << " at ratio " << c.ratio;
      }
  }
}

TEST(RasterPointAt, PositionsOutsideTheAreaMapByTheSameFloor) {
  struct Case {
    QPointF at;
    QSize logical;
    qreal ratio;
    QPoint expected;
  };
  const Case cases[] = {
      {{300, 200}, {376, 307}, 1.0, {300, 200}}, {{600, 400}, {752, 614}, 1.0, {300, 200}},
      {{-1, -1}, {752, 614}, 1.0, {-1, -1}},     {{-3, -5}, {752, 614}, 1.0, {-2, -3}},
      {{900, 700}, {752, 614}, 1.0, {450, 350}}, {{-0.5, 0.5}, {376, 307}, 1.0, {-1, 0}},
      {{10, 10}, {376, 307}, 2.0, {10, 10}},     {{10.5, 10.25}, {376, 307}, 2.0, {10, 10}},
      {{-1, 400}, {500, 400}, 1.0, {-1, 307}},   {{499, 399}, {500, 400}, 1.0, {375, 306}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RasterPointAt(c.at, c.logical, c.ratio, {376, 307}), c.expected)
        << "at (" << c.at.x() << ", " << c.at.y() << ") of " << c.logical.width() << " x "
        << c.logical.height() << " at ratio " << c.ratio;
}

}  // namespace

namespace {

// A raster of another size than the surface, every pixel unlike its neighbours.
TBitmap PatternRaster(int width, int height) {
  TBitmap raster(width, height);
  std::mt19937 random(static_cast<std::uint32_t>(width * 7919 + height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      raster.SetPixelAt(x, y, static_cast<TColor>(random() & 0xFFFFFF));
  return raster;
}

const TZoomedView kViews[] = {{1, 1, {0, 0}}, {3, 1, {0, 0}},   {2, 1, {37, 5}},   {1, 2, {11, 0}},
                              {1, 4, {0, 3}}, {5, 1, {-4, -9}}, {1, 8, {100, 100}}};

// At a whole zoom each raster pixel is a Num x Num square; zoomed out, device pixel X shows
// raster pixel (X + origin) * Den: the same floor the pointer uses.
TEST(ZoomedView, ShowsEachRasterPixelWhereThePointerFindsIt) {
  const TBitmap raster = PatternRaster(90, 61);
  for (const TZoomedView& view : kViews) {
    SCOPED_TRACE(testing::Message() << view.Num << "/" << view.Den << " at " << view.Origin.x()
                                    << ", " << view.Origin.y());
    QImage shown(120, 80, QImage::Format_RGB32);
    PaintZoomedInto(raster, shown, view, shown.rect(), 0xFF123456u);
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const int rx =
            static_cast<int>(std::floor((x + view.Origin.x()) * double{1.0 * view.Den} / view.Num));
        const int ry =
            static_cast<int>(std::floor((y + view.Origin.y()) * double{1.0 * view.Den} / view.Num));
        ASSERT_EQ(RasterPixelOfDevice({x, y}, view), QPoint(rx, ry)) << x << ", " << y;
        const bool inside = rx >= 0 && ry >= 0 && rx < raster.Width() && ry < raster.Height();
        ASSERT_EQ(shown.pixel(x, y), inside ? raster.Row(ry)[rx] : 0xFF123456u) << x << ", " << y;
      }
    EXPECT_EQ(ZoomedSize({90, 61}, view), QSize((90 * view.Num + view.Den - 1) / view.Den,
                                                (61 * view.Num + view.Den - 1) / view.Den));
  }
}

// The device rectangle of a part holds exactly the pixels showing it, so that painting only
// that rectangle after a change in the part gives the same image as painting everything.
TEST(ZoomedView, RepaintingTheChangedPartEqualsRepaintingEverything) {
  std::mt19937 random(31);
  for (const TZoomedView& view : kViews) {
    TBitmap raster = PatternRaster(70, 50);
    QImage partial(100, 64, QImage::Format_RGB32);
    PaintZoomedInto(raster, partial, view, partial.rect(), 0xFF000000u);
    for (int i = 0; i < 60; ++i) {
      const int x0 = static_cast<int>(random() % 71), x1 = static_cast<int>(random() % 71);
      const int y0 = static_cast<int>(random() % 51), y1 = static_cast<int>(random() % 51);
      const TRect part{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
      const QRect found = ZoomedDeviceRectShowing(part, {70, 50}, view, partial.size());
      for (int y = 0; y < partial.height(); ++y)
        for (int x = 0; x < partial.width(); ++x) {
          const QPoint r = RasterPixelOfDevice({x, y}, view);
          const bool shows =
              r.x() >= part.Left && r.x() < part.Right && r.y() >= part.Top && r.y() < part.Bottom;
          ASSERT_EQ(found.contains(x, y), shows)
              << x << ", " << y << " of part " << part.Left << ", " << part.Top << ", "
              << part.Right << ", " << part.Bottom;
        }
      for (int y = part.Top; y < part.Bottom; ++y)
        for (int x = part.Left; x < part.Right; ++x)
          raster.SetPixelAt(x, y, static_cast<TColor>(random() & 0xFFFFFF));
      PaintZoomedInto(raster, partial, view, found, 0xFF000000u);
      QImage whole(partial.size(), QImage::Format_RGB32);
      PaintZoomedInto(raster, whole, view, whole.rect(), 0xFF000000u);
      ASSERT_EQ(partial, whole) << "after change " << i;
    }
  }
}

}  // namespace
