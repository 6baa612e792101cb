// Duplicate and Paste at 100,000 shapes repaint only what changed: each frame (the step, and
// the repaint it requests), to be read beside the handle-drag frame of main.cpp
// (HandleFrame/100000/...), which drags a 20 x 20 hollow ellipse on top of the same scene.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/editor_driver.h"
#include "bench/scene.h"
#include "editor/form1.h"

namespace {

constexpr int kShapes = 100'000;
constexpr std::int32_t kCentreX = 190;  // of the topmost shape
constexpr std::int32_t kCentreY = 150;

// The scene made through the editor and repainted; the topmost shape, a 20 x 20 hollow
// ellipse inside the picture, current. Being hollow, it covers nothing below it, so the
// repaint of what changed must paint every shape that reaches it.
TForm1& Form() {
  static std::unique_ptr<TForm1> form = [] {
    auto made = std::make_unique<TForm1>();
    std::vector<SceneShape> scene = MakeScene(kShapes);
    scene.back() = {ShapeKind::HollowEllipse, 180, 140, 200, 160, clBlack, clWhite, false};
    CreateThroughEditor(*made, scene);
    made->Repaint();
    return made;
  }();
  return *form;
}

// The step and its repaint are timed; undoing it (and its repaint) is not.
template <class Step>
void StepFrame(benchmark::State& state, Step step) {
  TForm1& form = Form();
  if (!form.CanCopy()) {
    state.SkipWithError("no shape is current");
    return;
  }
  for (auto _ : state) {
    step(form);
    form.RunPendingRepaint();
    state.PauseTiming();
    form.Undo();
    // Undoing a paste leaves nothing current: the topmost shape is clicked again.
    Press(form, kCentreX, kCentreY);
    Release(form, kCentreX, kCentreY);
    form.RunPendingRepaint();
    state.ResumeTiming();
  }
  const std::optional<TStepName> name = form.History().RedoName();
  state.SetLabel(name ? StepNameText(*name) : "");
}

void DuplicateFrame(benchmark::State& state) {
  StepFrame(state, [](TForm1& form) { form.Duplicate(); });
}

void PasteFrame(benchmark::State& state) {
  StepFrame(state, [&state](TForm1& form) {
    state.PauseTiming();
    auto copy = form.CopyCurrent();  // the clipboard's part, timed in the window, not here
    state.ResumeTiming();
    form.Paste(std::move(copy));
  });
}

BENCHMARK(DuplicateFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1);
BENCHMARK(PasteFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1);

}  // namespace
