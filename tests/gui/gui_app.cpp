#include "tests/gui/gui_app.h"

Application& TestApplication() {
  static int argc = 1;
  static char name[] = "plotwick-tests";
  static char* argv[] = {name, nullptr};
  static Application application(argc, argv);
  return application;
}
