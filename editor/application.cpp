#include "editor/application.h"

#include <QMessageBox>
#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  ShowError = [](const QString& text) {
    QMessageBox::critical(nullptr, QApplication::applicationName(), text);
  };
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
  } catch (...) {
    ShowError(QStringLiteral("Unknown error"));
  }
  return false;
}
