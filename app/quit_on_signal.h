#pragma once

#include <QObject>
#include <csignal>

class MainWindow;
class QSocketNotifier;

// Ends the program cleanly on SIGTERM, SIGINT and SIGHUP (the session ending, `kill`, Ctrl+C
// in the terminal that started it, that terminal closed): the window is closed as by its
// close box (work tied to a file is asked about first; a Cancel keeps the program running)
// and the event loop ends, also from inside an open message box, so that leaving main
// destroys the window, runs FormDestroy and exits with 0. While the unsaved-work question is
// open (asked by the signal itself or by a command), the answer to it decides: further
// signals do nothing. A signal handler may call almost nothing, so it only writes a
// byte to a socket that the event loop watches; the closing happens there.
class QuitOnSignal final : public QObject {
 public:
  // Closes `window` when one of the signals arrives, until this object goes. One at a time.
  explicit QuitOnSignal(MainWindow& window);
  ~QuitOnSignal() override;

 private:
  static void Handle(int signal);
  void Quit();

  MainWindow& fWindow;
  QSocketNotifier* fNotifier = nullptr;
  struct sigaction fOldTerm {};
  struct sigaction fOldInt {};
  struct sigaction fOldHup {};
};
