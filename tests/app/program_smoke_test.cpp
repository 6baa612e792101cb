// Starts the built program on Qt's offscreen platform and ends it the way a session or a
// terminal does, with SIGTERM or SIGINT: it must close its window and exit normally with 0,
// leaving nothing in the state folder. Killed, it leaves its recovery journal, which the next
// start removes without a word when it holds no unsaved work.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// Whether process `pid` has a handler of its own for `signal`, from the caught-signals mask
// in /proc/PID/status: the program installs its handlers just before its event loop starts.
bool Catches(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    return (mask >> (signal - 1)) & 1u;
  }
  return false;
}

// Waits for the process to end, up to `limit`; its wait status, or none if it is still there.
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  do {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(10ms);
  } while (std::chrono::steady_clock::now() < end);
  return std::nullopt;
}

namespace fs = std::filesystem;

// A home of the test's own: the program's settings and state (its recovery journals) go there,
// never to the real home.
class TemporaryHome {
 public:
  TemporaryHome() {
    std::string pattern = (fs::temp_directory_path() / "plotwick-home-XXXXXX").string();
    fRoot = ::mkdtemp(pattern.data());
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME",
                             "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
      const fs::path folder = fs::path(fRoot) / name;
      fs::create_directories(folder);
      fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
      ::setenv(name, folder.c_str(), 1);
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::unsetenv("PLOTWICK_NO_RECOVERY");
  }
  ~TemporaryHome() { fs::remove_all(fRoot); }
  const std::string& Root() const { return fRoot; }
  // The names in the program's state folder.
  std::vector<std::string> State() const {
    std::vector<std::string> names;
    const fs::path folder = fs::path(fRoot) / "XDG_STATE_HOME" / "plotwick";
    if (fs::exists(folder))
      for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
  }

 private:
  std::string fRoot;
};

bool HasJournal(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (name.ends_with(".journal")) return true;
  return false;
}

// Starts the program with `arguments` and waits until it handles `signal`.
pid_t StartProgram(int signal, std::vector<std::string> arguments = {}) {
  char program[] = PLOTWICK_PROGRAM;
  std::vector<char*> argv = {program};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, program, nullptr, nullptr, argv.data(), environ) != 0) {
    ADD_FAILURE() << "cannot start " << program;
    return 0;
  }
  // Start-up takes well under a second; sanitizer builds on a busy machine take longer.
  const auto end = std::chrono::steady_clock::now() + 30s;
  while (!Catches(pid, signal) && std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) != 0) {
      ADD_FAILURE() << "the program ended by itself, status " << status;
      return 0;
    }
    std::this_thread::sleep_for(10ms);
  }
  if (!Catches(pid, signal)) ADD_FAILURE() << "the program never got ready for signal " << signal;
  return pid;
}

// Waits up to 30 s for `done`.
template <typename Done>
bool Eventually(Done done) {
  const auto end = std::chrono::steady_clock::now() + 30s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

class ProgramSmoke : public ::testing::TestWithParam<int> {};

TEST_P(ProgramSmoke, StartsAndEndsCleanlyOnTheSignal) {
  const int signal = GetParam();
  TemporaryHome home;
  const pid_t pid = StartProgram(signal);
  ASSERT_NE(pid, 0);
  EXPECT_TRUE(Eventually([&] { return HasJournal(home.State()); })) << "no recovery journal";

  ASSERT_EQ(::kill(pid, signal), 0);
  const std::optional<int> status = WaitFor(pid, 30s);
  if (!status) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    FAIL() << "the program did not end within 30 s of signal " << signal;
  }
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal "
                                  << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_TRUE(home.State().empty()) << "a clean end leaves nothing of its own";
}

// Killed, the program leaves its journal; the next start finds nothing unsaved in it (an
// empty, untitled picture) and removes it without a question, and keeps its own journal only
// while it runs.
TEST(ProgramRecovery, AKilledProgramsEmptyJournalGoesSilentlyAtTheNextStart) {
  TemporaryHome home;
  const pid_t first = StartProgram(SIGTERM);
  ASSERT_NE(first, 0);
  ASSERT_TRUE(Eventually([&] { return HasJournal(home.State()); }));
  const std::vector<std::string> left = home.State();
  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  EXPECT_EQ(home.State(), left) << "a killed program's journal stays";

  const pid_t second = StartProgram(SIGTERM);
  ASSERT_NE(second, 0);
  const auto onlyItsOwn = [&] {
    const std::vector<std::string> now = home.State();
    if (!HasJournal(now)) return false;
    for (const std::string& name : now)
      for (const std::string& old : left)
        if (name == old) return false;
    return true;
  };
  EXPECT_TRUE(Eventually(onlyItsOwn)) << "the old journal was not removed";
  ::kill(second, SIGTERM);
  const std::optional<int> status = WaitFor(second, 30s);
  if (!status) {
    ::kill(second, SIGKILL);
    ::waitpid(second, nullptr, 0);
    FAIL() << "the program did not end on SIGTERM (a question left open?)";
  }
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_TRUE(home.State().empty());
}

// `plotwick pic.svg`, started in the picture's folder, lists the picture among the recent ones
// by its absolute path, so that Open Recent finds it from wherever the program starts next.
TEST(ProgramStart, ARelativeFileIsKeptAmongTheRecentPicturesAbsolute) {
  TemporaryHome home;
  const fs::path folder = fs::path(home.Root()) / "pictures";
  fs::create_directories(folder);
  std::ofstream(folder / "pic.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:pw=\"urn:plotwick:picture:1\" "
         "version=\"1.1\" width=\"376\" height=\"307\" viewBox=\"0 0 376 307\" "
         "pw:version=\"1\"/>\n";
  const fs::path started = fs::current_path();
  fs::current_path(folder);
  const pid_t pid = StartProgram(SIGTERM, {"pic.svg"});
  fs::current_path(started);
  ASSERT_NE(pid, 0);
  const fs::path settings =
      fs::path(home.Root()) / "XDG_CONFIG_HOME" / "plotwick" / "plotwick.conf";
  const auto read = [&settings] {
    std::ifstream file(settings);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  const std::string absolute = "Files=" + (fs::canonical(folder) / "pic.svg").string() + "\n";
  EXPECT_TRUE(Eventually([&] { return read().find(absolute) != std::string::npos; }))
      << "no line " << absolute << " in\n"
      << read();
  ::kill(pid, SIGTERM);
  const std::optional<int> status = WaitFor(pid, 30s);
  if (!status) ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, 0);
  EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

// With recovery turned off, the program keeps no journal at all.
TEST(ProgramRecovery, TheSwitchTurnsTheJournalOff) {
  TemporaryHome home;
  ::setenv("PLOTWICK_NO_RECOVERY", "1", 1);
  const pid_t pid = StartProgram(SIGTERM);
  ::unsetenv("PLOTWICK_NO_RECOVERY");
  ASSERT_NE(pid, 0);
  // The journal would be there within moments of the signal handler.
  std::this_thread::sleep_for(1s);
  EXPECT_TRUE(home.State().empty());
  ::kill(pid, SIGTERM);
  const std::optional<int> status = WaitFor(pid, 30s);
  if (!status) ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, 0);
  EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

// SIGHUP: the terminal that started the program was closed.
INSTANTIATE_TEST_SUITE_P(Signals, ProgramSmoke, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == SIGTERM  ? std::string("SIGTERM")
                                  : info.param == SIGINT ? std::string("SIGINT")
                                                         : std::string("SIGHUP");
                         });

}  // namespace
