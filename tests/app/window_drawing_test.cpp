// The drawing area in the real window: shapes made and edited through pointer and key events,
// the raster shown stretched, the pointer mapped to the pixel shown under it, and capture.
#include <QCursor>
#include <sstream>
#include <string>
#include <vector>

#include "platform/qt/image_view.h"
#include "platform/qt/raster_display.h"
#include "platform/qt/speed_button_view.h"
#include "tests/app/window_fixture.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

struct Report {
  char kind;  // 'd' down, 'm' move, 'u' up
  std::int32_t x, y;
  bool operator==(const Report&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Report& r) {
  return out << r.kind << "(" << r.x << ", " << r.y << ")";
}

class WindowDrawing : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Records what reaches the handlers, then lets them run.
    TImage& image = Form().Image1;
    auto down = image.OnMouseDown;
    auto move = image.OnMouseMove;
    auto up = image.OnMouseUp;
    image.OnMouseDown = [this, down](TObject* s, TMouseButton b, TShiftState sh, std::int32_t x,
                                     std::int32_t y) {
      fReports.push_back({'d', x, y});
      down(s, b, sh, x, y);
    };
    image.OnMouseMove = [this, move](TObject* s, TShiftState sh, std::int32_t x, std::int32_t y) {
      fReports.push_back({'m', x, y});
      move(s, sh, x, y);
    };
    image.OnMouseUp = [this, up](TObject* s, TMouseButton b, TShiftState sh, std::int32_t x,
                                 std::int32_t y) {
      fReports.push_back({'u', x, y});
      up(s, b, sh, x, y);
    };
  }

  void ChooseTool(const TSpeedButton& button) { Click(At(Window().ViewOf(button), {12, 12})); }

  // Empty when the drawing area on screen shows the raster stretched to the area's size,
  // nearest pixel on each axis; else the first differing pixel.
  std::string DisplayDifference() {
    const QRect area = Window().Image1View().geometry();
    const QImage shown = Screen().copy(area);
    const QImage expected = StretchRaster(Form().Image1.Picture(), area.size());
    for (int y = 0; y < area.height(); ++y)
      for (int x = 0; x < area.width(); ++x)
        if (shown.pixel(x, y) != expected.pixel(x, y)) {
          std::ostringstream out;
          out << "first difference at (" << x << ", " << y << "): expected 0x" << std::hex
              << expected.pixel(x, y) << ", shown 0x" << shown.pixel(x, y);
          return out.str();
        }
    return {};
  }
  // Empty when the raster is what a repaint of the listed shapes gives.
  std::string RasterDifference() {
    Settle();
    return FirstDifference(ReferenceRaster(Form()), Form().Image1.Picture());
  }
  const TMeta& Only() {
    EXPECT_EQ(Form().Metas().size(), 1u);
    return *Form().Metas().at(0);
  }

  std::vector<Report> fReports;
};

std::string Corners(const TMeta& m) {
  std::ostringstream out;
  out << "(" << m.fLeft << ", " << m.fTop << ")-(" << m.fRight << ", " << m.fBottom << ")";
  return out.str();
}

TEST_F(WindowDrawing, StartShowsTheOrangeRasterPixelForPixelWithTheArrow) {
  EXPECT_EQ(DisplayDifference(), "");
  EXPECT_EQ(Screen().pixelColor(10, 10), QColor(255, 127, 39));
  EXPECT_EQ(Window().Image1View().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(WindowDrawing, EachToolMakesItsShapeThroughThePointer) {
  TForm1& f = Form();
  struct Case {
    const TSpeedButton* tool;
    const char* kind;
  };
  const Case cases[] = {{&f.SpeedButton2, "TMetaLine"},
                        {&f.SpeedButton3, "TMetaElps hollow"},
                        {&f.SpeedButton4, "TMetaElps filled"},
                        {&f.SpeedButton5, "TMetaRect hollow"},
                        {&f.SpeedButton6, "TMetaRect filled"}};
  int i = 0;
  for (const Case& c : cases) {
    ChooseTool(*c.tool);
    const QPoint from(20 + 60 * i, 30 + 40 * i);
    Drag(from, from + QPoint(50, 35));
    ++i;
    ASSERT_EQ(f.Metas().size(), static_cast<std::size_t>(i)) << c.kind;
    const TMeta& made = *f.Metas().back();
    EXPECT_EQ(made.fLeft, from.x()) << c.kind;
    EXPECT_EQ(made.fTop, from.y()) << c.kind;
    EXPECT_EQ(made.fRight, from.x() + 50) << c.kind;
    EXPECT_EQ(made.fBottom, from.y() + 35) << c.kind;
    const std::string kind = c.kind;
    if (kind == "TMetaLine") {
      EXPECT_NE(dynamic_cast<const TMetaLine*>(&made), nullptr);
    } else {
      const auto* tran = dynamic_cast<const TMetaTran*>(&made);
      ASSERT_NE(tran, nullptr) << c.kind;
      EXPECT_EQ(tran->fTransparent, kind.ends_with("hollow")) << c.kind;
      EXPECT_EQ(dynamic_cast<const TMetaRect*>(&made) != nullptr, kind.starts_with("TMetaRect"));
    }
    EXPECT_EQ(RasterDifference(), "") << c.kind;
    EXPECT_EQ(DisplayDifference(), "") << c.kind;
  }
}

TEST_F(WindowDrawing, SelectMoveReshapeAndDeleteThroughPointerAndKeys) {
  Click(At(Window().GridView(), {9 * 24 + 12, 12}));                    // red outline
  Click(At(Window().GridView(), {12 * 24 + 12, 12}), Qt::RightButton);  // blue fill
  ChooseTool(Form().SpeedButton6);
  Drag({40, 40}, {140, 120});
  ChooseTool(Form().SpeedButton5);
  Drag({200, 150}, {260, 200});
  ASSERT_EQ(Form().Metas().size(), 2u);
  const TMeta* filled = Form().Metas()[0].get();

  Click({90, 80});  // Inside the filled rectangle: selects it.
  EXPECT_EQ(Form().Meta(), filled);
  EXPECT_TRUE(filled->fSelected);
  EXPECT_EQ(RasterDifference(), "");

  Drag({90, 80}, {110, 70});  // Its inside: moves it by (20, -10).
  EXPECT_EQ(Corners(*filled), "(60, 30)-(160, 110)");
  EXPECT_EQ(RasterDifference(), "");

  Press({160, 110});  // The handle of its second corner: reshapes it.
  Move({170, 130});
  Move({180, 140});
  Release({180, 140});
  EXPECT_EQ(Corners(*filled), "(60, 30)-(180, 140)");
  EXPECT_EQ(RasterDifference(), "");
  EXPECT_EQ(DisplayDifference(), "");

  Key(Qt::Key_Delete);
  Settle();
  ASSERT_EQ(Form().Metas().size(), 1u);
  EXPECT_EQ(Form().Meta(), nullptr);
  EXPECT_EQ(RasterDifference(), "");
  EXPECT_EQ(DisplayDifference(), "");
}

TEST_F(WindowDrawing, RaiseAndLowerReorderTheSelectedShape) {
  ChooseTool(Form().SpeedButton6);
  Drag({40, 40}, {140, 120});
  ChooseTool(Form().SpeedButton4);
  Drag({100, 80}, {200, 180});
  const TMeta* first = Form().Metas()[0].get();
  Click({50, 50});  // Only the first rectangle lies here.
  ASSERT_EQ(Form().Meta(), first);
  Click(At(Window().ViewOf(Form().SpeedButton7), {12, 12}));
  EXPECT_EQ(Form().Metas()[1].get(), first);
  EXPECT_EQ(RasterDifference(), "");
  Click(At(Window().ViewOf(Form().SpeedButton8), {12, 12}));
  EXPECT_EQ(Form().Metas()[0].get(), first);
  EXPECT_EQ(RasterDifference(), "");
  EXPECT_EQ(DisplayDifference(), "");
}

// At a drawing area of 752 x 614 the raster shows at twice its size, and a press at area
// position (600, 400) reaches raster pixel (300, 200), the one shown there.
TEST_F(WindowDrawing, TwiceTheSizeShowsTheRasterDoubledAndMapsThePointer) {
  ResizeClient(752 + 43, 614 + 30);
  ChooseTool(Form().SpeedButton6);
  Drag({600, 400}, {700, 500});
  EXPECT_EQ(Corners(Only()), "(300, 200)-(350, 250)");
  EXPECT_EQ(RasterDifference(), "");
  EXPECT_EQ(DisplayDifference(), "");
  const QImage screen = Screen();
  EXPECT_EQ(screen.pixelColor(601, 401), QColor(0, 0, 0))
      << "the outline's corner shows at (600, 400)";
  Click({650, 450});  // Inside on screen, inside in the raster.
  EXPECT_EQ(Form().Meta(), &Only());
}

TEST_F(WindowDrawing, NonIntegerScaleMapsEachAxisOnItsOwn) {
  ResizeClient(500 + 43, 400 + 30);
  ChooseTool(Form().SpeedButton5);
  // x' = floor(x * 376 / 500), y' = floor(y * 307 / 400).
  Drag({250, 200}, {499, 399});
  EXPECT_EQ(Corners(Only()), "(188, 153)-(375, 306)");
  EXPECT_EQ(RasterDifference(), "");
  EXPECT_EQ(DisplayDifference(), "");
}

// Smaller than the window's minimum allows, as a window manager that ignores it may make it.
TEST_F(WindowDrawing, ShrunkAreaShowsTheWholeRasterAndMapsIntoIt) {
  ForceClientSize(188 + 43, 150 + 30);
  EXPECT_EQ(DisplayDifference(), "");
  ChooseTool(Form().SpeedButton6);
  Drag({0, 0}, {187, 149});  // floor(187 * 376 / 188) = 374, floor(149 * 307 / 150) = 304
  EXPECT_EQ(Corners(Only()), "(0, 0)-(374, 304)");
}

TEST_F(WindowDrawing, LeftDragKeepsReportingOutsideTheAreaUnclamped) {
  ResizeClient(752 + 43, 614 + 30);
  ChooseTool(Form().SpeedButton2);
  fReports.clear();
  Press({100, 100});
  Move({-7, -3});         // Left of and above the area.
  Move({780, 630});       // Over the panels.
  Release({2000, 1000});  // Outside the window.
  const std::vector<Report> expected{
      {'d', 50, 50}, {'m', -4, -2}, {'m', 390, 315}, {'u', 1000, 500}};
  EXPECT_EQ(fReports, expected);
  EXPECT_EQ(Corners(Only()), "(50, 50)-(1000, 500)");
  EXPECT_EQ(RasterDifference(), "");
}

TEST_F(WindowDrawing, RightOrMiddlePressHoldsNothing) {
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    fReports.clear();
    Press({100, 100}, button);
    Move({120, 110});             // Over the area: reported.
    Move({-5, 50});               // Outside: not reported.
    Move({390, 100});             // Over Panel1: not reported.
    Release({390, 100}, button);  // Outside: reaches no handler.
    const std::vector<Report> expected{{'d', 100, 100}, {'m', 120, 110}};
    EXPECT_EQ(fReports, expected) << "button " << button;
    Press({100, 100}, button);
    Release({101, 102}, button);  // Inside: reported.
    EXPECT_EQ(fReports.back(), (Report{'u', 101, 102})) << "button " << button;
  }
}

TEST_F(WindowDrawing, HoverOverTheAreaIsReported) {
  fReports.clear();
  Move({30, 40});
  Move({500, 40});  // Beyond the area, over nothing of it.
  EXPECT_EQ(fReports, (std::vector<Report>{{'m', 30, 40}}));
}

// A figure drawn on the surface is shown at once, without a repaint of the window: the
// rubber band of a creation drag relies on this.
TEST_F(WindowDrawing, RasterChangeIsShownWithoutFormPaint) {
  int paints = 0;
  auto paint = Form().OnPaint;
  Form().OnPaint = [&paints, paint](TObject* s) {
    ++paints;
    paint(s);
  };
  Form().Image1.Canvas().Rectangle(10, 10, 60, 50);
  EXPECT_EQ(DisplayDifference(), "");
  EXPECT_EQ(Screen().pixelColor(30, 30), QColor(255, 255, 255));
  EXPECT_EQ(paints, 0);

  ChooseTool(Form().SpeedButton5);
  paints = 0;
  Press({100, 100});
  Move({150, 140});
  EXPECT_EQ(DisplayDifference(), "") << "the rubber band shows while dragging";
  EXPECT_NE(Screen().pixelColor(120, 100), QColor(255, 127, 39));
  EXPECT_EQ(paints, 0);
  Release({150, 140});
}

TEST_F(WindowDrawing, CursorFollowsTheDrawingArea) {
  Form().Image1.SetCursor(crCross);
  EXPECT_EQ(Window().Image1View().cursor().shape(), Qt::CrossCursor);
  Form().Image1.SetCursor(crDefault);
  EXPECT_EQ(Window().Image1View().cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
