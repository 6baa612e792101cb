/*
 * Hands out one lazily built Application, whose arguments are static so they outlive it, and
 * reinstalls the error recorder on each call.
 */
#include "tests/gui/gui_app.h"

std::vector<QString>& ShownErrors() {
  static std::vector<QString> errors;
  return errors;
}

Application& TestApplication() {
  static int argc = 1;
  static char name[] = "plotwick-tests";
  static char* argv[] = {name, nullptr};
  static Application application(argc, argv);
  application.ShowError = [](const QString& text) { ShownErrors().push_back(text); };
  return application;
}
