// What screen readers are told of the controls, through Qt's accessibility.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <vector>

#include "platform/qt/accessibility.h"
#include "platform/qt/color_grid_view.h"
#include "platform/qt/image_view.h"
#include "shapes/kind.h"
#include "tests/app/window_fixture.h"

namespace {

class WindowAccessibility : public WindowTest {};

// Hears what the program tells screen readers while it lives.
class Listening {
 public:
  struct Heard {
    QObject* object;
    QAccessible::Event type;
    int child;
    QAccessible::State changed;
  };
  Listening() {
    SetAccessibilityListenerForChecks([this](QAccessibleEvent& event) {
      QAccessible::State changed;
      if (event.type() == QAccessible::StateChanged)
        changed = static_cast<QAccessibleStateChangeEvent&>(event).changedStates();
      fHeard.push_back({event.object(), event.type(), event.child(), changed});
    });
  }
  ~Listening() { SetAccessibilityListenerForChecks(nullptr); }
  void Clear() { fHeard.clear(); }
  // How many events of `type` on `object` were heard, of child `child` (any with -2).
  int Count(const QObject* object, QAccessible::Event type, int child = -2) const {
    int n = 0;
    for (const Heard& heard : fHeard)
      if (heard.object == object && heard.type == type && (child == -2 || heard.child == child))
        ++n;
    return n;
  }

 private:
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
    EXPECT_GE(listening.Count(&Window().GridView(), QAccessible::StateChanged, cell), 1);
  }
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
  // Told as they came, each once.
  EXPECT_EQ(listening.Count(area, QAccessible::ObjectCreated, 0), 1);
  EXPECT_EQ(listening.Count(area, QAccessible::ObjectCreated, 1), 1);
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
  EXPECT_EQ(listening.Count(area, QAccessible::StateChanged, 0), 1);
  EXPECT_EQ(listening.Count(area, QAccessible::StateChanged, 1), 1);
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
  EXPECT_EQ(listening.Count(area, QAccessible::ObjectDestroyed, 1), 1);
  Window().Form().Undo();
  Settle();
  EXPECT_EQ(face->childCount(), 2);
  EXPECT_EQ(listening.Count(area, QAccessible::ObjectCreated, 1), 1);
}
