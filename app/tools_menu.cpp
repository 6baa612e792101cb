#include "app/tools_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/main_window.h"
#include "app/translations.h"
#include "editor/form1.h"
#include "platform/qt/handler_errors.h"
#include "platform/qt/image_view.h"

ToolsMenu::ToolsMenu(TForm1& form, QMenuBar& bar, MainWindow& window)
    : QObject(&window), fForm(form) {
  fMenu = bar.addMenu(tr("&Tools"));
  fGroup = new QActionGroup(this);
  fGroup->setExclusive(true);
  const struct {
    TSpeedButton* Button;
    QKeySequence Key;
  } tools[] = {
      {&form.SpeedButton1, QKeySequence(Qt::Key_S)},
      {&form.SpeedButton2, QKeySequence(Qt::Key_L)},
      {&form.SpeedButton3, QKeySequence(Qt::Key_E)},
      {&form.SpeedButton4, QKeySequence(Qt::SHIFT | Qt::Key_E)},
      {&form.SpeedButton5, QKeySequence(Qt::Key_R)},
      {&form.SpeedButton6, QKeySequence(Qt::SHIFT | Qt::Key_R)},
  };
  for (const auto& [button, key] : tools) {
    // The item is named as the button's tooltip.
    QAction* item = fMenu->addAction(EditorText(button->Hint().c_str()));
    item->setCheckable(true);
    item->setShortcut(key);
    fGroup->addAction(item);
    connect(item, &QAction::triggered, this,
            [button] { RunHandler([button] { button->Click(); }); });
    // The view's own notice runs first; the item follows.
    button->OnDownChanged = [this, previous = std::move(button->OnDownChanged)] {
      if (previous) previous();
      Refresh();
    };
    fTools.push_back(item);
    fButtons.push_back(button);
  }
  fMenu->addSeparator();
  fInsert = fMenu->addAction(tr("&Insert Shape"));
  fInsert->setShortcuts(
      QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Return),
                          QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Enter)});
  fInsert->setStatusTip(tr("Add a shape of the chosen tool in the middle of what shows"));
  connect(fInsert, &QAction::triggered, &window, [this, &window] {
    RunHandler([&] { fForm.InsertShape(window.Image1View().VisibleRaster()); });
  });
  fMenu->setToolTipsVisible(true);
  fInsert->setToolTip(fInsert->statusTip());
  // The open menu shows whether Insert Shape can act; its key stays live at other times, as
  // the tool changes after the button's notice, and the form refuses what it cannot do.
  connect(fMenu, &QMenu::aboutToShow, this, [this] {
    Refresh();
    fInsert->setEnabled(fForm.CanInsertShape());
  });
  connect(fMenu, &QMenu::aboutToHide, this, [this] { fInsert->setEnabled(true); });
  Refresh();
}

void ToolsMenu::Refresh() {
  for (std::size_t i = 0; i < fTools.size(); ++i) fTools[i]->setChecked(fButtons[i]->Down());
}
