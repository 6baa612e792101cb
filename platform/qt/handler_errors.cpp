#include "platform/qt/handler_errors.h"

#include <QApplication>
#include <QMessageBox>

void ShowCriticalError(const QString& text) {
  QMessageBox::critical(nullptr, QApplication::applicationName(), text);
}

std::function<void(const QString& text)>& HandlerErrorBox() {
  static std::function<void(const QString&)> box = ShowCriticalError;
  return box;
}
