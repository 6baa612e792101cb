/*
 * Sends errors from event handlers to ShowError through a shared hook, which the destructor resets
 * because the installed lambda captures this object.
 */
#include "editor/application.h"

#include "platform/qt/handler_errors.h"

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), ShowError(ShowCriticalError) {
  HandlerErrorBox() = [this](const QString& text) { ShowError(text); };
}

Application::~Application() { HandlerErrorBox() = ShowCriticalError; }

bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  RunHandler([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
