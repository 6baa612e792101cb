#include "editor/main_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include "editor/edit_menu.h"
#include "editor/form1_layout.h"
#include "editor/help_menu.h"
#include "platform/qt/handler_errors.h"
#include "platform/qt/input.h"
#include "platform/qt/pointer_router.h"

MainWindow::MainWindow() : fForm(std::make_unique<TForm1>()) {
  // "[*]" is where Qt shows the modified marker; the title itself stays the form's caption.
  setWindowTitle(QString::fromStdString(fForm->Caption()) + QStringLiteral("[*]"));
  // The window itself holds the keyboard focus; no control ever takes it.
  setFocusPolicy(Qt::StrongFocus);

  fFormView = new FormView(*fForm, this);
  setCentralWidget(fFormView);
  fEdit = new EditMenu(*fForm, *menuBar(), *this);
  AddHelpMenu(*menuBar(), *this);
  new PointerRouter(*this);

  // A repaint request runs FormPaint as an event of its own, posted ahead of Qt's next frame,
  // and the drawing area then shows only the part the repaint changed. The rest of the window
  // looks the same whatever the shapes, so it is not painted again.
  fForm->OnInvalidate = [this] {
    QMetaObject::invokeMethod(
        this, [this] { RunHandler([this] { fForm->RunPendingRepaint(); }); },
        Qt::QueuedConnection);
    fEdit->Refresh();
  };
  fForm->History().OnChange = [this] { Refresh(); };
  Refresh();
  ResizeFormArea(kDesignClientWidth, kDesignClientHeight);
}

MainWindow::~MainWindow() {
  hide();
  fForm->History().OnChange = nullptr;
  fForm->OnInvalidate = nullptr;
  // The views refer to the form's controls, so they go first; FormDestroy then runs with
  // every control of the form still there.
  delete fFormView;
  fForm.reset();
}

void MainWindow::ResizeFormArea(int width, int height) {
  resize(width, height + menuBar()->heightForWidth(width));
}

void MainWindow::Refresh() {
  setWindowModified(fForm->History().IsModified());
  fEdit->Refresh();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  std::uint16_t key = VirtualKeyOf(event->key(), event->modifiers());
  const TShiftState shift = ShiftStateOf(event->modifiers(), QGuiApplication::mouseButtons());
  if (fForm->OnKeyDown) RunHandler([&] { fForm->OnKeyDown(fForm.get(), key, shift); });
}

// Tab has no controls to move between: it reaches the form like any other key.
bool MainWindow::focusNextPrevChild(bool) { return false; }

bool MainWindow::event(QEvent* event) {
  // Activation finds no control to focus and gives the focus to the window itself.
  if (event->type() == QEvent::WindowActivate) setFocus(Qt::ActiveWindowFocusReason);
  return QMainWindow::event(event);
}
