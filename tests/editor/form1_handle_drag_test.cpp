// Handle drags: what each handle code changes, the grab tolerance, inverted boxes, the interior
// drag's displacement over the whole 32-bit range, and the cursor.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "tests/editor/form1_fixture.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A hollow rectangle from (100, 100) to (200, 160), current and selected; midpoints 150 and 130.
class HandleDragTest : public EditorTest {
 protected:
  void SetUp() override {
    driver::Create(form, form.SpeedButton5, 100, 100, 200, 160);
    shape = Listed(0);
    Settle();
  }
  const TMeta* shape = nullptr;
};

struct HandleRow {
  std::int32_t pressX, pressY;
  int code;
  Corners afterMoveTo123_177;
};

// Each code sets the coordinates its place is made of; the interior moves by the pointer's step.
TEST_F(HandleDragTest, EachHandleCodeChangesItsCoordinates) {
  const HandleRow rows[] = {
      {100, 100, 0, {123, 177, 200, 160}}, {150, 100, 1, {100, 177, 200, 160}},
      {200, 100, 2, {100, 177, 123, 160}}, {200, 130, 3, {100, 100, 123, 160}},
      {200, 160, 4, {100, 100, 123, 177}}, {150, 160, 5, {100, 100, 200, 177}},
      {100, 160, 6, {123, 100, 200, 177}}, {100, 130, 7, {123, 100, 200, 160}},
      {150, 130, 8, {73, 147, 173, 207}},
  };
  for (const HandleRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "handle " << row.code);
    TForm1 fresh;
    driver::Create(fresh, fresh.SpeedButton5, 100, 100, 200, 160);
    const TMeta* target = fresh.Metas().at(0).get();
    fresh.RunPendingRepaint();
    driver::Press(fresh, row.pressX, row.pressY);
    ASSERT_EQ(fresh.MetaMove(), row.code);
    EXPECT_FALSE(fresh.RepaintPending());
    driver::Move(fresh, 123, 177);
    EXPECT_EQ(CornersOf(target), row.afterMoveTo123_177);
    EXPECT_TRUE(fresh.RepaintPending());
    EXPECT_EQ(CheckInvariants(fresh, true), "");
    driver::Release(fresh, 123, 177);
    EXPECT_EQ(fresh.MetaMove(), -1);
    EXPECT_EQ(CornersOf(target), row.afterMoveTo123_177) << "the release changes no coordinate";
  }
}

// A handle grabbed 2 pixels off its place jumps onto the pointer at the first move; the
// interior does not jump.
TEST_F(HandleDragTest, AHandleGrabbedOffItsPlaceJumpsToThePointer) {
  driver::Press(form, 102, 98);
  ASSERT_EQ(form.MetaMove(), 0);
  driver::Move(form, 102, 98);
  EXPECT_EQ(CornersOf(shape), (Corners{102, 98, 200, 160}));
  driver::Release(form, 102, 98);

  driver::Press(form, 140, 120);
  ASSERT_EQ(form.MetaMove(), 8);
  driver::Move(form, 140, 120);
  EXPECT_EQ(CornersOf(shape), (Corners{102, 98, 200, 160}));
}

TEST_F(HandleDragTest, DraggingACornerAcrossTheOppositeOneInvertsTheBox) {
  driver::Press(form, 200, 160);
  driver::Move(form, 50, 40);
  EXPECT_EQ(CornersOf(shape), (Corners{100, 100, 50, 40}));
  driver::Move(form, 60, 45);
  EXPECT_EQ(form.MetaMove(), 4);
  EXPECT_EQ(CornersOf(shape), (Corners{100, 100, 60, 45}));
}

// However many moves, an interior drag displaces the shape by the press-to-pointer distance,
// wrapping like the coordinates where that distance leaves the 32-bit range.
TEST_F(HandleDragTest, AnInteriorDragDisplacesByThePressToPointerDistance) {
  auto wrapped = [](std::int32_t v, std::int64_t by) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) +
                                     static_cast<std::uint32_t>(by));
  };
  driver::Press(form, 150, 130);
  const std::int32_t path[][2] = {{151, 131},   {-4000, 9}, {kMax, kMin}, {kMin, kMax},
                                  {kMin, kMin}, {160, 90},  {kMax, kMax}, {170, 125}};
  for (const auto& p : path) {
    driver::Move(form, p[0], p[1]);
    const std::int64_t dx = std::int64_t{p[0]} - 150;
    const std::int64_t dy = std::int64_t{p[1]} - 130;
    EXPECT_EQ(CornersOf(shape),
              (Corners{wrapped(100, dx), wrapped(100, dy), wrapped(200, dx), wrapped(160, dy)}))
        << "pointer at (" << p[0] << ", " << p[1] << ")";
    EXPECT_EQ(form.DownX(), p[0]);
    EXPECT_EQ(form.DownY(), p[1]);
  }
  driver::Release(form, 170, 125);
  EXPECT_EQ(CornersOf(shape), (Corners{120, 95, 220, 155}));
}

// The cursor follows only handle-drag moves, tested against the box before each move, and then
// stays; presses and other moves never touch it.
TEST_F(HandleDragTest, OnlyHandleDragMovesSetTheCursor) {
  driver::Move(form, 150, 130);  // over the interior, no drag
  EXPECT_EQ(form.Image1.Cursor(), crDefault);
  driver::Press(form, 150, 130);
  EXPECT_EQ(form.Image1.Cursor(), crDefault);
  driver::Move(form, 160, 130);  // interior of the box before the move
  EXPECT_EQ(form.Image1.Cursor(), crCross);
  driver::Move(form, 400, 400);  // outside the box before the move
  EXPECT_EQ(form.Image1.Cursor(), crDefault);
  driver::Move(form, 410, 405);  // the box has followed: its interior again
  EXPECT_EQ(form.Image1.Cursor(), crCross);
  driver::Release(form, 410, 405);
  EXPECT_EQ(form.Image1.Cursor(), crCross);
  driver::Move(form, 5, 5);
  driver::Click(form, 5, 5);
  EXPECT_EQ(form.Image1.Cursor(), crCross);
}

// After Delete during a handle drag the rest of the drag changes nothing and its release ends it.
TEST_F(HandleDragTest, DeleteDuringAHandleDragEndsItsEffect) {
  driver::Press(form, 200, 160);
  ASSERT_EQ(form.MetaMove(), 4);
  driver::Key(form, VK_DELETE);
  EXPECT_TRUE(form.Metas().empty());
  EXPECT_EQ(form.Meta(), nullptr);
  EXPECT_TRUE(form.RepaintPending());
  Settle();
  driver::Move(form, 250, 250);
  EXPECT_FALSE(form.RepaintPending());
  EXPECT_EQ(form.MetaMove(), 4);
  EXPECT_EQ(CheckInvariants(form, true), "");
  driver::Release(form, 250, 250);
  EXPECT_EQ(form.MetaMove(), -1);
}

// A select-tool press during a handle drag acts as from idle: off the current shape's handles it
// ends the drag.
TEST_F(HandleDragTest, ASelectPressOffTheHandlesEndsTheDrag) {
  driver::Press(form, 200, 160);
  ASSERT_EQ(form.MetaMove(), 4);
  driver::Press(form, 300, 300, mbRight, ssLeft | ssRight);
  EXPECT_EQ(form.MetaMove(), -1);
  EXPECT_EQ(form.Meta(), nullptr);
  driver::Move(form, 250, 250);
  EXPECT_EQ(CornersOf(shape), (Corners{100, 100, 200, 160}));
}

// A press that selects another shape while the drag of a deleted one is still held starts no
// drag: the moves before the release leave the selected shape where it is.
TEST_F(HandleDragTest, APressThatSelectsAfterDeleteMidDragStartsNoDrag) {
  driver::Create(form, form.SpeedButton5, 250, 200, 330, 280);
  const TMeta* other = Listed(1);
  driver::Click(form, 150, 130);
  driver::Press(form, 150, 130);
  ASSERT_EQ(form.MetaMove(), 8);
  driver::Key(form, VK_DELETE);
  driver::Press(form, 290, 240, mbRight, ssLeft | ssRight);
  EXPECT_EQ(form.Meta(), other);
  EXPECT_EQ(form.MetaMove(), -1);
  driver::Move(form, 10, 10);
  EXPECT_EQ(CornersOf(other), (Corners{250, 200, 330, 280}));
  EXPECT_EQ(CheckInvariants(form, true), "");
}

}  // namespace
