// The arrow keys move the current shape; a run of them is one undo step.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/editor/form1_fixture.h"
#include "tests/editor/step_names.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

// Arrives together with ssShift when Shift goes down by itself, and must not end a run of arrow
// moves.
constexpr std::uint16_t kShiftKey = 16;

// Tests start with no repaint pending, so one that is pending after a key press was requested by
// that key.
class ArrowKeysTest : public EditorTest {
 protected:
  // Two filled rectangles; the second (40,40)-(120,100) is current; everything repainted.
  void SetUp() override {
    driver::Create(form, form.SpeedButton6, 10, 10, 60, 60);
    driver::Create(form, form.SpeedButton6, 40, 40, 120, 100);
    Settle();
    moved = Listed(1);
    ASSERT_EQ(form.Meta(), moved);
  }
  std::size_t Steps() const { return form.History().UndoCount(); }

  // Not owned: the form's list holds the shape. Undoing and redoing a move changes this same
  // object, so the pointer stays usable throughout.
  const TMeta* moved = nullptr;
};

// Every case starts from (40,40)-(120,100), because the loop undoes each move. Shift with Left
// gives 40 - 10 = 30 and 120 - 10 = 110; Ctrl leaves the distance at one pixel.
TEST_F(ArrowKeysTest, EachArrowMovesTheCurrentShapeOnePixelOrTenWithShift) {
  struct Case {
    std::uint16_t key;
    TShiftState shift;
    Corners expected;
  };
  const Case cases[] = {
      {VK_LEFT, 0, {39, 40, 119, 100}},       {VK_RIGHT, 0, {41, 40, 121, 100}},
      {VK_UP, 0, {40, 39, 120, 99}},          {VK_DOWN, 0, {40, 41, 120, 101}},
      {VK_LEFT, ssShift, {30, 40, 110, 100}}, {VK_RIGHT, ssShift, {50, 40, 130, 100}},
      {VK_UP, ssShift, {40, 30, 120, 90}},    {VK_DOWN, ssShift, {40, 50, 120, 110}},
      {VK_RIGHT, ssCtrl, {41, 40, 121, 100}}};
  for (const Case& cs : cases) {
    // The unary plus promotes the shift state to an integer, so the trace prints a number and not
    // a character.
    SCOPED_TRACE(testing::Message() << "key " << cs.key << ", shift " << +cs.shift);
    const std::size_t before = Steps();
    // The key code comes back unchanged even though the key was acted on.
    EXPECT_EQ(driver::Key(form, cs.key, cs.shift), cs.key);
    EXPECT_EQ(CornersOf(moved), cs.expected);
    EXPECT_EQ(form.Meta(), moved);
    EXPECT_TRUE(moved->fSelected);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(NameText(form.History().UndoName()), "Move");
    EXPECT_TRUE(form.History().IsModified());
    EXPECT_TRUE(form.RepaintPending());
    Settle();
    // The picture as repainted must equal the reference raster for the form; an empty text means
    // no difference.
    EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");
    form.Undo();
    EXPECT_EQ(CornersOf(moved), (Corners{40, 40, 120, 100}));
    Settle();
    form.History().EndKeyMoves();  // each case is a run of its own
  }
}

// The left edge goes 40, 41, 42 and back to 41, and the top goes from 40 to 50 with Shift, which
// gives (41,50)-(121,110). One undo takes back all four moves.
TEST_F(ArrowKeysTest, ARunOfArrowMovesIsOneStep) {
  const std::size_t before = Steps();
  driver::Key(form, VK_RIGHT);
  driver::Key(form, VK_RIGHT);
  driver::Key(form, kShiftKey, ssShift);  // Shift pressed on its own between moves
  driver::Key(form, VK_DOWN, ssShift);
  driver::Key(form, VK_LEFT);
  EXPECT_EQ(CornersOf(moved), (Corners{41, 50, 121, 110}));
  EXPECT_EQ(Steps(), before + 1);
  EXPECT_EQ(NameText(form.History().UndoName()), "Move");
  driver::Click(form, 300, 300);  // deselected, so that undo must select it again
  form.Undo();
  EXPECT_EQ(CornersOf(moved), (Corners{40, 40, 120, 100}));
  EXPECT_EQ(form.Meta(), moved);
  EXPECT_TRUE(moved->fSelected);
  EXPECT_EQ(Steps(), before);
  form.Redo();
  EXPECT_EQ(CornersOf(moved), (Corners{41, 50, 121, 110}));
  Settle();
  EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");
}

// Anything done between two arrow moves makes the second a step of its own.
TEST_F(ArrowKeysTest, AnActionBetweenArrowMovesStartsANewStep) {
  // Each action must leave the shape current, or the second arrow would have nothing to move.
  const std::pair<std::string, std::function<void()>> between[] = {
      {"a click on the shape", [&] { driver::Click(form, 80, 80); }},
      {"a tool button", [&] { form.SpeedButton1.Click(); }},
      {"a colour picked", [&] { driver::PickColor(form, mbLeft, 4); }},
      {"another key", [&] { driver::Key(form, 'A'); }},
      {"undo and redo",
       [&] {
         form.Undo();
         form.Redo();
       }},
      {"a save", [&] { form.History().MarkClean(); }},
  };
  for (const auto& [name, action] : between) {
    SCOPED_TRACE(name);
    // Read anew in each round, because the colour case leaves the shape one pixel further right
    // for the rounds after it.
    const Corners start = CornersOf(moved);
    driver::Key(form, VK_RIGHT);
    action();
    ASSERT_EQ(form.Meta(), moved);
    const Corners middle = CornersOf(moved);
    // Counted after the action, so a step made by the action itself is not taken for the arrow's.
    const std::size_t steps = Steps();
    driver::Key(form, VK_DOWN);
    EXPECT_EQ(Steps(), steps + 1);
    form.Undo();
    EXPECT_EQ(CornersOf(moved), middle);
    // Picking a colour is a step of its own between the two moves, so a second undo would take
    // back the colour and not the first move.
    if (name != "a colour picked") {
      form.Undo();
      EXPECT_EQ(CornersOf(moved), start);
    }
    Settle();
  }
}

// The moves add up to nothing: 40 - 10 + 10 across and 40 - 1 + 1 down. The step is then dropped
// from the history, so the clean point set at the start is reached again.
TEST_F(ArrowKeysTest, ARunBackToItsStartLeavesNoStepAndNoModification) {
  // Needed because the two shapes drawn in SetUp have already modified the picture.
  form.History().MarkClean();
  const std::size_t before = Steps();
  driver::Key(form, VK_LEFT, ssShift);
  driver::Key(form, VK_UP);
  EXPECT_TRUE(form.History().IsModified());
  driver::Key(form, VK_DOWN);
  driver::Key(form, VK_RIGHT, ssShift);
  EXPECT_EQ(CornersOf(moved), (Corners{40, 40, 120, 100}));
  EXPECT_EQ(Steps(), before);
  EXPECT_FALSE(form.History().IsModified());
  driver::Key(form, VK_RIGHT);  // a new run
  EXPECT_EQ(Steps(), before + 1);
  EXPECT_TRUE(form.History().IsModified());
}

// With no current shape, and during a drag, the arrow keys do nothing, as any other key.
TEST_F(ArrowKeysTest, NothingMovesWithoutACurrentShapeOrDuringADrag) {
  // The expected corners are a parameter because a drag under way has already moved the shape; the
  // keys must add nothing to that.
  const auto expectNothing = [&](const std::string& when, const Corners& corners) {
    SCOPED_TRACE(when);
    const std::size_t steps = Steps();
    for (std::uint16_t key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})
      EXPECT_EQ(driver::Key(form, key, ssShift), key);
    EXPECT_EQ(CornersOf(moved), corners);
    EXPECT_EQ(Steps(), steps);
  };
  driver::Click(form, 300, 300);
  Settle();
  expectNothing("no current shape", {40, 40, 120, 100});
  EXPECT_FALSE(form.RepaintPending());

  driver::Click(form, 80, 80);
  // Grabs the inside of the shape, so the move to (90,85) shifts it by 10 and 5, to
  // (50,45)-(130,105).
  driver::Press(form, 80, 80);
  driver::Move(form, 90, 85);
  expectNothing("during a move drag", {50, 45, 130, 105});
  driver::Release(form, 90, 85);

  // From the press on, the current shape is the new one under creation, while the moved rectangle
  // stays where the finished drag left it.
  form.SpeedButton6.Click();
  driver::Press(form, 200, 200);
  driver::Move(form, 250, 250);
  expectNothing("during a creation", {50, 45, 130, 105});
  driver::Release(form, 250, 250);
  EXPECT_EQ(CheckInvariants(form, false), "");
}

}  // namespace
