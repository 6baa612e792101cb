#include "tests/app/gui_app.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <string>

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

// The window's tests never read or write the real home: its settings, state (the recovery
// journals) and caches go to a folder of their own, made before the application exists.
void UseTemporaryHome() {
  static QTemporaryDir home;
  ::setenv("HOME", QFile::encodeName(home.path()).constData(), 1);
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                           "XDG_RUNTIME_DIR"}) {
    const QString folder = home.filePath(QString::fromLatin1(name).toLower());
    QDir().mkpath(folder);
    // Qt takes a runtime folder only when it is private to the user.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ::setenv(name, QFile::encodeName(folder).constData(), 1);
  }
}

Application& TestApplication() {
  static int argc = 1;
  static char name[] = "plotwick-tests";
  static char* argv[] = {name, nullptr};
  if (!Instance()) {
    UseTemporaryHome();
    Instance() = std::make_unique<Application>(argc, argv);
    Instance()->ShowError = [](const QString& text) { ShownErrors().push_back(text); };
  }
  return *Instance();
}
