#include "bench/summary.h"

#include <algorithm>
#include <cstdio>

#include "bench/bench_names.h"

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred || run.iterations == 0) continue;
    const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    if (run.run_type == Run::RT_Aggregate) {
      if (run.aggregate_name == "median") fMedians[run.run_name.function_name] = seconds;
    } else {
      fSingles[run.run_name.function_name] = seconds;
    }
  }
}

double SummaryReporter::Seconds(const std::string& name) const {
  if (auto it = fMedians.find(name); it != fMedians.end()) return it->second;
  if (auto it = fSingles.find(name); it != fSingles.end()) return it->second;
  return -1;
}

namespace {

void PrintTime(double seconds) {
  if (seconds < 0) std::printf(" %11s", "-");
  else if (seconds < 1e-3) std::printf(" %8.2f us", seconds * 1e6);
  else std::printf(" %8.3f ms", seconds * 1e3);
}

void PrintRatio(double numerator, double denominator) {
  if (numerator < 0 || denominator <= 0) std::printf(" %8s", "-");
  else std::printf(" %7.2fx", numerator / denominator);
}

const char* Verdict(bool met) { return met ? "met" : "NOT met"; }

}  // namespace

void SummaryReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::printf("\nFull repaint (median real time per repaint; 'x' = that time / ours)\n");
  std::printf("%7s %11s %11s %8s %11s %8s %11s %8s %11s %8s\n", "N", "ours", "Cairo", "x",
              "Qt RGB888", "x", "Qt RGB32", "x", "memset", "x");
  for (int n : kSceneSizes) {
    const double ours = Seconds(RepaintName(kOurs, n));
    std::printf("%7d", n);
    PrintTime(ours);
    for (const char* peer : {kCairo, kQtRgb888, kQtRgb32, kMemset}) {
      const double t = Seconds(RepaintName(peer, n));
      PrintTime(t);
      PrintRatio(t, ours);
    }
    std::printf("\n");
  }

  std::printf("\nGoals\n");
  const double ours10k = Seconds(RepaintName(kOurs, 10000));
  double fastestPeer = -1;
  for (const char* peer : {kCairo, kQtRgb888, kQtRgb32}) {
    const double t = Seconds(RepaintName(peer, 10000));
    if (t > 0 && (fastestPeer < 0 || t < fastestPeer)) fastestPeer = t;
  }
  if (ours10k > 0 && fastestPeer > 0) {
    const double speedup = fastestPeer / ours10k;
    std::printf("  repaint N=10000, faster peer / ours:      %8.2fx  (goal >= 5x)      %s\n", speedup,
                Verdict(speedup >= 5));
  }
  const double memset10k = Seconds(RepaintName(kMemset, 10000));
  if (ours10k > 0 && memset10k > 0) {
    const double overBound = ours10k / memset10k;
    std::printf("  repaint N=10000, ours / memset bound:     %8.2fx  (goal <= 3x)      %s\n", overBound,
                Verdict(overBound <= 3));
  }
  const double ours1k = Seconds(RepaintName(kOurs, 1000));
  double worstMove = -1;
  for (const char* kind : kKindNames) worstMove = std::max(worstMove, Seconds(CreationMoveName(kind)));
  if (ours1k > 0 && worstMove > 0) {
    const double cheaper = ours1k / worstMove;
    std::printf("  repaint N=1000 / creation-drag move:     %9.0fx  (goal >= 1000x)   %s  (slowest kind)\n",
                cheaper, Verdict(cheaper >= 1000));
  }
  for (const WindowSize& w : kWindowSizes) {
    const double frame = Seconds(HandleFrameWindowName(10000, w));
    if (frame < 0) continue;
    std::printf("  handle-drag frame N=10000, %4dx%-4d:     %8.3f ms (goal < 16.7 ms)  %s  (real window; parts %.3f ms)\n",
                w.Width, w.Height, frame * 1e3, Verdict(frame < 16.7e-3), Seconds(HandleFrameName(10000, w)) * 1e3);
  }
  std::fflush(stdout);
}
