// Putting a whole new shape list in place of the picture, as opening a file does: what of the
// old picture and its gestures goes, what stays, and that the repaint shows only the new one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/editor/form1_fixture.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

class ReplaceTest : public EditorTest {
 protected:
  // Two shapes on the form's own drawing area, as a reader makes them.
  std::vector<std::unique_ptr<TMeta>> NewPicture() {
    std::vector<std::unique_ptr<TMeta>> metas;
    metas.push_back(std::make_unique<TMetaElps>(&form.Image1, false));
    metas.back()->SelStart(200, 30);
    metas.back()->SelEnd(330, 140);
    metas.push_back(std::make_unique<TMetaLine>(&form.Image1));
    metas.back()->SelStart(5, 300);
    metas.back()->SelEnd(100, 250);
    return metas;
  }
  void ExpectOnlyTheNewPicture(const std::string& when) {
    ASSERT_EQ(form.Metas().size(), 2u) << when;
    EXPECT_EQ(form.Meta(), nullptr) << when;
    EXPECT_FALSE(form.IsDown()) << when;
    EXPECT_EQ(form.MetaMove(), kNoHandle) << when;
    EXPECT_EQ(form.Creating(), nullptr) << when;
    EXPECT_FALSE(form.History().CanUndo()) << when;
    EXPECT_FALSE(form.History().IsModified()) << when;
    EXPECT_FALSE(form.History().Busy()) << when;
    for (const auto& shape : form.Metas()) EXPECT_FALSE(shape->fSelected) << when;
    EXPECT_TRUE(form.RepaintPending()) << when;
    Settle();
    EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "") << when;
  }
};

TEST_F(ReplaceTest, TheNewListAloneIsShownWithNoSelectionAndAFreshHistory) {
  driver::Create(form, form.SpeedButton6, 10, 10, 120, 90);
  driver::Create(form, form.SpeedButton3, 40, 40, 300, 250);
  Settle();
  ASSERT_NE(form.Meta(), nullptr);
  form.ReplaceMetas(NewPicture());
  ExpectOnlyTheNewPicture("after two edits");
  EXPECT_EQ(form.Function(), 0);
}

TEST_F(ReplaceTest, ADragInProgressIsDroppedAndTheToolStays) {
  // A rubber band on screen: its XOR drawing must not be left on the new picture.
  form.SpeedButton5.Click();
  driver::Press(form, 50, 50);
  driver::Move(form, 150, 120);
  Settle();
  form.ReplaceMetas(NewPicture());
  ExpectOnlyTheNewPicture("during a creation drag");
  EXPECT_EQ(form.Function(), 4) << "the tool chosen before stays chosen";
  // The release of the abandoned drag adds nothing.
  driver::Release(form, 160, 130);
  EXPECT_EQ(form.Metas().size(), 2u);
  EXPECT_FALSE(form.History().CanUndo());

  // A handle drag: later moves reach no shape.
  driver::Create(form, form.SpeedButton6, 10, 10, 60, 60);
  driver::Press(form, 60, 60);
  driver::Move(form, 90, 90);
  ASSERT_TRUE(form.History().Busy());
  form.ReplaceMetas(NewPicture());
  ExpectOnlyTheNewPicture("during a handle drag");
  driver::Move(form, 120, 120);
  driver::Release(form, 120, 120);
  EXPECT_FALSE(form.History().CanUndo());
  EXPECT_FALSE(form.History().IsModified());
}

TEST_F(ReplaceTest, EditsOfTheNewPictureUndoBackToIt) {
  form.ReplaceMetas(NewPicture());
  Settle();
  const TMeta* ellipse = Listed(0);
  driver::Click(form, 230, 50);  // inside the filled ellipse, away from the line
  ASSERT_EQ(form.Meta(), ellipse);
  driver::Key(form, VK_DELETE);
  ASSERT_EQ(form.Metas().size(), 1u);
  EXPECT_TRUE(form.History().IsModified());
  form.Undo();
  ASSERT_EQ(form.Metas().size(), 2u);
  EXPECT_EQ(Listed(0), ellipse);
  EXPECT_FALSE(form.History().IsModified());
  Settle();
  EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");
}

TEST_F(ReplaceTest, AnEmptyListClearsThePicture) {
  driver::Create(form, form.SpeedButton6, 10, 10, 120, 90);
  Settle();
  form.ReplaceMetas({});
  EXPECT_TRUE(form.Metas().empty());
  EXPECT_FALSE(form.History().CanUndo());
  Settle();
  EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");
}

}  // namespace
