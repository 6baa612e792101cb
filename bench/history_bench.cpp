// The undo history: one undo and one redo in a picture of 100,000 shapes, each with the
// repaint it causes, and the history's memory after 10,000 random edits of 10,000 shapes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <random>

#include "bench/editor_driver.h"
#include "bench/scene.h"
#include "editor/form1.h"

namespace {

// A form holding the scene, made through the editor, fully repainted once.
std::unique_ptr<TForm1> FormWith(int n) {
  auto form = std::make_unique<TForm1>();
  CreateThroughEditor(*form, MakeScene(n));
  form->Repaint();
  return form;
}

// The step taken back and made again: a reshape of the topmost shape by its second corner, or
// the deletion of a shape in the middle of the list (which puts it back in its place).
enum class StepKind { Reshape, Delete };

void MakeStep(TForm1& form, StepKind kind) {
  if (kind == StepKind::Reshape) {
    const TMeta& top = *form.Metas().back();
    const std::int32_t x = top.fRight;
    const std::int32_t y = top.fBottom;
    Press(form, x, y);
    Move(form, x + 9, y + 7);
    Release(form, x + 9, y + 7);
  } else {
    // The current shape, on top, trades places with the middle one through the history's own
    // edit (raising it there step by step would take too long), then the key deletes it.
    const std::size_t middle = form.Metas().size() / 2;
    form.History().Swap(middle, form.Metas().size() - 1, TStepName::kRaise);
    std::uint16_t key = VK_DELETE;
    form.FormKeyDown(&form, key, 0);
  }
  form.RunPendingRepaint();
}

// Times `timed` (an undo or a redo and its repaint); `untimed` puts the step back between.
void UndoRedoBench(benchmark::State& state, StepKind kind, bool undo) {
  static std::unique_ptr<TForm1> form;
  static StepKind made{};
  if (!form || made != kind) {
    form = FormWith(static_cast<int>(state.range(0)));
    MakeStep(*form, kind);
    made = kind;
  }
  const std::optional<TStepName> step = form->History().UndoName();
  const char* name = step ? StepNameText(*step) : "";
  for (auto _ : state) {
    if (!undo) {
      state.PauseTiming();
      form->Undo();
      form->RunPendingRepaint();
      state.ResumeTiming();
      form->Redo();
      form->RunPendingRepaint();
    } else {
      form->Undo();
      form->RunPendingRepaint();
      state.PauseTiming();
      form->Redo();
      form->RunPendingRepaint();
      state.ResumeTiming();
    }
  }
  state.SetLabel(name);
}

void Configure(benchmark::internal::Benchmark* b) {
  b->Arg(100000)->UseRealTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(UndoRedoBench, Undo_Reshape, StepKind::Reshape, true)->Apply(Configure);
BENCHMARK_CAPTURE(UndoRedoBench, Redo_Reshape, StepKind::Reshape, false)->Apply(Configure);
BENCHMARK_CAPTURE(UndoRedoBench, Undo_Delete, StepKind::Delete, true)->Apply(Configure);
BENCHMARK_CAPTURE(UndoRedoBench, Redo_Delete, StepKind::Delete, false)->Apply(Configure);

// 10,000 random edits through the handlers of a 10,000-shape picture: moves, reshapes,
// recolourings, deletions, raising, lowering and new shapes, each on a shape picked by a
// click. Reports what the history holds afterwards.
void HistoryMemoryBench(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  std::size_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<TForm1> form = FormWith(n);
    form->History().Clear();
    std::mt19937 rng(2026);
    auto below = [&rng](int k) {
      return static_cast<std::int32_t>(rng() % static_cast<unsigned>(k));
    };
    state.ResumeTiming();
    for (int edit = 0; edit < 10000; ++edit) {
      Press(*form, below(376), below(307));  // picks the topmost shape there, if any
      Release(*form, 0, 0);
      const TMeta* current = form->Meta();
      const int roll = below(7);
      if (current == nullptr || roll == 0) {
        ChooseTool(*form, static_cast<ShapeKind>(below(kShapeKinds)));
        const std::int32_t x = below(376), y = below(307);
        Press(*form, x, y);
        Move(*form, x + below(60), y + below(60));
        Release(*form, x + below(60), y + below(60));
      } else if (roll <= 2) {  // a drag from the middle (a move) or from a corner (a reshape)
        const std::int32_t x =
            roll == 1 ? current->fLeft / 2 + current->fRight / 2 : current->fRight;
        const std::int32_t y =
            roll == 1 ? current->fTop / 2 + current->fBottom / 2 : current->fBottom;
        Press(*form, x, y);
        Move(*form, x + below(41) - 20, y + below(41) - 20);
        Release(*form, 0, 0);
      } else if (roll == 3) {
        const int cell = below(TColorGrid::kCells);
        form->ColorGrid.MouseDown(mbRight, cell * TColorGrid::kCellWidth, 5);
        form->ColorGrid.MouseMove((cell + 1) * TColorGrid::kCellWidth, 5);
        form->ColorGrid.MouseUp(mbRight);
      } else if (roll == 4) {
        std::uint16_t key = VK_DELETE;
        form->FormKeyDown(form.get(), key, 0);
      } else if (roll == 5) {
        form->SpeedButton7.Click();
      } else {
        form->SpeedButton8.Click();
      }
    }
    state.PauseTiming();
    bytes = form->History().MemoryBytes();
    steps = form->History().UndoCount();
    form.reset();
    state.ResumeTiming();
  }
  state.counters["history_bytes"] = static_cast<double>(bytes);
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["bytes_per_step"] =
      steps ? static_cast<double>(bytes) / static_cast<double>(steps) : 0;
}

BENCHMARK(HistoryMemoryBench)
    ->Arg(10000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
