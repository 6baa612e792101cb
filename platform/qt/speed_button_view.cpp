#include "platform/qt/speed_button_view.h"

#include <QAccessible>
#include <QBrush>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QString>

#include "platform/qt/accessibility.h"
#include "platform/qt/bevel.h"
#include "platform/qt/handler_errors.h"

SpeedButtonView::SpeedButtonView(TSpeedButton& model, QWidget* parent)
    : QWidget(parent), fModel(model) {
  // Reached by Tab alone: a click leaves the focus where it was.
  setFocusPolicy(Qt::TabFocus);
  InstallControlAccessibility();
  // The face covers the whole button; it repaints without the panel behind it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  const QString hint = QString::fromStdString(fModel.Hint());
  setToolTip(hint);
  setAccessibleName(hint);
  fModel.OnDownChanged = [this] {
    update();
    if (!QAccessible::isActive()) return;
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent changed(this, checked);
    QAccessible::updateAccessibility(&changed);
  };
}

SpeedButtonView::~SpeedButtonView() { fModel.OnDownChanged = nullptr; }

bool SpeedButtonView::ShownDown() const { return fModel.Down() || fPressedOver; }

void SpeedButtonView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool down = ShownDown();
  painter.fillRect(rect(), palette().button());
  // A button that stays down shows a checkered face, so that it stands apart from one
  // that is only being pressed.
  if (fModel.Down()) painter.fillRect(rect(), QBrush(palette().light().color(), Qt::Dense4Pattern));
  DrawBevel(painter, rect(), palette(), down ? Bevel::Lowered : Bevel::Raised);
  painter.setPen(palette().buttonText().color());
  painter.setFont(font());
  // A pressed face moves its caption one pixel down and right, as the face sinks in.
  const QRect text = down ? rect().translated(1, 1) : rect();
  painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine,
                   QString::fromStdString(fModel.Caption()));
  if (fFocusShown) DrawFocusFrame(painter, rect().adjusted(3, 3, -3, -3));
}

void SpeedButtonView::focusInEvent(QFocusEvent* event) {
  SetFocusShown(ShowsFocusFrame(event->reason()));
  QWidget::focusInEvent(event);
}

void SpeedButtonView::focusOutEvent(QFocusEvent* event) {
  SetFocusShown(false);
  QWidget::focusOutEvent(event);
}

void SpeedButtonView::SetFocusShown(bool shown) {
  if (fFocusShown == shown) return;
  fFocusShown = shown;
  update();
}

// Space presses the button as a click does; every other key goes on to the window.
void SpeedButtonView::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Space || event->modifiers() != Qt::NoModifier) {
    event->ignore();
    return;
  }
  if (!event->isAutoRepeat()) Press();
}

void SpeedButtonView::Press() {
  RunHandler([this] { fModel.Click(); });
}

bool SpeedButtonView::Over(const QMouseEvent& event) const {
  const QPointF at = event.position();
  return at.x() >= 0 && at.y() >= 0 && at.x() < width() && at.y() < height();
}

void SpeedButtonView::SetPressedOver(bool over) {
  if (fPressedOver == over) return;
  fPressedOver = over;
  update();
}

void SpeedButtonView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  fHeld = true;
  SetPressedOver(true);
}

void SpeedButtonView::mouseMoveEvent(QMouseEvent* event) {
  if (fHeld) SetPressedOver(Over(*event));
}

void SpeedButtonView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !fHeld) return;
  fHeld = false;
  SetPressedOver(false);
  if (Over(*event)) RunHandler([this] { fModel.Click(); });
}
