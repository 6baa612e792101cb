#include "editor/main_window.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <stdexcept>

#include "editor/form1_layout.h"
#include "platform/qt/color_grid_view.h"
#include "platform/qt/handler_errors.h"
#include "platform/qt/image_view.h"
#include "platform/qt/input.h"
#include "platform/qt/panel_view.h"
#include "platform/qt/speed_button_view.h"

namespace {

QRect ToQRect(const TBounds& b) { return {b.Left, b.Top, b.Width, b.Height}; }

// The designed font, or the system's own sans at the same 8 points where it is missing.
QFont WindowFont() {
  QFont designed(QStringLiteral("MS Sans Serif"));
  designed.setPointSize(8);
  if (QFontInfo(designed).family() == designed.family()) return designed;
  QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  system.setPointSize(8);
  return system;
}

}  // namespace

MainWindow::MainWindow() : fForm(std::make_unique<TForm1>()) {
  setWindowTitle(QString::fromStdString(fForm->Caption()));
  setFont(WindowFont());
  QPalette colors = palette();
  colors.setColor(QPalette::Window, Qt::white);
  setPalette(colors);
  setAutoFillBackground(true);
  // The window itself holds the keyboard focus; no control ever takes it.
  setFocusPolicy(Qt::StrongFocus);

  // Made in layout order, so that where two buttons overlap the later one lies on top.
  PlaceControls(*fForm);
  fImage1 = new ImageView(fForm->Image1, this);
  fPanel1 = new PanelView(this);
  for (TSpeedButton* button : {&fForm->SpeedButton2, &fForm->SpeedButton3, &fForm->SpeedButton1,
                               &fForm->SpeedButton4, &fForm->SpeedButton5, &fForm->SpeedButton6,
                               &fForm->SpeedButton7, &fForm->SpeedButton8})
    fButtons.emplace_back(button, new SpeedButtonView(*button, fPanel1));
  fPanel2 = new PanelView(this);
  fColorGrid = new ColorGridView(fForm->ColorGrid, fPanel2);

  // A repaint request runs FormPaint as an event of its own, posted ahead of Qt's next frame,
  // and the drawing area then shows only the part the repaint changed. The rest of the window
  // looks the same whatever the shapes, so it is not painted again.
  fForm->OnInvalidate = [this] {
    QMetaObject::invokeMethod(
        this, [this] { RunHandler([this] { fForm->RunPendingRepaint(); }); },
        Qt::QueuedConnection);
  };
  resize(kDesignClientWidth, kDesignClientHeight);
  LayOut(*fForm, kDesignClientWidth, kDesignClientHeight);
  PlaceViews();
}

MainWindow::~MainWindow() {
  hide();
  // The views refer to the form's controls, so they go first; FormDestroy then runs with
  // every control of the form still there.
  delete fImage1;
  delete fPanel1;
  delete fPanel2;
  fForm->OnInvalidate = nullptr;
  fForm.reset();
}

SpeedButtonView& MainWindow::ViewOf(const TSpeedButton& button) const {
  for (const auto& [model, view] : fButtons)
    if (model == &button) return *view;
  throw std::invalid_argument("not a button of this window");
}

void MainWindow::PlaceViews() {
  fImage1->setGeometry(ToQRect(fForm->Image1.Bounds));
  fPanel1->setGeometry(ToQRect(fForm->Panel1.Bounds));
  fPanel2->setGeometry(ToQRect(fForm->Panel2.Bounds));
  for (const auto& [model, view] : fButtons) view->setGeometry(ToQRect(model->Bounds));
  fColorGrid->setGeometry(ToQRect(fForm->ColorGrid.Bounds));
}

// Every repaint of the window, asked for or not (first showing, resize, restore), runs
// FormPaint; the drawing area, a child, is painted after it and so shows its result.
void MainWindow::paintEvent(QPaintEvent*) {
  RunHandler([this] { fForm->Repaint(); });
}

void MainWindow::resizeEvent(QResizeEvent*) {
  LayOut(*fForm, width(), height());
  PlaceViews();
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
  return QWidget::event(event);
}
