#pragma once

#include <QApplication>
#include <QString>
#include <functional>

// The application object. An exception that escapes an event handler is caught here: the
// standard error message box shows its text and the event loop goes on with the next event,
// leaving the window, the editor state and the raster as the handler left them.
class Application final : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Shows an error's text; the standard critical message box unless replaced.
  std::function<void(const QString& text)> ShowError;
};
