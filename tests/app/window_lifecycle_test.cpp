// Keyboard focus, the repaint cycle, errors in handlers, and closing, on the real window.
#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/quit_on_signal.h"
#include "tests/app/gui_app.h"
#include "tests/app/window_fixture.h"

namespace {

struct KeyReport {
  std::uint16_t key;
  TShiftState shift;
  bool operator==(const KeyReport&) const = default;
};

std::ostream& operator<<(std::ostream& out, const KeyReport& k) {
  return out << "key " << k.key << " shift " << int{k.shift};
}

class WindowLifecycle : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto keyDown = Form().OnKeyDown;
    Form().OnKeyDown = [this, keyDown](TObject* s, std::uint16_t& key, TShiftState shift) {
      fKeys.push_back({key, shift});
      keyDown(s, key, shift);
    };
    auto paint = Form().OnPaint;
    Form().OnPaint = [this, paint](TObject* s) {
      ++fPaints;
      paint(s);
    };
  }

  std::vector<KeyReport> fKeys;
  int fPaints = 0;
};

TEST_F(WindowLifecycle, WindowHoldsTheFocusFromTheStart) {
  EXPECT_EQ(QApplication::focusWidget(), &Window());
  EXPECT_EQ(QApplication::activeWindow(), &Window());
  Key(Qt::Key_Delete);
  EXPECT_EQ(fKeys, (std::vector<KeyReport>{{46, 0}}));
  EXPECT_EQ(Form().Meta(), nullptr);
}

TEST_F(WindowLifecycle, EveryKeyReachesFormKeyDownWithItsCode) {
  Key(Qt::Key_Delete, Qt::ShiftModifier | Qt::ControlModifier);
  Key(Qt::Key_Delete, {}, true);  // auto-repeat
  Key(Qt::Key_A, Qt::AltModifier);
  Key(Qt::Key_Escape);
  Key(Qt::Key_F10);
  const std::vector<KeyReport> expected{
      {46, ssShift | ssCtrl}, {46, 0}, {65, ssAlt}, {27, 0}, {121, 0}};
  EXPECT_EQ(fKeys, expected);
}

TEST_F(WindowLifecycle, DeleteStillWorksAfterClicksOnEveryKindOfControl) {
  Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
  Drag({40, 40}, {140, 120});
  ASSERT_EQ(Form().Metas().size(), 1u);
  Click({90, 80});  // selects it
  ASSERT_NE(Form().Meta(), nullptr);
  Click(At(Window().ViewOf(Form().SpeedButton7), {12, 12}));  // "Up"
  Click(At(Window().GridView(), {12, 12}));                   // the grid
  Click(At(Window().Panel1View(), {20, 280}));                // the bare panel
  Click(At(Window().Panel2View(), {410, 15}));                // the other panel
  EXPECT_EQ(QApplication::focusWidget(), &Window());
  Key(Qt::Key_Delete);
  EXPECT_TRUE(Form().Metas().empty());
}

TEST_F(WindowLifecycle, RepaintRequestsOnlyMarkAndMergeIntoOneFormPaint) {
  fPaints = 0;
  Form().Invalidate();
  Form().Invalidate();
  Form().Invalidate();
  EXPECT_EQ(fPaints, 0) << "a request only marks the window";
  Settle();
  EXPECT_EQ(fPaints, 1);
  Settle();
  EXPECT_EQ(fPaints, 1);
}

TEST_F(WindowLifecycle, ResizeAndShowingAgainRunFormPaint) {
  fPaints = 0;
  ResizeClient(500, 400);
  EXPECT_GE(fPaints, 1);
  fPaints = 0;
  // The offscreen platform does not hide minimised windows; hiding stands in for it.
  Window().hide();
  Settle();
  Window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
  Settle();
  EXPECT_GE(fPaints, 1);
}

// A click on a control repaints only that control; the window's FormPaint is not run for it.
TEST_F(WindowLifecycle, ControlRepaintsDoNotRunFormPaint) {
  fPaints = 0;
  Click(At(Window().ViewOf(Form().SpeedButton3), {12, 12}));
  Click(At(Window().GridView(), {100, 12}));
  Settle();
  EXPECT_EQ(fPaints, 0);
}

TEST_F(WindowLifecycle, ErrorInAHandlerIsShownAndTheLoopGoesOn) {
  ShownErrors().clear();
  auto keyDown = Form().OnKeyDown;
  Form().OnKeyDown = [](TObject*, std::uint16_t&, TShiftState) {
    throw std::runtime_error("The handler failed");
  };
  Key(Qt::Key_Delete);
  ASSERT_EQ(ShownErrors().size(), 1u);
  EXPECT_EQ(ShownErrors()[0], "The handler failed");
  Form().OnKeyDown = keyDown;
  Click(At(Window().ViewOf(Form().SpeedButton2), {12, 12}));
  EXPECT_EQ(Form().Function(), 1) << "events after the error are handled";
  EXPECT_TRUE(Window().isVisible());
}

TEST_F(WindowLifecycle, ErrorsFromPointerHandlersAreShownToo) {
  ShownErrors().clear();
  auto fail = [](const char* text) {
    return [text](auto&&...) { throw std::runtime_error(text); };
  };
  Form().Image1.OnMouseDown = fail("press");
  Form().SpeedButton7.OnClick = fail("raise");
  Form().ColorGrid.OnChange = fail("colour");
  Form().OnPaint = fail("paint");
  Click({50, 50});
  Click(At(Window().ViewOf(Form().SpeedButton7), {12, 12}));
  Click(At(Window().GridView(), {100, 12}));
  Form().Invalidate();
  Settle();
  EXPECT_EQ(ShownErrors(), (std::vector<QString>{"press", "raise", "colour", "paint"}));
  EXPECT_EQ(Form().ColorGrid.ForegroundIndex(), 4) << "the grid kept the change the handler saw";
}

// Whether some widget of `window` is inside its paint event now.
bool Painting(QWidget& window) {
  if (window.testAttribute(Qt::WA_WState_InPaintEvent)) return true;
  const QList<QWidget*> children = window.findChildren<QWidget*>();
  return std::any_of(children.begin(), children.end(),
                     [](const QWidget* w) { return w->testAttribute(Qt::WA_WState_InPaintEvent); });
}

// The error box of a failed repaint opens once the paint is over, never inside it, and a
// repaint that fails again while its box waits adds no second box.
TEST_F(WindowLifecycle, RepaintErrorIsShownAfterThePaintOnce) {
  std::vector<bool> whilePainting;
  const auto show = TestApplication().ShowError;
  TestApplication().ShowError = [&](const QString& text) {
    whilePainting.push_back(Painting(Window()));
    ShownErrors().push_back(text);
  };
  ShownErrors().clear();
  int failures = 0;
  Form().OnPaint = [&failures](TObject*) {
    ++failures;
    throw std::runtime_error("The repaint failed");
  };
  Window().FormArea().repaint();
  Window().FormArea().repaint();
  EXPECT_EQ(failures, 2);
  EXPECT_TRUE(ShownErrors().empty()) << "no box opens inside the paint event";
  Settle();
  EXPECT_EQ(ShownErrors(), (std::vector<QString>{"The repaint failed"}));
  EXPECT_EQ(whilePainting, std::vector<bool>{false});
  Window().FormArea().repaint();
  Settle();
  EXPECT_EQ(ShownErrors().size(), 2u) << "a later failure has its own box";
  EXPECT_EQ(whilePainting, (std::vector<bool>{false, false}));
  TestApplication().ShowError = show;
}

TEST_F(WindowLifecycle, ClosingAsksNothingHidesTheWindowAndEndsTheLoop) {
  QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
  QTimer::singleShot(0, &Window(), [this] { EXPECT_TRUE(Window().close()); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(Window().isHidden());
  EXPECT_EQ(lastClosed.count(), 1);
  fPaints = 0;
  Settle();
  EXPECT_EQ(fPaints, 0) << "a hidden window is not repainted";
}

// Destroying the closed window runs FormDestroy exactly once, with the window already hidden.
TEST_F(WindowLifecycle, DestroyingTheClosedWindowRunsFormDestroyOnceAfterHiding) {
  struct End {
    bool windowHidden;
    std::size_t shapesLeft;
    bool operator==(const End&) const = default;
  };
  auto ends = std::make_shared<std::vector<End>>();
  Form().AfterFormDestroy = [ends, window = &Window()](const TForm1& form) {
    ends->push_back({window->isHidden(), form.Metas().size()});
  };
  Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
  Drag({40, 40}, {140, 120});
  QTimer::singleShot(0, &Window(), [this] { Window().close(); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(ends->empty()) << "closing alone does not destroy the form";
  DestroyWindow();
  ASSERT_EQ(ends->size(), 1u);
  EXPECT_TRUE(ends->front().windowHidden);
  EXPECT_EQ(ends->front().shapesLeft, 0u) << "FormDestroy freed the shapes";
}

// SIGTERM or SIGINT closes the window as its close box would and ends the event loop, also
// while a message box is open and runs a loop of its own; the window's end then runs
// FormDestroy once, as after any close.
TEST_F(WindowLifecycle, TerminationSignalClosesTheWindowAndEndsTheLoopsOfOpenBoxes) {
  for (const int signal : {SIGTERM, SIGINT}) {
    QuitOnSignal quitOnSignal(Window());
    Window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
    bool boxEnded = false;
    QTimer::singleShot(0, &Window(), [&boxEnded, signal] {
      QTimer::singleShot(0, [signal] { ::raise(signal); });
      QMessageBox::critical(nullptr, QStringLiteral("Plotwick"), QStringLiteral("A box"));
      boxEnded = true;
    });
    // Should the signal be lost, this ends the loops with a code that fails the test.
    QTimer lost;
    lost.setSingleShot(true);
    QObject::connect(&lost, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    lost.start(10000);
    EXPECT_EQ(QApplication::exec(), 0) << "signal " << signal;
    EXPECT_TRUE(boxEnded) << "signal " << signal;
    EXPECT_TRUE(Window().isHidden()) << "signal " << signal;
  }
  auto runs = std::make_shared<int>(0);
  Form().AfterFormDestroy = [runs](const TForm1&) { ++*runs; };
  DestroyWindow();
  EXPECT_EQ(*runs, 1);
}

}  // namespace
