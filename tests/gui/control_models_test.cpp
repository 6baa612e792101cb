// Rules of the control models that the window relies on, without a display.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/color_grid.h"
#include "platform/controls/image.h"
#include "platform/controls/speed_button.h"

namespace {

// A tool group of three and one ungrouped button, recording every OnClick by caption.
struct Buttons {
  // Declared before the buttons because they take its address in their initialisers; members are
  // built in this order and destroyed in reverse, so the group outlives the buttons.
  TButtonGroup group;
  TSpeedButton first{"A", 0, &group};
  TSpeedButton second{"B", 1, &group};
  TSpeedButton third{"C", 2, &group};
  TSpeedButton loose{"Up", 0};
  std::vector<std::string> clicks;

  // The handlers capture this, so a copied or moved Buttons would still record into the old
  // object; each test builds its own in place.
  Buttons() {
    for (TSpeedButton* b : {&first, &second, &third, &loose})
      b->OnClick = [this](TObject* sender) {
        clicks.push_back(static_cast<TSpeedButton*>(sender)->Caption());
      };
    // Starts every test with A down. This records no click, so clicks is still empty when a test
    // begins.
    first.SetDown(true);
  }
  // Joins the captions of all the buttons that are down, in a fixed order, so one comparison also
  // catches an extra button: A and B down together would give "AB".
  std::string DownOnes() const {
    std::string s;
    for (const TSpeedButton* b : {&first, &second, &third, &loose})
      if (b->Down()) s += b->Caption();
    return s;
  }
};

TEST(SpeedButtonModel, ClickPutsAGroupButtonDownAndStillRaisesOnClickWhenDown) {
  Buttons b;
  b.second.Click();
  EXPECT_EQ(b.DownOnes(), "B");
  b.second.Click();
  EXPECT_EQ(b.DownOnes(), "B");
  EXPECT_EQ(b.clicks, (std::vector<std::string>{"B", "B"}));
}

TEST(SpeedButtonModel, SettingDownFromTheProgramRaisesNoClick) {
  Buttons b;
  b.third.Click();
  // Drops the "C" recorded by the click above, so the final check covers the SetDown calls alone.
  b.clicks.clear();
  b.first.SetDown(true);
  EXPECT_EQ(b.DownOnes(), "A");
  b.first.SetDown(true);   // Already down: nothing happens.
  b.first.SetDown(false);  // The group is never left with every button up.
  EXPECT_EQ(b.DownOnes(), "A");
  EXPECT_TRUE(b.clicks.empty());
}

TEST(SpeedButtonModel, UngroupedButtonNeverStaysDown) {
  Buttons b;
  b.loose.Click();
  b.loose.SetDown(true);
  // "A" shows both that the loose button came back up and that it left the group's choice alone.
  EXPECT_EQ(b.DownOnes(), "A");
  EXPECT_EQ(b.clicks, (std::vector<std::string>{"Up"}));
  EXPECT_EQ(b.loose.GroupIndex(), 0);
  // The index comes from belonging to a group, not from the second constructor argument, which is
  // 0 for both first and loose.
  EXPECT_EQ(b.first.GroupIndex(), 1);
}

TEST(SpeedButtonModel, OnDownChangedComesForEachButtonWhoseStateChanged) {
  Buttons b;
  std::string changed;
  // x is captured by value since the loop variable changes on each pass. The handlers are set
  // after the constructor put A down, so that change is not recorded.
  for (TSpeedButton* x : {&b.first, &b.second, &b.third})
    x->OnDownChanged = [&changed, x] { changed += x->Caption(); };
  b.third.Click();
  // The button going up reports before the one going down, and B, whose state did not change,
  // stays silent.
  EXPECT_EQ(changed, "AC");
  changed.clear();
  b.third.Click();
  EXPECT_EQ(changed, "");
}

// Records OnChange and OnCellChanged in the order they come.
struct Grid {
  TColorGrid grid;
  std::string log;
  Grid() {
    grid.OnChange = [this](TObject*) { log += "change;"; };
    grid.OnCellChanged = [this](int cell) { log += std::to_string(cell) + ";"; };
  }
  // The middle of a cell across: with cells 24 wide, cell 9 gives 9 * 24 + 12 = 228, well inside
  // 216 .. 239.
  static std::int32_t MidOf(int cell) { return cell * TColorGrid::kCellWidth + 12; }
};

TEST(ColorGridModel, CellUnderAPointClampsIntoTheGrid) {
  struct Case {
    std::int32_t x, y;
    int cell;
  };
  // The cells form a single row, so y never affects the result. Across, 215 / 24 gives 8 and 216 /
  // 24 gives 9, while 384 / 24 would be 16 and is held to the last cell, 15.
  for (const Case c : {Case{0, 0, 0},
                       {23, 24, 0},
                       {24, 0, 1},
                       {383, 0, 15},
                       {384, 0, 15},
                       {-5, -7, 0},
                       {100, 1000, 4},
                       {INT32_MIN, INT32_MAX, 0},
                       {INT32_MAX, INT32_MIN, 15},
                       {215, 12, 8},
                       {216, 12, 9}})
    EXPECT_EQ(TColorGrid::CellAt(c.x, c.y), c.cell) << "at (" << c.x << ", " << c.y << ")";
}

TEST(ColorGridModel, StartsWithBothChoicesOnBlackLabelledFB) {
  const TColorGrid grid;
  EXPECT_EQ(grid.ForegroundColor(), clBlack);
  EXPECT_EQ(grid.BackgroundColor(), clBlack);
  EXPECT_EQ(grid.LabelOf(0), "FB");
  for (int cell = 1; cell < TColorGrid::kCells; ++cell) EXPECT_EQ(grid.LabelOf(cell), "") << cell;
}

TEST(ColorGridModel, LeftPicksForegroundRightBackgroundMiddleNothing) {
  Grid g;
  g.grid.MouseDown(mbLeft, Grid::MidOf(9), 3);
  g.grid.MouseUp(mbLeft);
  // The cell that loses the mark is reported first, then the one that gains it, and OnChange comes
  // once after both.
  EXPECT_EQ(g.log, "0;9;change;");
  g.log.clear();
  g.grid.MouseDown(mbMiddle, Grid::MidOf(4), 3);
  g.grid.MouseMove(Grid::MidOf(5), 3);
  g.grid.MouseUp(mbMiddle);
  // A middle press starts no hold, so the move that follows it chooses nothing either.
  EXPECT_EQ(g.log, "");
  g.grid.MouseDown(mbRight, Grid::MidOf(12), 3);
  g.grid.MouseUp(mbRight);
  EXPECT_EQ(g.grid.ForegroundColor(), clRed);
  EXPECT_EQ(g.grid.BackgroundColor(), clBlue);
  EXPECT_EQ(g.grid.LabelOf(9), "FG");
  EXPECT_EQ(g.grid.LabelOf(12), "BG");
  EXPECT_EQ(g.grid.LabelOf(0), "");
}

TEST(ColorGridModel, ChoosingTheCellAlreadyChosenRaisesNothing) {
  Grid g;
  g.grid.MouseDown(mbLeft, Grid::MidOf(9), 0);
  g.grid.MouseUp(mbLeft);
  g.log.clear();
  g.grid.MouseDown(mbLeft, Grid::MidOf(9), 0);
  g.grid.MouseUp(mbLeft);
  EXPECT_EQ(g.log, "");
  g.grid.MouseDown(mbRight, Grid::MidOf(9), 0);  // The background joins it: one change.
  g.grid.MouseUp(mbRight);
  // The foreground was already on 9, yet 9 is reported because its label goes from "FG" to "FB"; 0
  // loses its remaining mark.
  EXPECT_EQ(g.log, "0;9;change;");
  EXPECT_EQ(g.grid.LabelOf(9), "FB");
  EXPECT_EQ(g.grid.LabelOf(0), "");
}

TEST(ColorGridModel, DragSweepsTheHeldChoiceAndStopsAtTheEnds) {
  Grid g;
  g.grid.MouseDown(mbLeft, Grid::MidOf(2), 0);
  g.log.clear();
  int changes = 0;
  // Replaces the fixture's handler after the press, so the count covers only the moves.
  g.grid.OnChange = [&](TObject*) { ++changes; };
  // The repeated 3 stays in the same cell and raises nothing, so four moves make three changes.
  for (int cell : {3, 3, 4, 5}) g.grid.MouseMove(Grid::MidOf(cell), 10);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(g.grid.ForegroundIndex(), 5);
  // A held drag goes on outside the grid: x clamps to the last cell and the negative y is ignored.
  g.grid.MouseMove(5000, -40);
  EXPECT_EQ(g.grid.ForegroundIndex(), 15);
  g.grid.MouseUp(mbLeft);
  EXPECT_EQ(changes, 4);
  g.grid.MouseMove(Grid::MidOf(1), 0);  // Released: moves choose nothing.
  EXPECT_EQ(g.grid.ForegroundIndex(), 15);
  EXPECT_EQ(g.grid.BackgroundIndex(), 0);
}

TEST(ColorGridModel, ReleaseOfAnotherButtonDoesNotEndTheHold) {
  Grid g;
  int releases = 0;
  g.grid.OnRelease = [&](TObject*) { ++releases; };
  g.grid.MouseDown(mbRight, Grid::MidOf(1), 0);
  g.grid.MouseDown(mbLeft, Grid::MidOf(7), 0);  // A second press while held chooses nothing.
  g.grid.MouseUp(mbLeft);
  EXPECT_EQ(releases, 0);
  // The hold still belongs to the right button, so this moves the background from 1 to 3 and
  // leaves the foreground at 0.
  g.grid.MouseMove(Grid::MidOf(3), 0);
  EXPECT_EQ(g.grid.BackgroundIndex(), 3);
  EXPECT_EQ(g.grid.ForegroundIndex(), 0);
  g.grid.MouseUp(mbRight);
  EXPECT_FALSE(g.grid.Holding());
  EXPECT_EQ(releases, 1) << "the end of the gesture is told once";
  g.grid.MouseUp(mbRight);
  g.grid.MouseDown(mbMiddle, Grid::MidOf(4), 0);
  g.grid.MouseUp(mbMiddle);
  EXPECT_EQ(releases, 1) << "no gesture, no end";
}

TEST(ColorGridModel, LabelColourIsWorkedOutPerChannel) {
  // Each channel becomes 0 if it is light and 255 if it is dark, rather than being inverted:
  // maroon's red of 128 gives 0 and its two zeros give 255.
  EXPECT_EQ(TColorGrid::LabelColorOf(0), clWhite);                 // black
  EXPECT_EQ(TColorGrid::LabelColorOf(1), MakeColor(0, 255, 255));  // maroon
  EXPECT_EQ(TColorGrid::LabelColorOf(7), clBlack);                 // silver
  EXPECT_EQ(TColorGrid::LabelColorOf(8), clBlack);                 // gray: 128 counts as light
  EXPECT_EQ(TColorGrid::LabelColorOf(11), MakeColor(0, 0, 255));   // yellow
  EXPECT_EQ(TColorGrid::LabelColorOf(15), clBlack);                // white
}

TEST(ImageModel, ToRasterIsTheFloorOfTheScaledPosition) {
  struct Case {
    std::int32_t pos, extent, raster, expected;
  };
  // The result is pos * raster / extent rounded down, not towards zero: -1 * 376 / 752 is -0.5 and
  // must give -1, or a point just outside the image would land in column 0. Positions past the end
  // are not clamped to the raster (999 over 500 gives 751), an extent of 0 gives 0, and results
  // beyond 32 bits stop at the ends of the range.
  for (const Case c : {Case{0, 376, 376, 0},
                       {375, 376, 376, 375},
                       {-1, 376, 376, -1},
                       {600, 752, 376, 300},
                       {601, 752, 376, 300},
                       {-1, 752, 376, -1},
                       {-2, 752, 376, -1},
                       {-3, 752, 376, -2},
                       {999, 500, 376, 751},
                       {499, 500, 376, 375},
                       {100, 200, 307, 153},
                       {5, 0, 376, 0},
                       {INT32_MAX, 1, 376, INT32_MAX},
                       {INT32_MIN, 1, 376, INT32_MIN}})
    EXPECT_EQ(TImage::ToRaster(c.pos, c.extent, c.raster), c.expected)
        << "pos " << c.pos << " over " << c.extent << " showing " << c.raster;
}

TEST(ImageModel, CursorChangeIsReportedOnceAndDrawingReportsThePicture) {
  TImage image;
  int cursorChanges = 0;
  int pictureChanges = 0;
  image.OnCursorChanged = [&] { ++cursorChanges; };
  image.OnPictureChanged = [&](const TRect&) { ++pictureChanges; };
  image.SetCursor(crCross);
  image.SetCursor(crCross);
  // One report for two calls also shows that a new image starts with a different cursor.
  EXPECT_EQ(cursorChanges, 1);
  image.Canvas().Rectangle(1, 1, 5, 5);
  EXPECT_EQ(pictureChanges, 1);
}

// What was written since the last ask: the figures' rectangles together, nothing once taken,
// the whole raster once it was asked for to be written straight into.
TEST(ImageModel, TakeWrittenHoldsEveryFigureSinceTheLastAsk) {
  TImage image;
  std::vector<TRect> reported;
  image.OnPictureChanged = [&](const TRect& r) { reported.push_back(r); };
  EXPECT_EQ(image.TakeWritten(), TRect{}) << "a new image";
  image.Canvas().Rectangle(10, 20, 15, 22);
  image.Canvas().MoveTo(100, 3);
  image.Canvas().LineTo(103, 3);
  // Must stop the test on failure, as the next check indexes both entries.
  ASSERT_EQ(reported.size(), 2u);
  // The union takes its left and bottom from the rectangle and its top and right from the line.
  // Building it from the reported areas keeps the test independent of how far each report reaches
  // around its figure.
  EXPECT_EQ(image.TakeWritten(),
            (TRect{reported[0].Left, reported[1].Top, reported[1].Right, reported[0].Bottom}));
  EXPECT_EQ(image.TakeWritten(), TRect{}) << "taken";
  image.Canvas().Rectangle(500, 500, 600, 600);  // wholly outside the raster: nothing written
  EXPECT_EQ(image.TakeWritten(), TRect{});
  // Only one pixel is set, but asking for the writable picture counts as writing all of it.
  image.WritablePicture().SetPixelAt(0, 0, clLime);
  EXPECT_EQ(image.TakeWritten(), (TRect{0, 0, kSurfaceWidth, kSurfaceHeight}));
  // Figures drawn while someone else holds the canvas's OnChange (a repaint) are not counted.
  auto own = std::exchange(image.Canvas().OnChange, nullptr);
  // The image learns of figures through its own handler on the canvas, which is detached here.
  image.Canvas().Rectangle(1, 1, 5, 5);
  // Putting the handler back must not bring in the figure drawn without it.
  image.Canvas().OnChange = std::move(own);
  EXPECT_EQ(image.TakeWritten(), TRect{});
}

}  // namespace
