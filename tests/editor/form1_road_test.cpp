// The typical road of drawing a filled rectangle, step by step: the editor state and the whole
// raster after each step.
#include <gtest/gtest.h>

#include <array>

#include "editor/form1.h"
#include "tests/editor/expected_paint.h"
#include "tests/editor/form1_driver.h"
#include "tests/support/invariants.h"
#include "tests/support/raster_diff.h"

namespace {

constexpr TColor kBand = MakeColor(0, 128, 216);  // Orange XOR white.

TEST(EditorRoad, DrawingAFilledRectangle) {
  TForm1 form;
  driver::PickColor(form, mbLeft, 9);    // red outline
  driver::PickColor(form, mbRight, 12);  // blue fill
  ASSERT_FALSE(form.RepaintPending()) << "a colour change without a current shape repaints nothing";
  const TBitmap orange = MakeSurfaceRaster();

  // 1. "Blk" goes down, the others up, and the tool code becomes 5.
  form.SpeedButton6.Click();
  EXPECT_TRUE(form.SpeedButton6.Down());
  for (const TSpeedButton* other : form.ToolGroup.Buttons())
    if (other != &form.SpeedButton6) {
      EXPECT_FALSE(other->Down()) << other->Caption();
    }
  EXPECT_EQ(form.Function(), 5);
  EXPECT_EQ(FirstDifference(orange, form.Image1.Picture()), "");

  // 2. The press makes a filled TMetaRect on the press point, current and selected, not listed.
  driver::Press(form, 40, 50);
  ASSERT_TRUE(form.IsDown());
  const auto* shape = dynamic_cast<const TMetaRect*>(form.Creating());
  ASSERT_NE(shape, nullptr);
  EXPECT_FALSE(shape->fTransparent);
  EXPECT_EQ(form.Meta(), shape);
  EXPECT_TRUE(form.Metas().empty());
  EXPECT_EQ(shape->fImage, &form.Image1);
  EXPECT_EQ((std::array{shape->fLeft, shape->fTop, shape->fRight, shape->fBottom}),
            (std::array{40, 50, 40, 50}));
  EXPECT_EQ(shape->fForeColor, clRed);
  EXPECT_EQ(shape->fBackColor, clBlue);
  EXPECT_TRUE(shape->fSelected);
  EXPECT_EQ(form.DownX(), 40);
  EXPECT_EQ(form.DownY(), 50);
  EXPECT_EQ(form.MetaMove(), -1);
  EXPECT_EQ(FirstDifference(orange, form.Image1.Picture()), "") << "nothing is drawn at the press";
  EXPECT_FALSE(form.RepaintPending());
  EXPECT_EQ(CheckInvariants(form, true), "");

  // 3. Each move XORs the old outline away and the new one in; no repaint.
  driver::Move(form, 100, 90);
  TBitmap expected = orange;
  expected::RectangleBand(expected, {40, 50, 100, 90});
  EXPECT_EQ(FirstDifference(expected, form.Image1.Picture()), "");
  EXPECT_EQ(form.Image1.Picture().PixelAt(40, 70), kBand);
  driver::Move(form, 120, 110);
  expected = orange;
  expected::RectangleBand(expected, {40, 50, 120, 110});
  EXPECT_EQ(FirstDifference(expected, form.Image1.Picture()), "");
  EXPECT_EQ(form.Image1.Picture().PixelAt(119, 70), kBand);
  EXPECT_EQ(form.Image1.Picture().PixelAt(99, 70), kSurfaceColor) << "the first band is gone";
  EXPECT_EQ((std::array{shape->fRight, shape->fBottom}), (std::array{120, 110}));
  EXPECT_FALSE(form.RepaintPending());

  // 4. The release: "<>" down, tool 0, the shape listed on top, painted in normal mode, current
  // and selected, and a repaint requested.
  driver::Release(form, 130, 100);
  EXPECT_FALSE(form.IsDown());
  EXPECT_EQ(form.Creating(), nullptr);
  EXPECT_TRUE(form.SpeedButton1.Down());
  EXPECT_FALSE(form.SpeedButton6.Down());
  EXPECT_EQ(form.Function(), 0);
  ASSERT_EQ(form.Metas().size(), 1u);
  EXPECT_EQ(form.Metas()[0].get(), shape);
  EXPECT_EQ(form.Meta(), shape);
  EXPECT_TRUE(shape->fSelected);
  EXPECT_EQ((std::array{shape->fLeft, shape->fTop, shape->fRight, shape->fBottom}),
            (std::array{40, 50, 130, 100}));
  expected = orange;
  expected::Rectangle(expected, {40, 50, 130, 100}, clRed, clBlue, true, true);
  EXPECT_EQ(FirstDifference(expected, form.Image1.Picture()), "");
  EXPECT_EQ(form.Image1.Picture().PixelAt(60, 60), clBlue);
  EXPECT_EQ(form.Image1.Picture().PixelAt(119, 105), kSurfaceColor) << "the last band is gone";
  EXPECT_TRUE(form.RepaintPending());
  EXPECT_EQ(CheckInvariants(form, false), "");

  // 5. The repaint paints the list on the restored surface: the same picture.
  form.RunPendingRepaint();
  EXPECT_FALSE(form.RepaintPending());
  EXPECT_EQ(FirstDifference(expected, form.Image1.Picture()), "");
}

}  // namespace
