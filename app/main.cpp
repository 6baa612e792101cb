#include "app/application.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/quit_on_signal.h"
#include "app/translations.h"

int main(int argc, char** argv) {
  // Help, version, export and a wrong command line end here, before any display is needed.
  const CommandLineResult commandLine = RunCommandLine(argc, argv);
  if (commandLine.ExitCode) return *commandLine.ExitCode;
  const StartOptions& start = commandLine.Start;

  Application application(argc, argv);
  InstallTranslations(application);
  int result = 0;
  {
    MainWindow window;
    QuitOnSignal quitOnSignal(window);
    window.show();
    window.activateWindow();
    // A picture to read, or, when it does not exist yet, the file of a new one; empty for an
    // untitled picture. Shown first, the window is there behind any message about the file.
    window.OpenAtStart(start.File);
    result = Application::exec();
    // Leaving this block hides the window, runs FormDestroy and frees the controls.
  }
  return result;
}
