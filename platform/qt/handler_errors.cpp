#include "platform/qt/handler_errors.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>

void ShowCriticalError(const QString& text) {
  QMessageBox::critical(nullptr, QApplication::applicationName(), text);
}

std::function<void(const QString& text)>& HandlerErrorBox() {
  static std::function<void(const QString&)> box = ShowCriticalError;
  return box;
}

void ShowHandlerErrorLater(const QString& text) {
  static bool waiting = false;  // A box is queued or open.
  if (waiting) return;
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return;  // No event loop to come round: nothing can show it.
  waiting = true;
  QMetaObject::invokeMethod(
      application,
      [text] {
        struct Done {
          ~Done() { waiting = false; }
        } done;
        HandlerErrorBox()(text);
      },
      Qt::QueuedConnection);
}
