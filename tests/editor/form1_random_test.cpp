// Long random sequences of every kind of event, with fixed seeds. After each event the editor's
// invariants must hold; each repaint must give exactly the reference raster, and so must every
// rubber-band move that follows a repaint; events that only request a repaint paint nothing.
// Picture Size steps come among them: the raster keeps what both sizes share and the new area is
// the surface colour, and undo and redo resize it likewise. At the end, undoing every step gives
// the empty picture of a new picture's size and redoing them all gives the final picture back,
// its size, shape for shape and pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "editor/form1.h"
#include "tests/editor/form1_driver.h"
#include "tests/support/invariants.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

constexpr int kEventsPerSeed = 3000;

enum class Kind { Press, Move, Release, Tool, Key, Up, Dn, Colour, Undo, Redo, Repaint, Resize };

const char* const kKindNames[] = {"press", "move",   "release", "tool", "key",     "Up",
                                  "Dn",    "colour", "undo",    "redo", "repaint", "picture size"};

struct Event {
  Kind kind = Kind::Move;
  std::int32_t x = 0;
  std::int32_t y = 0;
  int arg = 0;  // button, tool index, key code or grid button, by kind; x, y: a resize's size
  TShiftState shift = 0;

  std::string Describe() const {
    std::ostringstream text;
    text << kKindNames[static_cast<int>(kind)] << " x=" << x << " y=" << y << " arg=" << arg
         << " shift=" << +shift;
    return text.str();
  }
};

class RandomEvents {
 public:
  explicit RandomEvents(std::uint32_t seed) : fRng(seed) {}

  Event Next(const TForm1& form) {
    Event e;
    // One event in 26 changes the picture's size.
    const std::uint32_t roll = Below(104);
    e.kind = roll >= 100 ? Kind::Resize
             : roll < 16 ? Kind::Press
             : roll < 46 ? Kind::Move
             : roll < 58 ? Kind::Release
             : roll < 65 ? Kind::Tool
             : roll < 70 ? Kind::Key
             : roll < 74 ? Kind::Up
             : roll < 78 ? Kind::Dn
             : roll < 85 ? Kind::Colour
             : roll < 89 ? Kind::Undo
             : roll < 91 ? Kind::Redo
                         : Kind::Repaint;
    e.shift = static_cast<TShiftState>(Below(64));
    // A shift press toggles a shape and starts no drag: kept to a quarter of the presses, so
    // that enough of them start handle drags.
    if (e.kind == Kind::Press && (e.shift & ssAlt)) e.shift &= static_cast<TShiftState>(~ssShift);
    switch (e.kind) {
      case Kind::Press:
      case Kind::Move:
      case Kind::Release:
        Point(form, e.x, e.y);
        e.arg = static_cast<int>(Below(3));
        break;
      case Kind::Tool:
        e.arg = static_cast<int>(Below(6));
        break;
      case Kind::Key:
        e.arg = Below(5) == 0 ? static_cast<int>(Below(256)) : VK_DELETE;
        break;
      case Kind::Colour:
        e.arg = static_cast<int>(Below(3));
        e.x = static_cast<std::int32_t>(Below(500)) - 50;
        e.y = static_cast<std::int32_t>(Below(40)) - 5;
        break;
      case Kind::Resize:
        // Mostly 1 .. 600 a side; now and then the size it has or one out of range, which
        // change nothing.
        if (Below(10) == 0) {
          const TPictureSize now = form.PictureSize();
          const std::int32_t odd[] = {now.Width, 0, -1, kMaxPictureSide + 1};
          e.x = odd[Below(4)];
          e.y = e.x == now.Width ? now.Height : 1 + static_cast<std::int32_t>(Below(600));
        } else {
          e.x = 1 + static_cast<std::int32_t>(Below(600));
          e.y = 1 + static_cast<std::int32_t>(Below(600));
        }
        break;
      default:
        break;
    }
    return e;
  }

 private:
  std::uint32_t Below(std::uint32_t n) { return fRng() % n; }

  // Mostly on the raster, often on a handle or inside the current shape or a listed one, and
  // sometimes far outside or at the ends of the 32-bit range.
  void Point(const TForm1& form, std::int32_t& x, std::int32_t& y) {
    const std::uint32_t roll = Below(100);
    if (roll < 40 && form.Meta()) {
      const TMeta& m = *form.Meta();
      const std::int32_t xs[3] = {m.fLeft, Mid(m.fLeft, m.fRight), m.fRight};
      const std::int32_t ys[3] = {m.fTop, Mid(m.fTop, m.fBottom), m.fBottom};
      x = Offset(xs[Below(3)]);
      y = Offset(ys[Below(3)]);
    } else if (roll < 50 && !form.Metas().empty()) {
      const TMeta& m = *form.Metas()[Below(static_cast<std::uint32_t>(form.Metas().size()))];
      x = Offset(Mid(m.fLeft, m.fRight));
      y = Offset(Mid(m.fTop, m.fBottom));
    } else if (roll < 88) {
      const TPictureSize size = form.PictureSize();
      x = static_cast<std::int32_t>(Below(static_cast<std::uint32_t>(size.Width) + 40)) - 20;
      y = static_cast<std::int32_t>(Below(static_cast<std::uint32_t>(size.Height) + 40)) - 20;
    } else if (roll < 95) {
      x = static_cast<std::int32_t>(Below(400001)) - 200000;
      y = static_cast<std::int32_t>(Below(400001)) - 200000;
    } else {
      x = Extreme();
      y = Extreme();
    }
  }
  // The midpoint of the handles, toward the first corner; it lies between a and b, so it fits.
  static std::int32_t Mid(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(a + (std::int64_t{b} - a) / 2);
  }
  std::int32_t Offset(std::int32_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + Below(7) - 3u);
  }
  std::int32_t Extreme() {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int32_t values[] = {
        kMin, kMin + 1, -1, 0, kMax - 1, kMax, static_cast<std::int32_t>(fRng())};
    return values[Below(7)];
  }

  std::mt19937 fRng;
};

class EventRunner {
 public:
  explicit EventRunner(TForm1& form) : fForm(form) {}

  void Run(const Event& e) {
    TSpeedButton* const tools[] = {&fForm.SpeedButton1, &fForm.SpeedButton2, &fForm.SpeedButton3,
                                   &fForm.SpeedButton4, &fForm.SpeedButton5, &fForm.SpeedButton6};
    const auto button = static_cast<TMouseButton>(e.arg);
    switch (e.kind) {
      case Kind::Press:
        driver::Press(fForm, e.x, e.y, button, e.shift);
        fPressSinceRelease = true;
        break;
      case Kind::Move:
        driver::Move(fForm, e.x, e.y, e.shift);
        break;
      case Kind::Release:
        driver::Release(fForm, e.x, e.y, button, e.shift);
        fPressSinceRelease = false;
        break;
      case Kind::Tool:
        tools[e.arg]->Click();
        break;
      case Kind::Key:
        driver::Key(fForm, static_cast<std::uint16_t>(e.arg), e.shift);
        break;
      case Kind::Up:
        fForm.SpeedButton7.Click();
        break;
      case Kind::Dn:
        fForm.SpeedButton8.Click();
        break;
      case Kind::Colour:
        fForm.ColorGrid.MouseDown(button, e.x, e.y);
        fForm.ColorGrid.MouseMove(e.x + 30, e.y);
        fForm.ColorGrid.MouseUp(button);
        break;
      case Kind::Undo:
        fForm.Undo();
        break;
      case Kind::Redo:
        fForm.Redo();
        break;
      case Kind::Repaint:
        if (fForm.RepaintPending())
          fForm.RunPendingRepaint();
        else
          fForm.Repaint();  // the system has the window drawn again without a request
        break;
      case Kind::Resize:
        fResized = fForm.SetPictureSize({e.x, e.y});
        break;
    }
  }
  bool PressSinceRelease() const { return fPressSinceRelease; }
  // Whether the last Picture Size event was taken as a step.
  bool Resized() const { return fResized; }

 private:
  TForm1& fForm;
  bool fPressSinceRelease = false;
  bool fResized = false;
};

// An event that may only request a repaint: it leaves the raster as it is.
bool PaintsNothing(const Event& e, const TForm1& before) {
  switch (e.kind) {
    case Kind::Tool:
    case Kind::Key:
    case Kind::Up:
    case Kind::Dn:
    case Kind::Colour:
    case Kind::Undo:
    case Kind::Redo:
    case Kind::Resize:
      return true;  // but the raster may take another size (see Resized)
    case Kind::Move:
      return !before.IsDown() && !before.BandArmed();  // a band drag draws its rectangle
    case Kind::Release:
      return !before.IsDown() && !before.Banding();
    case Kind::Press:
      // A press during a creation or band drag takes the band off.
      return !before.IsDown() && !before.Banding();
    default:
      return false;
  }
}

// `raster` given `size` as a resize does: what both sizes share stays, new area is the surface
// colour.
TBitmap Resized(const TBitmap& raster, TPictureSize size) {
  TBitmap resized = MakeSurfaceRaster(size);
  for (int y = 0; y < std::min(size.Height, raster.Height()); ++y)
    for (int x = 0; x < std::min(size.Width, raster.Width()); ++x)
      resized.SetPixelAt(x, y, raster.PixelAt(x, y));
  return resized;
}

// Each shape of the list with everything that its painting depends on, in painting order.
using Picture = std::vector<std::tuple<const TMeta*, std::int32_t, std::int32_t, std::int32_t,
                                       std::int32_t, TColor, TColor>>;
Picture PictureOf(const TForm1& form) {
  Picture picture;
  for (const auto& m : form.Metas())
    picture.emplace_back(m.get(), m->fLeft, m->fTop, m->fRight, m->fBottom, m->fForeColor,
                         m->fBackColor);
  return picture;
}

class RandomSequence : public testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomSequence, KeepsTheInvariantsAndRepaintsTheReference) {
  const std::uint32_t seed = GetParam();
  TForm1 form;
  RandomEvents events(seed);
  EventRunner runner(form);
  std::deque<std::string> recent;
  TBitmap before = MakeSurfaceRaster();
  bool matchesReference = true;  // the raster equals the reference since the last repaint
  std::size_t mostShapes = 0;
  int repaints = 0, handleDrags = 0, creations = 0, undoRedos = 0, resizes = 0, sizeUndoRedos = 0;

  for (int i = 0; i < kEventsPerSeed; ++i) {
    const Event e = events.Next(form);
    recent.push_back(std::to_string(i) + ": " + e.Describe());
    if (recent.size() > 8) recent.pop_front();
    auto where = [&] {
      std::string text =
          "seed " + std::to_string(seed) + ", event " + std::to_string(i) + "; the last events:";
      for (const std::string& line : recent) text += "\n  " + line;
      return text;
    };

    const bool creationMove = e.kind == Kind::Move && (form.IsDown() || form.BandArmed());
    const bool noOpMove = e.kind == Kind::Move && !form.IsDown() && !form.BandArmed() &&
                          (!form.Meta() || form.MetaMove() < 0);
    const bool paintsNothing = PaintsNothing(e, form);
    if (paintsNothing) before = form.Image1.Picture();  // reuses the buffer
    const bool wasDown = form.IsDown();
    const int wasMetaMove = form.MetaMove();
    const TPictureSize wasSize = form.PictureSize();
    const bool wasDragging = form.Dragging();

    runner.Run(e);

    const std::string fault = CheckInvariants(form, runner.PressSinceRelease());
    ASSERT_EQ(fault, "") << where();
    const TPictureSize size = form.PictureSize();
    if (paintsNothing && size == wasSize) {
      ASSERT_EQ(FirstDifference(before, form.Image1.Picture()), "")
          << "the event painted; " << where();
    } else if (paintsNothing) {
      ASSERT_EQ(FirstDifference(Resized(before, size), form.Image1.Picture()), "")
          << "the resize did not keep the shared part and fill the new one; " << where();
    }
    if (e.kind == Kind::Resize) {
      // Taken exactly when valid, another size and no drag; then the picture is of it.
      const TPictureSize asked{e.x, e.y};
      const bool takes = asked.Valid() && !(asked == wasSize) && !wasDragging;
      ASSERT_EQ(runner.Resized(), takes) << where();
      ASSERT_TRUE(size == (takes ? asked : wasSize)) << where();
      resizes += takes;
    } else if (!(size == wasSize)) {
      ASSERT_TRUE(e.kind == Kind::Undo || e.kind == Kind::Redo)
          << "only a step's undo or redo changes the size; " << where();
      ++sizeUndoRedos;
    }

    if (e.kind == Kind::Repaint) {
      ASSERT_FALSE(form.RepaintPending()) << where();
      ASSERT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "") << where();
      matchesReference = true;
      ++repaints;
    } else if (creationMove && matchesReference) {
      ASSERT_EQ(FirstDifference(ReferenceRaster(form), form.Image1.Picture()), "") << where();
    } else if (!creationMove && !noOpMove) {
      matchesReference = false;
    }
    if (e.kind == Kind::Press && form.MetaMove() >= 0 && wasMetaMove < 0) ++handleDrags;
    if (e.kind == Kind::Press && !wasDown && form.IsDown()) ++creations;
    if ((e.kind == Kind::Undo || e.kind == Kind::Redo) && form.RepaintPending()) ++undoRedos;
    mostShapes = std::max(mostShapes, form.Metas().size());
  }

  // Undo everything, then redo it all, from the picture the sequence ended on.
  driver::Release(form, 0, 0);
  // Redoing ends with the last step's shape current; the last step taken back and made again
  // gives the same selection, which the raster shows.
  form.Undo();
  form.Redo();
  form.RunPendingRepaint();
  const Picture last = PictureOf(form);
  const TPictureSize lastSize = form.PictureSize();
  const TBitmap lastRaster = form.Image1.Picture();
  const TMeta* const lastCurrent = form.Meta();
  const std::size_t steps = form.History().UndoCount();
  while (form.History().CanUndo()) form.Undo();
  form.RunPendingRepaint();
  EXPECT_TRUE(form.Metas().empty()) << "seed " << seed;
  EXPECT_EQ(FirstDifference(MakeSurfaceRaster(), form.Image1.Picture()), "") << "seed " << seed;
  for (std::size_t i = 0; i < steps; ++i) form.Redo();
  form.RunPendingRepaint();
  EXPECT_TRUE(PictureOf(form) == last) << "seed " << seed;
  EXPECT_TRUE(form.PictureSize() == lastSize) << "seed " << seed;
  EXPECT_EQ(form.Meta(), lastCurrent) << "seed " << seed;
  EXPECT_EQ(FirstDifference(lastRaster, form.Image1.Picture()), "") << "seed " << seed;
  EXPECT_EQ(CheckInvariants(form, false), "") << "seed " << seed;
  // The sequence reached every state it is meant to exercise.
  EXPECT_GT(repaints, 200);
  EXPECT_GT(handleDrags, 20);
  EXPECT_GT(creations, 50);
  EXPECT_GT(mostShapes, 5u);
  EXPECT_GT(undoRedos, 50);
  EXPECT_GT(steps, 20u);
  EXPECT_GT(resizes, 20);
  EXPECT_GT(sizeUndoRedos, 5) << resizes;
  RecordProperty("most_shapes", static_cast<int>(mostShapes));
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, RandomSequence, testing::Values(20261215u, 7u, 4242u));

}  // namespace
