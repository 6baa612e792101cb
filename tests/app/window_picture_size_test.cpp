// Image > Picture Size... and how the window shows a picture of another size: at a whole zoom
// from its top-left corner with scroll bars, or zoomed out below 1x; the pointer reaches the
// raster pixel shown under it wherever the picture is scrolled to.
#include <QAction>
#include <QBackingStore>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include "app/edit_menu.h"
#include "app/image_menu.h"
#include "app/view_menu.h"
#include "platform/qt/image_view.h"
#include "platform/qt/raster_display.h"
#include "tests/app/window_fixture.h"

namespace {

// A screen with room for the window at several zooms.
constexpr char kScreen[] =
    R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 3840, "height": 2160,)"
    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

class WindowPictureSize : public WindowTest {
 protected:
  void SetUp() override {
    UseOffscreenScreens(kScreen);
    WindowTest::SetUp();
  }
  // Answers the next Picture Size dialog with `size`, or cancels it.
  void Resize(TPictureSize size, bool accept = true) {
    Window().Image().OnDialogShown = [size, accept](PictureSizeDialog& dialog) {
      dialog.WidthBox().setValue(size.Width);
      dialog.HeightBox().setValue(size.Height);
      QMetaObject::invokeMethod(&dialog, accept ? &QDialog::accept : &QDialog::reject,
                                Qt::QueuedConnection);
    };
    Window().Image().PictureSizeAction().trigger();
    Window().Image().OnDialogShown = nullptr;
    Settle();
  }
  ImageView& View() { return Window().Image1View(); }
  // A key to the window, made active again first: the offscreen platform, unlike a window
  // manager, leaves no window active when a dialog closes.
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    WindowTest::Key(key, modifiers);
  }
  // The part of the drawing area that shows the picture, without the scroll bars.
  QRect Shown() {
    const QRect area = View().geometry();
    const int across = View().VerticalBar().isVisible() ? View().VerticalBar().width() : 0;
    const int down = View().HorizontalBar().isVisible() ? View().HorizontalBar().height() : 0;
    return QRect(area.topLeft(), QSize(area.width() - across, area.height() - down));
  }
  // Every shown pixel is the raster pixel the view's scale and scroll place put there, or the
  // grey beyond the picture.
  void ExpectShownAsViewSays(const std::string& when) {
    Settle();
    ASSERT_TRUE(View().Zoomed()) << when;
    const QImage shown = Screen().copy(Shown());
    const TBitmap& raster = Form().Image1.Picture();
    const TZoomedView view = View().View();
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QPoint r = RasterPixelOfDevice({x, y}, view);
        const bool inside =
            r.x() >= 0 && r.y() >= 0 && r.x() < raster.Width() && r.y() < raster.Height();
        const QRgb expected = inside ? raster.Row(r.y())[r.x()] : 0xFFA0A0A0u;
        ASSERT_EQ(shown.pixel(x, y), expected) << when << ": at " << x << ", " << y;
      }
  }
};

TEST_F(WindowPictureSize, TheDialogResizesAsOneStepAndCancelChangesNothing) {
  QSpinBox* width = nullptr;
  Window().Image().OnDialogShown = [&width](PictureSizeDialog& dialog) {
    width = &dialog.WidthBox();
    EXPECT_EQ(dialog.WidthBox().value(), 376);
    EXPECT_EQ(dialog.HeightBox().value(), 307);
    EXPECT_EQ(dialog.WidthBox().minimum(), 1);
    EXPECT_EQ(dialog.WidthBox().maximum(), 4096);
    EXPECT_EQ(dialog.HeightBox().minimum(), 1);
    EXPECT_EQ(dialog.HeightBox().maximum(), 4096);
    QMetaObject::invokeMethod(&dialog, &QDialog::reject, Qt::QueuedConnection);
  };
  Window().Image().PictureSizeAction().trigger();
  ASSERT_NE(width, nullptr);
  Window().Image().OnDialogShown = nullptr;
  EXPECT_EQ(Form().PictureSize(), TPictureSize{});

  Resize({900, 600}, false);
  EXPECT_EQ(Form().PictureSize(), TPictureSize{});
  EXPECT_FALSE(Form().History().CanUndo());

  // Not during a drag: the item waits, as Undo does.
  Click(At(Window().ViewOf(Form().SpeedButton5), {12, 12}));
  Press(At(View(), {10, 10}));
  Move(At(View(), {40, 40}));
  EXPECT_FALSE(Window().Image().PictureSizeAction().isEnabled());
  Release(At(View(), {40, 40}));
  EXPECT_TRUE(Window().Image().PictureSizeAction().isEnabled());
  Window().Edit().UndoAction().trigger();
  Settle();

  Resize({900, 600});
  EXPECT_EQ(Form().PictureSize(), (TPictureSize{900, 600}));
  EXPECT_EQ(Form().Image1.Picture().Width(), 900);
  // Copy Picture gives the whole picture at its size.
  Window().Edit().CopyPictureAction().trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(900, 600));
  EXPECT_TRUE(Window().isWindowModified());
  EXPECT_EQ(Window().Edit().UndoAction().text(), "&Undo Picture Size");
  Window().Edit().UndoAction().trigger();
  Settle();
  EXPECT_EQ(Form().PictureSize(), TPictureSize{});
  EXPECT_FALSE(View().Zoomed());
  EXPECT_FALSE(View().HorizontalBar().isVisible());
  EXPECT_FALSE(View().VerticalBar().isVisible());
}

// A large picture shows at 1x from its corner with both scroll bars; scrolled, the pointer
// still draws where it shows.
TEST_F(WindowPictureSize, ALargePictureScrollsAndThePointerReachesWhatShows) {
  Resize({1000, 800});
  ASSERT_TRUE(View().HorizontalBar().isVisible());
  ASSERT_TRUE(View().VerticalBar().isVisible());
  EXPECT_EQ(View().View().Num, 1);
  EXPECT_EQ(View().View().Den, 1);
  // A shape far out, made where the picture is scrolled to.
  View().HorizontalBar().setValue(600);
  View().VerticalBar().setValue(500);
  EXPECT_EQ(View().View().Origin, QPoint(600, 500));
  Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
  Drag(At(View(), {10, 20}), At(View(), {110, 90}));
  ASSERT_EQ(Form().Metas().size(), 1u);
  EXPECT_EQ(Form().Metas()[0]->fLeft, 610);
  EXPECT_EQ(Form().Metas()[0]->fTop, 520);
  EXPECT_EQ(Form().Metas()[0]->fRight, 710);
  EXPECT_EQ(Form().Metas()[0]->fBottom, 590);
  ExpectShownAsViewSays("scrolled to 600, 500");
  // Its handle moves it, at the scrolled place.
  Click(At(Window().ViewOf(Form().SpeedButton1), {12, 12}));
  Click(At(View(), {50, 50}));
  Drag(At(View(), {50, 50}), At(View(), {80, 60}));
  EXPECT_EQ(Form().Metas()[0]->fLeft, 640);
  EXPECT_EQ(Form().Metas()[0]->fTop, 530);
  ExpectShownAsViewSays("moved");
  // The far corner can be reached.
  View().HorizontalBar().setValue(View().HorizontalBar().maximum());
  View().VerticalBar().setValue(View().VerticalBar().maximum());
  const QRect shown = Shown();
  Click(At(Window().ViewOf(Form().SpeedButton5), {12, 12}));
  Drag(At(View(), {shown.width() - 10, shown.height() - 10}),
       At(View(), {shown.width() - 1, shown.height() - 1}));
  ASSERT_EQ(Form().Metas().size(), 2u);
  EXPECT_EQ(Form().Metas()[1]->fRight, 999);
  EXPECT_EQ(Form().Metas()[1]->fBottom, 799);
  ExpectShownAsViewSays("at the far corner");
}

// View > Zoom Out goes below 1x for a picture of another size, and back in; the new picture's
// size never does.
TEST_F(WindowPictureSize, ZoomOutGoesBelowOneForAPictureOfAnotherSize) {
  Key(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(View().ZoomOut(), 0);
  EXPECT_FALSE(View().Zoomed());

  Resize({1400, 1000});
  Click(At(Window().ViewOf(Form().SpeedButton4), {12, 12}));
  Drag(At(View(), {5, 5}), At(View(), {300, 250}));
  Key(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(View().ZoomOut(), 1);
  EXPECT_EQ(View().View().Den, 2);
  ExpectShownAsViewSays("at 1/2");
  Window().View().ZoomOutAction().trigger();
  EXPECT_EQ(View().ZoomOut(), 2);
  // At 1/4 all of it fits: no scroll bars.
  Settle();
  EXPECT_FALSE(View().HorizontalBar().isVisible());
  EXPECT_FALSE(View().VerticalBar().isVisible());
  ExpectShownAsViewSays("at 1/4");
  // A press at 1/4 reaches the raster pixel shown there.
  Click(At(Window().ViewOf(Form().SpeedButton5), {12, 12}));
  Drag(At(View(), {300, 200}), At(View(), {340, 240}));
  ASSERT_EQ(Form().Metas().size(), 2u);
  EXPECT_EQ(Form().Metas()[1]->fLeft, 1200);
  EXPECT_EQ(Form().Metas()[1]->fTop, 800);
  EXPECT_EQ(Form().Metas()[1]->fRight, 1360);
  EXPECT_EQ(Form().Metas()[1]->fBottom, 960);
  ExpectShownAsViewSays("drawn at 1/4");
  Window().View().ZoomInAction().trigger();
  EXPECT_EQ(View().ZoomOut(), 1);
  EXPECT_EQ(Window().Zoom(), 1);
  Window().View().ActualSizeAction().trigger();
  EXPECT_EQ(View().ZoomOut(), 0);
  ExpectShownAsViewSays("back at 1x");
}

// A small picture shows at 1x in the corner, grey beyond it, and at the window's zoom each
// raster pixel is a square.
TEST_F(WindowPictureSize, ASmallPictureShowsAtWholeZooms) {
  Resize({200, 100});
  Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
  Drag(At(View(), {20, 20}), At(View(), {150, 80}));
  EXPECT_FALSE(View().HorizontalBar().isVisible());
  EXPECT_FALSE(View().VerticalBar().isVisible());
  ExpectShownAsViewSays("200 x 100 at 1x");
  Window().View().ZoomInAction().trigger();
  ASSERT_EQ(Window().Zoom(), 2);
  EXPECT_EQ(View().View().Num, 2);
  ExpectShownAsViewSays("at 2x");
  Click(At(Window().ViewOf(Form().SpeedButton5), {24, 24}));
  Drag(At(View(), {101, 51}), At(View(), {201, 151}));
  ASSERT_EQ(Form().Metas().size(), 2u);
  EXPECT_EQ(Form().Metas()[1]->fLeft, 50);
  EXPECT_EQ(Form().Metas()[1]->fTop, 25);
  EXPECT_EQ(Form().Metas()[1]->fRight, 100);
  EXPECT_EQ(Form().Metas()[1]->fBottom, 75);
  ExpectShownAsViewSays("drawn at 2x");
}

// A picture larger than the screen opens zoomed out just far enough to fit on it; one that
// fits opens at 1x.
TEST_F(WindowPictureSize, APictureLargerThanTheScreenOpensZoomedOutToFit) {
  const struct {
    TPictureSize size;
    int zoomOut;
  } cases[] = {
      {{3000, 2000}, 0}, {{4000, 2000}, 1}, {{4096, 4096}, 1}, {{3840, 2160}, 0}, {{376, 307}, 0}};
  for (const auto& c : cases) {
    Resize(c.size);
    EXPECT_EQ(View().ZoomOut(), c.zoomOut)
        << c.size.Width << " x " << c.size.Height << " on 3840 x 2160";
  }
}

// A 4K drawing area shows a picture of 4096 x 4096 exactly, at every zoom and scroll place and
// after a change, though the view paints through a buffer far smaller than the area: nothing
// of the area's size is kept besides the window's own backing store.
TEST_F(WindowPictureSize, AFourKAreaPaintsExactlyThroughASmallBuffer) {
  Window().ResizeFormArea(3840, 2160);
  Settle();
  ASSERT_EQ(Window().FormArea().size(), QSize(3840, 2160));
  Resize({4096, 4096});
  View().SetZoomOut(0);
  // A large ellipse and a rectangle across many strips, drawn at a scrolled place.
  View().HorizontalBar().setValue(150);
  View().VerticalBar().setValue(1030);
  Click(At(Window().ViewOf(Form().SpeedButton5), {12, 12}));
  Drag(At(View(), {7, 3}), At(View(), {View().width() - 40, View().height() - 30}));
  Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
  Drag(At(View(), {301, 17}), At(View(), {1713, 1901}));
  ASSERT_EQ(Form().Metas().size(), 2u);
  const auto expectExact = [this](const char* when) {
    Settle();
    QPaintDevice* const device = Window().backingStore()->paintDevice();
    ASSERT_TRUE(device != nullptr && device->devType() == QInternal::Image) << when;
    const QRect shown = Shown();
    ASSERT_GT(shown.width() * shown.height(), 3000 * 1500) << when;
    const QImage painted = static_cast<QImage*>(device)
                               ->copy(QRect(View().mapTo(&Window(), QPoint(0, 0)), shown.size()))
                               .convertToFormat(QImage::Format_RGB32);
    QImage expected(shown.size(), QImage::Format_RGB32);
    PaintZoomedInto(Form().Image1.Picture(), expected, View().View(), expected.rect(), 0xFFA0A0A0u);
    for (int y = 0; y < expected.height(); ++y)
      for (int x = 0; x < expected.width(); ++x)
        if (painted.pixel(x, y) != expected.pixel(x, y))
          FAIL() << when << ": first difference at " << x << ", " << y;
    EXPECT_GT(View().BufferBytes(), 0u) << when;
    EXPECT_LE(View().BufferBytes(), 256u * 1024u) << when;
  };
  expectExact("drawn, scrolled");
  View().HorizontalBar().setValue(77);
  View().VerticalBar().setValue(1203);
  expectExact("scrolled again");
  // A change repaints only the part that shows it.
  Click(At(Window().ViewOf(Form().SpeedButton5), {12, 12}));
  Drag(At(View(), {2003, 601}), At(View(), {2417, 1333}));
  ASSERT_EQ(Form().Metas().size(), 3u);
  expectExact("a shape added");
  View().SetWholeZoom(4);
  View().HorizontalBar().setValue(1301);
  View().VerticalBar().setValue(4517);
  expectExact("at 4x");
  View().SetWholeZoom(1);
  View().SetZoomOut(2);
  expectExact("at 1/4, with the grey beyond the picture");
}

}  // namespace
