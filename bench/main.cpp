// Repaint, interaction and peer benchmarks. Run with bench/run.sh, which passes its arguments
// on (e.g. --benchmark_filter=Repaint --benchmark_repetitions=5).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "app/main_window.h"
#include "bench/bench_names.h"
#include "bench/editor_driver.h"
#include "bench/peers.h"
#include "bench/rounds.h"
#include "bench/scene.h"
#include "bench/scene_figures.h"
#include "bench/summary.h"
#include "editor/repaint/paint_record.h"
#include "editor/repaint/top_down_paint.h"
#include "picture/any_picture.h"
#include "picture/format.h"
#include "platform/qt/image_view.h"
#include "platform/qt/raster_display.h"

namespace {

const std::vector<SceneShape>& PictureOf(PictureKind kind, int n, TPictureSize size = {}) {
  static std::map<std::tuple<PictureKind, int, int, int>, std::vector<SceneShape>> scenes;
  const auto key = std::tuple{kind, n, size.Width, size.Height};
  auto it = scenes.find(key);
  if (it == scenes.end()) it = scenes.emplace(key, MakePicture(kind, n, size)).first;
  return it->second;
}

const std::vector<SceneShape>& SceneOf(int n) { return PictureOf(PictureKind::Large, n); }

// The scene whose topmost shape a handle drag reshapes. That shape is made a hollow ellipse:
// it covers nothing below it, so the repaint of what a move changed cannot stop at it and
// must paint every shape that reaches its old and new boxes.
const std::vector<SceneShape>& DragSceneOf(int n) {
  static std::map<int, std::vector<SceneShape>> scenes;
  auto it = scenes.find(n);
  if (it == scenes.end()) {
    std::vector<SceneShape> scene = SceneOf(n);
    scene.back().Kind = ShapeKind::HollowEllipse;
    it = scenes.emplace(n, std::move(scene)).first;
  }
  return it->second;
}

// How our repaint paints the whole raster: as the paint handler does (choosing the way), or
// one of the two ways it chooses between.
enum class Way { Chosen, ListOrder, TopDown };

// A picture of ours, with what the repaint keeps between repaints.
class TOurPicture final {
 public:
  TOurPicture(PictureKind kind, int n, TPictureSize size = {})
      : fScene(PictureOf(kind, n, size)), fSize(size), fMetas(MakeMetas(fScene, fImage)) {
    fImage.SetPictureSize(size);
    fIndex.Reset(fMetas, size.Width, size.Height);
    // As in the paint handler, which tells the view of the damage once, when it is painted,
    // the figures do not report what each changed.
    fImage.Canvas().OnChange = nullptr;
  }

  void Repaint(Way way) {
    const TRect whole{0, 0, fSize.Width, fSize.Height};
    switch (way) {
      case Way::Chosen:
        PaintTheCheaperWay(fImage, fMetas, fIndex, whole, fCoverage);
        break;
      case Way::ListOrder:
        PaintInListOrder(fImage, fMetas, fIndex, whole);
        break;
      case Way::TopDown:
        PaintFromTheTopDown(fImage, fMetas, fIndex, whole, fCoverage);
        break;
    }
    benchmark::DoNotOptimize(fImage.Picture().Bits());
    benchmark::ClobberMemory();
  }
  // A repaint that painted nothing, or painted wrongly, would be fast for the wrong reason.
  bool PaintsTheScene(Way way) {
    Repaint(way);
    return fImage.Picture() == PaintFigures(fScene, fSize);
  }

 private:
  const std::vector<SceneShape>& fScene;
  TPictureSize fSize;
  TImage fImage;
  TCoverage fCoverage;
  std::vector<std::unique_ptr<TMeta>> fMetas;
  TShapeIndex fIndex;
};

// The memory bound: one memset of the raster's bytes, which every full repaint must at least
// write once.
std::function<void()> MemsetOfTheRaster(TPictureSize size = {}) {
  auto raster = std::make_shared<TBitmap>(MakeSurfaceRaster(size));
  return [raster, value = 0]() mutable {
    unsigned char* const buffer = reinterpret_cast<unsigned char*>(raster->Bits());
    value = (value + 1) & 0xFF;
    std::memset(buffer, value, raster->ByteCount());
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
  };
}

// Runs the rounds on the global thread pool's one thread: one untimed round that sizes the
// bursts, then a round per iteration. Qt's raster engine spreads large fills and conversions
// over that pool, except when the caller is itself one of the pool's threads: there it takes
// its serial path. With the pool capped at one thread nothing else can run beside the rounds,
// which the process CPU time reported next to the real time confirms. Ours and the peers all
// run this way, so all share the same conditions.
void RunRounds(benchmark::State& state, TRounds& rounds) {
  QThreadPool::globalInstance()->start([&state, &rounds] {
    rounds.RunRound();
    for (auto _ : state) rounds.RunRound();
  });
  QThreadPool::globalInstance()->waitForDone();
}

// A full repaint of one picture by every renderer in rounds (see TRounds), so that the
// summary's ratios compare them within each round: ours as the paint handler runs it, each of
// the two ways it chooses between, Cairo, QPainter RGB888 (large shapes only) and RGB32, and a
// memset of the raster. At N = 100,000 ours at N = 10,000 takes part too, for the growth.
void RepaintRoundBench(benchmark::State& state, PictureKind kind, int n) {
  const int picture = static_cast<int>(kind);
  TRounds rounds;
  std::vector<std::unique_ptr<TOurPicture>> ours;
  const auto addOurs = [&](int count, const char* name, Way way) {
    ours.push_back(std::make_unique<TOurPicture>(kind, count));
    TOurPicture* p = ours.back().get();
    if (!p->PaintsTheScene(way)) {
      state.SkipWithError("the repaint differs from the scene painted figure by figure");
      return false;
    }
    rounds.Add(RepaintName(picture, name, count), [p, way] { p->Repaint(way); });
    return true;
  };
  if (!addOurs(n, kOurs, Way::Chosen) || !addOurs(n, kInOrder, Way::ListOrder) ||
      !addOurs(n, kTopDown, Way::TopDown) || (n == 100000 && !addOurs(10000, kOurs, Way::Chosen)))
    return;
  const std::vector<SceneShape>& scene = PictureOf(kind, n);
  CairoPeer cairo;
  rounds.Add(RepaintName(picture, kCairo, n), [&] {
    cairo.Repaint(scene);
    benchmark::ClobberMemory();
  });
  std::vector<std::unique_ptr<QPainterPeer>> qt;
  const auto addQt = [&](const char* name, QImage::Format format) {
    qt.push_back(std::make_unique<QPainterPeer>(format));
    QPainterPeer* peer = qt.back().get();
    rounds.Add(RepaintName(picture, name, n), [peer, &scene] {
      peer->Repaint(scene);
      benchmark::DoNotOptimize(peer->Image().constBits());
      benchmark::ClobberMemory();
    });
  };
  if (kind == PictureKind::Large) addQt(kQtRgb888, QImage::Format_RGB888);
  addQt(kQtRgb32, QImage::Format_RGB32);
  rounds.Add(kMemsetName, MemsetOfTheRaster());
  RunRounds(state, rounds);
}

// A small move among n small shapes: a 13 x 21 hollow ellipse, topmost (so that it hides
// nothing and every shape under its old and new place is painted again), selected by a click
// and dragged by its interior 3 pixels to and fro; each frame is the move and the repaint of
// what it changed, as the paint handler runs it.
class TSmallMove final {
 public:
  explicit TSmallMove(int n, TPictureSize size = {}) {
    std::vector<SceneShape> scene = PictureOf(PictureKind::Small, n, size);
    // None of the others selected: a press hits the handles of every selected shape, and among
    // 100,000 one of them lies under the press.
    for (SceneShape& s : scene) s.Selected = false;
    scene.push_back(SceneShape{ShapeKind::HollowEllipse, kLeft, kTop, kLeft + 13, kTop + 21,
                               clBlack, clWhite, false});
    fForm.ReplaceMetas(MakeMetas(scene, fForm.Image1), size);
    fForm.RunPendingRepaint();
    Press(fForm, kX, kY);
    Release(fForm, kX, kY);
    Press(fForm, kX, kY);
    fForm.RunPendingRepaint();
  }
  ~TSmallMove() { Release(fForm, kX, kY); }

  bool GrabbedTheInterior() const { return fForm.MetaMove() == kInterior; }
  void Frame() {
    fFlip = !fFlip;
    Move(fForm, fFlip ? kX + 3 : kX, kY);
    fForm.RunPendingRepaint();
    benchmark::ClobberMemory();
  }

 private:
  static constexpr std::int32_t kLeft = 180;
  static constexpr std::int32_t kTop = 140;
  static constexpr std::int32_t kX = kLeft + 6;
  static constexpr std::int32_t kY = kTop + 10;
  TForm1 fForm;
  bool fFlip = false;
};

// The small move among each number of shapes, and among 100,000 on a 4K picture, and a
// memset of the raster, in rounds.
void SmallMoveRoundBench(benchmark::State& state) {
  TRounds rounds;
  std::vector<std::unique_ptr<TSmallMove>> moves;
  const auto add = [&](int n, TPictureSize size, const std::string& name) {
    moves.push_back(std::make_unique<TSmallMove>(n, size));
    TSmallMove* move = moves.back().get();
    if (!move->GrabbedTheInterior()) {
      state.SkipWithError("the press did not grab the shape's interior");
      return false;
    }
    rounds.Add(name, [move] { move->Frame(); });
    return true;
  };
  for (int n : kSmallMoveSizes)
    if (!add(n, TPictureSize{}, SmallMoveName(n))) return;
  if (!add(100000, k4KPicture, SmallMoveName(100000, k4KPicture))) return;
  rounds.Add(kMemsetName, MemsetOfTheRaster());
  RunRounds(state, rounds);
}

// The form's whole first repaint of a picture after an open: the shapes put in place
// (ReplaceMetas, at the picture's size), then RunPendingRepaint, which builds the index and the
// record and paints. Before each, untimed: the form emptied and repainted (the old picture
// gone, as a new window would have none), and the shapes made, as the reader makes them.
class TFirstRepaint final {
 public:
  TFirstRepaint(const std::vector<SceneShape>& scene, TPictureSize size)
      : fScene(scene), fSize(size) {}

  void Prepare() {
    fForm.ReplaceMetas({}, fSize);
    fForm.RunPendingRepaint();
    fPending = MakeMetas(fScene, fForm.Image1);
  }
  void Repaint() {
    fForm.ReplaceMetas(std::move(fPending), fSize);
    fForm.RunPendingRepaint();
    benchmark::DoNotOptimize(fForm.Image1.Picture().Bits());
    benchmark::ClobberMemory();
  }
  bool PaintsTheScene() {
    Prepare();
    Repaint();
    return fForm.Image1.Picture() == PaintFigures(fScene, fSize);
  }

 private:
  const std::vector<SceneShape>& fScene;
  TPictureSize fSize;
  TForm1 fForm;
  std::vector<std::unique_ptr<TMeta>> fPending;
};

// The form's first repaint of one picture at one size beside QPainter RGB32 painting the same
// shapes on an image of that size and a memset of that raster, in rounds; on a 4K picture of
// 100,000 shapes the paint alone over a ready index (the paint handler's part) too.
void FirstRepaintRoundBench(benchmark::State& state, PictureKind kind, int n, TPictureSize size) {
  const int picture = static_cast<int>(kind);
  const std::vector<SceneShape>& scene = PictureOf(kind, n, size);
  TRounds rounds;
  TFirstRepaint first(scene, size);
  if (!first.PaintsTheScene()) {
    state.SkipWithError("the first repaint differs from the scene painted figure by figure");
    return;
  }
  rounds.Add(
      FirstRepaintName(picture, kFirstRepaint, n, size), [&first] { first.Repaint(); },
      [&first] { first.Prepare(); });
  std::unique_ptr<TOurPicture> alone;
  if (n == 100000 && size == k4KPicture) {
    alone = std::make_unique<TOurPicture>(kind, n, size);
    if (!alone->PaintsTheScene(Way::Chosen)) {
      state.SkipWithError("the repaint differs from the scene painted figure by figure");
      return;
    }
    rounds.Add(FirstRepaintName(picture, kOurs, n, size),
               [p = alone.get()] { p->Repaint(Way::Chosen); });
  }
  QPainterPeer qt(QImage::Format_RGB32, size);
  rounds.Add(FirstRepaintName(picture, kQtRgb32, n, size), [&qt, &scene] {
    qt.Repaint(scene);
    benchmark::DoNotOptimize(qt.Image().constBits());
    benchmark::ClobberMemory();
  });
  rounds.Add(MemsetName(size), MemsetOfTheRaster(size));
  RunRounds(state, rounds);
}

void RunFrame();

// The bytes malloc has handed out and not taken back, mapped blocks included: every raster,
// image and shape of the process is allocated through it.
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// 100,000 small shapes on a picture of `size`, with a 13 x 21 hollow ellipse on top to drag.
std::vector<SceneShape> MemoryScene(TPictureSize size) {
  std::vector<SceneShape> scene = PictureOf(PictureKind::Small, 100000, size);
  scene.push_back(
      SceneShape{ShapeKind::HollowEllipse, 180, 140, 193, 161, clBlack, clWhite, false});
  return scene;
}

// The window with its form's area at a size, shown; nullptr (and the benchmark skipped) when
// the platform did not give the size.
std::unique_ptr<MainWindow> OpenWindow(benchmark::State& state, WindowSize window) {
  auto main = std::make_unique<MainWindow>();
  main->ResizeFormArea(window.Width, window.Height);
  main->show();
  QCoreApplication::processEvents();
  if (main->FormArea().width() != window.Width || main->FormArea().height() != window.Height) {
    state.SkipWithError("the platform did not give the window its size");
    return nullptr;
  }
  return main;
}

// The memory a picture of `size` takes in the window, at a zoom of 4, 1 or 1/4 (zoom -4),
// measured once: the heap in use while a drag of the top shape is in progress (the raster, the
// repaint's record with what it keeps of the raster, the drag's kept raster and the shapes) less
// the heap of the same window showing a picture of 1 x 1 pixel, and besides the heap the same
// shapes add to a form without a window (the shapes, their record and index). The display's
// buffer is counted on its own.
// The window is 3840 x 2160, as on a 4K screen; the whole zoom is set on the drawing area as
// the window's zoom sets it (the offscreen screen has no room for the window at 4x).
void PictureMemoryBench(benchmark::State& state, TPictureSize size, int zoom) {
  const std::vector<SceneShape>& scene = MemoryScene(size);
  std::size_t shapeBytes = 0;
  {
    TForm1 form;
    form.ReplaceMetas({}, size);
    form.RunPendingRepaint();
    const std::size_t empty = HeapInUse();
    form.ReplaceMetas(MakeMetas(scene, form.Image1), size);
    form.RunPendingRepaint();
    shapeBytes = HeapInUse() - empty;
  }
  const WindowSize window = kWindowSizes[1];
  auto main = OpenWindow(state, window);
  if (!main) return;
  TForm1& form = main->Form();
  ImageView& view = main->Image1View();
  form.ReplaceMetas({}, TPictureSize{1, 1});
  RunFrame();
  const std::size_t base = HeapInUse();
  form.ReplaceMetas(MakeMetas(scene, form.Image1), size);
  RunFrame();
  view.SetWholeZoom(zoom > 0 ? zoom : 1);
  view.SetZoomOut(zoom < 0 ? 2 : 0);
  RunFrame();
  Press(form, 186, 150);
  Release(form, 186, 150);
  Press(form, 186, 150);
  for (int i = 0; i < 4; ++i) {
    Move(form, 186 + 3 * (i % 2), 150);
    RunFrame();
  }
  if (form.KeptForDrag() == nullptr) {
    state.SkipWithError("the drag kept no raster");
    return;
  }
  const std::size_t during = HeapInUse();
  for (auto _ : state) benchmark::DoNotOptimize(during);
  Release(form, 186, 150);
  const double raster = 4.0 * size.Width * size.Height;
  const double picture = static_cast<double>(during) - static_cast<double>(base);
  const std::string name = PictureMemoryName(size, zoom);
  state.counters["picture_MiB"] = picture / (1 << 20);
  state.counters["shapes_MiB"] = static_cast<double>(shapeBytes) / (1 << 20);
  SummaryReporter::Note(name, "picture_bytes", picture);
  SummaryReporter::Note(name, "shape_bytes", static_cast<double>(shapeBytes));
  SummaryReporter::Note(name, "raster_bytes", raster);
  // The display paints through a buffer of its own, whatever the picture: already there at
  // 1 x 1.
  SummaryReporter::Note(name, "display_bytes", static_cast<double>(view.BufferBytes()));
}

// A foreign SVG of 3840 x 2160 as another program writes 100,000 rectangles: plain <rect>
// elements with style attributes in a group. They are the small scattered shapes' boxes: at
// this size the large overlapping ones would have rsvg-convert blend some 30 billion pixels.
struct TForeignFile {
  QTemporaryDir Dir;
  QString Path = Dir.filePath(QStringLiteral("foreign.svg"));
  QString Png = Dir.filePath(QStringLiteral("rsvg.png"));
  TForeignFile() {
    QByteArray svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3840\" height=\"2160\" "
        "viewBox=\"0 0 3840 2160\">\n<g id=\"layer1\">\n";
    for (const SceneShape& s : PictureOf(PictureKind::Small, 100000, k4KPicture)) {
      svg += "<rect x=\"" + QByteArray::number(s.Left + 0.5) + "\" y=\"" +
             QByteArray::number(s.Top + 0.5) + "\" width=\"" +
             QByteArray::number(s.Right - s.Left - 1) + "\" height=\"" +
             QByteArray::number(s.Bottom - s.Top - 1) +
             "\" style=\"fill:" + ColorText(s.BackColor) + ";stroke:" + ColorText(s.ForeColor) +
             ";stroke-width:1\"/>\n";
    }
    svg += "</g>\n</svg>\n";
    QFile file(Path);
    if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size()) std::abort();
  }
};

// Opening the foreign file to its first frame (read, the shapes put in place at the document's
// size, the first repaint), beside rsvg-convert rendering it to a PNG as a process, in rounds.
void ForeignOpenRoundBench(benchmark::State& state) {
  static TForeignFile file;
  TForm1 form;
  const auto open = [&form] {
    AnyPictureResult read = ReadAnyPicture(file.Path, &form.Image1);
    const std::size_t shapes = read.Metas.size();
    form.ReplaceMetas(std::move(read.Metas), read.Size);
    form.RunPendingRepaint();
    return read.Ok() && read.Foreign && shapes == 100000 && read.Size == k4KPicture;
  };
  if (!open()) {
    state.SkipWithError("the foreign file did not open as 100,000 shapes at 3840 x 2160");
    return;
  }
  TRounds rounds;
  rounds.Add(
      kForeignOpenName, [&open] { benchmark::DoNotOptimize(open()); },
      [&form] {
        form.ReplaceMetas({});
        form.RunPendingRepaint();
      });
  bool rsvgFailed = false;
  rounds.Add(kForeignRsvgName, [&rsvgFailed] {
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), file.Png, file.Path});
    if (!rsvg.waitForFinished(600000) || rsvg.exitStatus() != QProcess::NormalExit ||
        rsvg.exitCode() != 0)
      rsvgFailed = true;
  });
  RunRounds(state, rounds);
  if (rsvgFailed) state.SkipWithError("rsvg-convert failed (scripts/install-deps.sh installs it)");
}

// The repaint's memory for the shapes: what the record of the last repaint and its spatial
// index hold per shape (not the copy of the raster), after a whole repaint of the picture.
void RecordMemoryBench(benchmark::State& state, PictureKind kind, int n) {
  TImage image;
  const auto metas = MakeMetas(PictureOf(kind, n), image);
  TPaintRecord record;
  for (auto _ : state) {
    record.Clear();
    benchmark::DoNotOptimize(record.Damage(metas, image.Picture(), TRect{}));
  }
  const double perShape = static_cast<double>(record.MemoryBytes()) / n;
  const double indexPerShape = static_cast<double>(record.Index().MemoryBytes()) / n;
  state.counters["bytes_per_shape"] = perShape;
  state.counters["index_bytes_per_shape"] = indexPerShape;
  SummaryReporter::Note(RecordMemoryName(static_cast<int>(kind), n), "bytes_per_shape", perShape);
  SummaryReporter::Note(RecordMemoryName(static_cast<int>(kind), n), "index_bytes_per_shape",
                        indexPerShape);
}

// One pointer move of a creation drag over a shape of the scene's mean size (a third of the
// corner ranges on each axis): the rubber band off, the corner moved by a pixel, the band on.
// The summary divides its time by the pixels its two band drawings change.
void CreationMoveBench(benchmark::State& state, ShapeKind kind, const char* name) {
  TForm1 form;
  CreateThroughEditor(form, SceneOf(1000));
  form.RunPendingRepaint();
  ChooseTool(form, kind);
  Press(form, 100, 90);
  Move(form, 239, 206);
  // The pixels one move changes: every pixel that each of its two band drawings inverts (the
  // band at the old corner taken off, the band at the new one put on).
  std::int64_t changed = 0;
  for (const auto& corner : {std::pair{238, 205}, std::pair{239, 206}}) {
    TImage scratch;
    const auto band = MakeMetas(
        {SceneShape{kind, 100, 90, corner.first, corner.second, clBlack, clWhite, false}}, scratch);
    band[0]->Draw(true);
    const TBitmap surface = MakeSurfaceRaster();
    for (int y = 0; y < surface.Height(); ++y)
      for (int x = 0; x < surface.Width(); ++x)
        changed += scratch.Picture().PixelAt(x, y) != surface.PixelAt(x, y);
  }
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    Move(form, flip ? 239 : 238, flip ? 206 : 205);
    benchmark::ClobberMemory();
  }
  state.counters["changed_pixels"] = static_cast<double>(changed);
  SummaryReporter::Note(CreationMoveName(name), "changed_pixels", static_cast<double>(changed));
  Release(form, 238, 205);
}

// A handle drag grabs the second corner of the topmost shape (current after its creation) and
// moves it between two raster points a pixel apart, inside the raster, so that every frame
// changes the shape.
constexpr std::int32_t kDragX = 200;
constexpr std::int32_t kDragY = 150;

// A few untimed frames first: the first frames at a new size map their images' memory fresh
// from the system, which on this virtual machine costs about 8 ms per MB (a quarter of a second
// at 3840 x 2160), and the figures are of a drag in progress. That first-frame cost is real
// for the program too, but it is paid once per resize, not per frame.
template <class Frame>
void WarmUp(Frame frame) {
  for (int i = 0; i < 4; ++i) frame();
}

// Starts the drag; false (and the benchmark skipped) when the editor did not start one.
bool GrabCorner(benchmark::State& state, TForm1& form) {
  const TMeta* current = form.Meta();
  if (current != nullptr) Press(form, current->fRight, current->fBottom);
  if (form.MetaMove() < 0) state.SkipWithError("the press did not start a handle drag");
  return form.MetaMove() >= 0;
}

// One frame of a handle drag, in parts: the move, the repaint it requests, and the device
// pixels that show the part of the raster the repaint changed stretched by the window's own
// nearest-pixel stretch into a small buffer, strip by strip, each drawn into a client-sized
// image, as the drawing area does.
void HandleFrameBench(benchmark::State& state, int n, WindowSize window) {
  TForm1 form;
  CreateThroughEditor(form, DragSceneOf(n));
  form.RunPendingRepaint();
  if (!GrabCorner(state, form)) return;
  QImage client(window.Width, window.Height, QImage::Format_RGB32);
  const QSize device(window.AreaWidth(), window.AreaHeight());
  std::vector<QRgb> strip(std::size_t{64} * 1024);
  TRect changed;
  form.Image1.OnPictureChanged = [&changed](const TRect& r) { changed = r; };
  const QSize raster(kSurfaceWidth, kSurfaceHeight);
  bool flip = false;
  const auto frame = [&] {
    flip = !flip;
    changed = {};
    Move(form, kDragX + flip, kDragY + flip);
    form.RunPendingRepaint();
    const QRect part = DeviceRectShowing(changed, raster, device);
    if (!part.isEmpty()) {
      QPainter painter(&client);
      const std::vector<int> columns =
          StretchColumns(form.Image1.Picture(), device, part.left(), part.width());
      const int rows = std::max(1, static_cast<int>(strip.size()) / part.width());
      for (int top = part.top(); top <= part.bottom(); top += rows) {
        const QRect piece(part.left(), top, part.width(), std::min(rows, part.bottom() + 1 - top));
        QImage into(reinterpret_cast<uchar*>(strip.data()), piece.width(), piece.height(),
                    piece.width() * static_cast<int>(sizeof(QRgb)), QImage::Format_RGB32);
        StretchDeviceRectInto(form.Image1.Picture(), device, piece, into, QPoint(0, 0), &columns);
        painter.drawImage(piece.topLeft(), into);
      }
    }
    benchmark::DoNotOptimize(client.constBits());
    benchmark::ClobberMemory();
  };
  WarmUp(frame);
  for (auto _ : state) frame();
  Release(form, kDragX, kDragY);
}

// The window at a size, shown, with the scene of n shapes made through the editor's handlers
// and painted; nullptr (and the benchmark skipped) when the platform did not give the size.
std::unique_ptr<MainWindow> ShowWindow(benchmark::State& state, WindowSize window,
                                       const std::vector<SceneShape>& scene) {
  auto main = OpenWindow(state, window);
  if (!main) return nullptr;
  CreateThroughEditor(main->Form(), scene);
  QCoreApplication::processEvents();
  return main;
}

// Counts the paint events a widget receives, and the form's repaints, per frame.
class TFrameCounter final : public QObject {
 public:
  TFrameCounter(MainWindow& main) : fArea(main.Image1View()) {
    fArea.installEventFilter(this);
    TForm1& form = main.Form();
    form.OnPaint = [&form, this](TObject* sender) {
      ++fFormPaints;
      form.FormPaint(sender);
    };
  }
  ~TFrameCounter() override { fArea.removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &fArea && event->type() == QEvent::Paint) ++fAreaPaints;
    return false;
  }
  void Reset() { fAreaPaints = fFormPaints = 0; }
  void Report(benchmark::State& state) const {
    const double frames = static_cast<double>(state.iterations());
    state.counters["form_paints"] = static_cast<double>(fFormPaints) / frames;
    state.counters["area_paints"] = static_cast<double>(fAreaPaints) / frames;
  }

 private:
  QWidget& fArea;
  std::int64_t fAreaPaints = 0;
  std::int64_t fFormPaints = 0;
};

// Runs the event loop until the frame is shown: the posted repaint of the form first, then
// the paint it asks for, which is posted while the first round runs.
void RunFrame() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// A pointer move to raster point (x, y) of the drawing area, with the left button held, and
// the event loop run until the frame is shown.
void MoveInWindow(ImageView& view, std::int32_t x, std::int32_t y) {
  const QPointF at(std::ceil(double(x) * view.width() / kSurfaceWidth),
                   std::ceil(double(y) * view.height() / kSurfaceHeight));
  QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &move);
  RunFrame();
}

// A frame of the whole window with every pixel of the raster changed, as each move of a
// creation drag cost before the display followed the changed part: every control painted,
// FormPaint run (it finds nothing to paint), the whole raster stretched again and the whole
// window flushed.
void WholeWindowFrameBench(benchmark::State& state, WindowSize window) {
  const auto main = ShowWindow(state, window, SceneOf(1000));
  if (!main) return;
  TFrameCounter counter(*main);
  TImage& image = main->Form().Image1;
  const auto frame = [&] {
    image.OnPictureChanged(TRect{0, 0, kSurfaceWidth, kSurfaceHeight});
    main->update();
    RunFrame();
  };
  WarmUp(frame);
  counter.Reset();
  for (auto _ : state) frame();
  counter.Report(state);
}

// The small shape of the window frames: 20 x 20 pixels near the middle of the raster.
constexpr std::int32_t kSmallLeft = 180;
constexpr std::int32_t kSmallTop = 130;
constexpr std::int32_t kSmallSize = 20;

// One move of a creation drag of a 20 x 20 hollow ellipse in the window, over the scene of
// 10,000 shapes: the band off and on again a pixel further, and the frame that shows it.
void CreationMoveWindowBench(benchmark::State& state, WindowSize window) {
  const auto main = ShowWindow(state, window, SceneOf(10000));
  if (!main) return;
  TForm1& form = main->Form();
  ChooseTool(form, ShapeKind::HollowEllipse);
  ImageView& view = main->Image1View();
  const QPointF at(std::ceil(double(kSmallLeft) * view.width() / kSurfaceWidth),
                   std::ceil(double(kSmallTop) * view.height() / kSurfaceHeight));
  QMouseEvent press(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &press);
  if (!form.IsDown()) {
    state.SkipWithError("the press did not start a creation drag");
    return;
  }
  TFrameCounter counter(*main);
  bool flip = false;
  const auto frame = [&] {
    flip = !flip;
    MoveInWindow(view, kSmallLeft + kSmallSize + flip, kSmallTop + kSmallSize + flip);
  };
  WarmUp(frame);
  counter.Reset();
  for (auto _ : state) frame();
  counter.Report(state);
  Release(form, kSmallLeft + kSmallSize, kSmallTop + kSmallSize);
}

// Shows the window with `scene`, grabs the topmost shape's corner handle at (x, y) and times
// frames of dragging it to and fro by a pixel.
void DragCornerInWindow(benchmark::State& state, WindowSize window,
                        const std::vector<SceneShape>& scene, std::int32_t x, std::int32_t y) {
  const auto main = ShowWindow(state, window, scene);
  if (!main) return;
  TForm1& form = main->Form();
  if (!GrabCorner(state, form)) return;
  TFrameCounter counter(*main);
  ImageView& view = main->Image1View();
  bool flip = false;
  const auto frame = [&] {
    flip = !flip;
    MoveInWindow(view, x + flip, y + flip);
  };
  WarmUp(frame);
  counter.Reset();
  for (auto _ : state) frame();
  counter.Report(state);
  Release(form, x, y);
}

// One frame of a handle drag of a 20 x 20 hollow ellipse, the topmost of 10,000 shapes.
void SmallHandleFrameWindowBench(benchmark::State& state, WindowSize window) {
  std::vector<SceneShape> scene = DragSceneOf(10000);
  SceneShape& top = scene.back();
  top.Left = kSmallLeft;
  top.Top = kSmallTop;
  top.Right = kSmallLeft + kSmallSize;
  top.Bottom = kSmallTop + kSmallSize;
  DragCornerInWindow(state, window, scene, top.Right, top.Bottom);
}

// The same frame through the real window on Qt's offscreen platform: a mouse move event to
// the drawing area's view, then the event loop, which runs the form's repaint (FormPaint),
// stretches the part of the raster it changed and shows it. The counters show that each move
// gave exactly one repaint of the form and at most one paint of the drawing area.
void HandleFrameWindowBench(benchmark::State& state, int n, WindowSize window) {
  DragCornerInWindow(state, window, DragSceneOf(n), kDragX, kDragY);
}

// Every figure is the real (wall-clock) time; the CPU column is the whole process's CPU time,
// so a figure that used more than one thread would show more CPU than real time.
void Configure(benchmark::internal::Benchmark* b) {
  b->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
}

void RegisterAll() {
  for (int picture = 0; picture < kPictureKinds; ++picture) {
    const auto kind = static_cast<PictureKind>(picture);
    for (int n : PictureSizes(picture)) {
      Configure(benchmark::RegisterBenchmark(RepaintRoundName(picture, n).c_str(),
                                             RepaintRoundBench, kind, n));
    }
  }
  for (const TPictureSize size : kMeasuredPictureSizes) {
    for (int picture = 0; picture < kPictureKinds; ++picture) {
      for (int n : PictureSizes(picture)) {
        auto* b = benchmark::RegisterBenchmark(FirstRepaintRoundName(picture, n, size).c_str(),
                                               FirstRepaintRoundBench,
                                               static_cast<PictureKind>(picture), n, size);
        Configure(b);
        // QPainter fills some 30 billion pixels for the large shapes at N = 100,000 on a 4K
        // picture: a round takes seconds, and two (the sizing one and one timed) must do.
        if (size == k4KPicture && picture == 0 && n >= 10000) b->Iterations(1)->Repetitions(1);
      }
    }
  }
  Configure(benchmark::RegisterBenchmark(kSmallMoveRoundName, SmallMoveRoundBench));
  for (const TPictureSize size : kMemoryPictureSizes)
    for (int zoom : kMemoryZooms)
      Configure(benchmark::RegisterBenchmark(PictureMemoryName(size, zoom).c_str(),
                                             PictureMemoryBench, size, zoom)
                    ->Iterations(1)
                    ->Repetitions(1));
  Configure(benchmark::RegisterBenchmark(kForeignOpenRoundName, ForeignOpenRoundBench)
                ->Iterations(3)
                ->Repetitions(1));
  for (int picture = 0; picture < kPictureKinds; ++picture)
    for (int n : PictureSizes(picture))
      Configure(benchmark::RegisterBenchmark(RecordMemoryName(picture, n).c_str(),
                                             RecordMemoryBench, static_cast<PictureKind>(picture),
                                             n));
  for (int kind = 0; kind < kShapeKinds; ++kind)
    Configure(benchmark::RegisterBenchmark(CreationMoveName(kKindNames[kind]).c_str(),
                                           CreationMoveBench, static_cast<ShapeKind>(kind),
                                           kKindNames[kind]));
  for (const WindowSize& w : kWindowSizes) {
    Configure(
        benchmark::RegisterBenchmark(WholeWindowFrameName(w).c_str(), WholeWindowFrameBench, w));
    Configure(benchmark::RegisterBenchmark(SmallCreationMoveWindowName(w).c_str(),
                                           CreationMoveWindowBench, w));
    Configure(benchmark::RegisterBenchmark(SmallHandleFrameWindowName(w).c_str(),
                                           SmallHandleFrameWindowBench, w));
  }
  for (int n : {1000, 10000, 100000}) {
    for (const WindowSize& w : kWindowSizes) {
      Configure(
          benchmark::RegisterBenchmark(HandleFrameName(n, w).c_str(), HandleFrameBench, n, w));
      Configure(benchmark::RegisterBenchmark(HandleFrameWindowName(n, w).c_str(),
                                             HandleFrameWindowBench, n, w));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  QApplication app(argc, argv);
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  RegisterAll();
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
