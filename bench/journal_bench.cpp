// The recovery journal at scale: on a picture of 100,000 shapes, 10,000 mixed edits made
// through the history (create, move, recolour, raise, delete, undo, redo), each timed with and
// without the journal recording it, and the journal's part of it on its own: what the UI thread
// pays per step. Then the journal's size, and the cost of a rewrite of the whole state.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/scene.h"
#include "editor/form1.h"
#include "editor/recovery/journal.h"
#include "editor/recovery/journal_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the fraction, since a step may take less than a microsecond.
double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Forwards to the journal and times each call: the journal's share of a step.
class TimedObserver final : public THistoryObserver {
 public:
  // Holds only a reference, so the journal must outlive this observer.
  explicit TimedObserver(TJournal& journal) : fJournal(journal) {}
  void StepDone(const TStepInfo& step) override {
    Time([&] { fJournal.StepDone(step); });
  }
  void LastStepAmended(const std::optional<TStepInfo>& step) override {
    Time([&] { fJournal.LastStepAmended(step); });
  }
  void Undone() override {
    Time([&] { fJournal.Undone(); });
  }
  void Redone() override {
    Time([&] { fJournal.Redone(); });
  }
  void MarkedClean() override {
    Time([&] { fJournal.MarkedClean(); });
  }
  void Cleared(const std::vector<std::unique_ptr<TMeta>>& metas) override {
    Time([&] { fJournal.Cleared(metas); });
  }
  // The time of the latest call only. A step that notifies nobody leaves the previous value
  // standing, and one that notifies twice shows just the second call.
  double Last() const { return fLast; }

 private:
  template <typename F>
  void Time(F f) {
    // The call runs synchronously inside the step, so this time is also part of the step's time
    // measured in Run.
    const auto start = Clock::now();
    f();
    fLast = Micros(Clock::now() - start);
  }
  TJournal& fJournal;
  double fLast = 0;
};

struct Stats {
  double median = 0;
  double worst = 0;
};

// Takes a copy to sort, because the callers' vectors must stay in step order for the figures per
// kind. The input must not be empty. With an even count the upper middle value is the median: of
// four values, the third.
Stats Of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values.back()};
}

// One run of `edits` edits on a fresh picture of `shapes`; with `observer` set, it hears of
// each step. Returns each step's time; `journal` gets the observer's share of each.
std::vector<double> Run(TForm1& form, int edits, TimedObserver* observer,
                        std::vector<double>* journal) {
  // The fixed seed makes the run with the journal repeat the same edits on the same shapes as the
  // run without it, so entry i of both results times the same edit.
  std::mt19937 random(2024);
  THistory& history = form.History();
  if (observer) history.SetObserver(observer);
  std::vector<double> steps;
  steps.reserve(static_cast<std::size_t>(edits));
  // Gives an index from 0 to n - 1. n must be at least 1, or n - 1 would wrap round.
  const auto any = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  for (int i = 0; i < edits; ++i) {
    const std::size_t size = form.Metas().size();
    // Seven kinds in a fixed cycle. The undo takes back the deletion just before it and the redo
    // makes it again, so a cycle adds one shape and removes one, and the picture keeps its size.
    const int kind = i % 7;
    // Chosen before the clock starts: the step alone is timed.
    const std::size_t at = any(size);
    // Looked up afresh on each pass, since the edits change the list.
    TMeta* shape = form.Metas()[at].get();
    const auto start = Clock::now();
    switch (kind) {
      case 0: {
        TShapeData data;
        data.Kind = TShapeKind::kFilledRectangle;
        data.Corners = {10, 10, 80, 60};
        history.Append(data.Make(&form.Image1), TStepName::kCreateFilledRectangle);
        break;
      }
      case 1:
        // The change has to lie between BeginEdit and EndEdit, which enclose it as one step of the
        // history.
        history.BeginEdit(shape, THistory::TEdit::kMove);
        shape->MoveBy(3, 2);
        history.EndEdit();
        break;
      case 2:
        history.BeginEdit(shape, THistory::TEdit::kRecolour);
        // The exclusive or flips the middle byte, so the colour differs every time: 0x000000
        // becomes 0x00FF00, and a second pass would turn it back.
        shape->Colors(shape->fBackColor, shape->fForeColor ^ 0x00FF00u);
        history.EndEdit();
        break;
      case 3:
        // The last shape has no successor and trades with the one before it: of 100,000 shapes,
        // 99,999 goes with 99,998. This needs at least two shapes.
        history.Swap(at, at + 1 < size ? at + 1 : at - 1, TStepName::kRaise);
        break;
      case 4:
        history.Remove(at);
        break;
      case 5:
        history.Undo();
        break;
      default:
        history.Redo();
        break;
    }
    steps.push_back(Micros(Clock::now() - start));
    // Read after the step's clock has stopped. One entry per step keeps this vector in line with
    // the returned one; passing `journal` requires an observer too.
    if (journal) journal->push_back(observer->Last());
  }
  // The observer belongs to the caller and may be gone before the form, so the history must not
  // keep pointing to it.
  history.SetObserver(nullptr);
  return steps;
}

}  // namespace

int main() {
  constexpr int kShapes = 100'000;
  constexpr int kEdits = 10'000;
  // The process id keeps the folders of runs made at the same time apart.
  const std::string folder = (std::filesystem::temp_directory_path() /
                              ("plotwick-journal-bench-" + std::to_string(::getpid())))
                                 .string();
  const auto scene = MakeScene(kShapes);

  std::vector<double> without;
  {
    // The inner block frees this form before the second one is built, so the two large pictures
    // are never held together.
    TForm1 form;
    form.ReplaceMetas(MakeMetas(scene, form.Image1));
    without = Run(form, kEdits, nullptr, nullptr);
  }

  TForm1 form;
  form.ReplaceMetas(MakeMetas(scene, form.Image1));
  std::string error;
  auto file = TJournalFile::Create(folder, error);
  if (!file) {
    std::fprintf(stderr, "journal_bench: %s\n", error.c_str());
    return 1;
  }
  TJournal journal(form.History(), *file, {static_cast<std::uint64_t>(::getpid()), 0});
  auto start = Clock::now();
  if (!journal.Start()) return 1;
  const double startMicros = Micros(Clock::now() - start);
  struct stat info {};
  ::stat(file->Path().c_str(), &info);
  // The size before the first edit, subtracted below to get the bytes that the edits added.
  const long long startBytes = info.st_size;

  TimedObserver observer(journal);
  std::vector<double> journalShare;
  const std::vector<double> with = Run(form, kEdits, &observer, &journalShare);
  start = Clock::now();
  // Timed on its own, after the last edit, so it does not count in any step's time.
  file->Sync();
  const double syncMicros = Micros(Clock::now() - start);
  ::stat(file->Path().c_str(), &info);
  const long long endBytes = info.st_size;

  const Stats a = Of(without), b = Of(with), j = Of(journalShare);
  // In the order of the cases in Run, since the kind of an edit is its index modulo 7.
  const char* kinds[] = {"create", "move", "recolour", "raise", "delete", "undo", "redo"};
  std::printf("Per kind, median: step alone / with the journal / the journal's write (us)\n");
  for (int k = 0; k < 7; ++k) {
    std::vector<double> ka, kb, kj;
    // Picks out one kind by stepping over the other six: k = 2 takes edits 2, 9, 16 and so on. All
    // three vectors hold one entry per edit, so one bound serves them.
    for (std::size_t i = static_cast<std::size_t>(k); i < with.size(); i += 7) {
      ka.push_back(without[i]);
      kb.push_back(with[i]);
      kj.push_back(journalShare[i]);
    }
    std::printf("  %-9s %8.2f / %8.2f / %8.2f\n", kinds[k], Of(ka).median, Of(kb).median,
                Of(kj).median);
  }
  std::printf("Recovery journal, %d shapes, %d mixed edits through the history (UI thread):\n",
              kShapes, kEdits);
  std::printf("  step alone, no journal:        median %8.2f us, worst %9.2f us\n", a.median,
              a.worst);
  std::printf("  step with the journal:         median %8.2f us, worst %9.2f us\n", b.median,
              b.worst);
  std::printf("    of which the journal's write: median %8.2f us, worst %9.2f us\n", j.median,
              j.worst);
  std::printf(
      "  journal: %lld bytes at the start (the whole picture), %lld after the edits"
      " (%.1f bytes per edit); rewrites: %zu\n",
      startBytes, endBytes, static_cast<double>(endBytes - startBytes) / kEdits,
      journal.Rewrites() - 1);
  std::printf(
      "  a whole rewrite (the start, picture on the disk): %.1f ms; the last sync off the UI "
      "thread: %.1f ms\n",
      startMicros / 1000, syncMicros / 1000);
  // The journal refers to the file and outlives it here, so it is detached before the file is
  // removed and freed. The folder goes last.
  journal.Detach();
  file->Remove();
  file.reset();
  std::filesystem::remove_all(folder);
  return 0;
}
