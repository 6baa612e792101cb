#include "editor/application.h"
#include "editor/command_line.h"
#include "editor/main_window.h"

int main(int argc, char** argv) {
  // Help, version, export and a wrong command line end here, before any display is needed.
  const CommandLineResult commandLine = RunCommandLine(argc, argv);
  if (commandLine.ExitCode) return *commandLine.ExitCode;
  const StartOptions& start = commandLine.Start;

  Application application(argc, argv);
  int result = 0;
  {
    MainWindow window;
    // start.File is the picture to open into the window: empty for an untitled one.
    static_cast<void>(start);
    window.show();
    window.activateWindow();
    result = Application::exec();
    // Leaving this block hides the window, runs FormDestroy and frees the controls.
  }
  return result;
}
