// Several shapes selected at once: shift presses, Select All, bands, and every command acting
// on all of them as one step.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/editor/form1_fixture.h"
#include "tests/editor/step_names.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

constexpr std::uint16_t kEscape = 27;

class MultiTest : public EditorTest {
 protected:
  // Four shapes side by side, none overlapping, bottom to top: 0 .. 3.
  void SetUp() override {
    driver::Create(form, form.SpeedButton5, 10, 10, 50, 50);
    driver::Create(form, form.SpeedButton6, 70, 10, 110, 50);
    driver::Create(form, form.SpeedButton3, 130, 10, 170, 50);
    driver::Create(form, form.SpeedButton2, 190, 10, 230, 50);
    driver::Click(form, 300, 250);  // nothing selected
    Settle();
  }
  std::vector<const TMeta*> Shapes(std::initializer_list<std::size_t> indexes) const {
    std::vector<const TMeta*> shapes;
    for (std::size_t i : indexes) shapes.push_back(Listed(i));
    return shapes;
  }
  void ShiftClick(std::int32_t x, std::int32_t y) {
    driver::Press(form, x, y, mbLeft, ssShift | ssLeft);
    driver::Release(form, x, y, mbLeft, ssShift);
  }
  // The raster a repaint of everything gives, against the form's.
  std::string Painted() {
    Settle();
    return FirstDifference(ReferenceRaster(form), form.Image1.Picture());
  }
};

// A shift press puts the shape under it into the selection or takes it out, and drags
// nothing; the current shape is the last one put in, or the topmost left.
TEST_F(MultiTest, AShiftPressTogglesAndStartsNoDrag) {
  ShiftClick(30, 30);
  ShiftClick(150, 30);
  EXPECT_EQ(form.Selection(), Shapes({0, 2}));
  EXPECT_EQ(form.Meta(), Listed(2));
  ShiftClick(90, 30);
  EXPECT_EQ(form.Selection(), Shapes({0, 1, 2}));
  EXPECT_EQ(form.Meta(), Listed(1));
  driver::Press(form, 150, 30, mbLeft, ssShift | ssLeft);  // out again
  EXPECT_EQ(form.MetaMove(), -1);
  driver::Move(form, 200, 200);
  driver::Release(form, 200, 200);
  EXPECT_EQ(CornersOf(Listed(2)), (Corners{130, 10, 170, 50}));
  EXPECT_EQ(form.Selection(), Shapes({0, 1}));
  EXPECT_EQ(form.Meta(), Listed(1)) << "the current shape stays when another goes out";
  ShiftClick(90, 30);
  EXPECT_EQ(form.Meta(), Listed(0)) << "the topmost one left becomes current";
  EXPECT_EQ(form.History().UndoCount(), 4u) << "selecting is no step";
  EXPECT_EQ(CheckInvariants(form, false), "");
  EXPECT_EQ(Painted(), "");
  // A plain press elsewhere selects afresh.
  driver::Click(form, 210, 30);
  EXPECT_EQ(form.Selection(), Shapes({3}));
  EXPECT_EQ(Painted(), "");
}

TEST_F(MultiTest, SelectAllAndSelectNone) {
  EXPECT_TRUE(form.CanSelectAll());
  EXPECT_FALSE(form.CanSelectNone());
  form.SelectAll();
  EXPECT_EQ(form.Selection(), Shapes({0, 1, 2, 3}));
  EXPECT_EQ(form.Meta(), Listed(3));
  EXPECT_FALSE(form.CanSelectAll());
  EXPECT_TRUE(form.CanSelectNone());
  EXPECT_EQ(Painted(), "");
  driver::Key(form, kEscape);
  EXPECT_TRUE(form.Selection().empty());
  EXPECT_EQ(form.Meta(), nullptr);
  EXPECT_EQ(Painted(), "");
  form.SelectAll();
  form.SelectNone();
  EXPECT_TRUE(form.Selection().empty());
  // Not during a creation drag.
  form.SpeedButton5.Click();
  driver::Press(form, 20, 100);
  form.SelectAll();
  EXPECT_TRUE(form.Selection().empty());
  driver::Release(form, 40, 120);
  EXPECT_EQ(form.Selection(), Shapes({4}));
  EXPECT_EQ(CheckInvariants(form, false), "");
}

// A band selects the shapes whose corners both lie inside it, the topmost current; the band is
// XOR-ed in and out and leaves nothing behind. The index answers, with the shapes changed
// since the last repaint, whose place it may not know yet.
TEST_F(MultiTest, ABandSelectsTheShapesWhollyInside) {
  struct Case {
    std::int32_t x0, y0, x1, y1;
    std::vector<std::size_t> selected;
  };
  const std::vector<Case> cases = {
      {5, 5, 115, 55, {0, 1}},           {115, 55, 5, 5, {0, 1}},
      {9, 9, 170, 50, {0, 1, 2}},        {11, 9, 170, 50, {1, 2}},
      {5, 5, 169, 55, {0, 1}},           {60, 0, 240, 49, {}},
      {60, 0, 240, 50, {1, 2, 3}},       {300, 200, 5, 5, {0, 1, 2, 3}},
      {-50, -50, 500, 500, {0, 1, 2, 3}}};
  for (const bool repainted : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "band " << c.x0 << "," << c.y0 << " .. " << c.x1 << ","
                                      << c.y1 << (repainted ? " after a repaint" : ""));
      driver::Click(form, 300, 250);
      if (repainted) Settle();
      driver::Press(form, c.x0, c.y0);
      driver::Move(form, (c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2);
      driver::Move(form, c.x1, c.y1);
      EXPECT_TRUE(form.Banding());
      EXPECT_TRUE(form.Dragging());
      if (repainted) {
        EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "")
            << "the band shows over the picture";
      }
      EXPECT_EQ(Painted(), "") << "a repaint during the band keeps it";
      driver::Release(form, c.x1, c.y1);
      EXPECT_FALSE(form.Banding());
      std::vector<const TMeta*> expected;
      for (std::size_t i : c.selected) expected.push_back(Listed(i));
      EXPECT_EQ(form.Selection(), expected);
      EXPECT_EQ(form.Meta(), expected.empty() ? nullptr : expected.back());
      EXPECT_EQ(CheckInvariants(form, false), "");
      EXPECT_EQ(Painted(), "");
    }
  }
  EXPECT_EQ(form.History().UndoCount(), 4u);
}

// Over many shapes, small and large, some hanging off the raster's edges (where their boxes
// are cut), a band finds exactly those whose corners lie inside it, the topmost current,
// whether the index knows every shape's place or some were moved since the last repaint.
TEST_F(MultiTest, ABandAmongManyShapesSelectsExactlyThoseWhollyInside) {
  std::mt19937 rng(20270105);
  const auto below = [&](std::int32_t n) {
    return static_cast<std::int32_t>(rng() % static_cast<std::uint32_t>(n));
  };
  const std::int32_t width = form.Image1.Picture().Width();
  const std::int32_t height = form.Image1.Picture().Height();
  std::vector<std::unique_ptr<TMeta>> metas;
  for (int i = 0; i < 3000; ++i) {
    auto shape = std::make_unique<TMetaRect>(&form.Image1, i % 2 == 0);
    shape->fLeft = below(width + 10) - 5;
    shape->fTop = below(height + 10) - 5;
    const std::int32_t size = i % 40 == 0 ? 150 : 12;
    shape->fRight = shape->fLeft + below(size);
    shape->fBottom = shape->fTop + below(size);
    metas.push_back(std::move(shape));
  }
  form.ReplaceMetas(std::move(metas));
  Settle();
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    form.SelectNone();
    if (round % 3 != 0) Settle();
    if (round % 2 == 0) {
      // Moved since the last repaint: the index still has the old places.
      for (int i = 0; i < 20; ++i) {
        TMeta& shape = *form.Metas()[static_cast<std::size_t>(below(3000))];
        const std::int32_t dx = below(61) - 30, dy = below(61) - 30;
        shape.fLeft += dx, shape.fRight += dx, shape.fTop += dy, shape.fBottom += dy;
        form.History().Touched(shape);
      }
    }
    // Bands from one pixel to most of the raster, some at its very edges.
    const std::int32_t x0 = round % 5 == 0 ? 0 : below(width);
    const std::int32_t y0 = round % 7 == 0 ? 0 : below(height);
    const std::int32_t x1 = round % 4 == 0 ? width - 1 : below(width);
    const std::int32_t y1 = round % 6 == 0 ? height - 1 : below(height);
    driver::Press(form, x0, y0);
    if (!form.BandArmed()) {  // the press hit a shape
      driver::Release(form, x0, y0);
      continue;
    }
    driver::Move(form, x1, y1);
    driver::Release(form, x1, y1);
    std::vector<const TMeta*> expected;
    for (const auto& shape : form.Metas())
      if (std::min(shape->fLeft, shape->fRight) >= std::min(x0, x1) &&
          std::max(shape->fLeft, shape->fRight) <= std::max(x0, x1) &&
          std::min(shape->fTop, shape->fBottom) >= std::min(y0, y1) &&
          std::max(shape->fTop, shape->fBottom) <= std::max(y0, y1))
        expected.push_back(shape.get());
    ASSERT_EQ(form.Selection(), expected);
    ASSERT_EQ(form.Meta(), expected.empty() ? nullptr : expected.back());
  }
}

TEST_F(MultiTest, ABandOffTheRasterFindsShapesOffItToo) {
  std::vector<std::unique_ptr<TMeta>> far;
  far.push_back(std::make_unique<TMetaRect>(&form.Image1, true));
  far.back()->SelStart(-200, -200), far.back()->SelEnd(-150, -150);
  far.push_back(std::make_unique<TMetaRect>(&form.Image1, true));
  far.back()->SelStart(0, 100), far.back()->SelEnd(20, 120);
  ASSERT_TRUE(form.Paste(std::move(far)));
  Settle();
  driver::Press(form, 300, 250);
  driver::Move(form, -300, -300);
  driver::Release(form, -300, -300);
  // The shape at (-200, -200) lay off the picture, the paste stepped nothing aside.
  EXPECT_EQ(form.Selection(), Shapes({0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(form.Meta(), Listed(5));
}

TEST_F(MultiTest, ShiftBandAddsAndEscapeEndsABandWithNothingChanged) {
  ShiftClick(210, 30);
  driver::Press(form, 5, 5, mbLeft, ssShift | ssLeft);
  driver::Move(form, 115, 55);
  driver::Release(form, 115, 55, mbLeft, ssShift);
  EXPECT_EQ(form.Selection(), Shapes({0, 1, 3}));
  EXPECT_EQ(form.Meta(), Listed(1));

  Settle();
  const TBitmap before = form.Image1.Picture();
  driver::Press(form, 5, 5, mbLeft, ssShift | ssLeft);
  driver::Move(form, 180, 60);
  EXPECT_TRUE(form.CanSelectNone());
  driver::Key(form, kEscape);
  EXPECT_FALSE(form.Banding());
  EXPECT_FALSE(form.Dragging());
  EXPECT_EQ(FirstDifference(before, form.Image1.Picture()), "") << "the band is taken off";
  driver::Move(form, 190, 60);
  driver::Release(form, 190, 60);
  EXPECT_EQ(form.Selection(), Shapes({0, 1, 3}));
  EXPECT_FALSE(form.RepaintPending());
  EXPECT_EQ(FirstDifference(before, form.Image1.Picture()), "");
}

// A drag of the inside of any selected shape moves them all, as one "Move"; undo puts them
// back and selects them.
TEST_F(MultiTest, ADragMovesEverySelectedShapeAsOneStep) {
  ShiftClick(30, 30);
  ShiftClick(150, 30);
  ShiftClick(210, 30);
  driver::Press(form, 30, 30);  // the inside of the bottom one
  EXPECT_EQ(form.MetaMove(), 8);
  driver::Move(form, 35, 40);
  driver::Move(form, 40, 50);
  EXPECT_EQ(Painted(), "");
  driver::Release(form, 40, 50);
  EXPECT_EQ(CornersOf(Listed(0)), (Corners{20, 30, 60, 70}));
  EXPECT_EQ(CornersOf(Listed(1)), (Corners{70, 10, 110, 50}));
  EXPECT_EQ(CornersOf(Listed(2)), (Corners{140, 30, 180, 70}));
  EXPECT_EQ(CornersOf(Listed(3)), (Corners{200, 30, 240, 70}));
  EXPECT_EQ(form.Selection(), Shapes({0, 2, 3}));
  EXPECT_EQ(form.History().UndoCount(), 5u);
  EXPECT_EQ(NameText(form.History().UndoName()), "Move");
  form.SelectNone();
  form.Undo();
  EXPECT_EQ(CornersOf(Listed(0)), (Corners{10, 10, 50, 50}));
  EXPECT_EQ(CornersOf(Listed(3)), (Corners{190, 10, 230, 50}));
  EXPECT_EQ(form.Selection(), Shapes({0, 2, 3}));
  EXPECT_EQ(form.Meta(), Listed(3));
  EXPECT_EQ(Painted(), "");
  form.Redo();
  EXPECT_EQ(CornersOf(Listed(2)), (Corners{140, 30, 180, 70}));
  EXPECT_EQ(CheckInvariants(form, false), "");
}

// A handle press reshapes that shape alone and makes it current; the others stay selected.
TEST_F(MultiTest, AHandleReshapesOneShapeAlone) {
  form.SelectAll();
  driver::Press(form, 70, 10);  // the first corner of shape 1
  EXPECT_EQ(form.MetaMove(), 0);
  EXPECT_EQ(form.Meta(), Listed(1));
  driver::Move(form, 60, 5);
  driver::Release(form, 60, 5);
  EXPECT_EQ(CornersOf(Listed(1)), (Corners{60, 5, 110, 50}));
  EXPECT_EQ(CornersOf(Listed(0)), (Corners{10, 10, 50, 50}));
  EXPECT_EQ(form.Selection(), Shapes({0, 1, 2, 3}));
  EXPECT_EQ(NameText(form.History().UndoName()), "Reshape");
  EXPECT_EQ(Painted(), "");
}

// Arrow keys move every selected shape; a run of them is one step.
TEST_F(MultiTest, ArrowKeysMoveTheSelectionAsOneRun) {
  ShiftClick(30, 30);
  ShiftClick(90, 30);
  driver::Key(form, VK_RIGHT);
  driver::Key(form, VK_DOWN, ssShift);
  driver::Key(form, VK_RIGHT);
  EXPECT_EQ(CornersOf(Listed(0)), (Corners{12, 20, 52, 60}));
  EXPECT_EQ(CornersOf(Listed(1)), (Corners{72, 20, 112, 60}));
  EXPECT_EQ(CornersOf(Listed(2)), (Corners{130, 10, 170, 50}));
  EXPECT_EQ(form.History().UndoCount(), 5u);
  EXPECT_EQ(Painted(), "");
  // Back to where the run began: no step.
  driver::Key(form, VK_LEFT);
  driver::Key(form, VK_LEFT);
  driver::Key(form, VK_UP, ssShift);
  EXPECT_EQ(form.History().UndoCount(), 4u);
  driver::Key(form, VK_UP);
  EXPECT_EQ(form.History().UndoCount(), 5u);
  form.Undo();
  EXPECT_EQ(CornersOf(Listed(0)), (Corners{10, 10, 50, 50}));
  EXPECT_EQ(form.Selection(), Shapes({0, 1}));
}

TEST_F(MultiTest, DeleteCutCopyAndDuplicateTakeEverySelectedShape) {
  ShiftClick(150, 30);
  ShiftClick(30, 30);
  const std::vector<const TMeta*> kept = Shapes({1, 3});
  const std::vector<const TMeta*> taken = Shapes({0, 2});
  const auto copies = form.CopyCurrent();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(TShapeData::Of(*copies[0]), TShapeData::Of(*taken[0])) << "in list order";
  EXPECT_EQ(TShapeData::Of(*copies[1]), TShapeData::Of(*taken[1]));
  EXPECT_FALSE(copies[0]->fSelected);

  form.Duplicate();
  ASSERT_EQ(form.Metas().size(), 6u);
  EXPECT_EQ(form.Selection(), Shapes({4, 5}));
  EXPECT_EQ(CornersOf(Listed(4)), (Corners{20, 20, 60, 60}));
  EXPECT_EQ(NameText(form.History().UndoName()), "Duplicate");
  form.Undo();
  EXPECT_EQ(form.Metas().size(), 4u);
  EXPECT_TRUE(form.Selection().empty());

  ShiftClick(150, 30);
  ShiftClick(30, 30);
  driver::Key(form, VK_DELETE);
  EXPECT_EQ(form.Metas().size(), 2u);
  EXPECT_EQ(Listed(0), kept[0]);
  EXPECT_EQ(Listed(1), kept[1]);
  EXPECT_EQ(form.Meta(), nullptr);
  EXPECT_EQ(NameText(form.History().UndoName()), "Delete");
  EXPECT_EQ(Painted(), "");
  form.Undo();
  EXPECT_EQ(form.Selection(), taken) << "back in their places, selected";
  EXPECT_EQ(form.Meta(), taken[1]);
  EXPECT_EQ(Painted(), "");
  form.Cut();
  EXPECT_EQ(form.Metas().size(), 2u);
  EXPECT_EQ(NameText(form.History().UndoName()), "Cut");
  form.Undo();
  form.Redo();
  EXPECT_EQ(form.Metas().size(), 2u);
  EXPECT_TRUE(form.Selection().empty());
  EXPECT_EQ(CheckInvariants(form, false), "");
}

TEST_F(MultiTest, APasteSelectsEveryShapeItAdds) {
  ShiftClick(30, 30);
  std::vector<std::unique_ptr<TMeta>> two;
  two.push_back(std::make_unique<TMetaElps>(&form.Image1, false));
  two.back()->SelStart(200, 120), two.back()->SelEnd(250, 160);
  two.push_back(std::make_unique<TMetaLine>(&form.Image1));
  two.back()->SelStart(5, 200), two.back()->SelEnd(90, 280);
  ASSERT_TRUE(form.Paste(std::move(two)));
  EXPECT_EQ(form.Selection(), Shapes({4, 5}));
  EXPECT_EQ(form.Meta(), Listed(5));
  EXPECT_EQ(Painted(), "");
  form.Undo();
  form.Redo();
  EXPECT_EQ(form.Selection(), Shapes({4, 5}));
}

TEST_F(MultiTest, TheGridRecoloursEverySelectedShapeAsOneStep) {
  ShiftClick(30, 30);
  ShiftClick(210, 30);
  const TColor before = Listed(1)->fForeColor;
  driver::PickColor(form, mbLeft, 9);
  const TColor picked = form.ColorGrid.ForegroundColor();
  ASSERT_NE(picked, before);
  EXPECT_EQ(Listed(0)->fForeColor, picked);
  EXPECT_EQ(Listed(3)->fForeColor, picked);
  EXPECT_EQ(Listed(1)->fForeColor, before);
  EXPECT_EQ(form.History().UndoCount(), 5u);
  EXPECT_EQ(NameText(form.History().UndoName()), "Recolour");
  EXPECT_EQ(Painted(), "");
  form.Undo();
  EXPECT_EQ(Listed(0)->fForeColor, before);
  EXPECT_EQ(Listed(3)->fForeColor, before);
  EXPECT_EQ(form.Selection(), Shapes({0, 3}));
}

// Up and Dn move each selected shape past the unselected one next to it, keeping their order;
// a run at the end stays. Bring to Front and Send to Back move them all to the end.
TEST_F(MultiTest, TheOrderCommandsMoveTheSelectionKeepingItsOrder) {
  struct Case {
    std::string selected;            // '1' for a selected place, bottom first
    int command;                     // 0 Up, 1 Dn, 2 Bring to Front, 3 Send to Back
    std::vector<std::size_t> order;  // the old places, bottom first; empty: nothing changes
    const char* name;
  };
  const Case cases[] = {{"1010", 0, {1, 0, 3, 2}, "Raise"},
                        {"0011", 0, {}, ""},
                        {"1101", 0, {2, 0, 1, 3}, "Raise"},
                        {"0110", 0, {0, 3, 1, 2}, "Raise"},
                        {"0101", 1, {1, 0, 3, 2}, "Lower"},
                        {"1100", 1, {}, ""},
                        {"1011", 1, {0, 2, 3, 1}, "Lower"},
                        {"1010", 2, {1, 3, 0, 2}, "Bring to Front"},
                        {"0111", 2, {}, ""},
                        {"0101", 3, {1, 3, 0, 2}, "Send to Back"},
                        {"1000", 3, {}, ""},
                        {"0100", 0, {0, 2, 1, 3}, "Raise"},
                        {"0000", 0, {}, ""},
                        {"0000", 3, {}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected + " command " + std::to_string(c.command));
    const std::vector<const TMeta*> old = Shapes({0, 1, 2, 3});
    form.SelectNone();
    for (std::size_t i = 0; i < 4; ++i)
      if (c.selected[i] == '1') ShiftClick(30 + 60 * static_cast<std::int32_t>(i), 30);
    const std::vector<const TMeta*> selected = form.Selection();
    const bool can = c.command % 2 == 0 ? form.CanRaise() : form.CanLower();
    EXPECT_EQ(can, !c.order.empty());
    const std::size_t steps = form.History().UndoCount();
    switch (c.command) {
      case 0:
        form.SpeedButton7.Click();
        break;
      case 1:
        form.SpeedButton8.Click();
        break;
      case 2:
        form.BringToFront();
        break;
      default:
        form.SendToBack();
        break;
    }
    if (c.order.empty()) {
      EXPECT_EQ(Shapes({0, 1, 2, 3}), old);
      EXPECT_EQ(form.History().UndoCount(), steps);
      continue;
    }
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Listed(i), old[c.order[i]]) << "place " << i;
    EXPECT_EQ(form.History().UndoCount(), steps + 1);
    EXPECT_EQ(NameText(form.History().UndoName()), c.name);
    EXPECT_EQ(form.Selection(), selected) << "the same shapes, in the same order";
    EXPECT_EQ(Painted(), "");
    // The step touched the selected shapes that moved; a run at the end stayed.
    std::vector<const TMeta*> moved;
    for (std::size_t i = 0; i < 4; ++i)
      if (c.selected[i] == '1' && Listed(i) != old[i]) moved.push_back(old[i]);
    form.SelectNone();
    form.Undo();
    EXPECT_EQ(Shapes({0, 1, 2, 3}), old);
    EXPECT_EQ(form.Selection(), moved) << "undo selects the shapes that moved";
    EXPECT_EQ(Painted(), "");
    form.Redo();
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Listed(i), old[c.order[i]]) << "place " << i;
    form.Undo();
  }
}

// A creation tool's press deselects every shape.
TEST_F(MultiTest, ACreationPressDeselectsEveryShape) {
  form.SelectAll();
  form.SpeedButton6.Click();
  driver::Press(form, 20, 100);
  for (const auto& shape : form.Metas()) EXPECT_FALSE(shape->fSelected);
  EXPECT_EQ(CheckInvariants(form, true), "");
  driver::Release(form, 60, 130);
  EXPECT_EQ(form.Selection(), Shapes({4}));
  EXPECT_EQ(Painted(), "");
}

}  // namespace

namespace {

// A move of thousands of selected shapes files the whole list afresh in the repaint's index:
// the repaint still equals a repaint of everything, and the index still finds each shape
// where it now is (a band picks exactly the moved shapes inside it).
TEST(EditorMultiScale, AMoveOfThousandsOfShapesRepaintsAndIndexesRight) {
  TForm1 form;
  std::vector<std::unique_ptr<TMeta>> shapes;
  // Around (100, 100) the surface stays empty, for the band's press.
  const auto nearPress = [](std::int32_t x, std::int32_t y) {
    return x <= 104 && x + 11 >= 96 && y <= 104 && y + 8 >= 96;
  };
  for (int i = 0; shapes.size() < 6000; ++i) {
    const std::int32_t x = (i * 37) % 340, y = (i * 53) % 280;
    if (nearPress(x, y)) continue;
    auto shape = std::make_unique<TMetaRect>(&form.Image1, i % 2 == 0);
    shape->SelStart(x, y), shape->SelEnd(x + 4 + i % 7, y + 3 + i % 5);
    shape->Colors(static_cast<TColor>(i * 2654435761u & 0xFFFFFF),
                  static_cast<TColor>(i * 40503u & 0xFFFFFF));
    shapes.push_back(std::move(shape));
  }
  form.ReplaceMetas(std::move(shapes));
  form.RunPendingRepaint();
  form.SelectAll();
  driver::Key(form, VK_RIGHT, ssShift);
  driver::Key(form, VK_DOWN);
  form.RunPendingRepaint();
  EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");
  // The empty point moved with the shapes, to (111, 101). After the repaint the band's shapes
  // come from the index alone.
  form.SelectNone();
  form.RunPendingRepaint();
  driver::Press(form, 111, 101);
  driver::Move(form, 231, 191);
  driver::Release(form, 231, 191);
  std::vector<const TMeta*> inside;
  for (const auto& shape : form.Metas())
    if (std::min(shape->fLeft, shape->fRight) >= 111 &&
        std::max(shape->fLeft, shape->fRight) <= 231 &&
        std::min(shape->fTop, shape->fBottom) >= 101 &&
        std::max(shape->fTop, shape->fBottom) <= 191)
      inside.push_back(shape.get());
  ASSERT_GT(inside.size(), 10u);
  EXPECT_EQ(form.Selection(), inside);
  form.RunPendingRepaint();
  EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");
  form.Undo();
  form.RunPendingRepaint();
  EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");
  EXPECT_EQ(form.Selection().size(), 6000u);
  // A few change after the large change: they are found again shape by shape.
  form.SelectNone();
  form.RunPendingRepaint();
  driver::Press(form, 0, 0, mbLeft, ssShift | ssLeft);  // the first shape's corner
  driver::Release(form, 0, 0, mbLeft, ssShift);
  driver::Key(form, VK_DOWN);
  form.RunPendingRepaint();
  EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "");
}

}  // namespace
