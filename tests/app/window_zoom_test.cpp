// View > Actual Size, Zoom In and Zoom Out on a large screen: the form's client area is a
// whole multiple of its design size, and the drawing area shows the raster sharp, each raster
// pixel a square of screen pixels.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>

#include "app/form1_layout.h"
#include "app/view_menu.h"
#include "tests/app/window_fixture.h"

namespace {

// The screens of the offscreen platform: "big", 3840 x 2160, room for 6 times the design
// height; right of it "low", wide but 3 x 337 + 5 pixels high, where the client area 3 times
// its size would fit but not with the menu bar above it.
constexpr int kLowHeight = 3 * 337 + 5;
constexpr char kScreen[] =
    R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 3840, "height": 2160,)"
    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},)"
    R"( {"name": "low", "x": 3840, "y": 0, "width": 3000, "height": 1016,)"
    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
static_assert(kLowHeight == 1016);

class WindowZoom : public WindowTest {
 protected:
  void SetUp() override {
    // The application is made at the first test's SetUp, on the screen configured here.
    UseOffscreenScreens(kScreen);
    WindowTest::SetUp();
  }

  // The sizes of the client area, the drawing area and the panels at `zoom`, and that the
  // drawing area shows every raster pixel as a zoom x zoom square of its colour.
  void ExpectZoomedTo(int zoom) {
    SCOPED_TRACE(testing::Message() << "zoom " << zoom);
    Settle();
    EXPECT_EQ(Window().Zoom(), zoom);
    EXPECT_EQ(Window().FormArea().size(), QSize(419 * zoom, 337 * zoom));
    EXPECT_EQ(Window().Image1View().geometry(), QRect(0, 0, 376 * zoom, 307 * zoom));
    EXPECT_EQ(Window().Panel1View().width(), 43 * zoom);
    EXPECT_EQ(Window().Panel2View().height(), 30 * zoom);
    const QImage shown = Screen().copy(Window().Image1View().geometry());
    ASSERT_EQ(shown.size(), QSize(376 * zoom, 307 * zoom));
    const TBitmap& raster = Form().Image1.Picture();
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        ASSERT_EQ(shown.pixel(x, y), raster.Row(y / zoom)[x / zoom]) << "at " << x << ", " << y;
  }
};

TEST_F(WindowZoom, KeysZoomInWholeStepsUpToTheScreenAndBackToActualSize) {
  // A few shapes, so that every square has something to show.
  Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
  Drag({30, 40}, {120, 100});
  Click(At(Window().ViewOf(Form().SpeedButton3), {12, 12}));
  Drag({100, 30}, {300, 250});
  ExpectZoomedTo(1);

  Key(Qt::Key_Plus, Qt::ControlModifier);
  ExpectZoomedTo(2);
  Key(Qt::Key_Equal, Qt::ControlModifier);
  ExpectZoomedTo(3);
  // A press reaches the raster pixel shown under it: pixel (50, 20) at 3x.
  Click(At(Window().ViewOf(Form().SpeedButton4), {12, 12}));
  Drag({150, 60}, {600, 450});
  ASSERT_EQ(Form().Metas().size(), 3u);
  EXPECT_EQ(Form().Metas()[2]->fLeft, 50);
  EXPECT_EQ(Form().Metas()[2]->fTop, 20);
  EXPECT_EQ(Form().Metas()[2]->fRight, 200);
  EXPECT_EQ(Form().Metas()[2]->fBottom, 150);
  ExpectZoomedTo(3);

  Key(Qt::Key_Minus, Qt::ControlModifier);
  ExpectZoomedTo(2);
  for (int i = 0; i < 10; ++i) Key(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(Window().MaxZoom(), 6);  // 6 x 337 and the menu bar fit in 2160, 7 x 337 does not
  ExpectZoomedTo(6);
  Key(Qt::Key_0, Qt::ControlModifier);
  ExpectZoomedTo(1);
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Minus, Qt::ControlModifier);
  ExpectZoomedTo(1);
}

TEST_F(WindowZoom, ViewMenuComesBeforeHelpAndShowsTheKeys) {
  const QList<QAction*> menus = Window().menuBar()->actions();
  ASSERT_EQ(menus.size(), 6);
  EXPECT_EQ(menus[2]->menu(), &Window().View().Menu());
  const ViewMenu& view = Window().View();
  EXPECT_EQ(view.ActualSizeAction().shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
  EXPECT_TRUE(view.ZoomInAction().shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Plus)));
  EXPECT_TRUE(view.ZoomInAction().shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Equal)));
  EXPECT_TRUE(view.ZoomOutAction().shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Minus)));
  view.ZoomInAction().trigger();
  ExpectZoomedTo(2);
  view.ActualSizeAction().trigger();
  ExpectZoomedTo(1);
}

// The panels grow with the zoom, and so does the least size that still shows every control.
TEST_F(WindowZoom, AZoomedWindowShrinksNoFurtherThanWhatShowsEveryControl) {
  for (int zoom = 1; zoom <= Window().MaxZoom(); ++zoom) {
    SCOPED_TRACE(testing::Message() << "zoom " << zoom);
    Window().SetZoom(zoom);
    ExpectEveryControlShownWhenShrunk();
    EXPECT_EQ(Window().Panel1View().width(), 43 * zoom);
    EXPECT_EQ(Window().Panel2View().height(), 30 * zoom);
  }
  Window().SetZoom(1);
  ExpectZoomedTo(1);
}

// The menu bar takes its share of the screen's height at every zoom: on "low" the largest
// zoom is 2, though three times the client area alone would fit; Zoom In stops there, with
// the whole window on the screen.
TEST_F(WindowZoom, TheMenuBarsHeightDecidesTheLargestZoomThatFits) {
  QScreen* low = nullptr;
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->name() == QLatin1String("low")) low = screen;
  ASSERT_NE(low, nullptr);
  Window().move(low->geometry().topLeft());
  Settle();
  ASSERT_EQ(Window().screen(), low);
  const QRect room = low->availableGeometry();
  ASSERT_EQ(room.height(), kLowHeight);
  ASSERT_GT(Window().menuBar()->height(), kLowHeight - 3 * 337)
      << "the bar must not fit in the 5 left";
  EXPECT_EQ(Window().MaxZoom(), 2);
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Plus, Qt::ControlModifier);
  ExpectZoomedTo(2);
  EXPECT_LE(Window().frameGeometry().height(), room.height()) << "the whole window shows";
  Window().SetZoom(3);
  ExpectZoomedTo(2);
  Window().SetZoom(1);
  ExpectZoomedTo(1);
}

// Every window starts at the design size: the zoom of an earlier window is not kept.
TEST_F(WindowZoom, ANewWindowStartsAtActualSize) {
  Window().SetZoom(4);
  ExpectZoomedTo(4);
  DestroyWindow();
  WindowTest::SetUp();
  ExpectZoomedTo(1);
}

}  // namespace
