/*
 * Builds the View menu in its constructor and wires each item straight to the window, which keeps
 * the zoom and, as QObject parent, owns this object, while the bar owns the menu.
 */
#include "app/view_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/main_window.h"
#include "app/menu_keys.h"
#include "platform/qt/image_view.h"

ViewMenu::ViewMenu(QMenuBar& bar, MainWindow& window) : QObject(&window) {
  fMenu = bar.addMenu(tr("&View"));

  fActualSize = fMenu->addAction(tr("&Actual Size"));
  fActualSize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  fActualSize->setStatusTip(tr("Show the window at its designed size"));
  connect(fActualSize, &QAction::triggered, &window, [&window] {
    // Two settings go back together: the window's zoom, and the zoom-out that the image view is
    // given separately.
    window.SetZoom(1);
    window.Image1View().SetZoomOut(0);
  });

  // Ctrl+= as well, where "+" needs Shift.
  fZoomIn = fMenu->addAction(tr("Zoom &In"));
  fZoomIn->setShortcuts(KeysOf(QKeySequence::ZoomIn, {QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                                      QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
  fZoomIn->setStatusTip(tr("Show everything one size larger"));
  connect(fZoomIn, &QAction::triggered, &window, [&window] { window.ZoomIn(); });

  fZoomOut = fMenu->addAction(tr("Zoom &Out"));
  fZoomOut->setShortcuts(KeysOf(QKeySequence::ZoomOut, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}));
  fZoomOut->setStatusTip(tr("Show everything one size smaller"));
  connect(fZoomOut, &QAction::triggered, &window, [&window] { window.ZoomOut(); });

  fMenu->setToolTipsVisible(true);
  // Must follow the last item and its status tip: an item added below would show Qt's default
  // tooltip, made from its own text.
  for (QAction* action : fMenu->actions()) action->setToolTip(action->statusTip());
}
