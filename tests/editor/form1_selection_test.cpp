// Select-tool presses: picking from the top of the painting order, deselecting, and which
// presses start a drag.
#include <gtest/gtest.h>

#include "tests/editor/form1_fixture.h"

namespace {

class SelectionTest : public EditorTest {
 protected:
  // Three overlapping rectangles; (60, 60) lies in all of them, the last one on top.
  void SetUp() override {
    driver::Create(form, form.SpeedButton5, 10, 10, 100, 100);
    driver::Create(form, form.SpeedButton6, 40, 40, 130, 130);
    driver::Create(form, form.SpeedButton5, 50, 50, 70, 70);
    Settle();
  }
  int SelectedCount() const {
    int n = 0;
    for (const auto& shape : form.Metas()) n += shape->fSelected ? 1 : 0;
    return n;
  }
};

TEST_F(SelectionTest, APressOnEmptySpaceDeselectsAndRepaints) {
  ASSERT_EQ(form.Meta(), Listed(2));
  driver::Click(form, 300, 250);
  EXPECT_EQ(form.Meta(), nullptr);
  EXPECT_EQ(SelectedCount(), 0);
  EXPECT_TRUE(form.RepaintPending());
  EXPECT_EQ(CheckInvariants(form, false), "");

  Settle();
  driver::Click(form, 300, 250);  // again, now without a current shape
  EXPECT_TRUE(form.RepaintPending());
}

TEST(EditorSelection, APressOnAnEmptyListRepaints) {
  TForm1 form;
  driver::Press(form, 5, 5);
  EXPECT_EQ(form.Meta(), nullptr);
  EXPECT_EQ(form.MetaMove(), -1);
  EXPECT_TRUE(form.RepaintPending());
}

// Where shapes overlap, the one latest in the list that contains the point becomes current.
TEST_F(SelectionTest, OverlappingShapesYieldTheTopmostThatContainsThePoint) {
  struct Case {
    std::int32_t x, y;
    int expected;  // index in the list, -1 for none
  };
  const Case cases[] = {{60, 60, 2},   {45, 45, 1}, {120, 120, 1}, {20, 20, 0},   {100, 20, 0},
                        {101, 20, -1}, {70, 70, 2}, {71, 71, 1},   {130, 130, 1}, {131, 130, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "press at (" << c.x << ", " << c.y << ")");
    driver::Click(form, 300, 300);  // start from no current shape
    driver::Click(form, c.x, c.y);
    EXPECT_EQ(form.Meta(), c.expected < 0 ? nullptr : Listed(static_cast<std::size_t>(c.expected)));
    EXPECT_EQ(SelectedCount(), c.expected < 0 ? 0 : 1);
    EXPECT_EQ(CheckInvariants(form, false), "");
  }
}

// Selecting is not grabbing: the moves after the selecting press change nothing; a further
// press on the interior of the now current shape starts the drag.
TEST_F(SelectionTest, APressThatSelectsStartsNoDrag) {
  driver::Click(form, 20, 20);
  const TMeta* bottom = Listed(0);
  ASSERT_EQ(form.Meta(), bottom);
  Settle();
  driver::Press(form, 11, 30);  // handle code -1 of the current shape: selects again
  EXPECT_EQ(form.MetaMove(), -1);
  Settle();
  driver::Move(form, 200, 200);
  EXPECT_EQ(CornersOf(bottom), (Corners{10, 10, 100, 100}));
  EXPECT_FALSE(form.RepaintPending());
  driver::Release(form, 200, 200);

  driver::Press(form, 30, 30);
  EXPECT_EQ(form.MetaMove(), 8);
  driver::Move(form, 35, 32);
  EXPECT_EQ(CornersOf(bottom), (Corners{15, 12, 105, 102}));
}

// A handle or the interior of the current shape wins over shapes that lie above it there, and
// nothing is repainted until the first move.
TEST_F(SelectionTest, TheCurrentShapesHandleWinsOverShapesAbove) {
  driver::Click(form, 20, 20);
  const TMeta* bottom = Listed(0);
  Settle();
  const TBitmap before = form.Image1.Picture();
  driver::Press(form, 100, 100);  // handle 4 of the bottom shape, inside the middle one
  EXPECT_EQ(form.Meta(), bottom);
  EXPECT_EQ(form.MetaMove(), 4);
  EXPECT_TRUE(bottom->fSelected);
  EXPECT_FALSE(Listed(1)->fSelected);
  EXPECT_FALSE(form.RepaintPending());
  EXPECT_TRUE(form.Image1.Picture() == before);
  EXPECT_EQ(CheckInvariants(form, true), "");
  driver::Move(form, 110, 105);
  EXPECT_TRUE(form.RepaintPending());
  EXPECT_EQ(CornersOf(bottom), (Corners{10, 10, 110, 105}));
}

// Within 2 pixels of an edge but off its handles the press is no grab: the shape is deselected
// and the walk from the top finds it again where nothing lies above it.
TEST_F(SelectionTest, APressNearAnEdgeBetweenHandlesSelectsAgain) {
  driver::Click(form, 20, 20);
  const TMeta* bottom = Listed(0);
  Settle();
  driver::Press(form, 30, 11);
  EXPECT_EQ(form.MetaMove(), -1);
  EXPECT_EQ(form.Meta(), bottom);
  EXPECT_TRUE(bottom->fSelected);
  EXPECT_TRUE(form.RepaintPending());
  driver::Release(form, 30, 11);
  Settle();
  driver::Press(form, 98, 60);  // the same near the right edge, inside the middle shape
  EXPECT_EQ(form.Meta(), Listed(1));
  EXPECT_FALSE(bottom->fSelected);
}

// Buttons and modifiers are never looked at: every combination gives the same state.
// Shift is left out: a shift press toggles a shape in the selection (form1_multi_test.cpp).
TEST(EditorSelection, EveryButtonAndModifierActsAlike) {
  struct Row {
    TMouseButton button;
    TShiftState shift;
  };
  const Row rows[] = {{mbLeft, 0},
                      {mbRight, ssRight},
                      {mbMiddle, ssMiddle},
                      {mbLeft, ssCtrl | ssLeft},
                      {mbRight, ssCtrl | ssAlt | ssRight}};
  using State = std::array<std::int32_t, 9>;
  auto run = [](const Row& row) {
    TForm1 form;
    form.SpeedButton5.Click();
    driver::Press(form, 10, 10, row.button, row.shift);
    driver::Move(form, 60, 70, row.shift);
    driver::Release(form, 80, 90, row.button, row.shift);
    driver::Press(form, 40, 40, row.button, row.shift);  // interior: drag
    driver::Move(form, 45, 47, row.shift);
    driver::Release(form, 45, 47, row.button, row.shift);
    const TMeta* shape = form.Metas().at(0).get();
    return State{shape->fLeft,    shape->fTop,  shape->fRight, shape->fBottom,      form.Function(),
                 form.MetaMove(), form.DownX(), form.DownY(),  form.Image1.Cursor()};
  };
  const State reference = run(rows[0]);
  EXPECT_EQ(reference, (State{15, 17, 85, 97, 0, -1, 45, 47, crCross}));
  for (const Row& row : rows)
    EXPECT_EQ(run(row), reference) << "button " << row.button << ", shift " << +row.shift;
}

}  // namespace
