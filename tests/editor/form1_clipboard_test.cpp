// Cut, Copy, Paste and Duplicate in the headless editor: each is one step of its name (Copy is
// none), where a paste lands, what becomes current, and that a drag holds them all back.
#include <cstring>

#include "tests/editor/form1_fixture.h"
#include "tests/editor/step_names.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

class Form1Clipboard : public EditorTest {
 protected:
  // A filled rectangle (10,10)-(60,40), then a line, the rectangle selected.
  void SetUp() override {
    driver::Create(form, form.SpeedButton6, 10, 10, 60, 40);
    driver::Create(form, form.SpeedButton2, 100, 100, 200, 150);
    driver::Click(form, 30, 20);
    ASSERT_EQ(form.Meta(), Listed(0));
    Settle();
  }
  std::vector<std::unique_ptr<TMeta>> Copy() { return form.CopyCurrent(); }
};

TEST_F(Form1Clipboard, CopyIsNoStepAndGivesAnUnselectedCopy) {
  const std::size_t steps = form.History().UndoCount();
  auto copy = Copy();
  ASSERT_EQ(copy.size(), 1u);
  EXPECT_NE(copy[0].get(), Listed(0));
  EXPECT_EQ(CornersOf(copy[0].get()), CornersOf(Listed(0)));
  EXPECT_EQ(typeid(*copy[0]), typeid(*Listed(0)));
  EXPECT_FALSE(copy[0]->fSelected);
  EXPECT_EQ(form.History().UndoCount(), steps);
}

TEST_F(Form1Clipboard, CutIsOneStepThatUndoPutsBack) {
  const TMeta* rect = Listed(0);
  form.Cut();
  ASSERT_EQ(form.Metas().size(), 1u);
  EXPECT_EQ(form.Meta(), nullptr);
  EXPECT_EQ(NameText(form.History().UndoName()), "Cut");
  form.Undo();
  ASSERT_EQ(form.Metas().size(), 2u);
  EXPECT_EQ(Listed(0), rect);
  EXPECT_EQ(form.Meta(), rect);
  EXPECT_EQ(CheckInvariants(form, false), "");
}

TEST_F(Form1Clipboard, PasteTwiceAndDuplicateStepAsideTenPixelsEachTime) {
  // Pasted where it was copied from: it would lie exactly over the original, so it steps aside.
  ASSERT_TRUE(form.Paste(Copy()));
  EXPECT_EQ(CornersOf(form.Metas().back().get()), (Corners{20, 20, 70, 50}));
  ASSERT_TRUE(form.Paste(Copy()));  // copied from the first paste now current
  EXPECT_EQ(CornersOf(form.Metas().back().get()), (Corners{30, 30, 80, 60}));
  form.Duplicate();
  EXPECT_EQ(CornersOf(form.Metas().back().get()), (Corners{40, 40, 90, 70}));
  EXPECT_EQ(NameText(form.History().UndoName()), "Duplicate");
  EXPECT_EQ(form.Meta(), form.Metas().back().get());
  EXPECT_TRUE(form.Meta()->fSelected);
  EXPECT_EQ(form.Metas().size(), 5u);

  // A copy whose original is gone lands at its own place.
  auto copy = Copy();
  form.Cut();
  ASSERT_TRUE(form.Paste(std::move(copy)));
  EXPECT_EQ(CornersOf(form.Metas().back().get()), (Corners{40, 40, 90, 70}));
  EXPECT_EQ(CheckInvariants(form, false), "");
}

// A shape moved exactly where a duplicate would land, and not yet repainted there, still
// sends the duplicate aside: what the repaint knows of its place is not yet where it is.
TEST_F(Form1Clipboard, AShapeMovedThereSinceTheLastRepaintIsSeen) {
  driver::Create(form, form.SpeedButton6, 200, 200, 250, 230);
  Settle();
  form.SpeedButton1.Click();
  driver::Click(form, 225, 215);
  ASSERT_EQ(form.Meta(), form.Metas().back().get());
  driver::Press(form, 225, 215);  // its inside, dragged to (20, 20)
  driver::Move(form, 45, 35);
  driver::Release(form, 45, 35);
  ASSERT_EQ(CornersOf(form.Metas().back().get()), (Corners{20, 20, 70, 50}));
  driver::Click(form, 12, 12);  // the first rectangle, which the moved one does not cover there
  ASSERT_EQ(form.Meta(), Listed(0));
  form.Duplicate();
  EXPECT_EQ(CornersOf(form.Metas().back().get()), (Corners{30, 30, 80, 60}));
  Settle();
  EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");
}

TEST_F(Form1Clipboard, APasteOfSeveralShapesIsOneStepOnTopInTheirOrder) {
  std::vector<std::unique_ptr<TMeta>> shapes;
  shapes.push_back(std::make_unique<TMetaElps>(&form.Image1, false));
  shapes.back()->SelStart(200, 20), shapes.back()->SelEnd(250, 60);
  shapes.push_back(std::make_unique<TMetaLine>(&form.Image1));
  shapes.back()->SelStart(5, 200), shapes.back()->SelEnd(90, 280);
  const TMeta* bottom = shapes[0].get();
  const TMeta* topmost = shapes[1].get();
  form.SpeedButton3.Click();  // a creation tool: the paste returns to "<>"
  ASSERT_TRUE(form.Paste(std::move(shapes)));
  ASSERT_EQ(form.Metas().size(), 4u);
  EXPECT_EQ(Listed(2), bottom);
  EXPECT_EQ(Listed(3), topmost);
  EXPECT_EQ(form.Meta(), topmost);
  EXPECT_FALSE(Listed(0)->fSelected) << "the shape selected before is deselected";
  EXPECT_EQ(form.Function(), 0);
  EXPECT_TRUE(form.SpeedButton1.Down());
  EXPECT_EQ(NameText(form.History().UndoName()), "Paste");
  form.Undo();
  EXPECT_EQ(form.Metas().size(), 2u);
  form.Redo();
  ASSERT_EQ(form.Metas().size(), 4u);
  EXPECT_EQ(Listed(3), topmost);
  EXPECT_EQ(CheckInvariants(form, false), "");
}

TEST_F(Form1Clipboard, APasteThatWouldLieWhollyOutsideIsMovedIn) {
  struct Case {
    Corners From;
    Corners To;
  };
  const Case cases[] = {
      {{-500, 10, -400, 60}, {0, 10, 100, 60}},          // off the left: its left edge at 0
      {{1000, 2000, 1100, 2050}, {275, 256, 375, 306}},  // off right and bottom: inside the edge
      {{-2147483647, 10, -2147483600, 20}, {0, 10, 47, 20}},
      {{370, 300, 400, 330}, {370, 300, 400, 330}},  // one pixel shows: it stays
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<TMeta>> shapes;
    shapes.push_back(std::make_unique<TMetaRect>(&form.Image1, true));
    shapes.back()->SelStart(c.From[0], c.From[1]);
    shapes.back()->SelEnd(c.From[2], c.From[3]);
    ASSERT_TRUE(form.Paste(std::move(shapes)));
    EXPECT_EQ(CornersOf(form.Metas().back().get()), c.To) << c.From[0] << ',' << c.From[1];
  }
  EXPECT_EQ(CheckInvariants(form, false), "");
}

TEST_F(Form1Clipboard, NothingWorksDuringADragOrWithoutACurrentShape) {
  driver::Press(form, 30, 20);  // the interior of the selected rectangle: a move drag
  driver::Move(form, 35, 25);
  EXPECT_FALSE(form.CanCopy());
  EXPECT_TRUE(form.CopyCurrent().empty());
  form.Cut();
  form.Duplicate();
  EXPECT_FALSE(form.Paste(form.CopyCurrent()));
  std::vector<std::unique_ptr<TMeta>> shapes;
  shapes.push_back(std::make_unique<TMetaLine>(&form.Image1));
  EXPECT_FALSE(form.Paste(std::move(shapes)));
  EXPECT_EQ(form.Metas().size(), 2u);
  driver::Release(form, 35, 25);
  EXPECT_EQ(NameText(form.History().UndoName()), "Move");

  driver::Click(form, 300, 280);  // nothing there: no current shape
  EXPECT_FALSE(form.CanCopy());
  form.Cut();
  form.Duplicate();
  EXPECT_EQ(form.Metas().size(), 2u);
  EXPECT_EQ(NameText(form.History().UndoName()), "Move");
}

}  // namespace

namespace {

// A paste that would pass the most shapes a picture may hold takes none and says so; a paste
// that just fits is taken.
TEST_F(Form1Clipboard, APastePastTheShapeLimitTakesNoneAndSaysSo) {
  int refusals = 0;
  form.OnShapeLimit = [&refusals] { ++refusals; };
  form.SetShapeLimit(3);
  std::vector<std::unique_ptr<TMeta>> two = Copy();
  two.push_back(std::move(Copy().front()));
  EXPECT_FALSE(form.Paste(std::move(two)));
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(form.Metas().size(), 2u);
  form.Duplicate();
  EXPECT_EQ(form.Metas().size(), 3u);
  EXPECT_EQ(refusals, 1);
  form.Duplicate();
  EXPECT_EQ(form.Metas().size(), 3u);
  EXPECT_EQ(refusals, 2);
  Settle();
  EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");
}

}  // namespace
