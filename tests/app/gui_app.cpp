#include "tests/app/gui_app.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<Application>& Instance() {
  static std::unique_ptr<Application> application;
  return application;
}

// The application goes when the tests end, before the program's static objects (Qt's among
// them) are destroyed; freed any later, it would find them gone.
class ApplicationEnvironment final : public ::testing::Environment {
 public:
  void TearDown() override { Instance().reset(); }
};

[[maybe_unused]] const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

std::vector<QString>& ShownErrors() {
  static std::vector<QString> errors;
  return errors;
}

Application& TestApplication() {
  static int argc = 1;
  static char name[] = "plotwick-tests";
  static char* argv[] = {name, nullptr};
  if (!Instance()) {
    Instance() = std::make_unique<Application>(argc, argv);
    Instance()->ShowError = [](const QString& text) { ShownErrors().push_back(text); };
  }
  return *Instance();
}
