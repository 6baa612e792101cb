#include "app/quit_on_signal.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <stdexcept>

#include "app/file_menu.h"
#include "app/main_window.h"

namespace {

// The handler writes to the first socket, the event loop reads from the second.
int gSockets[2] = {-1, -1};

}  // namespace

QuitOnSignal::QuitOnSignal(MainWindow& window) : fWindow(window) {
  if (gSockets[0] != -1) throw std::logic_error("signals are already watched");
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSockets) != 0)
    throw std::runtime_error("cannot make the socket pair that signals are passed through");
  fNotifier = new QSocketNotifier(gSockets[1], QSocketNotifier::Read, this);
  connect(fNotifier, &QSocketNotifier::activated, this, &QuitOnSignal::Quit);

  struct sigaction action {};
  action.sa_handler = Handle;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, &fOldTerm);
  ::sigaction(SIGINT, &action, &fOldInt);
  ::sigaction(SIGHUP, &action, &fOldHup);
}

QuitOnSignal::~QuitOnSignal() {
  ::sigaction(SIGTERM, &fOldTerm, nullptr);
  ::sigaction(SIGINT, &fOldInt, nullptr);
  ::sigaction(SIGHUP, &fOldHup, nullptr);
  delete fNotifier;
  ::close(gSockets[0]);
  ::close(gSockets[1]);
  gSockets[0] = gSockets[1] = -1;
}

void QuitOnSignal::Handle(int) {
  const int saved = errno;
  const char byte = 1;
  // Nothing can be done here if the write fails; a full socket already holds a request.
  [[maybe_unused]] const ssize_t written = ::write(gSockets[0], &byte, 1);
  errno = saved;
}

void QuitOnSignal::Quit() {
  char bytes[16];
  [[maybe_unused]] const ssize_t read = ::read(gSockets[1], bytes, sizeof bytes);
  // The open question decides; closing again from inside it would stack a second question,
  // and quitting would end the first one's loop unanswered.
  if (fWindow.File().Asking()) return;
  // The signal closes the window as its close button does: work tied to a file is asked
  // about first, and a Cancel there keeps the program running with nothing lost.
  if (!fWindow.close()) return;
  // Closing ends the loop once no other window is open; this ends it, and any message box's
  // loop inside it, in every case.
  QCoreApplication::quit();
}
