// Picture files at scale: saving and reading a 100,000-shape picture, opening it to its first
// frame (read, then paint every shape on a fresh surface, headless), and rsvg-convert
// rendering the same file, in one run. Run: build/bench/bench/plotwick_file_bench.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/scene.h"
#include "picture/file.h"

namespace {

constexpr int kShapes = 100'000;

struct PictureOnDisk {
  QTemporaryDir Dir;
  QString Path = Dir.filePath(QStringLiteral("scene.svg"));
  TImage Image;
  MetaList Metas = MakeMetas(MakeScene(kShapes), Image);
  PictureOnDisk() {
    if (const auto error = SavePicture(Path, Metas)) {
      std::fprintf(stderr, "%s\n", qPrintable(error->Text()));
      std::abort();
    }
  }
};

PictureOnDisk& Picture() {
  static PictureOnDisk picture;
  return picture;
}

void SaveLargePicture(benchmark::State& state) {
  PictureOnDisk& picture = Picture();
  const QString path = picture.Dir.filePath(QStringLiteral("saved.svg"));
  for (auto _ : state) {
    if (SavePicture(path, picture.Metas)) state.SkipWithError("save failed");
  }
  state.counters["MiB"] = static_cast<double>(QFileInfo(path).size()) / (1024 * 1024);
}

void ReadLargePicture(benchmark::State& state) {
  PictureOnDisk& picture = Picture();
  for (auto _ : state) {
    TImage image;
    PictureReadResult read = ReadPicture(picture.Path, &image);
    if (!read.Ok()) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(read.Metas.data());
  }
}

// What opening the file costs up to the first frame, without a window: read, then paint every
// shape in order on the fresh surface.
void OpenLargePictureToFirstFrame(benchmark::State& state) {
  PictureOnDisk& picture = Picture();
  for (auto _ : state) {
    TImage image;
    PictureReadResult read = ReadPicture(picture.Path, &image);
    if (!read.Ok()) state.SkipWithError("read failed");
    for (const auto& meta : read.Metas) meta->Draw(false);
    benchmark::DoNotOptimize(image.Picture().Bits());
  }
}

// Another program showing the same file: rsvg-convert renders it to a PNG.
void RsvgConvertLargePicture(benchmark::State& state) {
  PictureOnDisk& picture = Picture();
  const QString png = picture.Dir.filePath(QStringLiteral("rsvg.png"));
  for (auto _ : state) {
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), png, picture.Path});
    if (!rsvg.waitForFinished(600000) || rsvg.exitCode() != 0) state.SkipWithError("rsvg-convert failed");
  }
}

BENCHMARK(SaveLargePicture)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(ReadLargePicture)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(OpenLargePictureToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(RsvgConvertLargePicture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
