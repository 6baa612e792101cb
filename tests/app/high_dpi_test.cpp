// The window on a denser screen: Qt scales the layout by PLOTWICK_TEST_SCALE, and the drawing
// area must map raster pixels to device pixels, sharp, with presses reaching the pixel shown.
#include <QBackingStore>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/qt/raster_display.h"
#include "tests/app/window_fixture.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

// Counts the paint events a widget receives.
class TPaintCounter final : public QObject {
 public:
  TPaintCounter(QWidget& widget, int& count) : fWidget(widget), fCount(count) {
    fWidget.installEventFilter(this);
  }
  ~TPaintCounter() override { fWidget.removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &fWidget && event->type() == QEvent::Paint) ++fCount;
    return false;
  }

 private:
  QWidget& fWidget;
  int& fCount;
};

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
    return TImage::ToRaster(static_cast<std::int32_t>(logical * Ratio()), device.width(),
                            rasterExtent);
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

// What the window's backing store holds of the drawing area, in device pixels: what Qt has
// actually painted there, frame by frame, without painting it again to look.
QImage PaintedArea(MainWindow& window, const ImageView& view, qreal ratio) {
  QPaintDevice* const device = window.backingStore()->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return {};
  const QImage& store = *static_cast<QImage*>(device);
  // Below the menu bar the area may start between device pixels: it then shows from the next
  // whole one, and its last part row lies under the widget that follows.
  const QPoint origin = view.mapTo(&window, QPoint(0, 0));
  const auto first = [ratio](int logical) {
    return static_cast<int>(std::lround(logical * ratio));
  };
  const QPoint at(first(origin.x()), first(origin.y()));
  const QSize size(
      std::min(DeviceSizeOf(view.size(), ratio).width(), first(origin.x() + view.width()) - at.x()),
      std::min(DeviceSizeOf(view.size(), ratio).height(),
               first(origin.y() + view.height()) - at.y()));
  return store.copy(QRect(at, size)).convertToFormat(QImage::Format_RGB32);
}

// Each change of the raster repaints only the part of the drawing area that shows it, and
// what Qt then shows is, device pixel for device pixel, the whole raster stretched again;
// the drawing area paints at most once per frame, the rest of the window not at all.
TEST_F(HighDpi, PartialRepaintsShowWhatAWholeStretchShows) {
  ImageView& view = Window().Image1View();
  int areaPaints = 0;
  int windowPaints = 0;
  TPaintCounter countArea(view, areaPaints);
  TPaintCounter countWindow(Window().FormArea(), windowPaints);
  const auto check = [&](const char* step) {
    Settle();
    const QImage painted = PaintedArea(Window(), view, Ratio());
    ASSERT_FALSE(painted.isNull()) << "the backing store is no image";
    const QImage expected =
        StretchRaster(Form().Image1.Picture(), DeviceSizeOf(view.size(), Ratio()));
    for (int y = 0; y < painted.height(); ++y)
      for (int x = 0; x < painted.width(); ++x)
        ASSERT_EQ(painted.pixel(x, y), expected.pixel(x, y))
            << step << ": device pixel (" << x << ", " << y << ")";
  };
  const auto frame = [&](const char* step, auto input) {
    areaPaints = 0;
    windowPaints = 0;
    input();
    check(step);
    EXPECT_LE(areaPaints, 1) << step;
    EXPECT_EQ(windowPaints, 0) << step;
  };
  check("at start");
  Click(At(Window().ViewOf(Form().SpeedButton4), {12, 12}));
  frame("press", [&] { Press({40, 30}); });
  for (const QPoint to : {QPoint(90, 70), QPoint(91, 71), QPoint(150, 100)})
    frame("creation drag", [&] { Move(to); });
  frame("release", [&] { Release({150, 100}); });
  frame("handle drag", [&] {
    Press({150, 100});
    Move({170, 130});
  });
  frame("handle drag", [&] { Move({60, 200}); });
  frame("release", [&] { Release({60, 200}); });
  frame("delete", [&] { Key(Qt::Key_Delete); });
  EXPECT_EQ(FirstDifference(ReferenceRaster(Form()), Form().Image1.Picture()), "");
}

// A repaint that the system asks for (first showing, restoring) runs FormPaint inside the
// window's paint. Its change is shown by the drawing area's paint that follows in the same
// frame, with no second frame to paint the area again.
TEST_F(HighDpi, ASystemRepaintShowsWhatFormPaintChangedInTheSameFrame) {
  ImageView& view = Window().Image1View();
  Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
  Press({40, 30});
  Move({150, 100});
  Release({150, 100});
  Settle();
  // A change the form has not painted yet, made on the model and reported as the editor's own
  // edits are, but with no repaint request.
  Form().Metas()[0]->fBackColor = clLime;
  Form().History().Touched(*Form().Metas()[0]);
  int areaPaints = 0;
  int windowPaints = 0;
  TPaintCounter countArea(view, areaPaints);
  TPaintCounter countWindow(Window().FormArea(), windowPaints);
  Window().FormArea().update();
  Settle();
  EXPECT_EQ(windowPaints, 1);
  EXPECT_EQ(areaPaints, 1);
  EXPECT_EQ(FirstDifference(ReferenceRaster(Form()), Form().Image1.Picture()), "");
  const QImage painted = PaintedArea(Window(), view, Ratio());
  ASSERT_FALSE(painted.isNull());
  EXPECT_TRUE(painted == StretchRaster(Form().Image1.Picture(), DeviceSizeOf(view.size(), Ratio()))
                             .copy(QRect(QPoint(0, 0), painted.size())));
}

// Positions between logical pixels land on the device pixel under them.
TEST_F(HighDpi, FractionalPositionsMapThroughTheDevicePixel) {
  Click(At(Window().ViewOf(Form().SpeedButton5), {12, 12}));
  Press({10, 10});
  Release({60, 50});
  ASSERT_EQ(Form().Metas().size(), 1u);
  EXPECT_EQ(Form().Metas()[0]->fRight, RasterOf(60, 376, 376));
  EXPECT_EQ(RasterPointAt(QPointF(10.5, 10.75), {376, 307}, Ratio(), {376, 307}), QPoint(10, 10));
}

}  // namespace

namespace {

// A picture of another size shows at whole device pixels a raster pixel, at any ratio; each
// partial repaint leaves in the backing store what painting everything would, and presses
// reach the raster pixel shown under them.
TEST_F(HighDpi, APictureOfAnotherSizeShowsInWholeDevicePixelsAndPressesReachThem) {
  ImageView& view = Window().Image1View();
  ASSERT_TRUE(Form().SetPictureSize({500, 420}));
  Settle();
  ASSERT_TRUE(view.Zoomed());
  // Whole device pixels a raster pixel at 1x (two at 1.5), halved as often as it takes for
  // the picture to fit on this small screen.
  EXPECT_EQ(view.View().Num * (1 << view.ZoomOut()),
            std::max(1, static_cast<int>(std::lround(Ratio()))) * view.View().Den);
  const auto check = [&](const std::string& step) {
    Settle();
    const QImage painted = PaintedArea(Window(), view, Ratio());
    ASSERT_FALSE(painted.isNull()) << "the backing store is no image";
    QImage expected(DeviceSizeOf(view.size(), Ratio()), QImage::Format_RGB32);
    PaintZoomedInto(Form().Image1.Picture(), expected, view.View(), expected.rect(), 0xFFA0A0A0u);
    // The scroll bars lie over the right and bottom.
    const int across = view.VerticalBar().isVisible()
                           ? static_cast<int>(view.VerticalBar().width() * Ratio()) + 1
                           : 0;
    const int down = view.HorizontalBar().isVisible()
                         ? static_cast<int>(view.HorizontalBar().height() * Ratio()) + 1
                         : 0;
    for (int y = 0; y < painted.height() - down; ++y)
      for (int x = 0; x < painted.width() - across; ++x)
        ASSERT_EQ(painted.pixel(x, y), expected.pixel(x, y))
            << step << ": device pixel " << x << ", " << y;
  };
  check("resized");
  Click(At(Window().GridView(), {12 * 24 + 12, 12}), Qt::RightButton);  // blue fill
  Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
  Drag({100, 80}, {200, 160});
  ASSERT_EQ(Form().Metas().size(), 1u);
  const auto raster = [&](int logical) {
    return RasterPixelOfDevice({static_cast<int>(std::floor(logical * Ratio())), 0}, view.View())
        .x();
  };
  EXPECT_EQ(Form().Metas()[0]->fLeft, raster(100));
  EXPECT_EQ(Form().Metas()[0]->fRight, raster(200));
  check("drawn");
  view.HorizontalBar().setValue(view.HorizontalBar().maximum());
  view.VerticalBar().setValue(view.VerticalBar().maximum());
  check("scrolled");
  Click(At(Window().ViewOf(Form().SpeedButton1), {12, 12}));
  Click({20, 20});
  check("deselected");
}

}  // namespace
