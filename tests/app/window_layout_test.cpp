// The window's controls, their places at the design size and after resizing, and their looks.
#include <QFontInfo>
#include <QMenuBar>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "app/form1_layout.h"
#include "platform/qt/color_grid_view.h"
#include "platform/qt/image_view.h"
#include "platform/qt/panel_view.h"
#include "platform/qt/speed_button_view.h"
#include "tests/app/window_fixture.h"

namespace {

using WindowLayout = WindowTest;

QRect ToQRect(const TBounds& b) { return {b.Left, b.Top, b.Width, b.Height}; }

TEST_F(WindowLayout, DesignSizeGivesTheDrawingAreaTheRastersOwnSize) {
  // The title is "Plotwick"; "[*]" is only where Qt shows the modified marker.
  EXPECT_EQ(Window().windowTitle(), "Plotwick[*]");
  EXPECT_FALSE(Window().isWindowModified());
  EXPECT_EQ(Window().windowHandle()->title(), "Plotwick");
  // The form's client area lies right below the menu bar and keeps the design size.
  EXPECT_EQ(Window().FormArea().size(), QSize(419, 337));
  EXPECT_EQ(Window().FormArea().geometry().top(), Window().menuBar()->geometry().bottom() + 1);
  EXPECT_EQ(Window().size(), QSize(419, 337 + Window().menuBar()->height()));
  EXPECT_EQ(Window().Image1View().geometry(), QRect(0, 0, 376, 307));
  EXPECT_EQ(Window().Panel1View().geometry(), QRect(376, 0, 43, 307));
  EXPECT_EQ(Window().Panel2View().geometry(), QRect(0, 307, 419, 30));
  EXPECT_EQ(Window().GridView().geometry(), QRect(2, 2, 384, 25));
  EXPECT_EQ(Window().GridView().parentWidget(), &Window().Panel2View());
  EXPECT_EQ(Window().FormArea().palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(WindowLayout, ButtonsSitInThePanelInLayoutOrderWithTheirHints) {
  struct Row {
    const TSpeedButton* button;
    QRect place;
    const char* caption;
    const char* hint;
    int tag;
  };
  TForm1& f = Form();
  const Row rows[] = {
      {&f.SpeedButton2, {8, 32, 25, 26}, "Line", "Line", 1},
      {&f.SpeedButton3, {8, 56, 25, 25}, "Circ", "Hollow ellipse", 2},
      {&f.SpeedButton1, {8, 8, 25, 25}, "<>", "Select", 0},
      {&f.SpeedButton4, {8, 80, 25, 25}, "Dsk", "Filled ellipse", 3},
      {&f.SpeedButton5, {8, 104, 25, 25}, "Rct", "Hollow rectangle", 4},
      {&f.SpeedButton6, {8, 128, 25, 25}, "Blk", "Filled rectangle", 5},
      {&f.SpeedButton7, {8, 168, 25, 25}, "Up", "Raise", 0},
      {&f.SpeedButton8, {8, 192, 25, 25}, "Dn", "Lower", 0},
  };
  const QObjectList& stacking = Window().Panel1View().children();  // Bottom to top.
  ASSERT_EQ(stacking.size(), 8);
  for (int i = 0; i < 8; ++i) {
    const Row& row = rows[i];
    SpeedButtonView& view = Window().ViewOf(*row.button);
    EXPECT_EQ(stacking[i], &view) << row.caption << " is made in layout order";
    EXPECT_EQ(view.geometry(), row.place) << row.caption;
    EXPECT_EQ(row.button->Caption(), row.caption);
    EXPECT_EQ(row.button->Tag(), row.tag) << row.caption;
    EXPECT_EQ(view.toolTip(), row.hint) << row.caption;
    EXPECT_EQ(view.accessibleName(), row.hint) << row.caption;
    EXPECT_EQ(row.button->GroupIndex(), i < 6 ? 1 : 0) << row.caption;
  }
}

TEST_F(WindowLayout, ControlsUseTheWindowsEightPointFont) {
  EXPECT_EQ(Window().FormArea().font().pointSize(), 8);
  EXPECT_EQ(Window().ViewOf(Form().SpeedButton1).font(), Window().FormArea().font());
  EXPECT_EQ(Window().GridView().font(), Window().FormArea().font());
}

// The form's controls are reached by Tab alone, so a click never moves the focus; nothing
// else of the window takes it.
TEST_F(WindowLayout, OnlyTheFormsControlsTakeTheFocusAndOnlyByTab) {
  std::vector<const QWidget*> controls{&Window().GridView(), &Window().Image1View()};
  for (const TSpeedButton* button : Form().ToolGroup.Buttons())
    controls.push_back(&Window().ViewOf(*button));
  controls.push_back(&Window().ViewOf(Form().SpeedButton7));
  controls.push_back(&Window().ViewOf(Form().SpeedButton8));
  for (QWidget* child : Window().findChildren<QWidget*>()) {
    const bool control = std::find(controls.begin(), controls.end(), child) != controls.end();
    EXPECT_EQ(child->focusPolicy(), control ? Qt::TabFocus : Qt::NoFocus)
        << child->metaObject()->className();
  }
}

TEST_F(WindowLayout, ResizeSharesTheClientAreaOutAgain) {
  ResizeClient(752 + 43, 614 + 30);
  EXPECT_EQ(Window().Image1View().geometry(), QRect(0, 0, 752, 614));
  EXPECT_EQ(Window().Panel1View().geometry(), QRect(752, 0, 43, 614));
  EXPECT_EQ(Window().Panel2View().geometry(), QRect(0, 614, 795, 30));
  // Buttons and grid keep their place relative to their panel's top-left corner.
  EXPECT_EQ(Window().ViewOf(Form().SpeedButton8).geometry(), QRect(8, 192, 25, 25));
  EXPECT_EQ(Window().GridView().geometry(), QRect(2, 2, 384, 25));
  EXPECT_EQ(ToQRect(Form().Image1.Bounds), QRect(0, 0, 752, 614));
  EXPECT_EQ(Form().Image1.Picture().Width(), 376);
  EXPECT_EQ(Form().Image1.Picture().Height(), 307);
}

// The window shrinks no further than what shows every control whole, the menus included.
TEST_F(WindowLayout, ShrinkingStopsWhereEveryControlStillShows) {
  ExpectEveryControlShownWhenShrunk();
  // The grid with a margin of 2 on each side, the buttons with 8 below Dn, the panel below.
  EXPECT_EQ(Window().FormArea().size(), QSize(388, 225 + 30));
  // Asked for a smaller client area, it stays there.
  ResizeClient(200, 100);
  EXPECT_EQ(Window().FormArea().size(), QSize(388, 255));
  ResizeClient(419, 337);
  EXPECT_EQ(Window().FormArea().size(), QSize(419, 337));
}

// Below the window's minimum, as a window manager that ignores it may make it, the layout cuts
// off what its panels cannot hold: the grid on the right, the lowest buttons at the bottom.
// "Dn" needs a client height of 247 to show whole.
TEST_F(WindowLayout, SmallWindowCutsControlsOffWithoutMovingThem) {
  ForceClientSize(200, 247);
  EXPECT_EQ(Window().Image1View().geometry(), QRect(0, 0, 157, 217));
  EXPECT_EQ(Window().Panel1View().geometry(), QRect(157, 0, 43, 217));
  EXPECT_EQ(Window().GridView().geometry(), QRect(2, 2, 384, 25));
  const QRect dn = Window().ViewOf(Form().SpeedButton8).geometry();
  EXPECT_EQ(dn, QRect(8, 192, 25, 25));
  EXPECT_TRUE(Window().Panel1View().rect().contains(dn));
  ForceClientSize(200, 246);
  EXPECT_FALSE(
      Window().Panel1View().rect().contains(Window().ViewOf(Form().SpeedButton8).geometry()));
  const QImage screen = Screen();
  // The window's last column shows grid column 197, in cell 8 (grey): the grid is cut off,
  // not squeezed to fit.
  EXPECT_EQ(screen.width(), 200);
  EXPECT_EQ(screen.pixelColor(199, 216 + 2 + 12), QColor(128, 128, 128));
}

}  // namespace
