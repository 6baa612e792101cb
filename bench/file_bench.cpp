// Picture files at scale: saving and reading a 100,000-shape picture, opening it to its first
// frame (read, then paint every shape on a fresh surface, headless), and rsvg-convert
// rendering the same file, in one run; and a foreign SVG of 100,000 <rect> elements, as
// another program writes them, read beside our own file and beside rsvg-convert rendering it.
// Run: build/bench/bench/plotwick_file_bench.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/scene.h"
#include "picture/any_picture.h"
#include "picture/file.h"
#include "picture/format.h"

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
    if (!rsvg.waitForFinished(600000) || rsvg.exitCode() != 0)
      state.SkipWithError("rsvg-convert failed");
  }
}

// The same shapes as another program writes rectangles: plain <rect> elements with style
// attributes in a group, each one's box and colours, no data of ours.
struct ForeignOnDisk {
  QTemporaryDir Dir;
  QString Path = Dir.filePath(QStringLiteral("foreign.svg"));
  ForeignOnDisk() {
    QByteArray svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"376\" height=\"307\" "
        "viewBox=\"0 0 376 307\">\n<g id=\"layer1\">\n";
    for (const SceneShape& s : MakeScene(kShapes)) {
      const std::int32_t x = std::min(s.Left, s.Right), y = std::min(s.Top, s.Bottom);
      svg += "<rect x=\"" + QByteArray::number(x + 0.5) + "\" y=\"" + QByteArray::number(y + 0.5) +
             "\" width=\"" + QByteArray::number(std::max(std::abs(s.Right - s.Left) - 1, 1)) +
             "\" height=\"" + QByteArray::number(std::max(std::abs(s.Bottom - s.Top) - 1, 1)) +
             "\" style=\"fill:" + ColorText(s.BackColor) + ";stroke:" + ColorText(s.ForeColor) +
             ";stroke-width:1\"/>\n";
    }
    svg += "</g>\n</svg>\n";
    QFile file(Path);
    if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size()) std::abort();
  }
};

ForeignOnDisk& Foreign() {
  static ForeignOnDisk foreign;
  return foreign;
}

void ReadLargeForeignSvg(benchmark::State& state) {
  ForeignOnDisk& foreign = Foreign();
  for (auto _ : state) {
    TImage image;
    AnyPictureResult read = ReadAnyPicture(foreign.Path, &image);
    if (!read.Ok() || read.Metas.size() != kShapes) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(read.Metas.data());
  }
  state.counters["MiB"] = static_cast<double>(QFileInfo(foreign.Path).size()) / (1024 * 1024);
}

void RsvgConvertLargeForeignSvg(benchmark::State& state) {
  ForeignOnDisk& foreign = Foreign();
  const QString png = foreign.Dir.filePath(QStringLiteral("rsvg.png"));
  for (auto _ : state) {
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), png, foreign.Path});
    if (!rsvg.waitForFinished(600000) || rsvg.exitCode() != 0)
      state.SkipWithError("rsvg-convert failed");
  }
}

BENCHMARK(SaveLargePicture)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(ReadLargePicture)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(OpenLargePictureToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(RsvgConvertLargePicture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(ReadLargeForeignSvg)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(RsvgConvertLargeForeignSvg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
