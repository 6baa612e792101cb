#include "tests/app/gui_app.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// A fresh folder made for this test binary, to stand in for the home folder and every XDG
// folder: the window's settings (recent files, last folder) and anything Qt keeps go there,
// never to the real home. Removed when the tests end.
std::string& IsolatedHome() {
  static std::string home;
  return home;
}

void IsolateHome() {
  if (!IsolatedHome().empty()) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "plotwick-tests-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  IsolatedHome() = pattern;
  const std::filesystem::path home(pattern);
  const std::pair<const char*, const char*> folders[] = {
      {"XDG_CONFIG_HOME", "config"}, {"XDG_STATE_HOME", "state"}, {"XDG_DATA_HOME", "data"},
      {"XDG_CACHE_HOME", "cache"},   {"XDG_RUNTIME_DIR", "runtime"}};
  setenv("HOME", pattern.c_str(), 1);
  for (const auto& [variable, name] : folders) {
    const std::filesystem::path folder = home / name;
    std::filesystem::create_directory(folder);
    // Qt accepts a runtime folder only when it is private to the user.
    chmod(folder.c_str(), 0700);
    setenv(variable, folder.c_str(), 1);
  }
}

std::unique_ptr<Application>& Instance() {
  static std::unique_ptr<Application> application;
  return application;
}

// The application goes when the tests end, before the program's static objects (Qt's among
// them) are destroyed; freed any later, it would find them gone.
class ApplicationEnvironment final : public ::testing::Environment {
 public:
  void TearDown() override {
    Instance().reset();
    if (!IsolatedHome().empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(IsolatedHome(), ignored);
    }
  }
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
    IsolateHome();
    Instance() = std::make_unique<Application>(argc, argv);
    Instance()->ShowError = [](const QString& text) { ShownErrors().push_back(text); };
  }
  return *Instance();
}
