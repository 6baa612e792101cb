// Delete, "Up", "Dn", the colour grid and the tool buttons, in each drag state.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/editor/form1_fixture.h"

namespace {

// Three shapes side by side on a form, A at the bottom of the painting order and C on top, with
// no current shape and no repaint pending.
struct ThreeShapes {
  explicit ThreeShapes(TForm1& f) : form(f) {
    driver::Create(form, form.SpeedButton5, 10, 10, 50, 50);
    driver::Create(form, form.SpeedButton5, 60, 10, 100, 50);
    driver::Create(form, form.SpeedButton5, 110, 10, 150, 50);
    for (std::size_t i = 0; i < 3; ++i) shapes[i] = form.Metas().at(i).get();
    driver::Click(form, 300, 300);
    form.RunPendingRepaint();
  }
  // Makes shape i current by a click on it (-1: none), and carries out the repaint it requests.
  void MakeCurrent(int i) {
    driver::Click(form, 300, 300);
    if (i >= 0) driver::Click(form, At(i)->fLeft + 20, At(i)->fTop + 20);
    EXPECT_EQ(form.Meta(), i >= 0 ? At(i) : nullptr);
    form.RunPendingRepaint();
  }
  const TMeta* At(int i) const { return shapes[static_cast<std::size_t>(i)]; }
  std::vector<const TMeta*> Order() const {
    std::vector<const TMeta*> order;
    for (const auto& shape : form.Metas()) order.push_back(shape.get());
    return order;
  }
  std::vector<const TMeta*> Order(std::array<int, 3> indexes) const {
    return {At(indexes[0]), At(indexes[1]), At(indexes[2])};
  }

  TForm1& form;
  std::array<const TMeta*, 3> shapes{};
};

class CommandsTest : public EditorTest {
 protected:
  ThreeShapes three{form};
  const TMeta* a = three.At(0);
  const TMeta* b = three.At(1);
  const TMeta* c = three.At(2);
};

TEST_F(CommandsTest, UpAndDnMoveTheCurrentShapeOnePlace) {
  struct Case {
    const char* what;
    int current;  // index of the current shape, -1 for none
    TSpeedButton TForm1::*button;
    std::array<int, 3> expectedOrder;
    bool repaint;
  };
  const Case cases[] = {
      {"Up on the middle shape", 1, &TForm1::SpeedButton7, {0, 2, 1}, true},
      {"Dn on the middle shape", 1, &TForm1::SpeedButton8, {1, 0, 2}, true},
      {"Up on the bottom shape", 0, &TForm1::SpeedButton7, {1, 0, 2}, true},
      {"Dn on the top shape", 2, &TForm1::SpeedButton8, {0, 2, 1}, true},
      {"Up on the top shape", 2, &TForm1::SpeedButton7, {0, 1, 2}, false},
      {"Dn on the bottom shape", 0, &TForm1::SpeedButton8, {0, 1, 2}, false},
      {"Up without a current shape", -1, &TForm1::SpeedButton7, {0, 1, 2}, false},
      {"Dn without a current shape", -1, &TForm1::SpeedButton8, {0, 1, 2}, false},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.what);
    TForm1 fresh;
    ThreeShapes shapes(fresh);
    shapes.MakeCurrent(cs.current);
    (fresh.*cs.button).Click();
    EXPECT_EQ(shapes.Order(), shapes.Order(cs.expectedOrder));
    EXPECT_EQ(fresh.RepaintPending(), cs.repaint);
    EXPECT_EQ(fresh.Meta(), cs.current >= 0 ? shapes.At(cs.current) : nullptr);
    EXPECT_FALSE((fresh.*cs.button).Down());
    EXPECT_EQ(CheckInvariants(fresh, false), "");
  }
}

// During a creation drag the current shape is not listed: "Up", "Dn" and Delete do nothing.
TEST_F(CommandsTest, UpDnAndDeleteIgnoreAShapeUnderCreation) {
  form.SpeedButton6.Click();
  driver::Press(form, 200, 200);
  driver::Move(form, 250, 260);
  const TMeta* pending = form.Creating();
  for (TSpeedButton* button : {&form.SpeedButton7, &form.SpeedButton8}) button->Click();
  EXPECT_EQ(driver::Key(form, VK_DELETE), VK_DELETE);
  EXPECT_EQ(three.Order(), three.Order({0, 1, 2}));
  EXPECT_EQ(form.Creating(), pending);
  EXPECT_TRUE(form.IsDown());
  EXPECT_FALSE(form.RepaintPending());
  driver::Release(form, 250, 260);
  EXPECT_EQ(form.Metas().size(), 4u);
}

// Delete removes the current shape whatever modifiers are held; other keys do nothing, and the
// key code is left as it came.
TEST_F(CommandsTest, DeleteRemovesTheCurrentShapeOnly) {
  struct Case {
    std::uint16_t key;
    TShiftState shift;
    bool deletes;
  };
  const Case cases[] = {{VK_DELETE, 0, true},
                        {VK_DELETE, ssShift, true},
                        {VK_DELETE, ssCtrl, true},
                        {VK_DELETE, ssShift | ssCtrl | ssAlt, true},
                        {45, 0, false},
                        {8, 0, false},
                        {VK_DELETE + 256, 0, false},
                        {0, ssShift, false}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(testing::Message() << "key " << cs.key << ", shift " << +cs.shift);
    TForm1 fresh;
    ThreeShapes shapes(fresh);
    shapes.MakeCurrent(1);
    EXPECT_EQ(driver::Key(fresh, cs.key, cs.shift), cs.key);
    const std::vector<const TMeta*> left =
        cs.deletes ? std::vector{shapes.At(0), shapes.At(2)} : shapes.Order({0, 1, 2});
    EXPECT_EQ(shapes.Order(), left);
    EXPECT_EQ(fresh.Meta(), cs.deletes ? nullptr : shapes.At(1));
    EXPECT_EQ(fresh.RepaintPending(), cs.deletes);
    EXPECT_EQ(CheckInvariants(fresh, false), "");
  }
  EXPECT_EQ(driver::Key(form, VK_DELETE), VK_DELETE);  // no current shape
  EXPECT_EQ(form.Metas().size(), 3u);
  EXPECT_FALSE(form.RepaintPending());
}

// The grid sets both colours of the current shape, whichever changed, and repaints; without a
// current shape it changes no shape and requests nothing.
TEST_F(CommandsTest, AColourChangeRecoloursOnlyTheCurrentShape) {
  driver::PickColor(form, mbLeft, 4);
  EXPECT_FALSE(form.RepaintPending());
  for (const TMeta* shape : {a, b, c}) {
    EXPECT_EQ(shape->fForeColor, clBlack);
    EXPECT_EQ(shape->fBackColor, clBlack);
  }
  three.MakeCurrent(1);
  driver::PickColor(form, mbRight, 7);
  EXPECT_EQ(b->fForeColor, clNavy);
  EXPECT_EQ(b->fBackColor, clSilver);
  EXPECT_TRUE(form.RepaintPending());
  Settle();
  driver::PickColor(form, mbRight, 7);  // the same cell: the grid raises no change
  EXPECT_FALSE(form.RepaintPending());
  EXPECT_EQ(a->fForeColor, clBlack);
  EXPECT_EQ(c->fBackColor, clBlack);
}

// Choosing a tool changes nothing else: the current shape stays current and selected, and a
// drag in progress goes on.
TEST_F(CommandsTest, ChoosingAToolLeavesTheCurrentShapeAndTheDragAlone) {
  three.MakeCurrent(2);
  driver::Press(form, 130, 30);
  ASSERT_EQ(form.MetaMove(), 8);
  form.SpeedButton3.Click();
  EXPECT_EQ(form.Function(), 2);
  EXPECT_EQ(form.Meta(), c);
  EXPECT_TRUE(c->fSelected);
  EXPECT_FALSE(form.RepaintPending());
  driver::Move(form, 140, 35);
  EXPECT_EQ(CornersOf(c), (Corners{120, 15, 160, 55}));
  driver::Release(form, 140, 35);
  form.SpeedButton3.Click();  // a click on the button already down
  EXPECT_TRUE(form.SpeedButton3.Down());
  EXPECT_EQ(form.Function(), 2);
}

}  // namespace
