// A long run of random real input on the real window, on Qt's offscreen platform: pointer
// presses, moves, releases and double clicks with any button over the drawing area, the
// buttons and the colour grid (and beyond the window while a button is held), keys (undo and
// redo among them), and resizes from tiny to 3840 x 2160. The editor must keep its invariants
// after every event, repaint exactly its shapes, raise no error, and hold its heap steady.

#include <gtest/gtest.h>
#include <malloc.h>

#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/qt/color_grid_view.h"
#include "platform/qt/image_view.h"
#include "platform/qt/speed_button_view.h"
#include "tests/app/gui_app.h"
#include "tests/app/window_fixture.h"
#include "tests/support/invariants.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

#if defined(__SANITIZE_ADDRESS__)
#define PLOTWICK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLOTWICK_ASAN 1
#endif
#endif

namespace {

constexpr unsigned kSeed = 20261215;
constexpr int kEvents = 20000;
constexpr int kBaselineEvents = 1000;
constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kHistory = 24;  // events shown when a check fails

// Bytes the program holds on the heap: small blocks from the arenas plus large blocks that
// malloc maps on their own. Unlike the resident set size this ignores freed memory that malloc
// keeps for reuse and the pages of the libraries that a new code path touches the first time,
// so it moves only with what the program really keeps.
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

class WindowSoak : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // An exception escaping a handler would show the error box; here it is recorded instead.
    TestApplication().ShowError = [this](const QString& text) {
      fErrors.push_back(text.toStdString());
    };
    // Whether a press reached the drawing area since its last release: the invariant checker
    // needs it to tell a handle drag from a stale one.
    TImage& image = Form().Image1;
    image.OnMouseDown = [this, down = image.OnMouseDown](TObject* s, TMouseButton b,
                                                         TShiftState shift, std::int32_t x,
                                                         std::int32_t y) {
      fPressSinceRelease = true;
      down(s, b, shift, x, y);
    };
    image.OnMouseUp = [this, up = image.OnMouseUp](TObject* s, TMouseButton b, TShiftState shift,
                                                   std::int32_t x, std::int32_t y) {
      fPressSinceRelease = false;
      up(s, b, shift, x, y);
    };
  }

  void TearDown() override {
    TestApplication().ShowError = [](const QString&) {};
    WindowTest::TearDown();
  }

  // Delivers the next event of the current gesture, planning a new gesture when the last
  // one is done; returns what the event was, for the failure report.
  std::string NextEvent();
  // Lets the window repaint as the system does and compares the raster with the reference.
  std::string CheckRepaint();
  // Puts the pointer up and the window back to its design size, so that two measurements of
  // the heap see the same window.
  void Rest();

  std::string Report(int event, const std::string& what) const {
    std::ostringstream out;
    out << "seed " << kSeed << ", after step " << event << ": " << what << "\nlast steps:";
    for (const std::string& e : fHistory) out << "\n  " << e;
    return out.str();
  }

  std::mt19937 fRandom{kSeed};
  std::deque<std::string> fHistory;
  std::vector<std::string> fErrors;
  bool fPressSinceRelease = false;
  Qt::MouseButtons fDown;  // pointer buttons held now
  int fInputEvents = 0;    // pointer, key and resize events delivered so far
  int fPictureSizes = 0;   // picture sizes taken

 private:
  using Action = std::function<std::string()>;

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(fRandom); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(fRandom); }
  QPoint PointIn(const QWidget& control, int margin);
  QPoint Anywhere();
  QPoint OnImage() { return Chance(0.85) ? PointIn(Window().Image1View(), 2) : Anywhere(); }
  const QWidget& AnyButtonView();
  Qt::MouseButton AnyButton();
  Qt::KeyboardModifiers AnyModifiers();
  QPoint OffMenuBar(QPoint at);
  bool OnScrollBar(QPoint at);

  void PlanGesture();
  Action PressAction(QPoint at, Qt::MouseButton button);
  Action MoveAction(QPoint at);
  Action ReleaseAction(QPoint at, Qt::MouseButton button);
  Action DoubleClickAction(QPoint at, Qt::MouseButton button);
  Action KeyAction();
  Action ResizeAction();
  Action PictureSizeAction();

  std::deque<Action> fPlan;
};

QPoint WindowSoak::PointIn(const QWidget& control, int margin) {
  const int w = std::max(control.width(), 1);
  const int h = std::max(control.height(), 1);
  return OffMenuBar(
      At(control, QPoint(Uniform(-margin, w - 1 + margin), Uniform(-margin, h - 1 + margin))));
}

QPoint WindowSoak::Anywhere() {
  return OffMenuBar(
      QPoint(Uniform(-400, Window().width() + 400), Uniform(-400, Window().height() + 400)));
}

// A press on the menu bar opens a menu, whose popup takes the pointer from the window (and
// the bar's overflow button waits in a loop of its own): the menus are tested on their own, and
// a point on the bar moves above the window instead.
QPoint WindowSoak::OffMenuBar(QPoint at) {
  const QRect bar = Window().menuBar()->geometry().translated(-Window().FormArea().pos());
  if (bar.contains(at)) at.ry() -= bar.height();
  return at;
}

// A larger picture than the drawing area shows gets scroll bars, whose context menu also waits
// in a loop of its own.
bool WindowSoak::OnScrollBar(QPoint at) {
  for (const QWidget* w = Window().FormArea().childAt(at); w != nullptr; w = w->parentWidget())
    if (qobject_cast<const QScrollBar*>(w) != nullptr) return true;
  return false;
}

const QWidget& WindowSoak::AnyButtonView() {
  const std::array<const TSpeedButton*, 8> buttons = {
      &Form().SpeedButton1, &Form().SpeedButton2, &Form().SpeedButton3, &Form().SpeedButton4,
      &Form().SpeedButton5, &Form().SpeedButton6, &Form().SpeedButton7, &Form().SpeedButton8};
  return Window().ViewOf(*buttons[static_cast<std::size_t>(Uniform(0, 7))]);
}

Qt::MouseButton WindowSoak::AnyButton() {
  const int b = Uniform(0, 19);
  return b < 16 ? Qt::LeftButton : b < 19 ? Qt::RightButton : Qt::MiddleButton;
}

Qt::KeyboardModifiers WindowSoak::AnyModifiers() {
  Qt::KeyboardModifiers m;
  if (Chance(0.1)) m |= Qt::ShiftModifier;
  if (Chance(0.1)) m |= Qt::ControlModifier;
  if (Chance(0.05)) m |= Qt::AltModifier;
  return m;
}

std::string Where(QPoint at) {
  return " at (" + std::to_string(at.x()) + ", " + std::to_string(at.y()) + ")";
}

// A pointer button that is already down cannot go down again, nor one that is up come up: such
// steps of a plan become plain moves.
WindowSoak::Action WindowSoak::PressAction(QPoint at, Qt::MouseButton button) {
  const Qt::KeyboardModifiers modifiers = AnyModifiers();
  return [this, at, button, modifiers]() mutable {
    if (button != Qt::LeftButton && OnScrollBar(at)) button = Qt::LeftButton;
    if (fDown & button) return MoveAction(at)();
    fDown |= button;
    ++fInputEvents;
    Press(at, button, modifiers);
    return "press button " + std::to_string(button) + Where(at);
  };
}

WindowSoak::Action WindowSoak::MoveAction(QPoint at) {
  const Qt::KeyboardModifiers modifiers = AnyModifiers();
  return [this, at, modifiers] {
    ++fInputEvents;
    Move(at, modifiers);
    return "move" + Where(at);
  };
}

WindowSoak::Action WindowSoak::ReleaseAction(QPoint at, Qt::MouseButton button) {
  const Qt::KeyboardModifiers modifiers = AnyModifiers();
  return [this, at, button, modifiers] {
    if (!(fDown & button)) return MoveAction(at)();
    fDown &= ~Qt::MouseButtons(button);
    ++fInputEvents;
    Release(at, button, modifiers);
    return "release button " + std::to_string(button) + Where(at);
  };
}

// Only with the button up, as a double click needs.
WindowSoak::Action WindowSoak::DoubleClickAction(QPoint at, Qt::MouseButton button) {
  return [this, at, button]() mutable {
    if (button != Qt::LeftButton && OnScrollBar(at)) button = Qt::LeftButton;
    if (fDown & button) return MoveAction(at)();
    fInputEvents += 4;
    DoubleClick(at, button);
    return "double click button " + std::to_string(button) + Where(at);
  };
}

WindowSoak::Action WindowSoak::KeyAction() {
  // Undo or redo now and then (Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y, taken by the Edit menu).
  if (Chance(0.15)) {
    const int pick = Uniform(0, 2);
    const int key = pick == 2 ? int{Qt::Key_Y} : int{Qt::Key_Z};
    const Qt::KeyboardModifiers modifiers =
        pick == 1 ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    return [this, key, modifiers] {
      ++fInputEvents;
      Key(key, modifiers);
      return "key " + std::to_string(key) + " modifiers " + std::to_string(modifiers.toInt());
    };
  }
  // Delete most of the time; else keys that must do nothing, '.' among them (its character
  // code is Delete's virtual-key code), and any of them with modifiers or repeating.
  static constexpr std::array<int, 10> kOthers = {
      Qt::Key_Period, Qt::Key_A,     Qt::Key_Escape, Qt::Key_Tab,   Qt::Key_Backspace,
      Qt::Key_Return, Qt::Key_Shift, Qt::Key_F2,     Qt::Key_Space, Qt::Key_Insert};
  const int key =
      Chance(0.7) ? int{Qt::Key_Delete} : kOthers[static_cast<std::size_t>(Uniform(0, 9))];
  const Qt::KeyboardModifiers modifiers = AnyModifiers();
  const bool repeat = Chance(0.1);
  return [this, key, modifiers, repeat] {
    ++fInputEvents;
    Key(key, modifiers, repeat);
    return "key " + std::to_string(key) + " modifiers " + std::to_string(modifiers.toInt()) +
           (repeat ? " auto-repeat" : "");
  };
}

WindowSoak::Action WindowSoak::ResizeAction() {
  int w = 0;
  int h = 0;
  bool forced = false;
  switch (Uniform(0, 4)) {
    case 0:  // tiny, below the window's minimum: the drawing area vanishes and the panels are cut
             // off
      w = Uniform(1, 60);
      h = Uniform(1, 60);
      forced = true;
      break;
    case 1:
      w = 3840;
      h = 2160;
      break;
    default:
      w = Uniform(1, 3840);
      h = Uniform(1, 2160);
      break;
  }
  return [this, w, h, forced] {
    ++fInputEvents;
    if (forced)
      ForceClientSize(w, h);
    else
      ResizeClient(w, h);
    return (forced ? "force the size " : "resize to ") + std::to_string(w) + " x " +
           std::to_string(h);
  };
}

// A change of picture size, as Image > Picture Size makes it (its dialog is tested on its own):
// back to a new picture's size now and then, else any size up to a few screens' worth.
WindowSoak::Action WindowSoak::PictureSizeAction() {
  const TPictureSize size =
      Chance(0.3) ? TPictureSize{} : TPictureSize{Uniform(1, 900), Uniform(1, 700)};
  return [this, size] {
    ++fInputEvents;
    const bool taken = Form().SetPictureSize(size);
    fPictureSizes += taken ? 1 : 0;
    return "picture size " + std::to_string(size.Width) + " x " + std::to_string(size.Height) +
           (taken ? "" : " (not taken)");
  };
}

// Gestures as a person makes them: drags on the drawing area (with a key or a tool click now
// and then in the middle), clicks on the buttons, sweeps over the grid, keys, stray pointer
// events anywhere, double clicks, the event loop catching up, resizes and picture sizes.
void WindowSoak::PlanGesture() {
  const int kind = Uniform(0, 999);
  if (kind < 280) {
    const Qt::MouseButton button = AnyButton();
    QPoint at = OnImage();
    fPlan.push_back(PressAction(at, button));
    for (int moves = Uniform(0, 6); moves > 0; --moves) {
      at = OnImage();
      fPlan.push_back(MoveAction(at));
      if (Chance(0.04)) fPlan.push_back(KeyAction());
      if (Chance(0.04)) {
        const QPoint on = PointIn(AnyButtonView(), 0);
        fPlan.push_back(PressAction(on, Qt::LeftButton));
        fPlan.push_back(ReleaseAction(on, Qt::LeftButton));
      }
    }
    fPlan.push_back(ReleaseAction(at, button));
  } else if (kind < 500) {
    const Qt::MouseButton button = AnyButton();
    const QPoint at = PointIn(AnyButtonView(), 0);
    fPlan.push_back(PressAction(at, button));
    const QPoint off = Chance(0.1) ? Anywhere() : at;
    if (off != at) fPlan.push_back(MoveAction(off));
    fPlan.push_back(ReleaseAction(off, button));
  } else if (kind < 620) {
    const Qt::MouseButton button = AnyButton();
    QPoint at = PointIn(Window().GridView(), 4);
    fPlan.push_back(PressAction(at, button));
    for (int moves = Uniform(0, 3); moves > 0; --moves) {
      at = Chance(0.8) ? PointIn(Window().GridView(), 40) : Anywhere();
      fPlan.push_back(MoveAction(at));
    }
    fPlan.push_back(ReleaseAction(at, button));
  } else if (kind < 780) {
    fPlan.push_back(KeyAction());
  } else if (kind < 880) {
    const QPoint at = Chance(0.5) ? OnImage() : Anywhere();
    switch (Uniform(0, 2)) {
      case 0:
        fPlan.push_back(PressAction(at, AnyButton()));
        break;
      case 1:
        fPlan.push_back(MoveAction(at));
        break;
      default:
        fPlan.push_back(ReleaseAction(at, AnyButton()));
        break;
    }
  } else if (kind < 900) {
    const QPoint at = Chance(0.6)   ? OnImage()
                      : Chance(0.5) ? PointIn(AnyButtonView(), 0)
                                    : PointIn(Window().GridView(), 4);
    fPlan.push_back(DoubleClickAction(at, AnyButton()));
  } else if (kind < 990) {
    fPlan.push_back([] {
      Settle();
      return std::string("event loop runs");
    });
  } else if (kind < 995) {
    fPlan.push_back(PictureSizeAction());
  } else {
    fPlan.push_back(ResizeAction());
  }
}

std::string WindowSoak::NextEvent() {
  if (fPlan.empty()) PlanGesture();
  const Action next = std::move(fPlan.front());
  fPlan.pop_front();
  return next();
}

// The form's area is drawn again at once, as the system may have it drawn at any moment (a
// repaint of the top-level window does not always reach the area on the offscreen platform).
std::string WindowSoak::CheckRepaint() {
  Window().FormArea().repaint();
  return FirstDifference(ReferenceRaster(Form()), Form().Image1.Picture());
}

void WindowSoak::Rest() {
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    if (!(fDown & button)) continue;
    fDown &= ~Qt::MouseButtons(button);
    Release(At(Window().Image1View(), QPoint(0, 0)), button);
  }
  ResizeClient(419, 337);
  // The rasters take the picture's size: both measurements see a new picture's.
  if (Form().Image1.Picture().Width() != kSurfaceWidth ||
      Form().Image1.Picture().Height() != kSurfaceHeight)
    Form().SetPictureSize(TPictureSize{});
  Settle();
}

TEST_F(WindowSoak, TwentyThousandRandomEventsKeepTheEditorSoundAndItsHeapSteady) {
  [[maybe_unused]] std::size_t baseline = 0;  // read only where the heap is checked
  std::size_t mostShapes = 0;
  for (int step = 1; fInputEvents < kEvents; ++step) {
    const int before = fInputEvents;
    fHistory.push_back(std::to_string(step) + ": " + NextEvent());
    if (fHistory.size() > kHistory) fHistory.pop_front();

    const std::string broken = CheckInvariants(Form(), fPressSinceRelease);
    ASSERT_TRUE(broken.empty()) << Report(step, broken);
    ASSERT_TRUE(fErrors.empty()) << Report(step, "a handler raised: " + fErrors.front());
    mostShapes = std::max(mostShapes, Form().Metas().size());

    // Now and then the system has the window drawn again: the drawing area must then show
    // exactly the listed shapes, and the rubber band during a creation drag.
    if (step % 97 == 0) {
      const std::string difference = CheckRepaint();
      ASSERT_TRUE(difference.empty()) << Report(step, "repaint: " + difference);
    }
    if (before < kBaselineEvents && fInputEvents >= kBaselineEvents) {
      Rest();
      baseline = HeapInUse();
    }
  }
  Rest();
  const std::string difference = CheckRepaint();
  ASSERT_TRUE(difference.empty()) << Report(0, "final repaint: " + difference);
  std::cout << "[ soak     ] " << fInputEvents << " input events, at most " << mostShapes
            << " shapes listed, " << Form().Metas().size() << " at the end, " << fPictureSizes
            << " picture sizes taken\n";
  EXPECT_GT(fPictureSizes, 10);

#ifdef PLOTWICK_ASAN
  // AddressSanitizer takes malloc over and keeps freed blocks in quarantine, so the heap
  // figure means nothing there; its leak checker covers this run instead.
  std::cout << "[ soak     ] heap check skipped under AddressSanitizer\n";
#else
  const std::size_t after = HeapInUse();
  std::cout << "[ soak     ] heap in use: " << baseline << " bytes after " << kBaselineEvents
            << " events, " << after << " after " << fInputEvents << "\n";
  const std::size_t grown = after > baseline ? after - baseline : 0;
  EXPECT_LE(grown, kMiB) << "the heap grew by " << grown << " bytes from event " << kBaselineEvents
                         << " to event " << fInputEvents;
#endif
}

}  // namespace
