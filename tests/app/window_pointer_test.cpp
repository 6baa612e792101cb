// Which control a pointer event reaches when more than one button is down, and double clicks,
// with real mouse events on the real window.
#include <QTest>
#include <QWindow>
#include <string>
#include <vector>

#include "tests/app/window_fixture.h"

namespace {

class WindowPointer : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Everything that reaches a handler is written down, by kind, before the handler runs.
    TImage& image = Form().Image1;
    image.OnMouseDown = [this, down = image.OnMouseDown](TObject* s, TMouseButton b, TShiftState sh,
                                                         std::int32_t x, std::int32_t y) {
      fSeen.push_back("down " + Name(b) + " " + std::to_string(x) + "," + std::to_string(y));
      down(s, b, sh, x, y);
    };
    image.OnMouseMove = [this, move = image.OnMouseMove](TObject* s, TShiftState sh, std::int32_t x,
                                                         std::int32_t y) {
      fSeen.push_back("move " + std::to_string(x) + "," + std::to_string(y));
      move(s, sh, x, y);
    };
    image.OnMouseUp = [this, up = image.OnMouseUp](TObject* s, TMouseButton b, TShiftState sh,
                                                   std::int32_t x, std::int32_t y) {
      fSeen.push_back("up " + Name(b) + " " + std::to_string(x) + "," + std::to_string(y));
      up(s, b, sh, x, y);
    };
    for (TSpeedButton* b : {&Form().SpeedButton2, &Form().SpeedButton5, &Form().SpeedButton7}) {
      b->OnClick = [this, b, click = b->OnClick](TObject* s) {
        fSeen.push_back("click " + b->Caption());
        click(s);
      };
    }
    Form().ColorGrid.OnChange = [this, change = Form().ColorGrid.OnChange](TObject* s) {
      fSeen.push_back("colour " + std::to_string(Form().ColorGrid.ForegroundIndex()) + "/" +
                      std::to_string(Form().ColorGrid.BackgroundIndex()));
      change(s);
    };
  }

  static std::string Name(TMouseButton b) {
    return b == mbLeft ? "left" : b == mbRight ? "right" : "middle";
  }
  QPoint Button(const TSpeedButton& b) { return At(Window().ViewOf(b), {12, 12}); }
  QPoint Cell(int cell) { return At(Window().GridView(), {cell * 24 + 12, 12}); }
  // A filled rectangle from (40, 40) to (140, 120), made and selected; nothing recorded.
  void MakeSelectedRectangle() {
    Click(Button(Form().SpeedButton6));
    Drag({40, 40}, {140, 120});
    ASSERT_EQ(Form().Metas().size(), 1u);
    ASSERT_NE(Form().Meta(), nullptr);
    fSeen.clear();
  }

  // A double click as the system delivers it: press, release, and a second press close by in
  // time and place, which Qt turns into a double click, then its release.
  void DoubleClickThroughQt(QPoint first, QPoint second, Qt::MouseButton b = Qt::LeftButton) {
    QWindow* window = Window().windowHandle();
    QTest::lastMouseTimestamp += 1000;  // Far from any earlier press.
    // Points are in the form area's coordinates, below the menu bar.
    const auto send = [&](QPoint point, Qt::MouseButtons held, QEvent::Type type) {
      const QPoint at = Window().FormArea().mapTo(&Window(), point);
      qt_handleMouseEvent(window, at, window->mapToGlobal(at), held, b, type, {},
                          ++QTest::lastMouseTimestamp);
    };
    send(first, b, QEvent::MouseButtonPress);
    send(first, {}, QEvent::MouseButtonRelease);
    send(second, b, QEvent::MouseButtonPress);
    send(second, {}, QEvent::MouseButtonRelease);
    QTest::lastMouseTimestamp += 1000;
  }

  std::vector<std::string> fSeen;
};

using Seen = std::vector<std::string>;

// A middle press on the grid holds nothing there: a left press on the drawing area is the
// drawing area's, and the current shape keeps its colours.
TEST_F(WindowPointer, LeftPressOnTheDrawingAreaWhileMiddleIsDownOnTheGrid) {
  MakeSelectedRectangle();
  Press(Cell(9), Qt::MiddleButton);
  Press({200, 200});
  Release({200, 200});
  Release(Cell(9), Qt::MiddleButton);
  EXPECT_EQ(fSeen, (Seen{"down left 200,200", "up left 200,200"}));
  EXPECT_EQ(Form().ColorGrid.ForegroundIndex(), 0);
  EXPECT_EQ(Form().Metas()[0]->fForeColor, clBlack);
}

// A right press on the drawing area holds nothing either: a left click on a button clicks it.
TEST_F(WindowPointer, LeftClickOnAButtonWhileRightIsDownOnTheDrawingArea) {
  Press({100, 100}, Qt::RightButton);
  Click(Button(Form().SpeedButton2));
  Release({100, 100}, Qt::RightButton);
  EXPECT_EQ(fSeen, (Seen{"down right 100,100", "click Line", "up right 100,100"}));
  EXPECT_EQ(Form().Function(), 1);
  EXPECT_TRUE(Form().SpeedButton2.Down());
}

// During a left drag on the drawing area a right press on the grid is the grid's; the drag
// goes on, and its moves and release still reach the drawing area, wherever they happen.
TEST_F(WindowPointer, RightClickOnTheGridDuringALeftDrag) {
  Click(Button(Form().SpeedButton5));
  fSeen.clear();
  Press({40, 40});
  Press(Cell(12), Qt::RightButton);
  Release(Cell(12), Qt::RightButton);
  Move({120, 90});
  Release(Cell(3));
  EXPECT_EQ(fSeen,
            (Seen{"down left 40,40", "colour 0/12", "move 120,90",
                  "up left " + std::to_string(Cell(3).x()) + "," + std::to_string(Cell(3).y())}));
  ASSERT_EQ(Form().Metas().size(), 1u);
  EXPECT_EQ(Form().Metas()[0]->fBackColor, clBlue) << "the shape under creation took the new fill";
  EXPECT_EQ(Form().ColorGrid.ForegroundIndex(), 0);
}

// Two held presses on two controls: each control sees the moves by its own rules. The grid
// sweeps its left press anywhere; the drawing area reports moves over it only, its right
// press holding nothing; each release goes where its press went.
TEST_F(WindowPointer, TwoControlsEachHoldTheirOwnPress) {
  Press(Cell(2));
  Press({100, 100}, Qt::RightButton);
  Move({150, 120});                                 // over the drawing area: cell 6's column
  Move(At(Window().GridView(), {5 * 24 + 3, 40}));  // below the grid: cell 5
  Release({150, 120}, Qt::RightButton);             // back over the drawing area
  Release(Cell(7));                                 // the grid's release: no change
  EXPECT_EQ(fSeen, (Seen{"colour 2/0", "down right 100,100", "colour 6/0", "move 150,120",
                         "colour 5/0", "up right 150,120"}));
}

TEST_F(WindowPointer, SecondPressOfADoubleClickIsAPressOnTheDrawingArea) {
  Click(Button(Form().SpeedButton5));
  fSeen.clear();
  // The first click makes an empty rectangle and selects it; the second press, with the
  // select tool back and off the rectangle's handles, deselects it.
  DoubleClickThroughQt({60, 60}, {64, 60});
  // The system may move the pointer to a press first; only presses and releases count here.
  std::erase_if(fSeen, [](const std::string& seen) { return seen.starts_with("move"); });
  EXPECT_EQ(fSeen, (Seen{"down left 60,60", "up left 60,60", "down left 64,60", "up left 64,60"}));
  ASSERT_EQ(Form().Metas().size(), 1u);
  EXPECT_EQ(Form().Meta(), nullptr);
}

TEST_F(WindowPointer, SecondPressOfADoubleClickIsAPressOnButtonsAndTheGrid) {
  DoubleClickThroughQt(Button(Form().SpeedButton7), Button(Form().SpeedButton7));
  // Cells 0 and 1 meet at grid column 24: the two presses land on either side of it.
  DoubleClickThroughQt(At(Window().GridView(), {22, 12}), At(Window().GridView(), {25, 12}));
  DoubleClickThroughQt(At(Window().GridView(), {46, 12}), At(Window().GridView(), {49, 12}),
                       Qt::RightButton);
  EXPECT_EQ(fSeen, (Seen{"click Up", "click Up", "colour 1/0", "colour 1/1", "colour 1/2"}));
}

}  // namespace

namespace {

// The second press of a double click that drags out of the drawing area and is released
// outside: the area holds it as any left press, so it gets the moves and the release.
TEST_F(WindowPointer, SecondPressOfADoubleClickDraggedOutIsHeldToItsRelease) {
  QWindow* window = Window().windowHandle();
  QTest::lastMouseTimestamp += 1000;
  const auto send = [&](QPoint point, Qt::MouseButtons held, Qt::MouseButton button,
                        QEvent::Type type) {
    const QPoint at = Window().FormArea().mapTo(&Window(), point);
    qt_handleMouseEvent(window, at, window->mapToGlobal(at), held, button, type, {},
                        ++QTest::lastMouseTimestamp);
  };
  const QPoint outside = Cell(5);
  send({60, 60}, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
  send({60, 60}, {}, Qt::LeftButton, QEvent::MouseButtonRelease);
  send({62, 60}, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);  // the double click
  send({200, 200}, Qt::LeftButton, Qt::NoButton, QEvent::MouseMove);
  send(outside, Qt::LeftButton, Qt::NoButton, QEvent::MouseMove);
  send(outside, {}, Qt::LeftButton, QEvent::MouseButtonRelease);
  QTest::lastMouseTimestamp += 1000;
  const std::string out = std::to_string(outside.x()) + "," + std::to_string(outside.y());
  // The system moves the pointer to each press first; those moves are not the drag's.
  std::erase_if(
      fSeen, [](const std::string& seen) { return seen == "move 60,60" || seen == "move 62,60"; });
  EXPECT_EQ(fSeen, (Seen{"down left 60,60", "up left 60,60", "down left 62,60", "move 200,200",
                         "move " + out, "up left " + out}));
}

// A control that holds the presses of two buttons gets each move once.
TEST_F(WindowPointer, AControlHoldingTwoButtonsGetsEachMoveOnce) {
  Press({100, 100});
  Press({120, 100}, Qt::RightButton);
  Move({150, 120});
  Move({160, 130});
  Release({160, 130}, Qt::RightButton);
  Release({160, 130});
  EXPECT_EQ(fSeen, (Seen{"down left 100,100", "down right 120,100", "move 150,120", "move 160,130",
                         "up right 160,130", "up left 160,130"}));
}

}  // namespace
