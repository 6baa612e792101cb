#pragma once

#include <QCoreApplication>
#include <QObject>
#include <vector>

class MainWindow;
class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class TForm1;
class TSpeedButton;

// The Tools menu: the six tool buttons as checkable items in the buttons' order, each with
// its key (S, L, E, Shift+E, R, Shift+R), and Insert Shape (Ctrl+Enter), the keyboard's way
// to draw with the chosen tool. An item clicks its button, and the items follow the buttons,
// so that whichever way a tool is chosen both show it.
class ToolsMenu final : public QObject {
  Q_DECLARE_TR_FUNCTIONS(ToolsMenu)

 public:
  ToolsMenu(TForm1& form, QMenuBar& bar, MainWindow& window);

  QMenu& Menu() const { return *fMenu; }
  // The items of the tools, in the buttons' order ("<>" first).
  const std::vector<QAction*>& ToolActions() const { return fTools; }
  QAction& InsertAction() const { return *fInsert; }
  // Checks the item of the button that is down.
  void Refresh();

 private:
  TForm1& fForm;
  QMenu* fMenu = nullptr;
  QActionGroup* fGroup = nullptr;
  std::vector<QAction*> fTools;
  std::vector<TSpeedButton*> fButtons;
  QAction* fInsert = nullptr;
};
