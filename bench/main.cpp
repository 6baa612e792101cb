// Repaint, interaction and peer benchmarks. Run with bench/run.sh, which passes its arguments
// on (e.g. --benchmark_filter=Repaint --benchmark_repetitions=5).

#include <QGuiApplication>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "bench/bench_names.h"
#include "bench/editor_driver.h"
#include "bench/ours.h"
#include "bench/peers.h"
#include "bench/scene.h"
#include "bench/stretch.h"
#include "bench/summary.h"
#include "bench/write_count.h"

namespace {

const std::vector<SceneShape>& SceneOf(int n) {
  static std::map<int, std::vector<SceneShape>> scenes;
  auto it = scenes.find(n);
  if (it == scenes.end()) it = scenes.emplace(n, MakeScene(n)).first;
  return it->second;
}

std::uint64_t WriteBytesOf(int n) {
  static std::map<int, std::uint64_t> bytes;
  auto it = bytes.find(n);
  if (it == bytes.end()) it = bytes.emplace(n, RepaintWriteBytes(SceneOf(n))).first;
  return it->second;
}

// Runs the timed loop on the global thread pool's one thread. Qt's raster engine spreads
// large fills and conversions over that pool, except when the caller is itself one of the
// pool's threads: there it takes its serial path. With the pool capped at one thread nothing
// else can run beside the loop, which the process CPU time reported next to the real time
// confirms. Every repaint variant runs this way, so all share the same conditions.
template <class Body>
void OnPoolThread(benchmark::State& state, Body body) {
  QThreadPool::globalInstance()->start([&state, &body] {
    for (auto _ : state) body();
  });
  QThreadPool::globalInstance()->waitForDone();
}

void RepaintOursBench(benchmark::State& state, int n) {
  TImage image;
  const auto metas = MakeMetas(SceneOf(n), image);
  const TBitmap initial = MakeSurfaceRaster();
  OnPoolThread(state, [&] {
    RepaintOurs(image, initial, metas);
    benchmark::DoNotOptimize(image.Picture().Bits());
    benchmark::ClobberMemory();
  });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * WriteBytesOf(n)));
}

void RepaintCairoBench(benchmark::State& state, int n) {
  CairoPeer peer;
  const auto& scene = SceneOf(n);
  OnPoolThread(state, [&] {
    peer.Repaint(scene);
    benchmark::ClobberMemory();
  });
}

void RepaintQtBench(benchmark::State& state, int n, QImage::Format format) {
  QPainterPeer peer(format);
  const auto& scene = SceneOf(n);
  OnPoolThread(state, [&] {
    peer.Repaint(scene);
    benchmark::DoNotOptimize(peer.Image().constBits());
    benchmark::ClobberMemory();
  });
}

// The memory bound: as many bytes as our repaint writes, stored into a raster-sized buffer
// (the overdraw lands on the same 376 x 307 words our canvas writes, not on fresh memory).
void MemsetBench(benchmark::State& state, int n) {
  const std::uint64_t bytes = WriteBytesOf(n);
  TBitmap raster = MakeSurfaceRaster();
  unsigned char* const buffer = reinterpret_cast<unsigned char*>(raster.Bits());
  const std::uint64_t capacity = raster.ByteCount();
  int value = 0;
  OnPoolThread(state, [&] {
    value = (value + 1) & 0xFF;
    for (std::uint64_t left = bytes; left > 0;) {
      const std::uint64_t chunk = std::min(left, capacity);
      std::memset(buffer, value, chunk);
      left -= chunk;
    }
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
  });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["MB_written"] = static_cast<double>(bytes) / 1e6;
}

// One pointer move of a creation drag over a shape of the scene's mean size (a third of the
// corner ranges on each axis): the rubber band off, the corner moved by a pixel, the band on.
void CreationMoveBench(benchmark::State& state, ShapeKind kind) {
  TForm1 form;
  CreateThroughEditor(form, SceneOf(1000));
  ChooseTool(form, kind);
  Press(form, 100, 90);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    Move(form, flip ? 238 : 239, flip ? 205 : 206);
    benchmark::ClobberMemory();
  }
  Release(form, 238, 205);
}

// One frame of a handle drag: the move of the topmost shape's second-corner handle, the
// repaint it requests, and the raster shown stretched over the window's drawing area.
void HandleFrameBench(benchmark::State& state, int n, WindowSize window) {
  TForm1 form;
  CreateThroughEditor(form, SceneOf(n));
  const TMeta* current = form.Meta();
  if (current == nullptr) {
    state.SkipWithError("the editor made no current shape");
    return;
  }
  const std::int32_t x = current->fRight;
  const std::int32_t y = current->fBottom;
  Press(form, x, y);
  if (form.MetaMove() < 0) {
    state.SkipWithError("the press did not start a handle drag");
    return;
  }
  QImage area(window.AreaWidth(), window.AreaHeight(), QImage::Format_RGB32);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    Move(form, flip ? x + 1 : x, flip ? y + 1 : y);
    form.RunPendingRepaint();
    ShowStretched(form.Image1.Picture(), area);
    benchmark::DoNotOptimize(area.constBits());
    benchmark::ClobberMemory();
  }
  Release(form, x, y);
}

// Every figure is the real (wall-clock) time; the CPU column is the whole process's CPU time,
// so a figure that used more than one thread would show more CPU than real time.
void Configure(benchmark::internal::Benchmark* b) {
  b->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
}

void RegisterAll() {
  for (int n : kSceneSizes) {
    Configure(benchmark::RegisterBenchmark(RepaintName(kOurs, n).c_str(), RepaintOursBench, n));
    Configure(benchmark::RegisterBenchmark(RepaintName(kCairo, n).c_str(), RepaintCairoBench, n));
    Configure(benchmark::RegisterBenchmark(RepaintName(kQtRgb888, n).c_str(), RepaintQtBench, n,
                                           QImage::Format_RGB888));
    Configure(benchmark::RegisterBenchmark(RepaintName(kQtRgb32, n).c_str(), RepaintQtBench, n,
                                           QImage::Format_RGB32));
    Configure(benchmark::RegisterBenchmark(RepaintName(kMemset, n).c_str(), MemsetBench, n));
  }
  for (int kind = 0; kind < kShapeKinds; ++kind)
    Configure(benchmark::RegisterBenchmark(CreationMoveName(kKindNames[kind]).c_str(), CreationMoveBench,
                                           static_cast<ShapeKind>(kind)));
  for (int n : {1000, 10000, 100000})
    for (const WindowSize& w : kWindowSizes)
      Configure(benchmark::RegisterBenchmark(HandleFrameName(n, w).c_str(), HandleFrameBench, n, w));
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  QGuiApplication app(argc, argv);
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  RegisterAll();
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
