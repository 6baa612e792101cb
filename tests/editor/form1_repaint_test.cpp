// Repaints put the surface back before painting the list, keep the rubber band of a creation
// drag, and a select-tool press during a creation drag gives up the pending shape.
#include <gtest/gtest.h>

#include "tests/editor/expected_paint.h"
#include "tests/editor/form1_fixture.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

class RepaintTest : public EditorTest {
 protected:
  // A filled red rectangle with a blue inside, from (200, 150) to (260, 200), current.
  void SetUp() override {
    driver::PickColor(form, mbLeft, 9);
    driver::PickColor(form, mbRight, 12);
    driver::Create(form, form.SpeedButton6, 200, 150, 260, 200);
    shape = Listed(0);
    Settle();
  }
  TBitmap ListOnly(bool selected) const {
    TBitmap raster = MakeSurfaceRaster();
    expected::Rectangle(raster, {200, 150, 260, 200}, clRed, clBlue, true, selected);
    return raster;
  }
  const TMeta* shape = nullptr;
};

// Deleting, deselecting, moving and recolouring leave nothing behind once the repaint ran.
TEST_F(RepaintTest, ARepaintShowsOnlyWhatTheListHolds) {
  ASSERT_EQ(FirstDifference(ListOnly(true), form.Image1.Picture()), "");

  driver::Click(form, 10, 10);  // deselect
  Settle();
  EXPECT_EQ(FirstDifference(ListOnly(false), form.Image1.Picture()), "");

  driver::Click(form, 230, 175);  // select again, then move by (-100, -100)
  driver::Press(form, 230, 175);
  driver::Move(form, 130, 75);
  driver::Release(form, 130, 75);
  Settle();
  TBitmap moved = MakeSurfaceRaster();
  expected::Rectangle(moved, {100, 50, 160, 100}, clRed, clBlue, true, true);
  EXPECT_EQ(FirstDifference(moved, form.Image1.Picture()), "");

  driver::PickColor(form, mbRight, 10);  // recolour the inside
  Settle();
  TBitmap recoloured = MakeSurfaceRaster();
  expected::Rectangle(recoloured, {100, 50, 160, 100}, clRed, clLime, true, true);
  EXPECT_EQ(FirstDifference(recoloured, form.Image1.Picture()), "");

  driver::Key(form, VK_DELETE);
  Settle();
  EXPECT_EQ(FirstDifference(MakeSurfaceRaster(), form.Image1.Picture()), "");
}

// A repaint during a creation drag draws the band again over the list, and the next move's two
// rubber-band drawings still cancel exactly.
TEST_F(RepaintTest, ARepaintDuringACreationDragKeepsTheBand) {
  form.SpeedButton5.Click();
  driver::Press(form, 20, 30);
  driver::Move(form, 220, 180);        // the band crosses the listed shape
  driver::PickColor(form, mbLeft, 2);  // recolours the pending shape and requests a repaint
  ASSERT_TRUE(form.RepaintPending());
  Settle();
  TBitmap expected = ListOnly(false);
  expected::RectangleBand(expected, {20, 30, 220, 180});
  EXPECT_EQ(FirstDifference(expected, form.Image1.Picture()), "");
  EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");

  driver::Move(form, 240, 60);
  expected = ListOnly(false);
  expected::RectangleBand(expected, {20, 30, 240, 60});
  EXPECT_EQ(FirstDifference(expected, form.Image1.Picture()), "");
  EXPECT_FALSE(form.RepaintPending());
}

// The tool can change during a creation drag. A select-tool press then takes the band off,
// discards the pending shape and acts as a select-tool press with no current shape.
TEST_F(RepaintTest, ASelectPressDuringACreationDragGivesUpThePendingShape) {
  struct Case {
    const char* what;
    std::int32_t x, y;
    bool hitsListed;
  };
  const Case cases[] = {{"on the listed shape", 230, 175, true}, {"on empty space", 5, 250, false}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.what);
    TForm1 fresh;
    driver::Create(fresh, fresh.SpeedButton6, 200, 150, 260, 200);
    const TMeta* listed = fresh.Metas().at(0).get();
    fresh.RunPendingRepaint();
    fresh.SpeedButton5.Click();
    driver::Press(fresh, 10, 10);  // deselects the listed shape; no repaint
    const TBitmap beforeBand = fresh.Image1.Picture();
    driver::Move(fresh, 230, 170);
    ASSERT_FALSE(fresh.Image1.Picture() == beforeBand) << "the band shows";

    fresh.SpeedButton1.Click();
    driver::Press(fresh, cs.x, cs.y, mbRight, ssLeft | ssRight);
    EXPECT_EQ(FirstDifference(beforeBand, fresh.Image1.Picture()), "") << "the band is gone";
    EXPECT_FALSE(fresh.IsDown());
    EXPECT_EQ(fresh.Creating(), nullptr);
    EXPECT_EQ(fresh.Metas().size(), 1u);
    EXPECT_EQ(fresh.Meta(), cs.hitsListed ? listed : nullptr);
    EXPECT_EQ(listed->fSelected, cs.hitsListed);
    EXPECT_EQ(fresh.MetaMove(), -1);
    EXPECT_EQ(fresh.DownX(), cs.x);
    EXPECT_TRUE(fresh.RepaintPending());
    EXPECT_EQ(CheckInvariants(fresh, true), "");

    driver::Move(fresh, 300, 300);  // no drag follows the press
    EXPECT_EQ(CornersOf(listed), (Corners{200, 150, 260, 200}));
    driver::Release(fresh, 300, 300, mbRight);
    EXPECT_EQ(fresh.Metas().size(), 1u);
    fresh.RunPendingRepaint();
    EXPECT_EQ(FirstDifference(ReferenceRaster(fresh), fresh.Image1.Picture()), "");
  }
}

// A superseding press takes the first band off at once: before and after a repaint only the
// list and the new band show.
TEST_F(RepaintTest, ASupersededCreationLeavesOnlyTheNewBand) {
  form.SpeedButton5.Click();
  driver::Press(form, 10, 10);
  driver::Move(form, 90, 90);
  driver::Press(form, 20, 250);
  driver::Move(form, 120, 290);
  // The press deselected the listed shape without a repaint, so its decoration still shows.
  TBitmap before = ListOnly(true);
  expected::RectangleBand(before, {20, 250, 120, 290});
  EXPECT_EQ(FirstDifference(before, form.Image1.Picture()), "");
  form.Repaint();
  TBitmap after = ListOnly(false);
  expected::RectangleBand(after, {20, 250, 120, 290});
  EXPECT_EQ(FirstDifference(after, form.Image1.Picture()), "");
}

}  // namespace
