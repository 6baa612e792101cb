/*
 * Collects benchmark timings and noted figures by name, then turns them into comparison tables,
 * goal verdicts and an optional chart file. Times arrive by two paths: the library hands finished
 * runs to ReportRuns, and benchmarks that time several contenders together push whole rounds
 * through the static Round. Seconds, Ratio and Counter merge these sources for the printing
 * methods, which run from Finalize once the measurements are in. The names built by the helpers of
 * bench_names.h are the only link between a measurement and its use, so registration and lookup
 * must build the same string. A negative figure means "missing" throughout, and the printing code
 * relies on that.
 */
#include "bench/summary.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_names.h"

// Keeps two figures per name: the median aggregate, and the latest plain run. With repetitions
// each plain run overwrites the one before it, which does no harm because Seconds looks at
// fMedians first.
void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // A run that failed or did no iterations has no meaningful time; skipping it leaves the name
    // absent, so that later lookups report it as missing.
    if (run.error_occurred || run.iterations == 0) continue;
    // The adjusted time is per iteration in the run's own unit, so dividing by that unit's
    // multiplier gives seconds: 2.5 in milliseconds is 2.5 / 1000 = 0.0025 s. Benchmarks
    // registered with different units can then be divided by one another.
    const double seconds =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    // The function name leaves out the library's suffixes for repetitions and aggregates, so a
    // plain run and its median share one key, the same one that the printing methods ask for.
    const std::string& name = run.run_name.function_name;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    // Mean, standard deviation and the other aggregates must stop here, or they would be stored as
    // if they were single runs.
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    if (median) {
      fMedians[name] = seconds;
    } else {
      fSingles[name] = seconds;
    }
  }
}

namespace {

// The rounds live in a function-local static because Round is static: a benchmark can add to them
// without holding the reporter, and the vector is constructed on first use whatever the order of
// static initialisation.
std::vector<std::vector<std::pair<std::string, double>>>& Rounds() {
  static std::vector<std::vector<std::pair<std::string, double>>> rounds;
  return rounds;
}

// Takes its own copy because nth_element reorders the values. For an even count the upper middle
// value lands in place and the largest of those before it is the lower one: {4, 1, 3, 2} gives 3
// and 2, hence 2.5. An empty vector yields the "missing" value, -1.
double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

// Finds a contender by a linear search; if a name occurs twice in a round, the first entry counts.
double TimeIn(const std::vector<std::pair<std::string, double>>& round, const std::string& name) {
  for (const auto& [contender, seconds] : round)
    if (contender == name) return seconds;
  return -1;
}

}  // namespace

void SummaryReporter::Round(std::vector<std::pair<std::string, double>> times) {
  Rounds().push_back(std::move(times));
}

// Dividing within each round first cancels a disturbance that slowed both contenders of that
// round. With (a, b) times of (2, 1), (6, 2) and (8, 8) the ratios are 2, 3 and 1, so the result
// is 2, whereas the medians 6 and 2 would give 3. The fallback to Seconds serves pairs that never
// shared a round. The positive checks also keep a zero time out of the divisor.
double SummaryReporter::Ratio(const std::string& a, const std::string& b) const {
  std::vector<double> ratios;
  for (const auto& round : Rounds()) {
    const double ta = TimeIn(round, a);
    const double tb = TimeIn(round, b);
    if (ta > 0 && tb > 0) ratios.push_back(ta / tb);
  }
  if (!ratios.empty()) return Median(std::move(ratios));
  const double ta = Seconds(a);
  const double tb = Seconds(b);
  return ta > 0 && tb > 0 ? ta / tb : -1;
}

// Looks in order of preference: the rounds, then the library's median, then a single run. A name
// found in any round therefore ignores whatever ReportRuns stored for it.
double SummaryReporter::Seconds(const std::string& name) const {
  std::vector<double> times;
  for (const auto& round : Rounds())
    if (const double t = TimeIn(round, name); t > 0) times.push_back(t);
  if (!times.empty()) return Median(std::move(times));
  if (auto it = fMedians.find(name); it != fMedians.end()) return it->second;
  if (auto it = fSingles.find(name); it != fSingles.end()) return it->second;
  return -1;
}

namespace {

std::map<std::string, std::map<std::string, double>>& Notes() {
  static std::map<std::string, std::map<std::string, double>> notes;
  return notes;
}

}  // namespace

// Assigns rather than accumulates, so a benchmark that notes the same key on each repetition
// leaves one value, the last.
void SummaryReporter::Note(const std::string& name, const std::string& key, double value) {
  Notes()[name][key] = value;
}

// Uses find at both levels, since operator[] would insert a zero entry and make a figure that was
// not noted look measured.
double SummaryReporter::Counter(const std::string& name, const std::string& counter) const {
  const auto it = Notes().find(name);
  if (it == Notes().end()) return -1;
  const auto c = it->second.find(counter);
  return c == it->second.end() ? -1 : c->second;
}

namespace {

// Switches unit at one millisecond: 0.00025 s prints as 250.00 us and 0.0042 s as 4.200 ms. Each
// branch fills 12 characters, the width of the table's heading columns, so a change to one format
// must be matched in the others.
void PrintTime(double seconds) {
  if (seconds < 0)
    std::printf(" %11s", "-");
  else if (seconds < 1e-3)
    std::printf(" %8.2f us", seconds * 1e6);
  else
    std::printf(" %8.3f ms", seconds * 1e3);
}

void PrintRatio(double ratio) {
  if (ratio < 0)
    std::printf(" %8s", "-");
  else
    std::printf(" %7.2fx", ratio);
}

const char* Verdict(bool met) { return met ? "met" : "NOT met"; }

// One goal line: what is compared, the figure, the goal and whether it is met; a figure that
// could not be measured prints as missing.
void Goal(const char* what, double figure, const char* unit, const char* goal, bool met) {
  // This test comes before `met` is looked at, so callers may pass a plain comparison that happens
  // to hold for -1; it has no effect on a missing figure.
  if (figure < 0) {
    std::printf("  %-58s %10s  (goal %s)  not measured\n", what, "-", goal);
    return;
  }
  std::printf("  %-58s %9.3f%s  (goal %s)  %s\n", what, figure, unit, goal, Verdict(met));
}

}  // namespace

void SummaryReporter::PrintRepaintTable() const {
  for (int picture = 0; picture < kPictureKinds; ++picture) {
    std::printf("\nFull repaint, %s (median real time per repaint; 'x' = that time / ours)\n",
                kPictureTitles[picture]);
    std::printf("%7s %11s %11s %8s %11s %8s %11s %8s %11s %8s %11s %8s\n", "N", "ours",
                "list order", "x", "top down", "x", "Cairo", "x", "Qt RGB888", "x", "Qt RGB32",
                "x");
    for (int n : PictureSizes(picture)) {
      const double ours = Seconds(RepaintName(picture, kOurs, n));
      std::printf("%7d", n);
      PrintTime(ours);
      for (const char* peer : {kInOrder, kTopDown, kCairo, kQtRgb888, kQtRgb32}) {
        const std::string name = RepaintName(picture, peer, n);
        PrintTime(Seconds(name));
        // The ratio comes from Ratio, not from the two times printed in the row, so it can differ
        // slightly from their quotient when the contenders were timed in rounds.
        PrintRatio(Ratio(name, RepaintName(picture, kOurs, n)));
      }
      std::printf("\n");
    }
  }
  std::printf(
      "\nSmall move (a 13 x 21 shape dragged by 3 pixels, with its repaint), N small shapes:\n");
  for (int n : kSmallMoveSizes) {
    std::printf("%7d", n);
    PrintTime(Seconds(SmallMoveName(n)));
    std::printf("\n");
  }
  std::printf("One memset of the raster's %d bytes:", kSurfaceBytes);
  PrintTime(Seconds(kMemsetName));
  std::printf("\n");
  std::printf("\nThe repaint's record and index, bytes per shape (index alone in brackets):\n");
  for (int picture = 0; picture < kPictureKinds; ++picture) {
    for (int n : PictureSizes(picture)) {
      const double all = Counter(RecordMemoryName(picture, n), "bytes_per_shape");
      const double index = Counter(RecordMemoryName(picture, n), "index_bytes_per_shape");
      // Pictures whose benchmark noted no memory figure get no line at all, unlike the time
      // tables, which print a dash.
      if (all < 0) continue;
      std::printf("  %-15s N=%-7d %6.1f (%5.1f)\n", kPictureNames[picture], n, all, index);
    }
  }
}

void SummaryReporter::PrintGoals() const {
  std::printf("\nGoals (ratios within this run)\n");
  const std::string ours10k = RepaintName(kOurs, 10000);
  // Keeps the smallest ratio, which belongs to the fastest peer and is the hardest to meet: 45, 30
  // and 28 give 28. The starting -1 stands for "none yet", and peers without a figure are passed
  // over, so the goal is judged on those that ran.
  double speedup = -1;
  for (const char* peer : {kCairo, kQtRgb888, kQtRgb32})
    if (const double r = Ratio(RepaintName(peer, 10000), ours10k);
        r > 0 && (speedup < 0 || r < speedup))
      speedup = r;
  Goal("full repaint N=10000: faster peer / ours", speedup, "x", ">= 20x", speedup >= 20);
  const double overMemset = Ratio(ours10k, kMemsetName);
  Goal("full repaint N=10000: ours / one memset of the raster", overMemset, "x", "<= 20x",
       overMemset >= 0 && overMemset <= 20);
  const double growth = Ratio(RepaintName(kOurs, 100000), ours10k);
  Goal("full repaint: N=100000 / N=10000", growth, "x", "<= 1.5x", growth >= 0 && growth <= 1.5);
  const double against = Ratio(RepaintName(kOurs, 100), RepaintName(kInOrder, 100));
  Goal("full repaint N=100: ours / in list order (as before)", against, "x", "<= 1x",
       against >= 0 && against <= 1);

  PrintKindGoals();
  PrintPictureSizeGoals();

  // Several shapes selected at once.
  const double allRepaint = Seconds(SelectionName(kSelectionFullRepaintName, 100000));
  const double selectMove = Seconds(SelectionName(kSelectAllArrowName, 100000));
  // A difference in milliseconds, not a ratio, and it may be truly negative: 5.1 ms against 5.3 ms
  // gives -0.2. The call below raises such a value to 0 so that Goal does not take it for a
  // missing one, and passes -1 only when either time is absent.
  const double overRepaint =
      allRepaint > 0 && selectMove > 0 ? (selectMove - allRepaint) * 1e3 : -1;
  Goal("Select All + arrow move N=100000 - full repaint (ms)",
       selectMove > 0 && allRepaint > 0 ? std::max(overRepaint, 0.0) : -1, "  ", "<= 2 ms",
       overRepaint <= 2);
  const double dragShare = Ratio(SelectionName(kSelectionDragFrameName, 100000),
                                 SelectionName(kSelectionFullRepaintSmallName, 100000));
  Goal("drag frame of 1000 selected among 100000 / full repaint", dragShare, "x", "<= 1x",
       dragShare >= 0 && dragShare <= 1);
  const double bandGrowth =
      Ratio(SelectionName(kBandReleaseName, 100000), SelectionName(kBandReleaseName, 10000));
  Goal("band release: N=100000 / N=10000", bandGrowth, "x", "<= 2x",
       bandGrowth >= 0 && bandGrowth <= 2);
  const double undoShare = Ratio(SelectionName(kUndoMoveAllName, 100000),
                                 SelectionName(kSelectionFullRepaintName, 100000));
  Goal("undo of a move of 100000 shapes / full repaint", undoShare, "x", "<= 2x",
       undoShare >= 0 && undoShare <= 2);
  // The same two beside the form's whole repaint of that picture, as after opening it (the
  // index and the record built, then the paint), which the program also does after a change of
  // picture size: the paint alone above runs over an index already built.
  const double wholeRepaint =
      Seconds(FirstRepaintName(0, kFirstRepaint, 100000, kMeasuredPictureSizes[0]));
  const double overWhole =
      wholeRepaint > 0 && selectMove > 0 ? (selectMove - wholeRepaint) * 1e3 : -1;
  Goal("Select All + arrow move N=100000 - whole repaint (ms)",
       selectMove > 0 && wholeRepaint > 0 ? std::max(overWhole, 0.0) : -1, "  ", "<= 2 ms",
       wholeRepaint > 0 && selectMove > 0 && overWhole <= 2);
  const double undoWhole =
      wholeRepaint > 0 ? Ratio(SelectionName(kUndoMoveAllName, 100000),
                               FirstRepaintName(0, kFirstRepaint, 100000, kMeasuredPictureSizes[0]))
                       : -1;
  Goal("undo of a move of 100000 shapes / whole repaint", undoWhole, "x", "<= 2x",
       undoWhole >= 0 && undoWhole <= 2);

  for (const WindowSize& w : kWindowSizes) {
    if (w.Width < 3840) continue;
    const double whole = Seconds(WholeWindowFrameName(w));
    const double move = Seconds(SmallCreationMoveWindowName(w));
    const double handle = Seconds(SmallHandleFrameWindowName(w));
    char what[96];
    std::snprintf(what, sizeof what, "%s: creation-drag move 20x20 / whole-window frame",
                  Size(w).c_str());
    // Here the share is the quotient of two separate medians, with no pairing by round.
    const double moveShare = whole > 0 && move > 0 ? move / whole : -1;
    Goal(what, moveShare, " ", "<= 0.1", moveShare >= 0 && moveShare <= 0.1);
    std::snprintf(what, sizeof what, "%s: handle-drag frame 20x20 / whole-window frame",
                  Size(w).c_str());
    const double handleShare = whole > 0 && handle > 0 ? handle / whole : -1;
    Goal(what, handleShare, " ", "<= 0.1", handleShare >= 0 && handleShare <= 0.1);
    std::printf(
        "    (whole-window frame %.3f ms, creation-drag move %.3f ms, handle-drag frame %.3f ms)\n",
        whole * 1e3, move * 1e3, handle * 1e3);
    std::snprintf(what, sizeof what, "%s: handle-drag frame N=100000 (ms)", Size(w).c_str());
    const double frame = Seconds(HandleFrameWindowName(100000, w));
    // Scaling to milliseconds keeps the sign, so a missing frame time is still negative when Goal
    // sees it; the verdict itself compares seconds.
    Goal(what, frame * 1e3, "  ", "< 16.7 ms", frame >= 0 && frame < 16.7e-3);
  }
  for (const char* kind : kKindNames) {
    const double move = Seconds(CreationMoveName(kind));
    const double changed = Counter(CreationMoveName(kind), "changed_pixels");
    // Seconds become nanoseconds before the division: a move of 3 us that changes 2000 pixels
    // costs 3000 / 2000 = 1.5 ns each. Requiring a positive count avoids dividing by zero.
    const double perPixel = move > 0 && changed > 0 ? move * 1e9 / changed : -1;
    char what[96];
    std::snprintf(what, sizeof what, "creation-drag move, %s: ns per changed pixel", kind);
    Goal(what, perPixel, "  ", "<= 2 ns", perPixel >= 0 && perPixel <= 2);
  }
}

// The goals that every kind of picture must meet, and the small move's.
void SummaryReporter::PrintKindGoals() const {
  char what[96];
  for (int picture = 0; picture < kPictureKinds; ++picture) {
    for (int n : PictureSizes(picture)) {
      const std::string ours = RepaintName(picture, kOurs, n);
      const double speedup = Ratio(RepaintName(picture, kQtRgb32, n), ours);
      std::snprintf(what, sizeof what, "%s N=%d: QPainter RGB32 / ours", kPictureNames[picture], n);
      Goal(what, speedup, "x", ">= 5x", speedup >= 5);
      // The faster of the two ways, and the chosen one within 10 % of it.
      const double list = Seconds(RepaintName(picture, kInOrder, n));
      const double down = Seconds(RepaintName(picture, kTopDown, n));
      // The faster way is chosen by the overall medians, a tie going to list order, and then
      // compared through Ratio. With 4 ms in list order, 3 ms from the top down and 3.2 ms for
      // ours, the figure is 3.2 / 3 = 1.07 and meets the goal. Both ways must have run, or the
      // faster one is unknown.
      const double choice =
          list > 0 && down > 0
              ? Ratio(ours, RepaintName(picture, list <= down ? kInOrder : kTopDown, n))
              : -1;
      std::snprintf(what, sizeof what, "%s N=%d: ours / faster way (%s)", kPictureNames[picture], n,
                    list > 0 && down > 0 ? (list <= down ? "list order" : "top down") : "-");
      Goal(what, choice, "x", "<= 1.1x", choice >= 0 && choice <= 1.1);
    }
    if (picture == 2) continue;  // one size only
    const double growth =
        Ratio(RepaintName(picture, kOurs, 100000), RepaintName(picture, kOurs, 10000));
    std::snprintf(what, sizeof what, "%s: N=100000 / N=10000", kPictureNames[picture]);
    Goal(what, growth, "x", "<= 2x", growth >= 0 && growth <= 2);
  }
  for (int n : {10000, 100000}) {
    const double overMemset = Ratio(SmallMoveName(n), kMemsetName);
    std::snprintf(what, sizeof what, "small move N=%d / one memset of the raster", n);
    Goal(what, overMemset, "x", "<= 5x", overMemset >= 0 && overMemset <= 5);
    // The base is N=1000, so the shape count grows tenfold and then a hundredfold while the
    // permitted growth stays at 2x.
    const double growth = Ratio(SmallMoveName(n), SmallMoveName(1000));
    std::snprintf(what, sizeof what, "small move N=%d / the same move at N=1000", n);
    Goal(what, growth, "x", "<= 2x", growth >= 0 && growth <= 2);
  }
}

// The goals of pictures of any size: the full repaint and the small move on a 4K picture, the
// memory of a picture of W x H, the open of a large foreign SVG, and the form's whole first
// repaint beside QPainter at both sizes.
void SummaryReporter::PrintPictureSizeGoals() const {
  char what[128];
  // The memset of the large raster is the yardstick here; kMemsetName belongs to the surface
  // raster that PrintGoals uses.
  const std::string memset4K = MemsetName(k4KPicture);
  for (int picture : {0, 1}) {
    const double first =
        Ratio(FirstRepaintName(picture, kFirstRepaint, 100000, k4KPicture), memset4K);
    std::snprintf(what, sizeof what, "%s N=100000 3840x2160: first repaint / memset",
                  kPictureNames[picture]);
    Goal(what, first, "x", "<= 20x", first >= 0 && first <= 20);
    const double alone = Ratio(FirstRepaintName(picture, kOurs, 100000, k4KPicture), memset4K);
    std::snprintf(what, sizeof what, "%s N=100000 3840x2160: paint alone / memset",
                  kPictureNames[picture]);
    Goal(what, alone, "x", "<= 20x", alone >= 0 && alone <= 20);
    if (first >= 0 && alone >= 0)
      std::printf("    (first repaint %.3f ms, paint alone %.3f ms, memset of %s %.3f ms)\n",
                  Seconds(FirstRepaintName(picture, kFirstRepaint, 100000, k4KPicture)) * 1e3,
                  Seconds(FirstRepaintName(picture, kOurs, 100000, k4KPicture)) * 1e3,
                  SizeText(k4KPicture).c_str(), Seconds(memset4K) * 1e3);
  }
  // The large picture has about 72 times the pixels of the small one (8294400 against 115432), so
  // a move whose cost followed the picture's area would miss this limit by far.
  const double move = Ratio(SmallMoveName(100000, k4KPicture), SmallMoveName(100000));
  Goal("small move N=100000: 3840x2160 / 376x307", move, "x", "<= 1.5x", move >= 0 && move <= 1.5);
  if (move >= 0)
    std::printf("    (3840x2160 %.2f us, 376x307 %.2f us)\n",
                Seconds(SmallMoveName(100000, k4KPicture)) * 1e6,
                Seconds(SmallMoveName(100000)) * 1e6);

  for (const TPictureSize size : kMemoryPictureSizes) {
    for (int zoom : kMemoryZooms) {
      const std::string name = PictureMemoryName(size, zoom);
      const double picture = Counter(name, "picture_bytes");
      const double shapes = Counter(name, "shape_bytes");
      const double raster = Counter(name, "raster_bytes");
      const double display = Counter(name, "display_bytes");
      // The zoom label is whatever follows the last slash of the benchmark's name, so
      // PictureMemoryName has to keep the zoom as its final part.
      std::snprintf(what, sizeof what, "memory %s zoom %s: total / (3 rasters + shapes)",
                    SizeText(size).c_str(), name.substr(name.rfind('/') + 1).c_str());
      // The raster size must be above zero because it is a divisor below; the other three may
      // rightly be zero.
      const bool measured = picture >= 0 && shapes >= 0 && raster > 0 && display >= 0;
      const double total = picture + display;
      const double bound = 3 * raster + shapes;
      // For example, 70 MiB of picture and 8 of display against a 32 MiB raster and 8 MiB of
      // shapes give 78 / (3 * 32 + 8) = 0.75. The detail line then shows (78 - 8) / 32 = 2.19
      // rasters, which presumes that the picture's bytes include the shapes.
      const double share = measured ? total / bound : -1;
      Goal(what, share, "x", "<= 1x", measured && share <= 1);
      if (measured)
        std::printf(
            "    (%.1f MiB: picture in the window %.1f + display buffer %.2f; raster %.1f, "
            "shapes %.1f, bound %.1f MiB; %.2f rasters besides the shapes)\n",
            total / (1 << 20), picture / (1 << 20), display / (1 << 20), raster / (1 << 20),
            shapes / (1 << 20), bound / (1 << 20), (total - shapes) / raster);
    }
  }

  const double open = Ratio(kForeignOpenName, kForeignRsvgName);
  Goal("foreign SVG 3840x2160, 100000 rects: open to first frame / rsvg-convert", open, "x",
       "<= 0.1x", open >= 0 && open <= 0.1);
  if (open >= 0)
    std::printf("    (ours %.3f ms, rsvg-convert %.3f ms)\n", Seconds(kForeignOpenName) * 1e3,
                Seconds(kForeignRsvgName) * 1e3);

  for (const TPictureSize size : kMeasuredPictureSizes) {
    for (int picture = 0; picture < kPictureKinds; ++picture) {
      for (int n : PictureSizes(picture)) {
        const std::string ours = FirstRepaintName(picture, kFirstRepaint, n, size);
        const std::string qt = FirstRepaintName(picture, kQtRgb32, n, size);
        // The peer is the numerator here, so larger is better, the reverse of the growth and share
        // goals.
        const double speedup = Ratio(qt, ours);
        std::snprintf(what, sizeof what, "%s N=%d %s: QPainter RGB32 / first repaint",
                      kPictureNames[picture], n, SizeText(size).c_str());
        Goal(what, speedup, "x", ">= 5x", speedup >= 5);
        if (speedup >= 0)
          std::printf("    (first repaint %.3f ms, QPainter RGB32 %.3f ms)\n", Seconds(ours) * 1e3,
                      Seconds(qt) * 1e3);
      }
    }
  }
}

void SummaryReporter::WriteChartData() const {
  const char* path = std::getenv("PLOTWICK_REPAINT_DATA");
  // An unset variable and an empty one both mean that no chart is wanted, so nothing is opened or
  // printed.
  if (path == nullptr || *path == '\0') return;
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) {
    std::printf("cannot write the chart data to %s\n", path);
    return;
  }
  // One block per kind of picture, two blank lines apart (gnuplot's index 0, 1, 2).
  std::fprintf(out,
               "# N ours list-order top-down Cairo QPainterRGB888 QPainterRGB32 memset (ms)\n");
  for (int picture = 0; picture < kPictureKinds; ++picture) {
    if (picture > 0) std::fprintf(out, "\n\n");
    std::fprintf(out, "# %s\n", kPictureTitles[picture]);
    for (int n : PictureSizes(picture)) {
      std::fprintf(out, "%d", n);
      for (const char* r : {kOurs, kInOrder, kTopDown, kCairo, kQtRgb888, kQtRgb32}) {
        const double t = Seconds(RepaintName(picture, r, n));
        // The placeholder keeps the later columns in position, which matters because the chart
        // data is read by column number.
        if (t < 0)
          std::fprintf(out, " ?");
        else
          std::fprintf(out, " %.6g", t * 1e3);
      }
      std::fprintf(out, " %.6g\n", Seconds(kMemsetName) * 1e3);
    }
  }
  std::fclose(out);
}

// The tables need the complete set of runs and rounds, since a ratio may join benchmarks that ran
// far apart; that is why they are printed here and not from ReportRuns.
void SummaryReporter::Finalize() {
  ConsoleReporter::Finalize();
  PrintRepaintTable();
  PrintGoals();
  WriteChartData();
  std::fflush(stdout);
}
