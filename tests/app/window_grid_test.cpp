// The colour grid driven by real pointer events, its labels checked on the screen.
#include <QImage>
#include <cstdlib>

#include "platform/qt/color_grid_view.h"
#include "platform/qt/speed_button_view.h"
#include "tests/app/window_fixture.h"

namespace {

class WindowGrid : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto handler = Form().ColorGrid.OnChange;
    Form().ColorGrid.OnChange = [this, handler](TObject* sender) {
      ++fChanges;
      handler(sender);
    };
  }
  // The middle of a cell, or a point of the grid, in window coordinates.
  QPoint Cell(int cell, int y = 12) { return GridPoint(cell * 24 + 12, y); }
  QPoint GridPoint(int x, int y) { return At(Window().GridView(), {x, y}); }
  TColorGrid& Grid() { return Form().ColorGrid; }

  int fChanges = 0;
};

// What a cell of a grab shows: the pixels in the cell's label colour, and those in neither
// the label colour nor the cell's own (labels are drawn unsmoothed, so there are none).
struct CellLook {
  int labelPixels = 0;
  int strayPixels = 0;
};

CellLook LookOf(const QImage& grab, int cell) {
  const QColor fill(RedOf(kGridColors[cell]), GreenOf(kGridColors[cell]),
                    BlueOf(kGridColors[cell]));
  const TColor l = TColorGrid::LabelColorOf(cell);
  const QColor label(RedOf(l), GreenOf(l), BlueOf(l));
  CellLook look;
  for (int y = 0; y < 25; ++y)
    for (int x = cell * 24; x < cell * 24 + 24; ++x) {
      const QColor c = grab.pixelColor(x, y);
      if (c == label)
        ++look.labelPixels;
      else if (c != fill)
        ++look.strayPixels;
    }
  return look;
}

// The bounding box of the pixels of a cell that differ from its fill colour.
QRect InkBox(const QImage& grab, int cell) {
  const QColor fill(RedOf(kGridColors[cell]), GreenOf(kGridColors[cell]),
                    BlueOf(kGridColors[cell]));
  QRect box;
  for (int y = 0; y < 25; ++y)
    for (int x = cell * 24; x < cell * 24 + 24; ++x)
      if (grab.pixelColor(x, y) != fill) box |= QRect(x - cell * 24, y, 1, 1);
  return box;
}

QImage GrabGrid(ColorGridView& view) {
  return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(WindowGrid, StartsWithBlackChosenTwiceAndLabelledFBInWhite) {
  EXPECT_EQ(Grid().ForegroundColor(), clBlack);
  EXPECT_EQ(Grid().BackgroundColor(), clBlack);
  const QImage grab = GrabGrid(Window().GridView());
  ASSERT_EQ(grab.size(), QSize(384, 25));
  EXPECT_GT(LookOf(grab, 0).labelPixels, 10);
  for (int cell = 1; cell < 16; ++cell) {
    const CellLook look = LookOf(grab, cell);
    EXPECT_EQ(look.labelPixels + look.strayPixels, 0) << "cell " << cell << " has no label";
  }
}

TEST_F(WindowGrid, LabelsAreCentredAndCarryTheirText) {
  Click(Cell(9));                   // foreground red
  Click(Cell(7), Qt::RightButton);  // background silver
  const QImage grab = GrabGrid(Window().GridView());
  for (const int cell : {9, 7}) {
    const CellLook look = LookOf(grab, cell);
    EXPECT_GT(look.labelPixels, 10) << "cell " << cell;
    const QRect ink = InkBox(grab, cell);
    // Centred: the margins on either side differ by at most one pixel.
    EXPECT_LE(std::abs(ink.left() - (23 - ink.right())), 1) << "cell " << cell;
    EXPECT_LE(std::abs(ink.top() - (24 - ink.bottom())), 1) << "cell " << cell;
  }
  EXPECT_EQ(LookOf(grab, 0).labelPixels + LookOf(grab, 0).strayPixels, 0);
  // The texts differ, so the ink differs: "FG", "BG" and "FB" render apart.
  Click(Cell(9), Qt::RightButton);
  const QImage both = GrabGrid(Window().GridView());
  EXPECT_NE(both.copy(9 * 24, 0, 24, 25), grab.copy(9 * 24, 0, 24, 25));
  EXPECT_EQ(Grid().LabelOf(9), "FB");
}

// Each cell's label takes, per channel, 0 where the cell is 128 or more and 255 below it.
TEST_F(WindowGrid, LabelColourFollowsEachCellsChannels) {
  for (int cell = 0; cell < 16; ++cell) {
    Click(Cell(cell));
    const CellLook look = LookOf(GrabGrid(Window().GridView()), cell);
    EXPECT_GT(look.labelPixels, 10) << "cell " << cell;
    EXPECT_EQ(look.strayPixels, 0) << "cell " << cell;
  }
}

TEST_F(WindowGrid, ClickOnTheChosenCellRaisesNothingThenRightClickJoinsIt) {
  Click(Cell(9));
  EXPECT_EQ(fChanges, 1);
  Click(Cell(9));
  EXPECT_EQ(fChanges, 1);
  Click(Cell(9), Qt::RightButton);
  EXPECT_EQ(fChanges, 2);
  EXPECT_EQ(Grid().ForegroundColor(), clRed);
  EXPECT_EQ(Grid().BackgroundColor(), clRed);
  EXPECT_EQ(Grid().LabelOf(9), "FB");
  EXPECT_EQ(Grid().LabelOf(0), "");
  Press(Cell(9), Qt::RightButton);
  Release(Cell(9), Qt::RightButton);
  EXPECT_EQ(fChanges, 2) << "neither the press on the background nor the release changes it";
}

TEST_F(WindowGrid, MiddleClickChangesNothing) {
  Click(Cell(5), Qt::MiddleButton);
  Press(Cell(6), Qt::MiddleButton);
  Move(Cell(8));
  Release(Cell(8), Qt::MiddleButton);
  EXPECT_EQ(fChanges, 0);
  EXPECT_EQ(Grid().ForegroundIndex(), 0);
  EXPECT_EQ(Grid().BackgroundIndex(), 0);
}

TEST_F(WindowGrid, DragSweepsAlongTheRowAndStaysOnTheEndCellsBeyondIt) {
  Click(Cell(2));
  fChanges = 0;
  Press(Cell(2));
  for (int cell : {3, 4, 5}) Move(Cell(cell));
  EXPECT_EQ(fChanges, 3);
  EXPECT_EQ(Grid().ForegroundIndex(), 5);
  Move(GridPoint(600, 80));  // Past the grid's right end, below it, over the panel.
  EXPECT_EQ(Grid().ForegroundIndex(), 15);
  Move(GridPoint(-200, -100));  // Over the drawing area.
  EXPECT_EQ(Grid().ForegroundIndex(), 0);
  Release(GridPoint(-200, -100));
  EXPECT_EQ(fChanges, 5);
  EXPECT_TRUE(Form().Metas().empty()) << "the drawing area saw nothing of the drag";
  Move(Cell(7));
  EXPECT_EQ(Grid().ForegroundIndex(), 0) << "released: moves choose nothing";
}

TEST_F(WindowGrid, RightDragSweepsTheBackground) {
  Press(Cell(14), Qt::RightButton);
  Move(Cell(12));
  Move(Cell(11));
  Release(Cell(11), Qt::RightButton);
  EXPECT_EQ(Grid().BackgroundIndex(), 11);
  EXPECT_EQ(Grid().ForegroundIndex(), 0);
  EXPECT_EQ(fChanges, 3);
}

TEST_F(WindowGrid, ColourChangeRecoloursTheSelectedShape) {
  Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
  Drag({40, 40}, {140, 120});
  ASSERT_EQ(Form().Metas().size(), 1u);
  Click(Cell(12));
  Click(Cell(10), Qt::RightButton);
  EXPECT_EQ(Form().Metas()[0]->fForeColor, clBlue);
  EXPECT_EQ(Form().Metas()[0]->fBackColor, clLime);
}

}  // namespace
