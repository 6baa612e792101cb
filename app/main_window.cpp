#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>

#include "app/edit_menu.h"
#include "app/file_menu.h"
#include "app/form1_layout.h"
#include "app/help_menu.h"
#include "app/image_menu.h"
#include "app/tools_menu.h"
#include "app/view_menu.h"
#include "platform/qt/handler_errors.h"
#include "platform/qt/image_view.h"
#include "platform/qt/input.h"
#include "platform/qt/pointer_router.h"

namespace {

// The SVG file that `mime` carries, if it carries one on this machine; else empty.
QString DroppedPicture(const QMimeData& mime) {
  for (const QUrl& url : mime.urls()) {
    const QString path = url.toLocalFile();
    if (!path.isEmpty() &&
        QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0)
      return path;
  }
  return {};
}

}  // namespace

MainWindow::MainWindow() : fForm(std::make_unique<TForm1>()) {
  // The title is set in Refresh; "[*]" in it is where Qt shows the modified marker.
  // The window itself holds the keyboard focus until Tab gives it to a control.
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);

  fFormView = new FormView(*fForm, this);
  setCentralWidget(fFormView);
  fFile = new FileMenu(fDocument, *menuBar(), *this);
  fEdit = new EditMenu(*fForm, *menuBar(), *this);
  fView = new ViewMenu(*menuBar(), *this);
  fImage = new ImageMenu(*fForm, *menuBar(), *this);
  fTools = new ToolsMenu(*fForm, *menuBar(), *this);
  AddHelpMenu(*menuBar(), *this);
  fFormView->KeepWidthAtLeast(menuBar()->sizeHint().width());
  new PointerRouter(*this);
  qApp->installEventFilter(this);

  // A repaint request runs FormPaint as an event of its own, posted ahead of Qt's next frame,
  // and the drawing area then shows only the part the repaint changed. The rest of the window
  // looks the same whatever the shapes, so it is not painted again.
  fForm->OnInvalidate = [this] {
    QMetaObject::invokeMethod(
        this, [this] { RunHandler([this] { fForm->RunPendingRepaint(); }); }, Qt::QueuedConnection);
    fEdit->RefreshForRepaint();
    fFormView->TellShapesChanged();
  };
  fForm->History().OnChange = [this] {
    Refresh();
    fFormView->TellShapesChanged();
  };
  // Told during a press; the box opens once the press is handled.
  fForm->OnShapeLimit = [this] {
    QTimer::singleShot(0, this, [this] {
      QMessageBox::warning(this, tr("Plotwick"),
                           tr("The picture holds %L1 shapes, the most a picture may have, so "
                              "no shape was drawn.\n\nDelete a shape before drawing another.")
                               .arg(fForm->ShapeLimit()));
    });
  };
  Refresh();
  ResizeFormArea(kDesignClientWidth, kDesignClientHeight);
}

MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
  hide();
  fForm->History().OnChange = nullptr;
  fForm->OnInvalidate = nullptr;
  fForm->OnShapeLimit = nullptr;
  // The views refer to the form's controls, so they go first; FormDestroy then runs with
  // every control of the form still there.
  delete fFormView;
  fForm.reset();
}

void MainWindow::ResizeFormArea(int width, int height) {
  resize(width, height + menuBar()->heightForWidth(width));
}

void MainWindow::SetZoom(int zoom) {
  zoom = std::clamp(zoom, 1, MaxZoom());
  fFormView->SetZoom(zoom);
  // The window's minimum follows the form's at once, so that zooming out may shrink it.
  layout()->activate();
  ResizeFormArea(kDesignClientWidth * zoom, kDesignClientHeight * zoom);
}

int MainWindow::Zoom() const { return fFormView->Zoom(); }

void MainWindow::ZoomIn() {
  ImageView& view = fFormView->Image1View();
  if (view.ZoomOut() > 0)
    view.SetZoomOut(view.ZoomOut() - 1);
  else
    SetZoom(Zoom() + 1);
}

void MainWindow::ZoomOut() {
  ImageView& view = fFormView->Image1View();
  if (Zoom() > 1)
    SetZoom(Zoom() - 1);
  else if (view.CanZoomOut())
    view.SetZoomOut(view.ZoomOut() + 1);
}

int MainWindow::MaxZoom() const {
  constexpr int kMostZoom = 8;
  const QScreen* shown = screen();
  if (!shown) return 1;
  const QSize room = shown->availableGeometry().size();
  // The window's frame and menu bar take their share of the room at every zoom.
  const QSize frame = frameGeometry().size() - geometry().size();
  const int width = room.width() - frame.width();
  const int height = room.height() - frame.height() - menuBar()->heightForWidth(width);
  const int fits = std::min(width / kDesignClientWidth, height / kDesignClientHeight);
  return std::clamp(fits, 1, kMostZoom);
}

void MainWindow::ShowAndWaitUntilPlaced() {
  constexpr qint64 kMostWaitMillis = 2000;
  show();
  activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!windowHandle()->isExposed() && waited.elapsed() < kMostWaitMillis)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // The frame's own events (its move to where the window manager put it) come with the
  // exposure; they are handled before anything else opens.
  QCoreApplication::processEvents();
}

void MainWindow::OpenAtStart(const QString& path) {
  fFile->OpenAtStart(path);
  Refresh();
}

void MainWindow::Refresh() {
  setWindowTitle(fDocument.Title());
  setWindowModified(fForm->History().IsModified());
  fFile->Refresh();
  fEdit->Refresh();
  fImage->Refresh();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  std::uint16_t key = VirtualKeyOf(event->key(), event->modifiers());
  const TShiftState shift = ShiftStateOf(event->modifiers(), QGuiApplication::mouseButtons());
  // Alt+arrows reshape the current shape while the picture has the focus.
  if ((shift & ssAlt) && Image1View().hasFocus()) {
    bool reshaped = false;
    RunHandler([&] { reshaped = fForm->ReshapeByKey(key, shift); });
    if (reshaped) return;
  }
  if (fForm->OnKeyDown) RunHandler([&] { fForm->OnKeyDown(fForm.get(), key, shift); });
}

// A press of the pointer on the form gives the focus back to the window, which shows no
// frame: only the keyboard brings one.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    if (widget && widget->window() == this && focus && focus != this &&
        fFormView->isAncestorOf(focus))
      setFocus(Qt::MouseFocusReason);
  }
  return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event) {
  // Activation finds no control to focus and gives the focus to the window itself.
  if (event->type() == QEvent::WindowActivate) setFocus(Qt::ActiveWindowFocusReason);
  return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (fFile->MayClose())
    event->accept();
  else
    event->ignore();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedPicture(*event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// The file opens once the drop is over, so that the drag's source does not wait on the
// unsaved-work question or an error message.
void MainWindow::dropEvent(QDropEvent* event) {
  const QString path = DroppedPicture(*event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  QTimer::singleShot(0, this, [this, path] { fFile->OpenAfterAsking(path); });
}
