#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// Shows the runs as the console reporter does and keeps each benchmark's figure: the median
// real time over the repetitions when there are several, else the single run's real time,
// and its counters likewise. At the end it prints the ratios the performance goals are
// stated in, and, when the environment names a file in PLOTWICK_REPAINT_DATA, writes the
// full-repaint times there for the chart (a block per kind of picture, one line per N: N, then
// milliseconds of ours, in list order, from the top down, Cairo, QPainter RGB888, QPainter
// RGB32, and the memset of the raster; ? where a benchmark did not run).
class SummaryReporter final : public benchmark::ConsoleReporter {
 public:
  // A figure of a benchmark that the summary needs besides its time, noted by the benchmark
  // itself (the same on every repetition).
  static void Note(const std::string& name, const std::string& key, double value);
  // One round of contenders timed in turn (see TRounds): each one's seconds per call.
  static void Round(std::vector<std::pair<std::string, double>> times);

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  // Seconds per iteration, or a negative number when the benchmark did not run. For a
  // contender of rounds, the median of its times over every round.
  double Seconds(const std::string& name) const;
  // a's time over b's: the median over the rounds that timed both of the ratio within each
  // round, else the ratio of their Seconds; negative when either is missing.
  double Ratio(const std::string& a, const std::string& b) const;
  // A figure noted by the benchmark, or a negative number when it noted none.
  double Counter(const std::string& name, const std::string& counter) const;
  void PrintRepaintTable() const;
  void PrintGoals() const;
  void PrintKindGoals() const;
  void PrintPictureSizeGoals() const;
  void WriteChartData() const;

  std::map<std::string, double> fMedians;
  std::map<std::string, double> fSingles;
};
