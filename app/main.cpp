#include <QByteArray>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/file_menu.h"
#include "app/main_window.h"
#include "app/quit_on_signal.h"
#include "app/recovery.h"
#include "app/translations.h"

int main(int argc, char** argv) {
  // Help, version, export and a wrong command line end here, before any display is needed.
  const CommandLineResult commandLine = RunCommandLine(argc, argv);
  if (commandLine.ExitCode) return *commandLine.ExitCode;
  const StartOptions& start = commandLine.Start;

  // Qt sees only its own options; a FILE named like one of them, after "--", stays a FILE.
  std::vector<QByteArray> qtArguments = start.QtArguments;
  std::vector<char*> qtArgv;
  for (QByteArray& argument : qtArguments) qtArgv.push_back(argument.data());
  qtArgv.push_back(nullptr);
  int qtArgc = static_cast<int>(qtArguments.size());
  Application application(qtArgc, qtArgv.data());
  InstallTranslations(application);
  int result = 0;
  {
    MainWindow window;
    QuitOnSignal quitOnSignal(window);
    window.ShowAndWaitUntilPlaced();
    // Unsaved work of a program that ended without saving it is offered back first; then the
    // picture to read, or, when it does not exist yet, the file of a new one; empty for an
    // untitled picture. Shown and placed first, the window is there behind any question or
    // message, which opens centred over it.
    window.File().TellSettingsProblem();
    Recovery recovery(window);
    recovery.Start(start.File);
    result = Application::exec();
    recovery.End();
    // Leaving this block hides the window, runs FormDestroy and frees the controls.
  }
  return result;
}
