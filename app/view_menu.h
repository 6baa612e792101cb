#pragma once

#include <QCoreApplication>
#include <QObject>

class MainWindow;
class QAction;
class QMenu;
class QMenuBar;

// The View menu: Actual Size, Zoom In and Zoom Out. Zooming makes the form's client area a
// whole multiple of its designed size (MainWindow::SetZoom), so that every raster pixel shows
// as a square of screen pixels.
class ViewMenu final : public QObject {
  // Its texts are translated in a context of its own name (QObject's tr would use "QObject").
  Q_DECLARE_TR_FUNCTIONS(ViewMenu)

 public:
  ViewMenu(QMenuBar& bar, MainWindow& window);

  QMenu& Menu() const { return *fMenu; }
  QAction& ActualSizeAction() const { return *fActualSize; }
  QAction& ZoomInAction() const { return *fZoomIn; }
  QAction& ZoomOutAction() const { return *fZoomOut; }

 private:
  QMenu* fMenu = nullptr;
  QAction* fActualSize = nullptr;
  QAction* fZoomIn = nullptr;
  QAction* fZoomOut = nullptr;
};
