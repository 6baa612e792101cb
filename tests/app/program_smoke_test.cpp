// Starts the built program on Qt's offscreen platform and ends it the way a session or a
// terminal does, with SIGTERM or SIGINT: it must close its window and exit normally with 0.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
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

class ProgramSmoke : public ::testing::TestWithParam<int> {};

TEST_P(ProgramSmoke, StartsAndEndsCleanlyOnTheSignal) {
  const int signal = GetParam();
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  char program[] = PLOTWICK_PROGRAM;
  char* argv[] = {program, nullptr};
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, program, nullptr, nullptr, argv, environ), 0) << program;

  // Start-up takes well under a second; sanitizer builds on a busy machine take longer.
  const auto end = std::chrono::steady_clock::now() + 30s;
  while (!Catches(pid, signal) && std::chrono::steady_clock::now() < end) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, WNOHANG), 0)
        << "the program ended by itself, status " << status;
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(Catches(pid, signal)) << "the program never got ready for signal " << signal;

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
}

// SIGHUP: the terminal that started the program was closed.
INSTANTIATE_TEST_SUITE_P(Signals, ProgramSmoke, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == SIGTERM  ? std::string("SIGTERM")
                                  : info.param == SIGINT ? std::string("SIGINT")
                                                         : std::string("SIGHUP");
                         });

}  // namespace
