#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// Shows the runs as the console reporter does and keeps each benchmark's figure: the median
// real time over the repetitions when there are several, else the single run's real time.
// At the end it prints the ratios the performance goals are stated in.
class SummaryReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  // Seconds per iteration, or a negative number when the benchmark did not run.
  double Seconds(const std::string& name) const;

  std::map<std::string, double> fMedians;
  std::map<std::string, double> fSingles;
};
