#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

class QMouseEvent;

// Gives each pointer event of one window to the control it concerns. Qt alone hands every
// event to the widget that took the first press until all buttons are up, so a second
// button's press would reach that widget wherever it happened. Here:
//  - a press (the second press of a double click too) goes to the widget under the pointer,
//    unless that button's own press is still held, which keeps it with its widget;
//  - a release goes to the widget that took that button's press;
//  - a move goes to every widget holding a press, or to the widget under the pointer when
//    no button is down.
// A press whose release a menu or a dialog will take (one opens while the button is held)
// ends when that menu or dialog shows, as if released where the pointer last was.
// Each control then applies its own rules: which presses it holds, where it reports moves.
// Qt's own bookkeeping (enter and leave, the cursor, tooltips) still runs as before.
class PointerRouter final : public QObject {
 public:
  // Routes the pointer events of `window` and of every widget inside it; owned by `window`.
  explicit PointerRouter(QWidget& window);
  ~PointerRouter() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static std::optional<std::size_t> SlotOf(Qt::MouseButton button);
  QWidget* WidgetAt(QPointF windowPosition) const;
  void Deliver(QWidget* to, const QMouseEvent& event);
  // Releases every held press at the last pointer position the window saw.
  void ReleaseHeldPresses();

  QWidget& fWindow;
  std::array<QPointer<QWidget>, 3> fHolders;  // Where the left, right and middle presses went.
  bool fDelivering = false;
  QPointF fLastPosition;  // in the window's coordinates
  Qt::KeyboardModifiers fLastModifiers;
};
