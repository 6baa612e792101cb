// A drag's frames painted over a kept raster of the other shapes: every frame equals the
// reference raster, wherever the dragged shape lies in the order, and any other change of the
// list lets the kept raster go.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "editor/form1.h"
#include "tests/editor/form1_driver.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

constexpr int kOthers = 60;

// kOthers random shapes of every kind crowded around the middle of the raster, then a filled
// rectangle `size` wide and tall at (120, 100), lowered `below` places: the shape to drag,
// current and selected, the select tool picked.
class DragCacheTest : public testing::TestWithParam<std::tuple<int, int>> {
 protected:
  void SetUp() override {
    const auto [below, size] = GetParam();
    std::mt19937 random(static_cast<std::uint32_t>(below * 1000 + size));
    TSpeedButton* const tools[] = {&form.SpeedButton2, &form.SpeedButton3, &form.SpeedButton4,
                                   &form.SpeedButton5, &form.SpeedButton6};
    const auto at = [&](int from, int span) {
      return from + static_cast<int>(random() % static_cast<unsigned>(span));
    };
    for (int i = 0; i < kOthers; ++i) {
      driver::PickColor(form, mbLeft, at(0, 16));
      driver::PickColor(form, mbRight, at(0, 16));
      driver::Create(form, *tools[at(0, 5)], at(60, 160), at(50, 140), at(60, 160), at(50, 140));
    }
    driver::PickColor(form, mbRight, 12);
    driver::Create(form, form.SpeedButton6, 120, 100, 120 + size, 100 + size);
    dragged = form.Metas().back().get();
    for (int i = 0; i < below; ++i) form.SpeedButton8.Click();
    form.SpeedButton1.Click();
    form.RunPendingRepaint();
    ASSERT_EQ(form.Meta(), dragged);
  }

  // Runs the pending repaint; the raster must then be the reference.
  std::string Frame() {
    form.RunPendingRepaint();
    return FirstDifference(ReferenceRaster(form), form.Image1.Picture());
  }

  TForm1 form;
  const TMeta* dragged = nullptr;
};

TEST_P(DragCacheTest, EveryFrameOfADragEqualsTheReference) {
  driver::Press(form, 121, 101);  // the interior, near the top-left corner
  ASSERT_GE(form.MetaMove(), 0);
  const int path[][2] = {{3, 2},    {40, 9},  {-30, 60}, {-60, -40}, {90, 100},
                         {-100, 5}, {7, -90}, {0, 0},    {150, 120}, {-20, -20}};
  int frame = 0;
  for (const auto& [dx, dy] : path) {
    driver::Move(form, 121 + dx, 101 + dy);
    ASSERT_EQ(Frame(), "") << "frame " << frame;
    // From the second frame on, the rest of the picture is kept.
    if (frame++ >= 1) {
      EXPECT_EQ(form.KeptForDrag(), dragged) << "frame " << frame;
    }
  }

  // A recolour of the dragged shape changes only it: the kept raster stays.
  driver::PickColor(form, mbRight, 3);
  ASSERT_EQ(Frame(), "");
  EXPECT_EQ(form.KeptForDrag(), dragged);

  // Moving it a place in the order lets the kept raster go; it comes back with the next frames.
  if (form.Metas().back().get() == dragged) {
    form.SpeedButton8.Click();
  } else {
    form.SpeedButton7.Click();
  }
  ASSERT_EQ(Frame(), "");
  EXPECT_EQ(form.KeptForDrag(), nullptr);
  for (int k = 0; k < 3; ++k) {
    driver::Move(form, 140 + 11 * k, 120 - 7 * k);
    ASSERT_EQ(Frame(), "") << "after the move in the order, frame " << k;
  }
  EXPECT_EQ(form.KeptForDrag(), dragged);

  // Deleting it and undoing that take it out of the list and put it back: each lets go.
  driver::Release(form, 162, 106);
  ASSERT_EQ(Frame(), "");
  driver::Key(form, VK_DELETE);
  ASSERT_EQ(Frame(), "");
  EXPECT_EQ(form.KeptForDrag(), nullptr);
  form.Undo();
  ASSERT_EQ(Frame(), "");
  EXPECT_EQ(form.KeptForDrag(), nullptr);
}

// The dragged shape at the top, in the middle and at the bottom of the order; small, and so
// large that the frames are not looked up in the index.
INSTANTIATE_TEST_SUITE_P(Places, DragCacheTest,
                         testing::Combine(testing::Values(0, kOthers / 2, kOthers),
                                          testing::Values(30, 220)));

}  // namespace

// Under many shapes that all reach the frames, painting those over the kept raster in list
// order would cost more than the usual repaint: nothing is kept, and the frames still equal
// the reference. At the top of the same picture the rest is kept.
TEST(DragCache, UnderManyShapesTheUsualRepaintPaintsTheFrames) {
  for (const bool atTheBottom : {true, false}) {
    TForm1 form;
    for (int i = 0; i < 100; ++i)
      driver::Create(form, form.SpeedButton5, 20 + i, 20 + i % 7, 300 - i % 5, 280 - i);
    driver::Create(form, form.SpeedButton6, 100, 100, 130, 130);
    const TMeta* const dragged = form.Metas().back().get();
    if (atTheBottom) {
      while (form.Metas().front().get() != dragged) form.SpeedButton8.Click();
    }
    form.SpeedButton1.Click();
    form.RunPendingRepaint();
    driver::Press(form, 115, 115);
    ASSERT_GE(form.MetaMove(), 0);
    for (int k = 1; k <= 4; ++k) {
      driver::Move(form, 115 + 5 * k, 115 + 3 * k);
      form.RunPendingRepaint();
      ASSERT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "")
          << (atTheBottom ? "at the bottom" : "at the top") << ", frame " << k;
    }
    EXPECT_EQ(form.KeptForDrag(), atTheBottom ? nullptr : dragged)
        << (atTheBottom ? "at the bottom" : "at the top");
    driver::Release(form, 135, 127);
  }
}
