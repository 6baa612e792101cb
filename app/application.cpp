#include "app/application.h"

#include "platform/qt/handler_errors.h"

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), ShowError(ShowCriticalError) {
  HandlerErrorBox() = [this](const QString& text) { ShowError(text); };
}

Application::~Application() { HandlerErrorBox() = ShowCriticalError; }

bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  const auto deliver = [&] { handled = QApplication::notify(receiver, event); };
  // While the window paints, a box must wait until the paint is over.
  if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)
    RunPaintHandler(deliver);
  else
    RunHandler(deliver);
  return handled;
}
