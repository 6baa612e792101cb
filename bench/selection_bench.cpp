// Several shapes selected at once, at scale: Select All and one arrow-key move, a drag frame
// of 1,000 selected small shapes, a band's release, and the undo of a move of every shape;
// each beside a full repaint of the same picture, timed in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/bench_names.h"
#include "bench/editor_driver.h"
#include "bench/scene.h"
#include "editor/form1.h"
#include "editor/repaint/shape_index.h"
#include "editor/repaint/top_down_paint.h"
#include "platform/graphics/coverage.h"

namespace {

// A form holding `scene`, nothing selected, fully repainted.
std::unique_ptr<TForm1> FormOf(const std::vector<SceneShape>& scene) {
  auto form = std::make_unique<TForm1>();
  form->ReplaceMetas(MakeMetas(scene, form->Image1));
  form->SelectNone();
  form->RunPendingRepaint();
  return form;
}

// The picture's full repaint, as the paint handler paints a damage of the whole raster, with
// every shape selected or as the scene has it.
void FullRepaint(benchmark::State& state, PictureKind kind, bool allSelected, int n) {
  TImage image;
  auto metas = MakeMetas(MakePicture(kind, n), image);
  if (allSelected)
    for (auto& shape : metas) shape->fSelected = true;
  image.Canvas().OnChange = nullptr;
  TShapeIndex index;
  index.Reset(metas, image.Picture().Width(), image.Picture().Height());
  TCoverage coverage;
  const TRect whole{0, 0, image.Picture().Width(), image.Picture().Height()};
  for (auto _ : state) {
    PaintTheCheaperWay(image, metas, index, whole, coverage);
    benchmark::DoNotOptimize(image.Picture().Bits());
    benchmark::ClobberMemory();
  }
}

// Select All, then one press of an arrow key, with the repaint that shows them.
void SelectAllArrow(benchmark::State& state, int n) {
  const auto form = FormOf(MakePicture(PictureKind::Large, n));
  for (auto _ : state) {
    form->SelectAll();
    std::uint16_t key = VK_RIGHT;
    form->FormKeyDown(form.get(), key, 0);
    form->RunPendingRepaint();
    state.PauseTiming();
    form->Undo();
    form->SelectNone();
    form->RunPendingRepaint();
    state.ResumeTiming();
  }
  if (form->History().UndoCount() != 0) state.SkipWithError("the moves were not undone");
}

// The area the band benchmarks keep for their own shapes; others stay out of it.
constexpr TRect kBandArea{90, 70, 290, 240};
bool Meets(const SceneShape& s, const TRect& area) {
  return std::max(s.Left, s.Right) >= area.Left && std::min(s.Left, s.Right) < area.Right &&
         std::max(s.Top, s.Bottom) >= area.Top && std::min(s.Top, s.Bottom) < area.Bottom;
}

// `n` shapes: small scattered ones outside the band's area, then within it `cells` small
// rectangles `step` pixels apart, and with `grip` a 20 x 20 rectangle amid them (the others
// keep 8 pixels off it, so that only its inside is under its middle), all on top.
constexpr TRect kGrip{180, 145, 200, 165};
std::vector<SceneShape> BandScene(int n, int cells, int step, bool grip) {
  std::vector<SceneShape> ours;
  for (std::int32_t y = kBandArea.Top + 10; y + 3 < kBandArea.Bottom - 10; y += step)
    for (std::int32_t x = kBandArea.Left + 10; x + 3 < kBandArea.Right - 10; x += step) {
      if (static_cast<int>(ours.size()) == cells) break;
      const SceneShape cell{
          ShapeKind::FilledRectangle, x, y, x + 3, y + 3, clBlack, clWhite, false};
      if (grip &&
          Meets(cell, TRect{kGrip.Left - 8, kGrip.Top - 8, kGrip.Right + 8, kGrip.Bottom + 8}))
        continue;
      ours.push_back(cell);
    }
  if (grip)
    ours.push_back(SceneShape{ShapeKind::HollowRectangle, kGrip.Left, kGrip.Top, kGrip.Right,
                              kGrip.Bottom, clBlack, clWhite, false});
  std::vector<SceneShape> scene;
  for (const SceneShape& s : MakeSmallScene(n)) {
    if (scene.size() + ours.size() >= static_cast<std::size_t>(n)) break;
    if (!Meets(s, kBandArea))
      scene.push_back(
          SceneShape{s.Kind, s.Left, s.Top, s.Right, s.Bottom, s.ForeColor, s.BackColor, false});
  }
  // Too few scattered shapes lie outside the area: more are drawn.
  for (int more = 1; scene.size() + ours.size() < static_cast<std::size_t>(n); ++more)
    for (const SceneShape& s : MakeSmallScene(n + more * 1000)) {
      if (scene.size() + ours.size() >= static_cast<std::size_t>(n)) break;
      if (!Meets(s, kBandArea))
        scene.push_back(
            SceneShape{s.Kind, s.Left, s.Top, s.Right, s.Bottom, s.ForeColor, s.BackColor, false});
    }
  scene.insert(scene.end(), ours.begin(), ours.end());
  return scene;
}

// The release of a band around 100 small shapes; the press and the band's moves are not timed.
void BandRelease(benchmark::State& state, int n) {
  const auto form = FormOf(BandScene(n, 100, 15, false));
  const std::int32_t x0 = kBandArea.Left + 5, y0 = kBandArea.Top + 5;
  const std::int32_t x1 = kBandArea.Right - 5, y1 = kBandArea.Bottom - 5;
  for (auto _ : state) {
    state.PauseTiming();
    Press(*form, x0, y0);
    Move(*form, x1, y1);
    state.ResumeTiming();
    Release(*form, x1, y1);
    state.PauseTiming();
    if (form->Selection().size() != 100) {
      state.SkipWithError("the band did not select its 100 shapes");
      break;
    }
    form->SelectNone();
    form->RunPendingRepaint();
    state.ResumeTiming();
  }
}

// One frame of a drag of 1,000 selected small shapes (a band chose them) among n: the move and
// the repaint of what it changed.
void DragFrame(benchmark::State& state, int n) {
  const auto form = FormOf(BandScene(n, 999, 5, true));
  Press(*form, kBandArea.Left + 5, kBandArea.Top + 5);
  Move(*form, kBandArea.Right - 5, kBandArea.Bottom - 5);
  Release(*form, kBandArea.Right - 5, kBandArea.Bottom - 5);
  form->RunPendingRepaint();
  const std::int32_t x = (kGrip.Left + kGrip.Right) / 2, y = (kGrip.Top + kGrip.Bottom) / 2;
  Press(*form, x, y);
  if (form->Selection().size() != 1000 || form->MetaMove() != kInterior) {
    state.SkipWithError("the press did not grab the 1000 selected shapes");
    return;
  }
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    Move(*form, flip ? x + 3 : x, y);
    form->RunPendingRepaint();
    benchmark::ClobberMemory();
  }
  Release(*form, x, y);
}

// The undo of a move of every shape, with its repaint; the redo between is not timed.
void UndoMoveAll(benchmark::State& state, int n) {
  const auto form = FormOf(MakePicture(PictureKind::Large, n));
  form->SelectAll();
  for (int i = 0; i < 5; ++i) {
    std::uint16_t key = VK_DOWN;
    form->FormKeyDown(form.get(), key, 0);
  }
  form->RunPendingRepaint();
  for (auto _ : state) {
    form->Undo();
    form->RunPendingRepaint();
    state.PauseTiming();
    form->Redo();
    form->RunPendingRepaint();
    state.ResumeTiming();
  }
  const auto name = form->History().UndoName();
  state.SetLabel(name ? StepNameText(*name) : "");
}

void Configure(benchmark::internal::Benchmark* b) {
  b->UseRealTime()->Unit(benchmark::kMillisecond);
}

// Registered by name with the shape count in it, as the summary looks them up.
const bool kRegistered = [] {
  Configure(benchmark::RegisterBenchmark(SelectionName(kSelectionFullRepaintName, 100000).c_str(),
                                         FullRepaint, PictureKind::Large, true, 100000));
  Configure(
      benchmark::RegisterBenchmark(SelectionName(kSelectionFullRepaintSmallName, 100000).c_str(),
                                   FullRepaint, PictureKind::Small, false, 100000));
  Configure(benchmark::RegisterBenchmark(SelectionName(kSelectAllArrowName, 100000).c_str(),
                                         SelectAllArrow, 100000));
  Configure(benchmark::RegisterBenchmark(SelectionName(kSelectionDragFrameName, 100000).c_str(),
                                         DragFrame, 100000));
  for (int n : {10000, 100000})
    Configure(
        benchmark::RegisterBenchmark(SelectionName(kBandReleaseName, n).c_str(), BandRelease, n));
  Configure(benchmark::RegisterBenchmark(SelectionName(kUndoMoveAllName, 100000).c_str(),
                                         UndoMoveAll, 100000));
  return true;
}();

}  // namespace
