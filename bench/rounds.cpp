#include "bench/rounds.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <utility>

#include "bench/summary.h"

void TRounds::Add(std::string name, std::function<void()> call) {
  Add(std::move(name), std::move(call), nullptr);
}

void TRounds::Add(std::string name, std::function<void()> call, std::function<void()> prepare) {
  // For a profile of one contender: PLOTWICK_ROUND_ONLY='SmallMove/10000$' leaves out every
  // contender whose name that regular expression does not match somewhere.
  const char* only = std::getenv("PLOTWICK_ROUND_ONLY");
  if (only != nullptr && *only != '\0' && !std::regex_search(name, std::regex(only))) return;
  fContenders.push_back(TContender{std::move(name), std::move(call), std::move(prepare), 0});
}

void TRounds::RunRound() {
  using Clock = std::chrono::steady_clock;
  std::vector<std::pair<std::string, double>> times;
  bool sizing = false;
  const auto burst = [&](TContender& c) {
    const int calls = std::max(c.Calls, 1);
    double perCall = 0;
    if (c.Prepare) {
      for (int i = 0; i < calls; ++i) {
        c.Prepare();
        const auto start = Clock::now();
        c.Call();
        perCall += std::chrono::duration<double>(Clock::now() - start).count();
      }
      perCall /= calls;
    } else {
      // A short call is timed warm, as a loop of it would run: the other contenders' bursts
      // have just filled the caches with their own data.
      if (calls > 1) c.Call();
      const auto start = Clock::now();
      for (int i = 0; i < calls; ++i) c.Call();
      perCall = std::chrono::duration<double>(Clock::now() - start).count() / calls;
    }
    if (c.Calls == 0) {
      sizing = true;
      c.Calls = std::max(1, static_cast<int>(std::ceil(kBurst / std::max(perCall, 1e-9))));
    } else {
      times.emplace_back(c.Name, perCall);
    }
  };
  if (fReversed)
    std::for_each(fContenders.rbegin(), fContenders.rend(), burst);
  else
    std::for_each(fContenders.begin(), fContenders.end(), burst);
  fReversed = !fReversed;
  if (!sizing) SummaryReporter::Round(std::move(times));
}
