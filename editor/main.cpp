#include "editor/application.h"
#include "editor/main_window.h"
#include "editor/quit_on_signal.h"

int main(int argc, char** argv) {
  Application application(argc, argv);
  int result = 0;
  {
    MainWindow window;
    QuitOnSignal quitOnSignal(window);
    window.show();
    window.activateWindow();
    result = Application::exec();
    // Leaving this block hides the window, runs FormDestroy and frees the controls.
  }
  return result;
}
