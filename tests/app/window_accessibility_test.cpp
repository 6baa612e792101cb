// What screen readers are told of the controls, through Qt's accessibility.
#include <QAccessible>
#include <QAccessibleActionInterface>

#include "tests/app/window_fixture.h"

namespace {

class WindowAccessibility : public WindowTest {};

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
