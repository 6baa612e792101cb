// Start-up time and peak memory of the editor, measured on a child process that runs the
// program's own start-up (the application object, the main window, show and activate, the
// event loop) on Qt's offscreen platform.
//
//   plotwick_startup [shapes]
//
// The parent notes the clock, starts the child and waits for it; the child reports the clock
// when its first frame has been painted and flushed, then, when asked for shapes, creates
// them through the editor's handlers, repaints the window once and reports that frame too.
// Peak memory is the child's maximum resident set size as the kernel counts it (wait4), so
// it covers the whole process: Qt, the window, the raster and the shapes.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/main_window.h"
#include "bench/editor_driver.h"
#include "bench/scene.h"

extern char** environ;

namespace {

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Marks each run of the form's paint handler, so that the first frame can be told apart.
class PaintWatch final {
 public:
  explicit PaintWatch(TForm1& form) {
    form.OnPaint = [&form, this](TObject* sender) {
      form.FormPaint(sender);
      fPainted = true;
    };
  }
  // True once after each paint.
  bool TakePainted() { return std::exchange(fPainted, false); }

 private:
  bool fPainted = false;
};

// Runs the event loop until a paint has happened and the loop has come round once more,
// which is after the window's backing store was flushed.
void WaitForFrame(PaintWatch& watch) {
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (watch.TakePainted()) QCoreApplication::exit(0);
  });
  poll.start(0);
  QCoreApplication::exec();
}

int RunChild(int argc, char** argv, int shapes) {
  Application application(argc, argv);
  MainWindow window;
  PaintWatch watch(window.Form());
  window.show();
  window.activateWindow();
  WaitForFrame(watch);
  std::printf("first_frame_ns %lld\n", static_cast<long long>(NowNs()));
  if (shapes > 0) {
    CreateThroughEditor(window.Form(), MakeScene(shapes));
    const std::int64_t start = NowNs();
    window.update();
    WaitForFrame(watch);
    std::printf("full_frame_ns %lld\n", static_cast<long long>(NowNs() - start));
  }
  return 0;
}

struct ChildResult {
  double FirstFrameMs = -1;
  double FullFrameMs = -1;
  double PeakMiB = -1;
};

ChildResult RunParent(const char* self, int shapes) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string count = std::to_string(shapes);
  char childFlag[] = "--child";
  char* args[] = {const_cast<char*>(self), childFlag, const_cast<char*>(count.c_str()), nullptr};
  const std::int64_t start = NowNs();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  ChildResult result;
  if (spawned != 0) return result;
  FILE* in = fdopen(out[0], "r");
  char key[32];
  long long value = 0;
  while (std::fscanf(in, "%31s %lld", key, &value) == 2) {
    if (std::string(key) == "first_frame_ns")
      result.FirstFrameMs = static_cast<double>(value - start) / 1e6;
    if (std::string(key) == "full_frame_ns") result.FullFrameMs = static_cast<double>(value) / 1e6;
  }
  std::fclose(in);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    result.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--child")
    return RunChild(argc, argv, std::atoi(argv[2]));
  const int runs = 5;
  std::printf("Start-up on Qt's offscreen platform, median of %d child processes each\n", runs);
  std::printf("%-28s %16s %18s %14s\n", "", "first frame", "frame of shapes", "peak RSS");
  for (int shapes : {0, 100000}) {
    std::vector<ChildResult> results;
    for (int i = 0; i < runs; ++i) results.push_back(RunParent(argv[0], shapes));
    const auto median = [&results](double ChildResult::*field) {
      std::vector<double> values;
      for (const ChildResult& r : results) values.push_back(r.*field);
      std::sort(values.begin(), values.end());
      return values[values.size() / 2];
    };
    const std::string label =
        shapes == 0 ? "at start" : "with " + std::to_string(shapes) + " shapes";
    std::printf("%-28s %13.1f ms", label.c_str(), median(&ChildResult::FirstFrameMs));
    if (shapes > 0)
      std::printf(" %15.1f ms", median(&ChildResult::FullFrameMs));
    else
      std::printf(" %18s", "-");
    std::printf(" %10.1f MiB\n", median(&ChildResult::PeakMiB));
    std::fflush(stdout);
  }
  return 0;
}
