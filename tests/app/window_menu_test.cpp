// The menu bar: its items, their keys and enabled state, undo and redo through real key
// events, the modified marker and the help pages.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusTipEvent>
#include <QTextBrowser>
#include <QWindow>

#include "app/edit_menu.h"
#include "tests/app/window_fixture.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

// Drives the real window with pointer and key events or menu actions, then checks the items' texts
// and enabled state, the shapes and the history. The shapes and their steps live in the form,
// while the menu items show what the form's state allows, so most tests change the form and then
// read the items. Where the look matters, the raster is held against a full reference repaint and
// the screen against the raster, which catches areas that a partial repaint missed. Steps build on
// one another within a test, so reordering its events changes the expected counts and texts.
class WindowMenu : public WindowTest {
 protected:
  EditMenu& Edit() { return Window().Edit(); }
  void ChooseTool(const TSpeedButton& button) { Click(At(Window().ViewOf(button), {12, 12})); }
  // A filled rectangle drawn with the pointer.
  void DrawBlock(QPoint from, QPoint to) {
    // Chosen afresh for each block, so a caller may draw several in a row or after using another
    // tool.
    ChooseTool(Form().SpeedButton6);
    Drag(from, to);
  }
  // The raster, after the pending repaint, is what a repaint of everything gives, and the
  // drawing area shows it.
  void ExpectShownAsRepainted(const char* when) {
    // Comes before both comparisons: with a repaint still pending, the raster and the screen would
    // be out of date and differ for no real reason.
    Settle();
    // An empty string means that the two rasters are equal; otherwise the text tells the first
    // difference.
    EXPECT_EQ(FirstDifference(ReferenceRaster(Form()), Form().Image1.Picture()), "") << when;
    // Cut to the drawing area, so that x and y of the copy index the raster directly. This holds
    // while the picture is shown at 1x and unscrolled, as in these tests.
    const QImage shown = Screen().copy(Window().Image1View().geometry());
    const TBitmap& raster = Form().Image1.Picture();
    // A sample of every 7th row and 5th column is enough here, since the raster itself has already
    // been compared with the reference.
    for (int y = 0; y < shown.height(); y += 7)
      for (int x = 0; x < shown.width(); x += 5) {
        // A failure leaves this helper at the first wrong pixel, but the calling test goes on.
        ASSERT_EQ(shown.pixel(x, y), raster.Row(y)[x]) << when << " at " << x << ", " << y;
      }
  }
  // The texts keep their ampersands, so comparing them checks the mnemonics as well as the wording
  // and order.
  std::vector<QString> Titles(const QMenu& menu) {
    std::vector<QString> titles;
    for (const QAction* action : menu.actions())
      if (!action->isSeparator()) titles.push_back(action->text());
    return titles;
  }
};

TEST_F(WindowMenu, BarHoldsFileEditViewImageToolsThenHelpWithMnemonicsKeysAndTips) {
  const QList<QAction*> menus = Window().menuBar()->actions();
  ASSERT_EQ(menus.size(), 6);
  EXPECT_EQ(menus[0]->text(), "&File");
  EXPECT_EQ(menus[1]->text(), "&Edit");
  EXPECT_EQ(menus[2]->text(), "&View");
  EXPECT_EQ(menus[3]->text(), "&Image");
  EXPECT_EQ(menus[4]->text(), "&Tools");
  EXPECT_EQ(menus[5]->text(), "&Help");
  EXPECT_EQ(Titles(Edit().Menu()),
            (std::vector<QString>{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Duplicat&e",
                                  "Copy P&icture", "Select &All", "De&select", "&Delete", "&Raise",
                                  "&Lower", "&Bring to Front", "Send to Bac&k"}));
  EXPECT_EQ(Titles(*menus[2]->menu()),
            (std::vector<QString>{"&Actual Size", "Zoom &In", "Zoom &Out"}));
  EXPECT_EQ(Titles(*menus[3]->menu()), (std::vector<QString>{"Picture &Size..."}));
  EXPECT_EQ(Titles(*menus[5]->menu()),
            (std::vector<QString>{"&Keyboard and mouse", "&About Plotwick"}));

  // The contains checks allow further shortcuts on the same item; the equality checks, as for
  // Delete, allow exactly the one named.
  EXPECT_TRUE(Edit().UndoAction().shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
  EXPECT_TRUE(
      Edit().RedoAction().shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
  EXPECT_TRUE(Edit().RedoAction().shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
  EXPECT_EQ(Edit().DeleteAction().shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_Delete)});
  EXPECT_TRUE(Edit().CutAction().shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_X)));
  EXPECT_TRUE(Edit().CopyAction().shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_C)));
  EXPECT_TRUE(Edit().PasteAction().shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_V)));
  EXPECT_EQ(Edit().DuplicateAction().shortcuts(),
            QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_D)});
  EXPECT_EQ(Edit().CopyPictureAction().shortcuts(),
            QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)});
  EXPECT_TRUE(Edit().SelectAllAction().shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_A)));
  EXPECT_TRUE(Edit().DeselectAction().shortcuts().contains(QKeySequence(Qt::Key_Escape)));
  EXPECT_TRUE(
      Edit().DeselectAction().shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)));
  EXPECT_EQ(Edit().BringToFrontAction().shortcuts(),
            QList<QKeySequence>{QKeySequence(Qt::Key_Home)});
  EXPECT_EQ(Edit().SendToBackAction().shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_End)});
  for (QAction* action : Edit().Menu().actions()) {
    if (action->isSeparator()) continue;
    EXPECT_FALSE(action->statusTip().isEmpty()) << action->text().toStdString();
  }
}

TEST_F(WindowMenu, ItemsAreEnabledWhenTheyApplyAndNameTheirStep) {
  // A new window has no steps and no current shape, so all three items start out disabled.
  EXPECT_FALSE(Edit().UndoAction().isEnabled());
  EXPECT_FALSE(Edit().RedoAction().isEnabled());
  EXPECT_FALSE(Edit().DeleteAction().isEnabled());

  DrawBlock({20, 20}, {100, 90});
  EXPECT_TRUE(Edit().UndoAction().isEnabled());
  EXPECT_EQ(Edit().UndoAction().text(), "&Undo Create filled rectangle");
  EXPECT_TRUE(Edit().DeleteAction().isEnabled());
  EXPECT_FALSE(Edit().RaiseAction().isEnabled()) << "the only shape is on top";
  EXPECT_FALSE(Edit().LowerAction().isEnabled());

  // During a drag neither Undo nor Redo applies.
  Press({100, 90});
  // The press was on the block's bottom right corner, 100, 90, so this drag reshapes the block
  // instead of moving it or drawing another.
  Move({120, 100});
  EXPECT_FALSE(Edit().UndoAction().isEnabled());
  Release({120, 100});
  EXPECT_EQ(Edit().UndoAction().text(), "&Undo Reshape");

  Edit().UndoAction().trigger();
  EXPECT_EQ(Edit().RedoAction().text(), "&Redo Reshape");
  EXPECT_TRUE(Edit().RedoAction().isEnabled());
  // The reshape had taken the right edge from 100 to 120; undoing it brings back 100.
  EXPECT_EQ(Form().Metas().at(0)->fRight, 100);
  Edit().UndoAction().trigger();
  EXPECT_FALSE(Edit().UndoAction().isEnabled());
  // With no step left to name, the text falls back to the bare word.
  EXPECT_EQ(Edit().UndoAction().text(), "&Undo");
  EXPECT_FALSE(Edit().DeleteAction().isEnabled())
      << "nothing is current after undoing the creation";
}

// Real key events: the shortcuts take them before the form; a key whose item is disabled, and
// every other key, still reaches the form.
TEST_F(WindowMenu, KeysUndoRedoAndDeleteAndTheRestReachTheForm) {
  std::vector<std::uint16_t> keys;
  auto keyDown = Form().OnKeyDown;
  // Notes each key that gets as far as the form, then passes it on, so the form behaves as before.
  // The list is held by reference and the former handler by value.
  Form().OnKeyDown = [&keys, keyDown](TObject* s, std::uint16_t& key, TShiftState shift) {
    keys.push_back(key);
    keyDown(s, key, shift);
  };
  Key(Qt::Key_Z, Qt::ControlModifier);  // nothing to undo: the key goes on to the form
  EXPECT_EQ(keys, std::vector<std::uint16_t>{'Z'});

  DrawBlock({20, 20}, {100, 90});
  DrawBlock({60, 60}, {160, 150});
  Key(Qt::Key_Delete);  // the item, which runs the form's own key handler
  EXPECT_EQ(Form().Metas().size(), 1u);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Form().Metas().size(), 2u);
  // Undoing the deletion puts the shape back at its old place in the order, index 1, and makes it
  // current again.
  EXPECT_EQ(Form().Meta(), Form().Metas().at(1).get());
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Form().Metas().empty());
  // Each redo shortcut is used once, and each brings back one creation. The deletion stays undone,
  // so two shapes remain.
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Form().Metas().size(), 2u);
  // No item takes Ctrl+Delete: the form deletes. (Shift+Delete is the platform's Cut.)
  Key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Form().Metas().size(), 1u);
  Key(Qt::Key_A);
  // Z came while Undo was disabled, the first VK_DELETE through the menu item, the second from
  // Ctrl+Delete, and A has no item. The other Ctrl+Z presses and Ctrl+Y are missing because
  // enabled items took them.
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{'Z', VK_DELETE, VK_DELETE, 'A'}));
  // The recording handler refers to the local list, so it must not outlive this test body.
  Form().OnKeyDown = keyDown;
}

// Several shapes through real events: Ctrl+A and Escape, a band, a shift click, and the order
// items with their keys, enabled only when they would change the order.
TEST_F(WindowMenu, SeveralShapesThroughKeysAndThePointer) {
  // Turns a place in the drawing area into the window coordinates that the pointer events take.
  const auto in = [this](int x, int y) { return At(Window().Image1View(), {x, y}); };
  DrawBlock(in(20, 20), in(100, 90));
  DrawBlock(in(150, 20), in(220, 90));
  DrawBlock(in(20, 150), in(100, 220));
  ChooseTool(Form().SpeedButton1);
  const auto selected = [this] { return Form().Selection().size(); };
  EXPECT_TRUE(Edit().SelectAllAction().isEnabled());
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(selected(), 3u);
  EXPECT_FALSE(Edit().SelectAllAction().isEnabled());
  EXPECT_FALSE(Edit().BringToFrontAction().isEnabled()) << "all of them are already on top";
  ExpectShownAsRepainted("all selected");
  Key(Qt::Key_Escape);
  EXPECT_EQ(selected(), 0u);
  EXPECT_FALSE(Edit().DeselectAction().isEnabled());
  ExpectShownAsRepainted("none selected");

  // A band around the two upper blocks, shown while it is drawn.
  Press(in(10, 10));
  Move(in(120, 60));
  // The second move makes the band grow, so the check below would also find remains of the smaller
  // band left on the raster.
  Move(in(230, 100));
  EXPECT_TRUE(Form().Banding());
  ExpectShownAsRepainted("during the band");
  Release(in(230, 100));
  // The band from 10, 10 to 230, 100 holds the blocks that end at y 90; the third begins at y 150
  // and stays out.
  EXPECT_EQ(Form().Selection(),
            (std::vector<const TMeta*>{Form().Metas()[0].get(), Form().Metas()[1].get()}));
  ExpectShownAsRepainted("after the band");
  EXPECT_TRUE(Edit().BringToFrontAction().isEnabled());
  EXPECT_FALSE(Edit().SendToBackAction().isEnabled()) << "they are already at the bottom";

  Press(in(50, 180), Qt::LeftButton, Qt::ShiftModifier);
  Release(in(50, 180), Qt::LeftButton, Qt::ShiftModifier);
  // The place 50, 180 lies in the third block. A shift click there adds it to the two selected,
  // and the next one takes it out again.
  EXPECT_EQ(selected(), 3u);
  Press(in(50, 180), Qt::LeftButton, Qt::ShiftModifier);
  Release(in(50, 180), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(selected(), 2u);
  const auto order = [this] {
    std::vector<const TMeta*> shapes;
    for (const auto& shape : Form().Metas()) shapes.push_back(shape.get());
    return shapes;
  };
  const std::vector<const TMeta*> old = order();
  Key(Qt::Key_Home);
  // The selected pair passes the third block and keeps its own order: 0, 1, 2 becomes 2, 0, 1. The
  // list runs from bottom to top.
  EXPECT_EQ(order(), (std::vector<const TMeta*>{old[2], old[0], old[1]}));
  EXPECT_EQ(Form().Meta(), old[1]);
  EXPECT_EQ(Edit().UndoAction().text(), "&Undo Bring to Front");
  ExpectShownAsRepainted("brought to front");
  Key(Qt::Key_End);
  EXPECT_EQ(order(), old);
  EXPECT_EQ(Edit().UndoAction().text(), "&Undo Send to Back");
  ExpectShownAsRepainted("sent to back");

  // Escape during a band ends it and changes nothing.
  Key(Qt::Key_Escape);
  Press(in(300, 250));
  Move(in(10, 10));
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Form().Banding());
  // This band would have covered all three blocks, so a release that still completed it would
  // select them.
  Release(in(10, 10));
  EXPECT_EQ(selected(), 0u);
  ExpectShownAsRepainted("after a band ended with Escape");
}

TEST_F(WindowMenu, ModifiedMarkerFollowsTheCleanPoint) {
  EXPECT_FALSE(Window().isWindowModified());
  DrawBlock({20, 20}, {100, 90});
  EXPECT_TRUE(Window().isWindowModified());
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(Window().isWindowModified()) << "undone back to the start";
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(Window().isWindowModified());
  Form().History().MarkClean();
  EXPECT_FALSE(Window().isWindowModified());
  Key(Qt::Key_Z, Qt::ControlModifier);
  // The clean point now lies after the creation, so going back to the empty picture counts as a
  // change, although the same state was clean at the start.
  EXPECT_TRUE(Window().isWindowModified());
  Form().History().Clear();
  // Clearing the history drops the steps and makes the present state the clean one.
  EXPECT_FALSE(Window().isWindowModified());
  EXPECT_FALSE(Edit().RedoAction().isEnabled());
}

// Every change, undone with the keys back to the empty orange picture and redone to the
// end, shows what a repaint of everything shows.
TEST_F(WindowMenu, UndoAndRedoEveryKindOfChangeOnScreen) {
  DrawBlock({20, 20}, {100, 90});
  ChooseTool(Form().SpeedButton3);
  Drag({60, 60}, {200, 150});
  Drag({130, 105}, {170, 125});                               // moves the ellipse
  // The grid's cells are 24 pixels wide, so 9 * 24 + 12 = 228 is the middle of the tenth column.
  Click(At(Window().GridView(), {9 * 24 + 12, 12}));          // recolours it
  Click(At(Window().ViewOf(Form().SpeedButton8), {12, 12}));  // "Dn"
  Edit().RaiseAction().trigger();
  // Selects the rectangle for the deletion: the moved ellipse starts at 100, 80 and does not reach
  // this place.
  Click({30, 30});
  Key(Qt::Key_Delete);
  // Two creations, the move, the colour, "Dn", Raise and the deletion make seven; the click that
  // selects adds no step.
  ASSERT_EQ(Form().History().UndoCount(), 7u);
  ExpectShownAsRepainted("at the end");
  const TBitmap end = Form().Image1.Picture();

  // The state is read before each key, as a Ctrl+Z with the item disabled would go to the form
  // instead.
  while (Edit().UndoAction().isEnabled()) {
    Key(Qt::Key_Z, Qt::ControlModifier);
    ExpectShownAsRepainted("after an undo");
  }
  EXPECT_TRUE(Form().Metas().empty());
  EXPECT_EQ(FirstDifference(MakeSurfaceRaster(), Form().Image1.Picture()), "");
  while (Edit().RedoAction().isEnabled()) {
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectShownAsRepainted("after a redo");
  }
  EXPECT_EQ(Form().History().UndoCount(), 7u);
  EXPECT_EQ(FirstDifference(end, Form().Image1.Picture()), "");
}

TEST_F(WindowMenu, HelpPagesOpenWithoutWaitingAndTellTheKeysAndVersion) {
  QAction* help = Window().menuBar()->actions().at(5);
  const QList<QAction*> items = help->menu()->actions();
  // The call returns with the page still open, so the test can look at the page without a modal
  // loop to answer.
  items.at(0)->trigger();
  auto* keys = Window().findChild<QDialog*>("Keyboard and mouse");
  ASSERT_NE(keys, nullptr);
  EXPECT_TRUE(keys->isVisible());
  auto* page = keys->findChild<QTextBrowser*>();
  ASSERT_NE(page, nullptr);
  const QString text = page->toPlainText();
  EXPECT_TRUE(text.contains("Ctrl+Z"));
  EXPECT_TRUE(text.contains("Delete"));
  EXPECT_TRUE(text.contains("Dsk"));
  keys->close();
  Settle();

  items.at(1)->trigger();
  auto* about = Window().findChild<QMessageBox*>("About Plotwick");
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->text().contains(PLOTWICK_VERSION));
  EXPECT_TRUE(about->text().contains("MIT"));
  about->close();
  Settle();
  // Finds either page, since QMessageBox is a QDialog too. The Settle calls after closing matter,
  // because the pages may be freed only once events are processed.
  EXPECT_EQ(Window().findChild<QDialog*>(), nullptr) << "closed pages are freed";
}

}  // namespace

// A lone Alt puts the focus on the menu bar, as in every Qt program. The items' shortcuts still
// work there (they belong to the window); Escape gives the focus back to the window.
TEST_F(WindowMenu, LoneAltFocusesTheMenuBarAndEscapeGivesTheFocusBack) {
  DrawBlock({20, 20}, {100, 90});
  ASSERT_EQ(Form().Metas().size(), 1u);
  QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  QCoreApplication::sendEvent(Window().windowHandle(), &altDown);
  QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  // The release with no other key since the press is what makes it a lone Alt rather than the
  // start of a combination.
  QCoreApplication::sendEvent(Window().windowHandle(), &altUp);
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), Window().menuBar());

  Key(Qt::Key_Delete);
  Settle();
  EXPECT_TRUE(Form().Metas().empty()) << "Delete is the Edit menu's shortcut, taken anywhere";
  EXPECT_EQ(QApplication::focusWidget(), Window().menuBar());

  // Deselect has Escape as a shortcut too, but with the picture empty nothing is selected and that
  // item is disabled, so the key reaches the menu bar.
  Key(Qt::Key_Escape);
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), &Window());
}

namespace {

// Real arrow key events move the selected shape, and one Ctrl+Z puts back the whole run.
TEST_F(WindowMenu, ArrowKeysMoveTheSelectedShapeAndOneUndoPutsItBack) {
  DrawBlock({100, 100}, {160, 140});
  Settle();
  // Kept through the moves and the undo, which must change this same shape and not put another in
  // its place.
  const TMeta* block = Form().Meta();
  ASSERT_NE(block, nullptr);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right, Qt::NoModifier, true);  // held down: the key repeats
  Key(Qt::Key_Down, Qt::ShiftModifier);
  // Two steps of one pixel, the second from a repeated key, give 100 + 2; Shift makes the step
  // down ten, giving 110.
  EXPECT_EQ(block->fLeft, 102);
  EXPECT_EQ(block->fTop, 110);
  EXPECT_EQ(Edit().UndoAction().text(), "&Undo Move");
  EXPECT_TRUE(Window().isWindowModified());
  ExpectShownAsRepainted("after the moves");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(block->fLeft, 100);
  EXPECT_EQ(block->fTop, 100);
  EXPECT_EQ(Form().Meta(), block);
  EXPECT_EQ(Form().History().UndoCount(), 1u);  // the creation is left
  ExpectShownAsRepainted("after the undo");
}

}  // namespace
