#pragma once

#include <functional>
#include <string>
#include <vector>

// Contenders timed in turn, round after round, each for a burst of calls long enough to time
// well. This shared machine's speed drifts by up to a third within seconds, so contenders timed
// in separate runs can land either side of a goal; contenders timed in one round see the same
// speed, and the summary compares them round by round (see SummaryReporter::Ratio).
class TRounds final {
 public:
  // A contender: `call` does one of what is timed (one repaint, one frame). Left out when the
  // environment's PLOTWICK_ROUND_ONLY is set to a regular expression that `name` does not
  // match (for a profile of one).
  void Add(std::string name, std::function<void()> call);
  // A contender whose every call needs `prepare` run first, untimed (a picture to open again
  // needs its shapes made anew); each call is then timed on its own.
  void Add(std::string name, std::function<void()> call, std::function<void()> prepare);
  // One round: a burst of every contender, in the order added and reversed every other round,
  // each burst's time per call handed to SummaryReporter::Round. The first round only sizes
  // the bursts (at least kBurst each) and is not kept. A burst of more than one call starts
  // with one untimed call.
  void RunRound();

 private:
  static constexpr double kBurst = 1e-3;  // seconds
  struct TContender {
    std::string Name;
    std::function<void()> Call;
    std::function<void()> Prepare;
    int Calls = 0;  // per burst; 0 until sized
  };
  std::vector<TContender> fContenders;
  bool fReversed = false;
};
