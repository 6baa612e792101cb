// What screen readers are told of the controls, through Qt's accessibility.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <functional>
#include <vector>

#include "platform/qt/accessibility.h"
#include "platform/qt/color_grid_view.h"
#include "platform/qt/image_view.h"
#include "shapes/kind.h"
#include "tests/app/window_fixture.h"

namespace {

class WindowAccessibility : public WindowTest {};

// Hears what the program and Qt tell screen readers while it lives. Accessibility is switched
// on as a screen reader's arrival switches it on, and Qt hands each event here in place of a
// bridge, once it has resolved the event to the interface it is about.
class Listening {
 public:
  struct Heard {
    const QObject* object;  // the control, also for an event about one of its items
    QAccessible::Event type;
    int index;                 // the item's place among the control's children; -1 for the control
    QString name;              // of what the event is about, read as it comes, as a bridge reads it
    QAccessible::State state;  // the same
    QAccessible::State changed;  // of a state event
  };
  Listening() {
    fCurrent = this;
    QAccessible::installUpdateHandler(&Listening::Hear);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
  }
  ~Listening() {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    fCurrent = nullptr;
  }
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;

  void Clear() { fHeard.clear(); }
  // How many events of `type` about `object` were heard, about its item at `index` (-1: the
  // object itself; -2: any).
  int Count(const QObject* object, QAccessible::Event type, int index = -2) const {
    return static_cast<int>(Of(object, type, index).size());
  }
  std::vector<Heard> Of(const QObject* object, QAccessible::Event type, int index = -2) const {
    std::vector<Heard> of;
    for (const Heard& heard : fHeard)
      if (heard.object == object && heard.type == type && (index == -2 || heard.index == index))
        of.push_back(heard);
    return of;
  }

 private:
  static void Hear(QAccessibleEvent* event) {
    QAccessibleInterface* face = event->accessibleInterface();
    if (!fCurrent || !face) return;
    Heard heard{
        face->object(), event->type(), -1, face->text(QAccessible::Name), face->state(), {}};
    if (!heard.object && face->parent()) {
      heard.object = face->parent()->object();
      heard.index = face->parent()->indexOfChild(face);
    }
    if (event->type() == QAccessible::StateChanged)
      heard.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    fCurrent->fHeard.push_back(heard);
  }

  static inline Listening* fCurrent = nullptr;
  std::vector<Heard> fHeard;
};

TEST_F(WindowAccessibility, ButtonsAreNamedTogglesAndPushButtonsWithAPressAction) {
  const struct {
    const TSpeedButton* button;
    const char* name;
    const char* description;
    bool toggle;
  } rows[] = {
      {&Form().SpeedButton1, "Select", "<>", true},
      {&Form().SpeedButton2, "Line", "Line", true},
      {&Form().SpeedButton3, "Hollow ellipse", "Circ", true},
      {&Form().SpeedButton6, "Filled rectangle", "Blk", true},
      {&Form().SpeedButton7, "Raise", "Up", false},
      {&Form().SpeedButton8, "Lower", "Dn", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QAccessibleInterface* face =
        QAccessible::queryAccessibleInterface(&Window().ViewOf(*row.button));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), row.name);
    EXPECT_EQ(face->text(QAccessible::Description), row.description);
    EXPECT_EQ(face->state().checkable, row.toggle);
    EXPECT_EQ(face->state().checked, row.button == &Form().SpeedButton1);
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  }
  // The press action chooses the tool, and the states follow.
  QAccessibleInterface* line =
      QAccessible::queryAccessibleInterface(&Window().ViewOf(Form().SpeedButton2));
  line->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Form().Function(), 1);
  EXPECT_TRUE(line->state().checked);
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(&Window().ViewOf(Form().SpeedButton1))
                   ->state()
                   .checked);
}

}  // namespace

TEST_F(WindowAccessibility, GridIsAListOfSixteenNamedColoursTellingOutlineAndFill) {
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(&Window().GridView());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->role(), QAccessible::List);
  EXPECT_EQ(grid->text(QAccessible::Name), "Colours");
  ASSERT_EQ(grid->childCount(), 16);
  // The names follow the grid's own colours, cell by cell.
  const char* names[] = {"Black", "Maroon", "Green", "Olive",  "Navy", "Purple",  "Teal", "Silver",
                         "Gray",  "Red",    "Lime",  "Yellow", "Blue", "Fuchsia", "Aqua", "White"};
  for (int cell = 0; cell < 16; ++cell) {
    SCOPED_TRACE(cell);
    QAccessibleInterface* item = grid->child(cell);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    EXPECT_EQ(item->text(QAccessible::Name), names[cell]);
    EXPECT_EQ(ColourName(kGridColors[cell]), names[cell]);
    EXPECT_EQ(item->parent(), grid);
    EXPECT_EQ(grid->indexOfChild(item), cell);
    // Cell 0 is both colours at start.
    EXPECT_EQ(item->text(QAccessible::Description), cell == 0 ? "outline and fill colour" : "");
    EXPECT_EQ(item->state().selected, cell == 0);
    const QRect cellRect = ColorGridView::CellRect(cell);
    EXPECT_EQ(item->rect(),
              QRect(Window().GridView().mapToGlobal(cellRect.topLeft()), cellRect.size()));
  }

  Listening listening;
  Click(At(Window().GridView(), {9 * 24 + 5, 5}));                    // Red outline
  Click(At(Window().GridView(), {15 * 24 + 5, 5}), Qt::RightButton);  // White fill
  EXPECT_EQ(grid->child(0)->text(QAccessible::Description), "");
  EXPECT_FALSE(grid->child(0)->state().selected);
  EXPECT_EQ(grid->child(9)->text(QAccessible::Description), "outline colour");
  EXPECT_TRUE(grid->child(9)->state().selected);
  EXPECT_EQ(grid->child(15)->text(QAccessible::Description), "fill colour");
  for (int cell : {0, 9, 15}) {
    SCOPED_TRACE(cell);
    EXPECT_GE(listening.Count(&Window().GridView(), QAccessible::DescriptionChanged, cell), 1);
  }
  // As selection events, which Qt's AT-SPI bridge turns into "selected" state changes.
  EXPECT_GE(listening.Count(&Window().GridView(), QAccessible::SelectionRemove, 0), 1);
  EXPECT_GE(listening.Count(&Window().GridView(), QAccessible::SelectionAdd, 9), 1);
  EXPECT_GE(listening.Count(&Window().GridView(), QAccessible::SelectionAdd, 15), 1);
  // Cell 0 stayed the fill colour after the first click, and was neither after the second.
  const auto cell0 = listening.Of(&Window().GridView(), QAccessible::SelectionAdd, 0);
  ASSERT_EQ(cell0.size(), 1u);
  EXPECT_TRUE(cell0[0].state.selected);
  EXPECT_FALSE(
      listening.Of(&Window().GridView(), QAccessible::SelectionRemove, 0)[0].state.selected);
  EXPECT_EQ(listening.Count(&Window().GridView(), QAccessible::DescriptionChanged, 3), 0);
}

// The cell cursor is the grid's focused child, and each move of it is told as a focus on it.
TEST_F(WindowAccessibility, GridCursorIsTheFocusedCellAndItsMovesAreTold) {
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(&Window().GridView());
  EXPECT_EQ(grid->focusChild(), nullptr);  // no focus yet
  Window().GridView().setFocus(Qt::TabFocusReason);
  Settle();
  ASSERT_EQ(grid->focusChild(), grid->child(0));
  EXPECT_TRUE(grid->child(0)->state().focused);
  Listening listening;
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_EQ(grid->focusChild(), grid->child(2));
  EXPECT_TRUE(grid->child(2)->state().focused);
  EXPECT_FALSE(grid->child(0)->state().focused);
  EXPECT_EQ(listening.Count(&Window().GridView(), QAccessible::Focus, 1), 1);
  EXPECT_EQ(listening.Count(&Window().GridView(), QAccessible::Focus, 2), 1);
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);  // at the first cell already: no move, nothing told
  EXPECT_EQ(listening.Count(&Window().GridView(), QAccessible::Focus), 4);
}

// The drawing area is a named canvas with one child per shape, topmost first, and every kind
// of edit is told once the event loop comes round.
TEST_F(WindowAccessibility, DrawingAreaNamesItsShapesAndTellsEachEdit) {
  QWidget* area = &Window().Image1View();
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(area);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::Canvas);
  EXPECT_EQ(face->text(QAccessible::Name).toStdString(), "Picture, 376 by 307 pixels");
  EXPECT_EQ(face->text(QAccessible::Description).toStdString(), "0 shapes");
  EXPECT_EQ(face->childCount(), 0);
  // The name says the picture's size as it is now.
  ASSERT_TRUE(Form().SetPictureSize(TPictureSize{500, 400}));
  EXPECT_EQ(face->text(QAccessible::Name).toStdString(), "Picture, 500 by 400 pixels");
  Form().Undo();
  Settle();
  EXPECT_EQ(face->text(QAccessible::Name).toStdString(), "Picture, 376 by 307 pixels");

  Listening listening;
  Click(At(Window().GridView(), {9 * 24 + 5, 5}));  // Red outline
  Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
  Drag({20, 20}, {80, 60});
  Settle();
  Click(At(Window().ViewOf(Form().SpeedButton2), {12, 12}));
  Drag({100, 30}, {150, 90});
  Settle();
  ASSERT_EQ(face->childCount(), 2);
  // Told as they came, each once, each on top when it came; the rectangle, below the line
  // since, is the same object, neither renamed nor told again, and lost the selection.
  const auto created = listening.Of(area, QAccessible::ObjectCreated);
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[0].index, 0);
  EXPECT_EQ(created[0].name.toStdString(),
            "Filled rectangle from 20, 20 to 80, 60, outline Red, fill Black");
  EXPECT_EQ(created[1].index, 0);
  EXPECT_EQ(created[1].name.toStdString(), "Line from 100, 30 to 150, 90, colour Red");
  EXPECT_EQ(listening.Count(area, QAccessible::NameChanged), 0);
  const auto unselected = listening.Of(area, QAccessible::SelectionRemove);
  ASSERT_EQ(unselected.size(), 1u);
  EXPECT_EQ(unselected[0].index, 1);
  EXPECT_EQ(unselected[0].name, created[0].name);
  EXPECT_FALSE(unselected[0].state.selected);
  QAccessibleInterface* top = face->child(0);
  QAccessibleInterface* bottom = face->child(1);
  EXPECT_EQ(top->role(), QAccessible::Graphic);
  EXPECT_EQ(top->text(QAccessible::Name).toStdString(), "Line from 100, 30 to 150, 90, colour Red");
  EXPECT_EQ(bottom->text(QAccessible::Name).toStdString(),
            "Filled rectangle from 20, 20 to 80, 60, outline Red, fill Black");
  EXPECT_EQ(face->indexOfChild(bottom), 1);
  EXPECT_EQ(bottom->parent(), face);
  EXPECT_TRUE(top->state().selected);
  EXPECT_FALSE(bottom->state().selected);
  EXPECT_EQ(face->text(QAccessible::Description).toStdString(),
            "2 shapes; selected: Line from 100, 30 to 150, 90, "
            "colour Red");
  // The box where the shape shows: at the design size a raster pixel is a logical one.
  EXPECT_EQ(bottom->rect(), QRect(area->mapToGlobal(QPoint(20, 20)), QSize(61, 41)));

  // Selecting the other shape: two state changes and a new description, told once.
  listening.Clear();
  Click(At(Window().ViewOf(Form().SpeedButton1), {12, 12}));
  Form().SelectNextShape(true);
  Form().SelectNextShape(false);
  Form().SelectNextShape(true);
  Settle();
  EXPECT_TRUE(bottom->state().selected);
  EXPECT_FALSE(top->state().selected);
  EXPECT_EQ(listening.Count(area, QAccessible::SelectionRemove, 0), 1);
  EXPECT_EQ(listening.Count(area, QAccessible::SelectionAdd, 1), 1);
  EXPECT_EQ(listening.Count(area, QAccessible::SelectionAdd), 1);
  EXPECT_TRUE(listening.Of(area, QAccessible::SelectionAdd)[0].state.selected);
  EXPECT_EQ(listening.Count(area, QAccessible::DescriptionChanged), 1);
  EXPECT_EQ(listening.Count(area, QAccessible::NameChanged), 0);

  // A move by key renames the shape; a drag is told once, at its end.
  listening.Clear();
  Window().setFocus(Qt::OtherFocusReason);
  Key(Qt::Key_Right);
  Settle();
  EXPECT_EQ(bottom->text(QAccessible::Name).toStdString(),
            "Filled rectangle from 21, 20 to 81, 60, outline Red, fill Black");
  EXPECT_EQ(listening.Count(area, QAccessible::NameChanged, 1), 1);
  listening.Clear();
  Press(At(*area, {50, 40}));
  for (int x = 51; x <= 60; ++x) {
    Move(At(*area, {x, 40}));
    Settle();
  }
  EXPECT_EQ(listening.Count(area, QAccessible::NameChanged), 0);
  Release(At(*area, {60, 40}));
  Settle();
  EXPECT_EQ(listening.Count(area, QAccessible::NameChanged, 1), 1);
  EXPECT_EQ(bottom->text(QAccessible::Name).toStdString(),
            "Filled rectangle from 31, 20 to 91, 60, outline Red, fill Black");

  // A recolouring renames it; Delete takes a child away; undo brings it back.
  listening.Clear();
  Click(At(Window().GridView(), {12 * 24 + 5, 5}), Qt::RightButton);  // Blue fill
  Settle();
  EXPECT_EQ(listening.Count(area, QAccessible::NameChanged, 1), 1);
  EXPECT_EQ(bottom->text(QAccessible::Name).toStdString(),
            "Filled rectangle from 31, 20 to 91, 60, outline Red, fill Blue");
  listening.Clear();
  Key(Qt::Key_Delete);
  Settle();
  EXPECT_EQ(face->childCount(), 1);
  // Told while its interface still answers, as it was last told.
  const auto destroyed = listening.Of(area, QAccessible::ObjectDestroyed);
  ASSERT_EQ(destroyed.size(), 1u);
  EXPECT_EQ(destroyed[0].index, 1);
  EXPECT_EQ(destroyed[0].name.toStdString(),
            "Filled rectangle from 31, 20 to 91, 60, outline Red, fill Blue");
  Window().Form().Undo();
  Settle();
  EXPECT_EQ(face->childCount(), 2);
  EXPECT_EQ(listening.Count(area, QAccessible::ObjectCreated, 1), 1);
}

// A change of tool, by key, by click or by the press action, is told as a change of the
// checked state of the button that went up and of the one that went down, and of no other.
TEST_F(WindowAccessibility, ToolChangeTellsTheCheckedStateOfTheOldAndTheNewButton) {
  const TSpeedButton* buttons[] = {&Form().SpeedButton1, &Form().SpeedButton2, &Form().SpeedButton3,
                                   &Form().SpeedButton4, &Form().SpeedButton5, &Form().SpeedButton6,
                                   &Form().SpeedButton7, &Form().SpeedButton8};
  const struct {
    const char* how;
    std::function<void()> choose;
    const TSpeedButton* from;
    const TSpeedButton* to;
    int tool;
  } rows[] = {
      {"L", [&] { Key(Qt::Key_L); }, &Form().SpeedButton1, &Form().SpeedButton2, 1},
      {"Shift+R", [&] { Key(Qt::Key_R, Qt::ShiftModifier); }, &Form().SpeedButton2,
       &Form().SpeedButton6, 5},
      {"click",
       [&] {
         Click(At(Window().ViewOf(Form().SpeedButton3), {12, 12}));
       },
       &Form().SpeedButton6, &Form().SpeedButton3, 2},
      {"press action",
       [&] {
         QAccessible::queryAccessibleInterface(&Window().ViewOf(Form().SpeedButton1))
             ->actionInterface()
             ->doAction(QAccessibleActionInterface::pressAction());
       },
       &Form().SpeedButton3, &Form().SpeedButton1, 0},
  };
  Listening listening;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.how);
    listening.Clear();
    row.choose();
    Settle();
    ASSERT_EQ(Form().Function(), row.tool);
    for (const TSpeedButton* button : buttons) {
      SCOPED_TRACE(button->Hint());
      const auto told = listening.Of(&Window().ViewOf(*button), QAccessible::StateChanged, -1);
      if (button != row.from && button != row.to) {
        EXPECT_TRUE(told.empty());
        continue;
      }
      ASSERT_EQ(told.size(), 1u);
      EXPECT_TRUE(told[0].changed.checked);
      EXPECT_EQ(told[0].state.checked, button == row.to);
      EXPECT_TRUE(told[0].state.checkable);
    }
  }
  // "Up" and "Dn" check nothing: pressing one tells no checked state.
  listening.Clear();
  Click(At(Window().ViewOf(Form().SpeedButton7), {12, 12}));
  Settle();
  for (const TSpeedButton* button : buttons)
    EXPECT_EQ(listening.Count(&Window().ViewOf(*button), QAccessible::StateChanged), 0);
}

// A shape keeps its interface while it lives, wherever it moves among the others: a shape
// inserted on top, a raise and a delete are told as what they are, not as renames of the
// places they shifted.
TEST_F(WindowAccessibility, EachShapeKeepsItsObjectWhileOthersComeGoAndMove) {
  QWidget* area = &Window().Image1View();
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(area);
  Listening listening;
  Key(Qt::Key_L);
  Key(Qt::Key_Return, Qt::ControlModifier);
  Key(Qt::Key_R);
  Key(Qt::Key_Return, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(face->childCount(), 2);
  QAccessibleInterface* rectangle = face->child(0);
  QAccessibleInterface* line = face->child(1);
  const QString lineName = line->text(QAccessible::Name);
  EXPECT_TRUE(lineName.startsWith("Line from"));

  // A third on top: one creation at the top; the two below are the same objects, renamed
  // not, one place further down.
  listening.Clear();
  Key(Qt::Key_E, Qt::ShiftModifier);
  Key(Qt::Key_Return, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(face->childCount(), 3);
  EXPECT_EQ(listening.Count(area, QAccessible::ObjectCreated), 1);
  EXPECT_EQ(listening.Count(area, QAccessible::ObjectCreated, 0), 1);
  EXPECT_EQ(listening.Count(area, QAccessible::NameChanged), 0);
  EXPECT_EQ(listening.Count(area, QAccessible::ObjectDestroyed), 0);
  EXPECT_EQ(face->child(1), rectangle);
  EXPECT_EQ(face->child(2), line);
  EXPECT_EQ(face->indexOfChild(line), 2);
  EXPECT_EQ(line->text(QAccessible::Name), lineName);
  QAccessibleInterface* ellipse = face->child(0);
  EXPECT_TRUE(ellipse->text(QAccessible::Name).startsWith("Filled ellipse"));

  // Lowering the ellipse to the bottom: a new order, told once; nothing renamed, made or gone.
  listening.Clear();
  Click(At(Window().ViewOf(Form().SpeedButton8), {12, 12}));
  Click(At(Window().ViewOf(Form().SpeedButton8), {12, 12}));
  Settle();
  EXPECT_EQ(face->child(2), ellipse);
  EXPECT_EQ(face->child(0), rectangle);
  EXPECT_EQ(face->indexOfChild(ellipse), 2);
  EXPECT_GE(listening.Count(area, QAccessible::ObjectReorder, -1), 1);
  EXPECT_EQ(listening.Count(area, QAccessible::NameChanged), 0);
  EXPECT_EQ(listening.Count(area, QAccessible::ObjectCreated), 0);
  EXPECT_EQ(listening.Count(area, QAccessible::ObjectDestroyed), 0);

  // Deleting the line in the middle: its own object is told gone, at its place, by name.
  listening.Clear();
  Form().SelectNextShape(true);  // from the ellipse round to the rectangle
  Form().SelectNextShape(true);  // the line
  Settle();
  ASSERT_TRUE(line->state().selected);
  listening.Clear();
  Window().setFocus(Qt::OtherFocusReason);
  Key(Qt::Key_Delete);
  Settle();
  const auto gone = listening.Of(area, QAccessible::ObjectDestroyed);
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0].index, 1);
  EXPECT_EQ(gone[0].name, lineName);
  EXPECT_EQ(listening.Count(area, QAccessible::NameChanged), 0);
  ASSERT_EQ(face->childCount(), 2);
  EXPECT_EQ(face->child(0), rectangle);
  EXPECT_EQ(face->child(1), ellipse);
}
