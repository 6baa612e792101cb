// Creation drags: the tools' shapes, the rubber band, the commit and superseded creations.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/editor/expected_paint.h"
#include "tests/editor/form1_fixture.h"
#include "tests/support/raster_diff.h"

namespace {

struct ToolRow {
  TSpeedButton TForm1::*button;
  const char* name;
  bool line;
  bool ellipse;
  bool transparent;  // for ellipses and rectangles
};

const ToolRow kTools[] = {
    {&TForm1::SpeedButton2, "Line", true, false, false},
    {&TForm1::SpeedButton3, "Circ", false, true, true},
    {&TForm1::SpeedButton4, "Dsk", false, true, false},
    {&TForm1::SpeedButton5, "Rct", false, false, true},
    {&TForm1::SpeedButton6, "Blk", false, false, false},
};

TEST_F(EditorTest, EachCreationToolMakesItsShapeOnThePressPoint) {
  driver::PickColor(form, mbLeft, 3);
  driver::PickColor(form, mbRight, 14);
  for (const ToolRow& tool : kTools) {
    SCOPED_TRACE(tool.name);
    (form.*tool.button).Click();
    const TBitmap before = form.Image1.Picture();
    Settle();
    driver::Press(form, 70, 80);
    const TMeta* shape = form.Creating();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(dynamic_cast<const TMetaLine*>(shape) != nullptr, tool.line);
    EXPECT_EQ(dynamic_cast<const TMetaElps*>(shape) != nullptr, tool.ellipse);
    EXPECT_EQ(dynamic_cast<const TMetaRect*>(shape) != nullptr, !tool.line && !tool.ellipse);
    if (const auto* tran = dynamic_cast<const TMetaTran*>(shape)) {
      EXPECT_EQ(tran->fTransparent, tool.transparent);
    }
    EXPECT_EQ(CornersOf(shape), (Corners{70, 80, 70, 80}));
    EXPECT_EQ(shape->fForeColor, clOlive);
    EXPECT_EQ(shape->fBackColor, clAqua);
    EXPECT_TRUE(shape->fSelected);
    EXPECT_EQ(form.Meta(), shape);
    EXPECT_TRUE(form.IsDown());
    EXPECT_TRUE(form.Image1.Picture() == before) << "a press draws nothing";
    EXPECT_FALSE(form.RepaintPending());
    EXPECT_EQ(CheckInvariants(form, true), "");
    driver::Release(form, 90, 100);
    EXPECT_EQ(form.Metas().back().get(), shape);
  }
}

// A press and release on one point commit a zero-size shape; "<>" goes down without a click.
TEST_F(EditorTest, PressAndReleaseOnOnePointCommitAZeroSizeShape) {
  int clicks = 0;
  for (TSpeedButton* button : form.ToolGroup.Buttons())
    button->OnClick = [&clicks, bound = button->OnClick](TObject* sender) {
      ++clicks;
      bound(sender);
    };
  form.SpeedButton3.Click();
  ASSERT_EQ(clicks, 1);
  driver::Click(form, 33, 44);
  ASSERT_EQ(form.Metas().size(), 1u);
  const TMeta* shape = Listed(0);
  EXPECT_EQ(CornersOf(shape), (Corners{33, 44, 33, 44}));
  EXPECT_EQ(form.Meta(), shape);
  EXPECT_TRUE(shape->fSelected);
  EXPECT_EQ(form.Function(), 0);
  EXPECT_TRUE(form.SpeedButton1.Down());
  EXPECT_FALSE(form.SpeedButton3.Down());
  EXPECT_EQ(clicks, 1) << "the end of a creation drag raises no OnClick";
  EXPECT_TRUE(form.RepaintPending());
  EXPECT_EQ(CheckInvariants(form, false), "");
}

TEST_F(EditorTest, TheSecondCornerIsTheReleasePointNotTheLastMove) {
  form.SpeedButton2.Click();
  driver::Press(form, 10, 20);
  driver::Move(form, 80, 80);
  driver::Release(form, 90, 70);
  ASSERT_EQ(form.Metas().size(), 1u);
  EXPECT_EQ(CornersOf(Listed(0)), (Corners{10, 20, 90, 70}));
}

// A second press during a creation drag starts a new shape there with the same tool; the first
// one is never listed.
TEST_F(EditorTest, ASecondPressSupersedesTheShapeUnderCreation) {
  form.SpeedButton4.Click();
  driver::Press(form, 10, 10);
  driver::Move(form, 50, 50);
  driver::Press(form, 100, 100, mbRight, ssLeft | ssRight);
  const TMeta* second = form.Creating();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(dynamic_cast<const TMetaElps*>(second), nullptr);
  EXPECT_EQ(CornersOf(second), (Corners{100, 100, 100, 100}));
  EXPECT_EQ(form.Function(), 3);
  EXPECT_EQ(CheckInvariants(form, true), "");
  driver::Move(form, 140, 110);
  driver::Release(form, 150, 120);
  ASSERT_EQ(form.Metas().size(), 1u);
  EXPECT_EQ(Listed(0), second);
  EXPECT_EQ(CornersOf(second), (Corners{100, 100, 150, 120}));
}

// A creation press deselects the current shape without a repaint; choosing the tool before it
// left that shape selected.
TEST_F(EditorTest, CreationPressDeselectsTheCurrentShapeWithoutARepaint) {
  driver::Create(form, form.SpeedButton5, 10, 10, 60, 60);
  const TMeta* first = Listed(0);
  Settle();
  form.SpeedButton6.Click();
  EXPECT_EQ(form.Meta(), first);
  EXPECT_TRUE(first->fSelected);
  EXPECT_FALSE(form.RepaintPending());
  driver::Press(form, 200, 200);
  EXPECT_FALSE(first->fSelected);
  EXPECT_NE(form.Meta(), first);
  EXPECT_FALSE(form.RepaintPending());
}

// The grid recolours the shape under creation at once; its band keeps its look, and the
// commit paints the new colours.
TEST_F(EditorTest, AColourChangeDuringCreationRecoloursThePendingShape) {
  form.SpeedButton6.Click();
  driver::Press(form, 20, 20);
  driver::Move(form, 90, 70);
  const TBitmap withBand = form.Image1.Picture();
  driver::PickColor(form, mbLeft, 10);
  driver::PickColor(form, mbRight, 13);
  const TMeta* shape = form.Creating();
  EXPECT_EQ(shape->fForeColor, clLime);
  EXPECT_EQ(shape->fBackColor, clFuchsia);
  EXPECT_TRUE(form.RepaintPending());
  EXPECT_TRUE(form.Image1.Picture() == withBand);
  driver::Release(form, 90, 70);
  TBitmap expected = MakeSurfaceRaster();
  expected::Rectangle(expected, {20, 20, 90, 70}, clLime, clFuchsia, true, true);
  EXPECT_EQ(FirstDifference(expected, form.Image1.Picture()), "");
  EXPECT_EQ(form.Image1.Picture().PixelAt(40, 40), clFuchsia);
}

// A creation press during a handle drag keeps the handle code until the release; the moves
// between follow the rubber band and leave the dragged shape alone.
TEST_F(EditorTest, ACreationPressDuringAHandleDragKeepsItsCodeUntilTheRelease) {
  driver::Create(form, form.SpeedButton5, 100, 100, 200, 160);
  const TMeta* dragged = Listed(0);
  driver::Press(form, 200, 160);
  ASSERT_EQ(form.MetaMove(), 4);
  form.SpeedButton2.Click();
  driver::Press(form, 10, 10);
  EXPECT_TRUE(form.IsDown());
  EXPECT_EQ(form.MetaMove(), 4);
  driver::Move(form, 30, 40);
  EXPECT_EQ(CornersOf(dragged), (Corners{100, 100, 200, 160}));
  EXPECT_EQ(CornersOf(form.Creating()), (Corners{10, 10, 30, 40}));
  driver::Release(form, 30, 40);
  EXPECT_EQ(form.MetaMove(), -1);
  EXPECT_EQ(form.Metas().size(), 2u);
}

}  // namespace
