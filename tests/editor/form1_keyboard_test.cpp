// The keyboard's own operations: inserting a shape, walking the shapes, reshaping by key.
#include <gtest/gtest.h>

#include <vector>

#include "shapes/kind.h"
#include "tests/editor/form1_fixture.h"
#include "tests/editor/step_names.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

constexpr std::uint16_t kAltKey = 18;
constexpr std::uint16_t kEscapeKey = 27;

class KeyboardTest : public EditorTest {
 protected:
  std::size_t Steps() const { return form.History().UndoCount(); }
  // The whole picture shows at the design size.
  static constexpr TRect kWhole{0, 0, 376, 307};
};

// Ctrl+Enter's insert equals the same shape drawn by the mouse: its box centred in what
// shows, the grid's colours, one step named as a drawing, selected alone, the tool back to
// "<>".
TEST_F(KeyboardTest, InsertMakesTheDrawnShapeCentredInWhatShows) {
  struct Case {
    TSpeedButton* tool;
    TShapeKind kind;
    const char* step;
    TRect visible;
    Corners expected;
  };
  const Case cases[] = {
      {&form.SpeedButton2, TShapeKind::kLine, "Create line", kWhole, {158, 133, 218, 173}},
      {&form.SpeedButton3,
       TShapeKind::kHollowEllipse,
       "Create ellipse",
       {100, 50, 201, 151},
       {120, 80, 180, 120}},
      {&form.SpeedButton6,
       TShapeKind::kFilledRectangle,
       "Create filled rectangle",
       {-20, -20, 20, 20},
       {-30, -20, 30, 20}},
  };
  driver::PickColor(form, mbLeft, 9);
  driver::PickColor(form, mbRight, 12);
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.step);
    const std::size_t before = Steps();
    ASSERT_FALSE(form.CanInsertShape());  // the select tool
    ASSERT_FALSE(form.InsertShape(cs.visible));
    cs.tool->Click();
    ASSERT_TRUE(form.CanInsertShape());
    ASSERT_TRUE(form.InsertShape(cs.visible));
    const TMeta* made = form.Metas().back().get();
    EXPECT_EQ(KindOf(*made), cs.kind);
    EXPECT_EQ(CornersOf(made), cs.expected);
    EXPECT_EQ(made->fForeColor, kGridColors[9]);
    EXPECT_EQ(made->fBackColor, kGridColors[12]);
    EXPECT_EQ(form.Meta(), made);
    EXPECT_EQ(form.Selection(), std::vector<const TMeta*>{made});
    EXPECT_EQ(form.Function(), 0);
    EXPECT_TRUE(form.SpeedButton1.Down());
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(NameText(form.History().UndoName()), cs.step);
    Settle();
    EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");
  }
  // Undo takes the newest away again.
  form.Undo();
  EXPECT_EQ(form.Metas().size(), 2u);
}

TEST_F(KeyboardTest, InsertWaitsForADragAndKeepsTheShapeLimit) {
  form.SpeedButton5.Click();
  driver::Press(form, 10, 10);
  driver::Move(form, 30, 30);
  EXPECT_FALSE(form.CanInsertShape());
  EXPECT_FALSE(form.InsertShape(kWhole));
  driver::Release(form, 30, 30);
  ASSERT_EQ(form.Metas().size(), 1u);
  form.SpeedButton5.Click();
  form.SetShapeLimit(1);
  EXPECT_FALSE(form.InsertShape(kWhole));
  EXPECT_EQ(form.Metas().size(), 1u);
  form.SetShapeLimit(2);
  EXPECT_TRUE(form.InsertShape(kWhole));
}

// Tab walks down the painting order from the top, wrapping, each shape selected alone.
TEST_F(KeyboardTest, SelectNextWalksFromTheTopAndWraps) {
  EXPECT_FALSE(form.SelectNextShape(true));  // no shape
  driver::Create(form, form.SpeedButton5, 10, 10, 40, 40);
  driver::Create(form, form.SpeedButton5, 60, 10, 90, 40);
  driver::Create(form, form.SpeedButton5, 110, 10, 140, 40);
  driver::Key(form, kEscapeKey);
  ASSERT_EQ(form.Meta(), nullptr);
  const TMeta* bottom = Listed(0);
  const TMeta* middle = Listed(1);
  const TMeta* top = Listed(2);
  const std::vector<const TMeta*> forward{top, middle, bottom, top};
  for (const TMeta* expected : forward) {
    ASSERT_TRUE(form.SelectNextShape(true));
    EXPECT_EQ(form.Meta(), expected);
    EXPECT_EQ(form.Selection(), std::vector<const TMeta*>{expected});
  }
  const std::vector<const TMeta*> backward{bottom, middle, top, bottom};
  for (const TMeta* expected : backward) {
    ASSERT_TRUE(form.SelectNextShape(false));
    EXPECT_EQ(form.Meta(), expected);
    EXPECT_EQ(form.Selection(), std::vector<const TMeta*>{expected});
  }
  // With none current, Shift+Tab starts at the bottom.
  driver::Key(form, kEscapeKey);
  ASSERT_TRUE(form.SelectNextShape(false));
  EXPECT_EQ(form.Meta(), bottom);
  // From several selected, one alone.
  form.SelectAll();
  ASSERT_TRUE(form.SelectNextShape(true));
  EXPECT_EQ(form.Selection().size(), 1u);
  Settle();
  EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");
  // Selecting is no step.
  EXPECT_EQ(NameText(form.History().UndoName()), "Create rectangle");
}

TEST_F(KeyboardTest, ReshapeByKeyMovesTheSecondCornerAndARunIsOneStep) {
  driver::Create(form, form.SpeedButton6, 40, 40, 120, 100);
  const TMeta* shape = Listed(0);
  const std::size_t before = Steps();
  struct Case {
    std::uint16_t key;
    TShiftState shift;
    Corners expected;
  };
  const Case run[] = {
      {VK_RIGHT, ssAlt, {40, 40, 121, 100}},
      {VK_DOWN, ssAlt | ssShift, {40, 40, 121, 110}},
      {VK_LEFT, ssAlt | ssShift, {40, 40, 111, 110}},
      {VK_UP, ssAlt, {40, 40, 111, 109}},
  };
  for (const Case& cs : run) {
    SCOPED_TRACE(testing::Message() << "key " << cs.key);
    ASSERT_TRUE(form.ReshapeByKey(cs.key, cs.shift));
    EXPECT_EQ(CornersOf(shape), cs.expected);
    // The Alt key pressed again on its own keeps the run going.
    driver::Key(form, kAltKey, ssAlt);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(NameText(form.History().UndoName()), "Reshape");
  }
  Settle();
  EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");
  // A plain arrow is a move, a step of its own; another Alt+arrow after it is one too.
  driver::Key(form, VK_RIGHT);
  EXPECT_EQ(Steps(), before + 2);
  EXPECT_EQ(NameText(form.History().UndoName()), "Move");
  ASSERT_TRUE(form.ReshapeByKey(VK_RIGHT, ssAlt));
  EXPECT_EQ(Steps(), before + 3);
  form.Undo();
  form.Undo();
  EXPECT_EQ(CornersOf(shape), (Corners{40, 40, 111, 109}));
  form.Undo();
  EXPECT_EQ(CornersOf(shape), (Corners{40, 40, 120, 100}));
  EXPECT_EQ(Steps(), before);

  // Not an arrow, nothing current, or a drag: nothing.
  EXPECT_FALSE(form.ReshapeByKey(VK_DELETE, ssAlt));
  driver::Key(form, kEscapeKey);
  EXPECT_FALSE(form.ReshapeByKey(VK_RIGHT, ssAlt));
  EXPECT_EQ(CornersOf(shape), (Corners{40, 40, 120, 100}));
}

// A run that comes back to where it started leaves no step, as a run of moves does.
TEST_F(KeyboardTest, AReshapeRunBackToItsStartLeavesNoStep) {
  driver::Create(form, form.SpeedButton5, 40, 40, 120, 100);
  const std::size_t before = Steps();
  ASSERT_TRUE(form.ReshapeByKey(VK_RIGHT, ssAlt));
  ASSERT_TRUE(form.ReshapeByKey(VK_LEFT, ssAlt));
  EXPECT_EQ(Steps(), before);
  EXPECT_EQ(NameText(form.History().UndoName()), "Create rectangle");
}

}  // namespace
