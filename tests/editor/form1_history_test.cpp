// Undo and redo of every kind of user action, what is and is not a step, the clean point and
// the change notification.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/editor/form1_fixture.h"
#include "tests/editor/step_names.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

// Everything of the shape list that undo must put back: each shape's identity, class,
// corners, colours and fill, in painting order.
struct ShapeState {
  const TMeta* id;
  std::string kind;
  Corners corners;
  TColor fore;
  TColor back;
  bool operator==(const ShapeState&) const = default;
};
using Picture = std::vector<ShapeState>;

Picture PictureOf(const TForm1& form) {
  Picture picture;
  for (const auto& m : form.Metas()) {
    const auto* tran = dynamic_cast<const TMetaTran*>(m.get());
    std::string kind = typeid(*m).name();
    if (tran) kind += tran->fTransparent ? " hollow" : " filled";
    picture.push_back({m.get(), kind, CornersOf(m.get()), m->fForeColor, m->fBackColor});
  }
  return picture;
}

// Shape i (-1: the last) of the list.
TMeta* ListedAt(const TForm1& form, int i) {
  const auto& metas = form.Metas();
  return metas.at(i < 0 ? metas.size() - 1 : static_cast<std::size_t>(i)).get();
}

class HistoryTest : public EditorTest {
 protected:
  // Two filled rectangles and a line; the line is current; everything repainted.
  void ThreeShapes() {
    driver::Create(form, form.SpeedButton6, 10, 10, 60, 60);
    driver::Create(form, form.SpeedButton6, 40, 40, 120, 100);
    driver::Create(form, form.SpeedButton2, 20, 150, 200, 180);
    Settle();
  }
  // The repaint that the last step asked for, through the partial repaint, gives exactly the
  // raster of a repaint of everything.
  void ExpectFullRepaintRaster(const std::string& when) {
    EXPECT_TRUE(form.RepaintPending()) << when;
    Settle();
    EXPECT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "") << when;
  }
  // The current shape is `shape` (or none), and it is the only selected shape.
  void ExpectCurrent(const TMeta* shape, const std::string& when) {
    EXPECT_EQ(form.Meta(), shape) << when;
    for (const auto& m : form.Metas()) EXPECT_EQ(m->fSelected, m.get() == shape) << when;
  }
};

// Each user action that changes the picture is one step: undo puts the list back as it was,
// redo as it became, and each time the touched shape is current if it is listed.
TEST_F(HistoryTest, EachKindOfActionIsOneStepThatUndoesAndRedoes) {
  struct Case {
    const char* name;
    std::function<void(TForm1&)> act;
    int touched;  // index of the touched shape after the action, -1 the last; -2 none
  };
  auto pick = [](TForm1& f, int x, int y) {
    driver::Click(f, 300, 300);
    driver::Click(f, x, y);
  };
  const Case cases[] = {
      {"Create line", [](TForm1& f) { driver::Create(f, f.SpeedButton2, 5, 200, 90, 290); }, -1},
      {"Create ellipse", [](TForm1& f) { driver::Create(f, f.SpeedButton3, 5, 200, 90, 290); }, -1},
      {"Create filled ellipse",
       [](TForm1& f) { driver::Create(f, f.SpeedButton4, 5, 200, 90, 290); }, -1},
      {"Create rectangle", [](TForm1& f) { driver::Create(f, f.SpeedButton5, 5, 200, 90, 290); },
       -1},
      {"Create filled rectangle",
       [](TForm1& f) { driver::Create(f, f.SpeedButton6, 5, 200, 90, 290); }, -1},
      {"Reshape",  // the second corner of the middle rectangle, dragged in two moves
       [&](TForm1& f) {
         pick(f, 100, 90);
         driver::Press(f, 120, 100);
         driver::Move(f, 140, 110);
         driver::Move(f, 150, 130);
         driver::Release(f, 150, 130);
       },
       1},
      {"Move",  // the bottom rectangle by its inside
       [&](TForm1& f) {
         pick(f, 20, 20);
         driver::Drag(f, 20, 20, 200, 60);
       },
       0},
      {"Delete",
       [&](TForm1& f) {
         pick(f, 100, 90);
         driver::Key(f, VK_DELETE);
       },
       -2},
      {"Raise",
       [&](TForm1& f) {
         pick(f, 20, 20);
         f.SpeedButton7.Click();
       },
       1},
      {"Lower", [](TForm1& f) { f.SpeedButton8.Click(); }, 1},  // the line, current
      {"Recolour",  // one press, sweep and release, changing the colour three times
       [&](TForm1& f) {
         pick(f, 100, 90);
         f.ColorGrid.MouseDown(mbRight, 2 * 24 + 5, 5);
         f.ColorGrid.MouseMove(3 * 24 + 5, 5);
         f.ColorGrid.MouseMove(9 * 24 + 5, 5);
         f.ColorGrid.MouseUp(mbRight);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.FormDestroy(&form);
    form.FormCreate(&form);
    form.Image1.WritablePicture() = MakeSurfaceRaster();
    ThreeShapes();
    const std::size_t steps = form.History().UndoCount();
    const Picture before = PictureOf(form);
    c.act(form);
    Settle();
    const Picture after = PictureOf(form);
    const TMeta* touched = c.touched == -2 ? nullptr : ListedAt(form, c.touched);
    ASSERT_NE(before, after);
    ASSERT_EQ(form.History().UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NameText(form.History().UndoName()), c.name);

    form.Undo();
    EXPECT_EQ(PictureOf(form), before);
    ExpectFullRepaintRaster("after undo");
    EXPECT_EQ(NameText(form.History().RedoName()), c.name);
    // A deleted shape comes back current; a created one is gone, with no current shape.
    if (c.touched == -2) {
      EXPECT_NE(form.Meta(), nullptr);
      EXPECT_EQ(form.Meta(), ListedAt(form, 1));
      ExpectCurrent(ListedAt(form, 1), "after undoing Delete");
    } else {
      ExpectCurrent(after.size() > before.size() ? nullptr : touched, "after undo");
    }

    form.Redo();
    EXPECT_EQ(PictureOf(form), after);
    ExpectFullRepaintRaster("after redo");
    ExpectCurrent(touched, "after redo");

    // Undo everything gives the empty picture; redo everything gives this one back.
    while (form.History().CanUndo()) form.Undo();
    EXPECT_TRUE(form.Metas().empty());
    ExpectFullRepaintRaster("after undoing everything");
    while (form.History().CanRedo()) form.Redo();
    EXPECT_EQ(PictureOf(form), after);
    ExpectFullRepaintRaster("after redoing everything");
  }
}

// Selection, drags and commands that leave the picture as it was record nothing.
TEST_F(HistoryTest, ActionsThatChangeNothingAreNoSteps) {
  ThreeShapes();
  const std::size_t steps = form.History().UndoCount();
  const std::vector<std::pair<const char*, std::function<void()>>> actions = {
      {"selection clicks",
       [&] {
         driver::Click(form, 20, 20);
         driver::Click(form, 300, 300);
       }},
      {"a handle pressed and released without a move",
       [&] {
         driver::Click(form, 20, 20);
         driver::Click(form, 10, 10);
       }},
      {"an interior drag back to where it started",
       [&] {
         driver::Press(form, 30, 30);
         driver::Move(form, 90, 90);
         driver::Drag(form, 90, 90, 30, 30);
       }},
      {"Up on the topmost shape",
       [&] {
         driver::Click(form, 100, 165);
         form.SpeedButton7.Click();
       }},
      {"Dn on the bottom shape",
       [&] {
         driver::Click(form, 20, 20);
         form.SpeedButton8.Click();
       }},
      {"a sweep that ends on the colour it started from",
       [&] {
         form.ColorGrid.MouseDown(mbLeft, 5 * 24, 5);
         form.ColorGrid.MouseMove(0, 5);
         form.ColorGrid.MouseUp(mbLeft);
       }},
      {"a colour change without a current shape",
       [&] {
         driver::Click(form, 300, 300);
         driver::PickColor(form, mbLeft, 11);
       }},
      {"Delete and commands without a current shape",
       [&] {
         driver::Key(form, VK_DELETE);
         form.SpeedButton7.Click();
         form.SpeedButton8.Click();
       }},
      {"a tool chosen",
       [&] {
         form.SpeedButton4.Click();
         form.SpeedButton1.Click();
       }},
  };
  const Picture picture = PictureOf(form);
  for (const auto& [what, act] : actions) {
    act();
    EXPECT_EQ(form.History().UndoCount(), steps) << what;
    EXPECT_EQ(PictureOf(form), picture) << what;
  }
}

// Colours chosen during a creation drag belong to the creation: undo takes the whole shape.
TEST_F(HistoryTest, ColoursChosenWhileCreatingAreTheCreationsStep) {
  form.SpeedButton6.Click();
  driver::Press(form, 10, 10);
  driver::PickColor(form, mbLeft, 9);
  driver::PickColor(form, mbRight, 12);
  driver::Release(form, 80, 80);
  EXPECT_EQ(form.History().UndoCount(), 1u);
  EXPECT_EQ(form.Metas().at(0)->fBackColor, kGridColors[12]);
  form.Undo();
  EXPECT_TRUE(form.Metas().empty());
  form.Redo();
  EXPECT_EQ(form.Metas().at(0)->fBackColor, kGridColors[12]);
}

TEST_F(HistoryTest, NewStepAfterUndoDropsTheRedoableSteps) {
  ThreeShapes();
  form.Undo();
  form.Undo();
  EXPECT_EQ(form.History().RedoCount(), 2u);
  driver::Create(form, form.SpeedButton5, 200, 10, 250, 60);
  EXPECT_FALSE(form.History().CanRedo());
  EXPECT_EQ(NameText(form.History().RedoName()), "");
  form.Redo();
  EXPECT_EQ(form.Metas().size(), 2u);
  form.Undo();
  form.Undo();
  EXPECT_TRUE(form.Metas().empty());
}

TEST_F(HistoryTest, UndoAndRedoWaitDuringACreationOrHandleDrag) {
  ThreeShapes();
  form.Undo();
  const Picture picture = PictureOf(form);

  form.SpeedButton5.Click();
  driver::Press(form, 200, 200);
  EXPECT_FALSE(form.History().CanUndo());
  EXPECT_FALSE(form.History().CanRedo());
  form.Undo();
  form.Redo();
  EXPECT_EQ(PictureOf(form), picture);
  EXPECT_TRUE(form.IsDown());
  driver::Release(form, 220, 220);
  EXPECT_TRUE(form.History().CanUndo());

  driver::Press(form, 220, 220);  // the new shape's second corner
  ASSERT_EQ(form.MetaMove(), 4);
  driver::Move(form, 240, 250);
  form.Undo();
  EXPECT_EQ(form.MetaMove(), 4);
  EXPECT_EQ(CornersOf(form.Meta()), (Corners{200, 200, 240, 250}));
  driver::Release(form, 240, 250);
  EXPECT_EQ(NameText(form.History().UndoName()), "Reshape");
  form.Undo();
  EXPECT_EQ(CornersOf(form.Meta()), (Corners{200, 200, 220, 220}));
}

// An action taken in the middle of a drag or a sweep ends the step of that gesture so far,
// so that each step undoes exactly its own part.
TEST_F(HistoryTest, ActionsDuringAGestureSplitItIntoExactSteps) {
  ThreeShapes();
  const Picture start = PictureOf(form);
  driver::Click(form, 20, 20);
  driver::Press(form, 20, 20);
  driver::Move(form, 30, 25);
  driver::Key(form, VK_DELETE);  // in the middle of the move
  driver::Move(form, 60, 60);
  driver::Release(form, 60, 60);
  ASSERT_EQ(form.History().UndoCount(), 5u);
  EXPECT_EQ(NameText(form.History().UndoName()), "Delete");
  const Picture end = PictureOf(form);
  form.Undo();
  EXPECT_EQ(CornersOf(form.Meta()), (Corners{20, 15, 70, 65}));
  form.Undo();
  EXPECT_EQ(PictureOf(form), start);
  form.Redo();
  form.Redo();
  EXPECT_EQ(PictureOf(form), end);

  // Undo while the grid's button is held: the sweep so far is the step taken back.
  driver::Click(form, 100, 90);
  const Picture beforeSweep = PictureOf(form);
  form.ColorGrid.MouseDown(mbLeft, 4 * 24, 5);
  form.Undo();
  EXPECT_EQ(PictureOf(form), beforeSweep);
  EXPECT_EQ(NameText(form.History().RedoName()), "Recolour");
  form.ColorGrid.MouseMove(6 * 24, 5);
  form.ColorGrid.MouseUp(mbLeft);
  EXPECT_EQ(NameText(form.History().UndoName()), "Recolour");
  EXPECT_FALSE(form.History().CanRedo());
  form.Undo();
  EXPECT_EQ(PictureOf(form), beforeSweep);
}

TEST_F(HistoryTest, CleanPointFollowsUndoRedoMarkAndClear) {
  THistory& history = form.History();
  int changes = 0;
  history.OnChange = [&changes] { ++changes; };
  EXPECT_FALSE(history.IsModified());

  driver::Create(form, form.SpeedButton5, 10, 10, 50, 50);
  EXPECT_TRUE(history.IsModified());
  EXPECT_GE(changes, 1);
  changes = 0;
  form.Undo();
  EXPECT_FALSE(history.IsModified()) << "undone back to the start";
  EXPECT_EQ(changes, 1);
  form.Redo();
  EXPECT_TRUE(history.IsModified());

  driver::Create(form, form.SpeedButton5, 60, 10, 100, 50);
  changes = 0;
  history.MarkClean();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(history.IsModified());
  form.Undo();
  EXPECT_TRUE(history.IsModified());
  form.Redo();
  EXPECT_FALSE(history.IsModified());

  // Undoing past the clean point and recording a new step makes it unreachable.
  form.Undo();
  driver::Create(form, form.SpeedButton6, 60, 60, 100, 100);
  form.Undo();
  EXPECT_TRUE(history.IsModified());
  form.Redo();
  EXPECT_TRUE(history.IsModified());

  changes = 0;
  history.Clear();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(history.IsModified());
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(NameText(history.UndoName()), "");
  EXPECT_FALSE(form.Metas().empty()) << "clearing the history keeps the picture";

  // A drag in progress is announced, since undo and redo wait for its end.
  driver::Create(form, form.SpeedButton5, 150, 150, 200, 200);
  changes = 0;
  driver::Press(form, 200, 200);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(history.Busy());
  driver::Release(form, 200, 200);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(history.Busy());
  history.OnChange = nullptr;
}

// A step keeps what its action changed, not a copy of the list: its cost does not grow with
// the number of shapes.
TEST_F(HistoryTest, AStepCostsTheSameWhateverTheNumberOfShapes) {
  auto stepBytes = [](int shapes) {
    TForm1 f;
    for (int i = 0; i < shapes; ++i) driver::Create(f, f.SpeedButton5, i, i, i + 10, i + 10);
    const std::size_t before = f.History().MemoryBytes();
    f.History().Clear();
    const std::size_t empty = f.History().MemoryBytes();
    driver::Drag(f, shapes + 5, shapes + 5, shapes + 40, shapes + 40);  // moves the top shape
    EXPECT_EQ(NameText(f.History().UndoName()), "Move");
    EXPECT_GT(before, empty);
    return f.History().MemoryBytes() - empty;
  };
  EXPECT_EQ(stepBytes(3), stepBytes(300));
}

}  // namespace

namespace {

// A colour sweep that starts and ends while a shape is being dragged: every change of the
// shape, before, during and after the sweep, goes back.
TEST_F(HistoryTest, SweepDuringADragLosesNoChange) {
  driver::Create(form, form.SpeedButton6, 10, 10, 60, 60);
  const Picture created = PictureOf(form);
  driver::Press(form, 30, 30);
  driver::Move(form, 40, 40);
  driver::PickColor(form, mbLeft, 9);
  driver::Move(form, 80, 70);
  driver::Release(form, 80, 70);
  EXPECT_EQ(NameText(form.History().UndoName()), "Move");
  while (form.History().UndoCount() > 1) form.Undo();
  EXPECT_EQ(PictureOf(form), created);
}

}  // namespace
