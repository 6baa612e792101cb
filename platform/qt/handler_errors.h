#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

// The standard error message box: the text with an error icon, titled with the application's
// name.
void ShowCriticalError(const QString& text);

// What shows an error that escaped an event handler: ShowCriticalError unless replaced.
std::function<void(const QString& text)>& HandlerErrorBox();

// Shows an error with HandlerErrorBox once the event loop has come round, outside the event
// being handled. One such error is shown at a time: a repaint that keeps failing fails again
// while its box is open (the box's own loop repaints the window), and those errors are not
// shown again.
void ShowHandlerErrorLater(const QString& text);

// The text of the exception that `handler` lets escape, or none.
template <typename Handler>
std::optional<QString> ErrorEscapingFrom(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
  return std::nullopt;
}

// Runs an event handler of the controls. An exception it lets escape is shown and goes no
// further: it must not unwind through Qt's event delivery, which is not built to pass
// exceptions and would leak what its frames hold. The event loop then goes on, with the
// window, the editor state and the raster as the handler left them.
template <typename Handler>
void RunHandler(Handler&& handler) {
  if (const auto error = ErrorEscapingFrom(std::forward<Handler>(handler)))
    HandlerErrorBox()(*error);
}

// The same for a handler that runs while the window paints. A modal box opened there would run
// its own event loop in the middle of the paint, painting and taking input inside it, so the
// error is shown after the event instead.
template <typename Handler>
void RunPaintHandler(Handler&& handler) {
  if (const auto error = ErrorEscapingFrom(std::forward<Handler>(handler)))
    ShowHandlerErrorLater(*error);
}
