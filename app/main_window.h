#pragma once

#include <QCoreApplication>
#include <QMainWindow>
#include <memory>

#include "app/form_view.h"
#include "editor/document/document.h"
#include "editor/form1.h"

class EditMenu;
class FileMenu;
class ImageMenu;
class ToolsMenu;
class ViewMenu;

// The editor's window: the menu bar above the form's client area (FormView). It holds the
// keyboard focus itself until Tab takes it to a control, and again after any press of the
// pointer, so that a form used with the pointer never shows a focus frame; every key that
// neither a menu item nor the focused control takes reaches the form. It
// shows the modified marker while the picture differs from the history's clean point. Its title
// names the picture's file once it has one. A dropped SVG file opens as File > Open does.
// Building it makes the form, which runs FormCreate; destroying it runs FormDestroy.
//
// Each menu is built in a file of its own (file_menu.*, edit_menu.*, view_menu.*, image_menu.*,
// help_menu.*) and added to the
// bar in the constructor, in the order the bar shows them.
class MainWindow final : public QMainWindow {
  // Its texts are translated in its own context, as lupdate files them.
  Q_DECLARE_TR_FUNCTIONS(MainWindow)

 public:
  MainWindow();
  ~MainWindow() override;

  TForm1& Form() { return *fForm; }
  FormView& FormArea() const { return *fFormView; }
  FileMenu& File() const { return *fFile; }
  EditMenu& Edit() const { return *fEdit; }
  ViewMenu& View() const { return *fView; }
  ImageMenu& Image() const { return *fImage; }
  ToolsMenu& Tools() const { return *fTools; }
  PictureDocument& Document() { return fDocument; }
  ImageView& Image1View() const { return fFormView->Image1View(); }
  PanelView& Panel1View() const { return fFormView->Panel1View(); }
  PanelView& Panel2View() const { return fFormView->Panel2View(); }
  ColorGridView& GridView() const { return fFormView->GridView(); }
  SpeedButtonView& ViewOf(const TSpeedButton& button) const { return fFormView->ViewOf(button); }

  // Resizes the window so that the form's client area below the menu bar is width x height.
  void ResizeFormArea(int width, int height);

  // Zoom: the form's client area at `zoom` times its designed size, each panel too, so that
  // the drawing area is `zoom` times the raster. Kept within 1 and MaxZoom(); the window
  // starts at 1.
  void SetZoom(int zoom);
  int Zoom() const;
  // View > Zoom In and Zoom Out: a step of the window's zoom, and below 1 for a picture of
  // another size than a new one's, which then shows at 1/2, 1/4 ... (ImageView::SetZoomOut).
  void ZoomIn();
  void ZoomOut();
  // The largest zoom, at most 8, at which the window still fits on its screen; at least 1.
  int MaxZoom() const;

  // Shows the window, active, and waits (a second or two at most) until the window system has
  // placed it on the screen, so that a question asked next opens centred over it rather than
  // over where the window was before it was placed (the screen's top-left corner).
  void ShowAndWaitUntilPlaced();

  // Opens the picture named on the command line (see FileMenu::OpenAtStart); nothing when
  // `path` is empty.
  void OpenAtStart(const QString& path);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Brings the modified marker and the menu items up to date with the form.
  void Refresh();

  std::unique_ptr<TForm1> fForm;
  PictureDocument fDocument{*fForm};
  FormView* fFormView = nullptr;
  FileMenu* fFile = nullptr;
  EditMenu* fEdit = nullptr;
  ViewMenu* fView = nullptr;
  ImageMenu* fImage = nullptr;
  ToolsMenu* fTools = nullptr;
};
