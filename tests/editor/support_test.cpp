// The shared checks catch what they are meant to catch.
#include <gtest/gtest.h>

#include "editor/form1.h"
#include "tests/editor/form1_driver.h"
#include "tests/support/invariants.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

TEST(TestSupport, FirstDifferenceNamesThePixelTheColoursAndTheCount) {
  const TBitmap a = MakeSurfaceRaster();
  TBitmap b = a;
  EXPECT_EQ(FirstDifference(a, b), "");
  b.SetPixelAt(375, 306, clLime);
  b.SetPixelAt(12, 40, clWhite);
  EXPECT_EQ(FirstDifference(a, b),
            "first difference at (12, 40): expected #FF7F27, got #FFFFFF (2 pixels differ)");
  EXPECT_EQ(FirstDifference(a, TBitmap(10, 20)), "size differs: expected 376 x 307, got 10 x 20");
}

// A handle drag exists only after a press; the check sees a handle code left over otherwise.
TEST(TestSupport, InvariantCheckSeesAHandleCodeOutsideADrag) {
  TForm1 form;
  driver::Create(form, form.SpeedButton5, 10, 10, 60, 60);
  EXPECT_EQ(CheckInvariants(form, false), "");
  driver::Press(form, 60, 60);
  ASSERT_EQ(form.MetaMove(), 4);
  EXPECT_EQ(CheckInvariants(form, true), "");
  EXPECT_EQ(CheckInvariants(form, false), "fMetaMove is 4 outside a handle drag");
}

// The reference paints copies: the form's raster and shapes stay as they are.
TEST(TestSupport, ReferenceRasterLeavesTheFormAlone) {
  TForm1 form;
  EXPECT_TRUE(ReferenceRaster(form) == MakeSurfaceRaster());
  driver::Create(form, form.SpeedButton6, 10, 10, 60, 60);
  form.SpeedButton5.Click();
  driver::Press(form, 100, 100);
  driver::Move(form, 150, 120);
  form.Image1.WritablePicture().SetPixelAt(370, 300, clLime);
  const TBitmap before = form.Image1.Picture();
  const TBitmap reference = ReferenceRaster(form);
  EXPECT_TRUE(form.Image1.Picture() == before);
  EXPECT_EQ(reference.PixelAt(370, 300), kSurfaceColor);
  EXPECT_EQ(form.Creating()->fRight, 150);
  form.Repaint();
  EXPECT_EQ(FirstDifference(reference, form.Image1.Picture()), "");
}

}  // namespace
