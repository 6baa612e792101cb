#pragma once

#include <QApplication>
#include <QString>
#include <functional>

// The application object. An exception that escapes an event handler is shown with ShowError
// (the standard error message box unless replaced) and the event loop goes on with the next
// event. The controls' views stop it at the handler it escaped from; notify is the last net
// for any other.
class Application final : public QApplication {
 public:
  Application(int& argc, char** argv);
  ~Application() override;

  bool notify(QObject* receiver, QEvent* event) override;

  std::function<void(const QString& text)> ShowError;
};
