// The window's controls, their bindings, the initial state, and what the form owns at its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/form1.h"
#include "tests/editor/form1_driver.h"
#include "tests/support/invariants.h"

namespace {

TEST(EditorSetup, ButtonsCarryTheirCaptionsTagsHintsAndGroup) {
  TForm1 form;
  struct Row {
    const TSpeedButton* button;
    const char* caption;
    int tag;
    const char* hint;
    int groupIndex;
  };
  const Row rows[] = {
      {&form.SpeedButton1, "<>", 0, "Select", 1},
      {&form.SpeedButton2, "Line", 1, "Line", 1},
      {&form.SpeedButton3, "Circ", 2, "Hollow ellipse", 1},
      {&form.SpeedButton4, "Dsk", 3, "Filled ellipse", 1},
      {&form.SpeedButton5, "Rct", 4, "Hollow rectangle", 1},
      {&form.SpeedButton6, "Blk", 5, "Filled rectangle", 1},
      {&form.SpeedButton7, "Up", 0, "Raise", 0},
      {&form.SpeedButton8, "Dn", 0, "Lower", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    EXPECT_EQ(row.button->Caption(), row.caption);
    EXPECT_EQ(row.button->Tag(), row.tag);
    EXPECT_EQ(row.button->Hint(), row.hint);
    EXPECT_EQ(row.button->GroupIndex(), row.groupIndex);
    EXPECT_EQ(row.button->Down(), row.button == &form.SpeedButton1);
  }
  // The group lists its buttons in the order the layout makes them.
  const std::vector<TSpeedButton*> layoutOrder = {&form.SpeedButton2, &form.SpeedButton3,
                                                  &form.SpeedButton1, &form.SpeedButton4,
                                                  &form.SpeedButton5, &form.SpeedButton6};
  EXPECT_EQ(form.ToolGroup.Buttons(), layoutOrder);
  EXPECT_EQ(form.Caption(), "Plotwick");
}

TEST(EditorSetup, StartsEmptyWithTheSelectToolAndAnOrangeSurface) {
  TForm1 form;
  EXPECT_TRUE(form.Metas().empty());
  EXPECT_EQ(form.Function(), 0);
  EXPECT_EQ(form.Meta(), nullptr);
  EXPECT_EQ(form.Creating(), nullptr);
  EXPECT_FALSE(form.IsDown());
  EXPECT_EQ(form.DownX(), 0);
  EXPECT_EQ(form.DownY(), 0);
  EXPECT_EQ(form.MetaMove(), -1);
  EXPECT_TRUE(form.Image1.Picture() == MakeSurfaceRaster());
  EXPECT_EQ(form.Image1.Cursor(), crDefault);
  EXPECT_EQ(form.ColorGrid.ForegroundColor(), clBlack);
  EXPECT_EQ(form.ColorGrid.BackgroundColor(), clBlack);
  EXPECT_FALSE(form.RepaintPending());
  EXPECT_EQ(CheckInvariants(form, false), "");
  // Delete at once finds no current shape.
  EXPECT_EQ(driver::Key(form, VK_DELETE), VK_DELETE);
  EXPECT_FALSE(form.RepaintPending());
}

// Every event of every control reaches its handler through the bindings.
TEST(EditorSetup, EveryEventRunsItsHandler) {
  TForm1 form;
  const std::vector<std::pair<TSpeedButton*, int>> tools = {
      {&form.SpeedButton2, 1}, {&form.SpeedButton3, 2}, {&form.SpeedButton4, 3},
      {&form.SpeedButton5, 4}, {&form.SpeedButton6, 5}, {&form.SpeedButton1, 0}};
  for (const auto& [button, code] : tools) {
    button->Click();
    EXPECT_EQ(form.Function(), code) << button->Caption();
  }

  driver::Create(form, form.SpeedButton5, 10, 10, 60, 60);  // mouse down, move and up
  driver::Create(form, form.SpeedButton5, 100, 10, 160, 60);
  ASSERT_EQ(form.Metas().size(), 2u);
  const TMeta* second = form.Metas()[1].get();

  form.RunPendingRepaint();
  form.SpeedButton8.Click();  // "Dn"
  EXPECT_EQ(form.Metas()[0].get(), second);
  EXPECT_TRUE(form.RepaintPending());
  form.RunPendingRepaint();
  form.SpeedButton7.Click();  // "Up"
  EXPECT_EQ(form.Metas()[1].get(), second);
  EXPECT_TRUE(form.RepaintPending());

  form.RunPendingRepaint();
  form.ColorGrid.MouseDown(mbLeft, 24 * 11 + 3, 3);  // cell 11, yellow
  EXPECT_EQ(second->fForeColor, clYellow);
  EXPECT_TRUE(form.RepaintPending());
  form.ColorGrid.MouseUp(mbLeft);

  form.Image1.WritablePicture().SetPixelAt(300, 300, clLime);
  form.Repaint();  // OnPaint puts the surface back before painting the list.
  EXPECT_EQ(form.Image1.Picture().PixelAt(300, 300), kSurfaceColor);

  driver::Key(form, VK_DELETE);
  ASSERT_EQ(form.Metas().size(), 1u);
  EXPECT_NE(form.Metas()[0].get(), second);
}

// Only a tool button carries a tool code: another sender, or a button whose Tag is no tool
// code, leaves the tool unchanged.
TEST(EditorSetup, ToolChoiceIgnoresSendersThatAreNoToolButton) {
  TForm1 form;
  form.SpeedButton3.Click();
  ASSERT_EQ(form.Function(), 2);
  TSpeedButton stranger("??", 9);
  TSpeedButton negative("??", -1);
  TObject* const senders[] = {nullptr, &form, &form.Image1, &form.ColorGrid, &stranger, &negative};
  for (TObject* sender : senders) {
    form.SpeedButton2Click(sender);
    EXPECT_EQ(form.Function(), 2);
  }
  form.SpeedButton2Click(&form.SpeedButton6);
  EXPECT_EQ(form.Function(), 5);
}

// The form owns every shape, listed or under creation; the sanitizer build reports any leak or
// double free on these paths.
TEST(EditorSetup, DestroyedInEveryDragStateReleasesEachShapeOnce) {
  enum class End { Idle, CreationDrag, SupersededCreation, HandleDragAfterDelete };
  for (End end :
       {End::Idle, End::CreationDrag, End::SupersededCreation, End::HandleDragAfterDelete}) {
    auto form = std::make_unique<TForm1>();
    driver::Create(*form, form->SpeedButton4, 10, 10, 80, 60);
    driver::Create(*form, form->SpeedButton2, 20, 20, 90, 90);
    switch (end) {
      case End::Idle:
        EXPECT_EQ(form->Metas().size(), 2u);
        break;
      case End::CreationDrag:
        form->SpeedButton6.Click();
        driver::Press(*form, 30, 30);
        driver::Move(*form, 70, 70);
        EXPECT_TRUE(form->IsDown());
        break;
      case End::SupersededCreation:
        form->SpeedButton6.Click();
        driver::Press(*form, 30, 30);
        driver::Press(*form, 50, 50);
        driver::Release(*form, 60, 60);
        EXPECT_EQ(form->Metas().size(), 3u);
        break;
      case End::HandleDragAfterDelete:
        driver::Press(*form, 90, 90);  // handle 4 of the current line
        EXPECT_EQ(form->MetaMove(), 4);
        driver::Key(*form, VK_DELETE);
        driver::Move(*form, 95, 95);
        EXPECT_EQ(form->Metas().size(), 1u);
        break;
    }
    EXPECT_EQ(CheckInvariants(*form, end == End::CreationDrag || end == End::HandleDragAfterDelete),
              "");
    form.reset();
  }
}

}  // namespace
