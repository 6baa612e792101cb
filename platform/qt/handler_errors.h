#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <utility>

// The standard error message box: the text with an error icon, titled with the application's
// name.
void ShowCriticalError(const QString& text);

// What shows an error that escaped an event handler: ShowCriticalError unless replaced.
std::function<void(const QString& text)>& HandlerErrorBox();

// Runs an event handler of the controls. An exception it lets escape is shown and goes no
// further: it must not unwind through Qt's event delivery, which is not built to pass
// exceptions and would leak what its frames hold. The event loop then goes on, with the
// window, the editor state and the raster as the handler left them.
template <typename Handler>
void RunHandler(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    HandlerErrorBox()(QString::fromUtf8(error.what()));
  } catch (...) {
    HandlerErrorBox()(QStringLiteral("Unknown error"));
  }
}
