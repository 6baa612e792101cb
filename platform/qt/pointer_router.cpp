#include "platform/qt/pointer_router.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The buttons whose presses the controls hold, in the order of PointerRouter's slots.
constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

}  // namespace

PointerRouter::PointerRouter(QWidget& window) : QObject(&window), fWindow(window) {
  // Qt picks a receiver first; the application's filters see the event before that receiver
  // does, whichever widget of the window it is.
  qApp->installEventFilter(this);
}

PointerRouter::~PointerRouter() { qApp->removeEventFilter(this); }

std::optional<std::size_t> PointerRouter::SlotOf(Qt::MouseButton button) {
  const auto* found = std::find(std::begin(kButtons), std::end(kButtons), button);
  if (found == std::end(kButtons)) return std::nullopt;
  return static_cast<std::size_t>(found - std::begin(kButtons));
}

QWidget* PointerRouter::WidgetAt(QPointF windowPosition) const {
  QWidget* under = fWindow.childAt(windowPosition.toPoint());
  return under ? under : &fWindow;
}

void PointerRouter::Deliver(QWidget* to, const QMouseEvent& event) {
  const QPointF local = to->mapFrom(&fWindow, event.scenePosition());
  QMouseEvent copy(event.type(), local, event.scenePosition(), event.globalPosition(),
                   event.button(), event.buttons(), event.modifiers(), event.source(),
                   event.pointingDevice());
  copy.setTimestamp(event.timestamp());
  const QScopedValueRollback delivering(fDelivering, true);
  QCoreApplication::sendEvent(to, &copy);
}

void PointerRouter::ReleaseHeldPresses() {
  Qt::MouseButtons down;
  for (std::size_t i = 0; i < fHolders.size(); ++i)
    if (fHolders[i]) down |= kButtons[i];
  for (std::size_t i = 0; i < fHolders.size(); ++i) {
    const QPointer<QWidget> holder = std::exchange(fHolders[i], nullptr);
    if (!holder) continue;
    down &= ~Qt::MouseButtons(kButtons[i]);
    const QPointF global = fWindow.mapToGlobal(fLastPosition);
    const QMouseEvent release(QEvent::MouseButtonRelease, fLastPosition, fLastPosition, global,
                              kButtons[i], down, fLastModifiers);
    Deliver(holder.data(), release);
  }
}

bool PointerRouter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // A menu or a dialog that shows while a press is held takes its release: the press ends
  // here instead, so that no drag or sweep is left waiting for a release that never comes.
  if (type == QEvent::Show && watched->isWidgetType() && !fDelivering) {
    const auto* shown = static_cast<QWidget*>(watched);
    if (shown->isWindow() && shown != &fWindow &&
        (shown->windowType() == Qt::Popup || shown->isModal()))
      ReleaseHeldPresses();
    return false;
  }
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  const bool release = type == QEvent::MouseButtonRelease;
  if ((!press && !release && type != QEvent::MouseMove) || fDelivering || !watched->isWidgetType())
    return false;
  // Only this window's widgets, and not while a popup has the pointer.
  if (static_cast<QWidget*>(watched)->window() != &fWindow || QApplication::activePopupWidget())
    return false;
  const auto& mouse = *static_cast<QMouseEvent*>(event);
  fLastPosition = mouse.scenePosition();
  fLastModifiers = mouse.modifiers();
  const std::optional<std::size_t> slot = SlotOf(mouse.button());
  if ((press || release) && !slot) return false;  // Extra buttons: no control uses them.

  // A press whose release never reached the window (another window took the pointer
  // meanwhile) holds nothing once its button is seen up.
  for (std::size_t i = 0; i < fHolders.size(); ++i)
    if (!(mouse.buttons() & kButtons[i]) && !(release && slot == i)) fHolders[i] = nullptr;

  std::vector<QPointer<QWidget>> targets;
  if (press || release) {
    QPointer<QWidget>& holder = fHolders[*slot];
    targets.emplace_back(holder ? holder.data() : WidgetAt(mouse.scenePosition()));
    holder = press ? targets.front() : nullptr;
  } else {
    for (const QPointer<QWidget>& holder : fHolders)
      if (holder && std::find(targets.begin(), targets.end(), holder) == targets.end())
        targets.push_back(holder);
    if (targets.empty()) targets.emplace_back(WidgetAt(mouse.scenePosition()));
  }
  // The event Qt picked a receiver for is taken over, so that it neither reaches that
  // receiver nor travels up to its parents; each target gets its own copy instead. A target
  // that an earlier delivery destroyed gets nothing.
  for (const QPointer<QWidget>& target : targets)
    if (target) Deliver(target.data(), mouse);
  return true;
}
