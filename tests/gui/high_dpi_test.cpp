// The window on a denser screen: Qt scales the layout by PLOTWICK_TEST_SCALE, and the drawing
// area must map raster pixels to device pixels, sharp, with presses reaching the pixel shown.
#include <sstream>
#include <string>

#include "platform/qt/raster_display.h"
#include "tests/gui/window_fixture.h"
#include "tests/support/reference_raster.h"
#include "tests/support/raster_diff.h"

namespace {

class HighDpi : public WindowTest {
 protected:
  void SetUp() override {
    qputenv("QT_SCALE_FACTOR", PLOTWICK_TEST_SCALE);
    WindowTest::SetUp();
  }
  qreal Ratio() { return Window().devicePixelRatioF(); }
  // The raster coordinate a press at a logical coordinate reaches: that of the device pixel
  // under it. At a whole ratio this is the logical coordinate itself.
  std::int32_t RasterOf(int logical, int logicalExtent, int rasterExtent) {
    const QSize device = DeviceSizeOf({logicalExtent, logicalExtent}, Ratio());
    return TImage::ToRaster(static_cast<std::int32_t>(logical * Ratio()), device.width(), rasterExtent);
  }

  // What the drawing area paints, in device pixels. (The offscreen platform's screen grab
  // gives logical pixels only, so the area is rendered on its own at the screen's ratio.)
  QImage AreaOnScreen() {
    Settle();
    return Window().Image1View().grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  std::string DisplayDifference() {
    const QImage shown = AreaOnScreen();
    const QImage expected = StretchRaster(Form().Image1.Picture(), shown.size());
    if (shown.size() != DeviceSizeOf(Window().Image1View().size(), Ratio())) return "size differs";
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixel(x, y) != expected.pixel(x, y)) {
          std::ostringstream out;
          out << "first difference at device pixel (" << x << ", " << y << "): expected 0x"
              << std::hex << expected.pixel(x, y) << ", shown 0x" << shown.pixel(x, y);
          return out.str();
        }
    return {};
  }
};

TEST_F(HighDpi, LayoutKeepsItsLogicalSizeAndTheRasterFillsTheDevicePixels) {
  EXPECT_EQ(Ratio(), QByteArray(PLOTWICK_TEST_SCALE).toDouble());
  EXPECT_EQ(Window().Image1View().size(), QSize(376, 307));
  EXPECT_EQ(DisplayDifference(), "");
}

TEST_F(HighDpi, ShapesShowUnderThePointerThatDrewThem) {
  Click(At(Window().GridView(), {12 * 24 + 12, 12}), Qt::RightButton);  // blue fill
  Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
  Press({100, 80});
  Move({150, 120});
  Move({200, 160});
  Release({200, 160});
  ASSERT_EQ(Form().Metas().size(), 1u);
  const TMeta& made = *Form().Metas()[0];
  EXPECT_EQ(made.fLeft, RasterOf(100, 376, 376));
  EXPECT_EQ(made.fTop, RasterOf(80, 307, 307));
  EXPECT_EQ(made.fRight, RasterOf(200, 376, 376));
  EXPECT_EQ(made.fBottom, RasterOf(160, 307, 307));
  if (Ratio() == 2.0) {
    EXPECT_EQ(made.fLeft, 100);
    EXPECT_EQ(made.fBottom, 160);
  }
  Settle();
  EXPECT_EQ(FirstDifference(ReferenceRaster(Form()), Form().Image1.Picture()), "");
  EXPECT_EQ(DisplayDifference(), "");
  // The shape shows where the pointer drew it: filled inside, the surface just outside.
  const QImage shown = AreaOnScreen();
  auto device = [this](int x, int y) {
    return QPoint(static_cast<int>(x * Ratio()), static_cast<int>(y * Ratio()));
  };
  EXPECT_EQ(shown.pixelColor(device(150, 120)), QColor(0, 0, 255));
  EXPECT_EQ(shown.pixelColor(device(90, 120)), QColor(255, 127, 39));
  EXPECT_EQ(shown.pixelColor(device(210, 120)), QColor(255, 127, 39));
}

// Positions between logical pixels land on the device pixel under them.
TEST_F(HighDpi, FractionalPositionsMapThroughTheDevicePixel) {
  Click(At(Window().ViewOf(Form().SpeedButton5), {12, 12}));
  Press({10, 10});
  Release({60, 50});
  ASSERT_EQ(Form().Metas().size(), 1u);
  EXPECT_EQ(Form().Metas()[0]->fRight, RasterOf(60, 376, 376));
  EXPECT_EQ(RasterPointAt(QPointF(10.5, 10.75), {376, 307}, Ratio(), {376, 307}),
            QPoint(10, 10));
}

}  // namespace
