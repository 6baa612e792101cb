// The window without a mouse: Tab through the controls, the Tools menu and its keys, the
// colour grid's cell cursor, inserting a shape, walking and reshaping the shapes.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "app/tools_menu.h"
#include "shapes/kind.h"
#include "tests/app/window_fixture.h"
#include "tests/support/raster_diff.h"

namespace {

class WindowKeyboard : public WindowTest {
 protected:
  // The controls in the order Tab reaches them.
  std::vector<QWidget*> TabOrder() {
    TForm1& f = Form();
    std::vector<QWidget*> order;
    for (TSpeedButton* b : {&f.SpeedButton1, &f.SpeedButton2, &f.SpeedButton3, &f.SpeedButton4,
                            &f.SpeedButton5, &f.SpeedButton6, &f.SpeedButton7, &f.SpeedButton8})
      order.push_back(&Window().ViewOf(*b));
    order.push_back(&Window().GridView());
    order.push_back(&Window().Image1View());
    return order;
  }
  QWidget* Focus() { return QApplication::focusWidget(); }
  void Tab(int times = 1, Qt::KeyboardModifiers modifiers = {}) {
    for (int i = 0; i < times; ++i) Key(Qt::Key_Tab, modifiers);
    Settle();
  }
  void BackTab(Qt::KeyboardModifiers modifiers = {}) {
    Key(Qt::Key_Backtab, modifiers | Qt::ShiftModifier);
    Settle();
  }
};

TEST_F(WindowKeyboard, TabWalksTheControlsInOrderAndShiftTabWalksBack) {
  const std::vector<QWidget*> order = TabOrder();
  for (QWidget* expected : order) {
    Tab();
    EXPECT_EQ(Focus(), expected) << expected->accessibleName().toStdString();
  }
  // Back from the picture, with no shape to walk, over the grid to "Dn".
  BackTab();
  EXPECT_EQ(Focus(), order[order.size() - 2]);
  BackTab();
  EXPECT_EQ(Focus(), order[order.size() - 3]);
}

// A focus frame changes pixels only while the focus came by keyboard; a press of the pointer
// gives the focus back to the window and every pixel is as before.
TEST_F(WindowKeyboard, FocusFrameShowsOnlyByKeyboardAndGoesWithThePointer) {
  Settle();
  const QImage before = Screen();
  Tab();
  const auto& first = Window().ViewOf(Form().SpeedButton1);
  EXPECT_TRUE(first.FocusShown());
  EXPECT_NE(Screen(), before);
  Click(At(Window().ViewOf(Form().SpeedButton1), {12, 12}));
  Settle();
  EXPECT_EQ(Focus(), &Window());
  EXPECT_FALSE(first.FocusShown());
  EXPECT_EQ(Screen(), before);

  // The grid and the picture show a frame too, and lose it the same way.
  Tab(9);
  ASSERT_EQ(Focus(), &Window().GridView());
  EXPECT_TRUE(Window().GridView().FocusShown());
  EXPECT_NE(Screen(), before);
  Tab();
  ASSERT_EQ(Focus(), &Window().Image1View());
  EXPECT_TRUE(Window().Image1View().FocusShown());
  EXPECT_FALSE(Window().GridView().FocusShown());
  Click({300, 300});
  Settle();
  EXPECT_EQ(Screen(), before);
}

TEST_F(WindowKeyboard, SpaceOnAFocusedButtonPressesIt) {
  Tab(6);  // "Blk"
  ASSERT_EQ(Focus(), &Window().ViewOf(Form().SpeedButton6));
  Key(Qt::Key_Space);
  EXPECT_TRUE(Form().SpeedButton6.Down());
  EXPECT_EQ(Form().Function(), 5);
  // The focus stays, so Space again is harmless and the tool stays.
  Key(Qt::Key_Space);
  EXPECT_EQ(Form().Function(), 5);
}

TEST_F(WindowKeyboard, ToolsMenuItemsFollowTheButtonsAndTheirKeysChooseTools) {
  ToolsMenu& tools = Window().Tools();
  ASSERT_EQ(Window().menuBar()->actions().at(4)->menu(), &tools.Menu());
  const std::vector<QAction*>& items = tools.ToolActions();
  ASSERT_EQ(items.size(), 6u);
  const struct {
    const char* text;
    QKeySequence key;
    const TSpeedButton* button;
    int function;
  } rows[] = {
      {"Select", QKeySequence(Qt::Key_S), &Form().SpeedButton1, 0},
      {"Line", QKeySequence(Qt::Key_L), &Form().SpeedButton2, 1},
      {"Hollow ellipse", QKeySequence(Qt::Key_E), &Form().SpeedButton3, 2},
      {"Filled ellipse", QKeySequence(Qt::SHIFT | Qt::Key_E), &Form().SpeedButton4, 3},
      {"Hollow rectangle", QKeySequence(Qt::Key_R), &Form().SpeedButton5, 4},
      {"Filled rectangle", QKeySequence(Qt::SHIFT | Qt::Key_R), &Form().SpeedButton6, 5},
  };
  EXPECT_TRUE(items[0]->isChecked());
  // Backwards, so that every key changes the tool.
  for (int i = 5; i >= 0; --i) {
    const auto& row = rows[i];
    SCOPED_TRACE(row.text);
    EXPECT_EQ(items[i]->text(), row.text);
    EXPECT_TRUE(items[i]->isCheckable());
    EXPECT_EQ(items[i]->shortcut(), row.key);
    const int key = row.key[0].key();
    Key(key, row.key[0].keyboardModifiers());
    EXPECT_EQ(Form().Function(), row.function);
    EXPECT_TRUE(row.button->Down());
    for (int j = 0; j < 6; ++j) EXPECT_EQ(items[j]->isChecked(), j == i);
  }
  // A click of a button checks its item.
  Click(At(Window().ViewOf(Form().SpeedButton5), {12, 12}));
  EXPECT_TRUE(items[4]->isChecked());
  EXPECT_FALSE(items[0]->isChecked());
  // An item triggered from the menu presses its button.
  items[2]->trigger();
  EXPECT_TRUE(Form().SpeedButton3.Down());
  EXPECT_EQ(Form().Function(), 2);
}

TEST_F(WindowKeyboard, GridCursorAndSpaceTakeColoursAsClicksDo) {
  Tab(9);
  ASSERT_EQ(Focus(), &Window().GridView());
  const TColorGrid& grid = Form().ColorGrid;
  EXPECT_EQ(grid.CursorCell(), 0);
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Right);
  Key(Qt::Key_Left);
  EXPECT_EQ(grid.CursorCell(), 2);
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);  // stays on the row
  EXPECT_EQ(grid.CursorCell(), 0);
  Key(Qt::Key_End);
  EXPECT_EQ(grid.CursorCell(), 15);
  Key(Qt::Key_Space);
  EXPECT_EQ(grid.ForegroundIndex(), 15);
  EXPECT_EQ(grid.BackgroundIndex(), 0);
  Key(Qt::Key_Left);
  Key(Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(grid.BackgroundIndex(), 14);
  EXPECT_EQ(grid.ForegroundIndex(), 15);
}

// Drawn by keys alone, the picture and its steps are the ones the same session makes with the
// mouse.
TEST_F(WindowKeyboard, KeysAloneDrawAndRecolourAsTheMouseDoes) {
  EXPECT_EQ(Window().Image1View().VisibleRaster(), (TRect{0, 0, 376, 307}));
  // By mouse: a filled rectangle of 60 x 40 centred on the picture, then its fill.
  Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
  Drag({188 - 30, 153 - 20}, {188 + 30, 153 + 20});
  Click(At(Window().GridView(), {24 * 4 + 5, 5}), Qt::RightButton);
  Settle();
  const TBitmap byMouse = Form().Image1.Picture();
  const auto mouseStep = Form().History().UndoName();
  const std::size_t mouseSteps = Form().History().UndoCount();
  ASSERT_EQ(mouseSteps, 2u);
  Form().ReplaceMetas({});
  Form().ColorGrid.MouseDown(mbRight, 0, 0);
  Form().ColorGrid.MouseUp(mbRight);
  Settle();
  ASSERT_EQ(Form().ColorGrid.BackgroundIndex(), 0);

  // By keys: Shift+R, Ctrl+Enter, then the grid by Tab and Shift+Space.
  Key(Qt::Key_R, Qt::ShiftModifier);
  EXPECT_EQ(Form().Function(), 5);
  Key(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_EQ(Form().Metas().size(), 1u);
  EXPECT_EQ(Form().Function(), 0);
  EXPECT_TRUE(Form().SpeedButton1.Down());
  EXPECT_TRUE(Window().Tools().ToolActions()[0]->isChecked());
  EXPECT_EQ(Form().History().UndoName(), TStepName::kCreateFilledRectangle);
  Tab(9);
  ASSERT_EQ(Focus(), &Window().GridView());
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Right);
  Key(Qt::Key_Space, Qt::ShiftModifier);
  // The pointer's press on the picture takes the focus frame away before comparing.
  Settle();
  Window().setFocus(Qt::OtherFocusReason);
  Settle();
  EXPECT_EQ(Form().History().UndoName(), mouseStep);
  EXPECT_EQ(Form().History().UndoCount(), mouseSteps);
  EXPECT_EQ(FirstDifference(byMouse, Form().Image1.Picture()), "");
}

// A whole session by keys alone (choose a tool, insert, select by Tab, move, reshape,
// recolour, raise, delete, undo) leaves the picture and the steps that the same session driven
// by the mouse leaves.
TEST_F(WindowKeyboard, AWholeSessionByKeysEqualsItByTheMouse) {
  // By mouse: a line and a filled rectangle over it, each 60 x 40 centred on the picture.
  Click(At(Window().ViewOf(Form().SpeedButton2), {12, 12}));
  Drag({158, 133}, {218, 173});
  Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
  Drag({158, 133}, {218, 173});
  Click({20, 280});                                           // nothing there: nothing selected
  Click({200, 140});                                          // the rectangle, the topmost there
  Drag({200, 140}, {203, 140});                               // moved 3 px right
  Drag({221, 173}, {226, 176});                               // its bottom-right handle by 5, 3
  Click(At(Window().GridView(), {24 * 4 + 5, 5}));            // outline colour: cell 4
  Click(At(Window().ViewOf(Form().SpeedButton8), {12, 12}));  // lowered under the line
  Key(Qt::Key_Delete);
  Key(Qt::Key_Z, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(Form().Metas().size(), 2u);
  const TBitmap byMouse = Form().Image1.Picture();
  std::vector<TShapeKind> kindsByMouse;
  for (const auto& shape : Form().Metas()) kindsByMouse.push_back(KindOf(*shape));
  ASSERT_EQ(kindsByMouse,
            (std::vector<TShapeKind>{TShapeKind::kFilledRectangle, TShapeKind::kLine}));
  const auto mouseUndo = Form().History().UndoName();
  const auto mouseRedo = Form().History().RedoName();
  const std::size_t mouseSteps = Form().History().UndoCount();
  ASSERT_EQ(mouseSteps, 6u) << "two shapes, move, reshape, recolour, lower (the delete undone)";

  Form().ReplaceMetas({});
  Form().ColorGrid.MouseDown(mbLeft, 0, 0);
  Form().ColorGrid.MouseUp(mbLeft);
  Settle();

  // By keys.
  Key(Qt::Key_L);
  Key(Qt::Key_Return, Qt::ControlModifier);
  Key(Qt::Key_R, Qt::ShiftModifier);
  Key(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_EQ(Form().Metas().size(), 2u);
  Window().setFocus(Qt::OtherFocusReason);
  BackTab();  // the picture
  ASSERT_EQ(Focus(), &Window().Image1View());
  Tab();  // from the rectangle, the topmost, down to the line
  ASSERT_EQ(Form().Meta(), Form().Metas()[0].get());
  Tab();  // and round to the rectangle again
  ASSERT_EQ(Form().Meta(), Form().Metas()[1].get());
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Right);
  for (int i = 0; i < 5; ++i) Key(Qt::Key_Right, Qt::AltModifier);
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Down, Qt::AltModifier);
  BackTab(Qt::ControlModifier);  // the grid
  ASSERT_EQ(Focus(), &Window().GridView());
  Key(Qt::Key_Home);
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Right);
  Key(Qt::Key_Space);
  Key(Qt::Key_PageDown);
  Key(Qt::Key_Delete);
  Key(Qt::Key_Z, Qt::ControlModifier);
  Settle();

  std::vector<TShapeKind> kindsByKeys;
  for (const auto& shape : Form().Metas()) kindsByKeys.push_back(KindOf(*shape));
  EXPECT_EQ(kindsByKeys, kindsByMouse);
  EXPECT_EQ(Form().History().UndoCount(), mouseSteps);
  EXPECT_EQ(Form().History().UndoName(), mouseUndo);
  EXPECT_EQ(Form().History().RedoName(), mouseRedo);
  EXPECT_EQ(FirstDifference(byMouse, Form().Image1.Picture()), "");
}

// Ctrl+Enter works wherever the focus is, and not with the select tool.
TEST_F(WindowKeyboard, CtrlEnterInsertsOnlyWithACreationTool) {
  Key(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(Form().Metas().empty());
  Key(Qt::Key_L);
  Tab(3);
  Key(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
  ASSERT_EQ(Form().Metas().size(), 1u);
  EXPECT_EQ(KindOf(*Form().Metas()[0]), TShapeKind::kLine);
}

// In the picture Tab walks the shapes from the top, wrapping; Ctrl+Tab leaves it; the arrows
// move and Alt+arrows reshape.
TEST_F(WindowKeyboard, InThePictureTabWalksTheShapesAndAltArrowsReshape) {
  Click(At(Window().ViewOf(Form().SpeedButton5), {12, 12}));
  Drag({20, 20}, {60, 50});
  Click(At(Window().ViewOf(Form().SpeedButton5), {12, 12}));
  Drag({100, 20}, {140, 50});
  Click(At(Window().ViewOf(Form().SpeedButton5), {12, 12}));
  Drag({200, 20}, {240, 50});
  const auto& metas = Form().Metas();
  ASSERT_EQ(metas.size(), 3u);
  Window().setFocus(Qt::OtherFocusReason);
  BackTab();  // from the window back to the picture
  ASSERT_EQ(Focus(), &Window().Image1View());
  // The newest shape is current after drawing; Tab goes down from it, then wraps.
  const std::vector<const TMeta*> expected{metas[1].get(), metas[0].get(), metas[2].get(),
                                           metas[1].get()};
  for (const TMeta* shape : expected) {
    Tab();
    EXPECT_EQ(Focus(), &Window().Image1View());
    EXPECT_EQ(Form().Meta(), shape);
    EXPECT_EQ(Form().Selection(), std::vector<const TMeta*>{shape});
  }
  BackTab();
  EXPECT_EQ(Form().Meta(), metas[2].get());

  // metas[2] is 200,20 to 240,50: Alt+Right and Alt+Shift+Down move its second corner.
  Key(Qt::Key_Right, Qt::AltModifier);
  Key(Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(metas[2]->fLeft, 200);
  EXPECT_EQ(metas[2]->fTop, 20);
  EXPECT_EQ(metas[2]->fRight, 241);
  EXPECT_EQ(metas[2]->fBottom, 60);
  EXPECT_EQ(Form().History().UndoName(), TStepName::kReshape);
  // A plain arrow moves it.
  Key(Qt::Key_Left);
  EXPECT_EQ(metas[2]->fLeft, 199);
  EXPECT_EQ(metas[2]->fRight, 240);

  Tab(1, Qt::ControlModifier);
  EXPECT_NE(Focus(), &Window().Image1View());
  Window().Image1View().setFocus(Qt::TabFocusReason);
  BackTab(Qt::ControlModifier);
  EXPECT_EQ(Focus(), &Window().GridView());
}

}  // namespace
