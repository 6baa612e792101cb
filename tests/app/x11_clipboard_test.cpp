// The clipboard with a real second client: the window runs on the xcb platform against an X
// server of the test's own (Xvfb), and xclip, another X program, reads what Copy offers and
// offers SVG for Paste, as any other program would.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/application.h"
#include "app/edit_menu.h"
#include "app/main_window.h"
#include "picture/export.h"
#include "picture/file.h"
#include "tests/editor/step_names.h"

namespace {

// An X server for this test binary alone, on a display number it picks itself (-displayfd),
// and the application on it; a temporary home, so that nothing touches the real one.
class XServer final : public testing::Environment {
 public:
  // Starts the server, learns its display number through a pipe and only then creates the
  // application, because Qt reads DISPLAY, QT_QPA_PLATFORM and the home directories from the
  // environment at that point or later.
  void SetUp() override {
    fHome = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(fHome->isValid());
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    fServer = ::fork();
    ASSERT_GE(fServer, 0);
    // The child keeps the write end open across exec and passes its number to Xvfb. If exec fails,
    // _exit leaves at once, so the copied test process runs no exit handlers of its own.
    if (fServer == 0) {
      ::close(pipe[0]);
      const std::string fd = std::to_string(pipe[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipe[1]);
    std::string display;
    // Reads one character at a time up to the newline, waiting at most 20 seconds for each. As the
    // parent has closed its own write end, a server that dies early gives end of file here instead
    // of a full wait.
    pollfd ready{pipe[0], POLLIN, 0};
    char c = 0;
    while (::poll(&ready, 1, 20000) > 0 && ::read(pipe[0], &c, 1) == 1 && c != '\n') display += c;
    ::close(pipe[0]);
    ASSERT_FALSE(display.empty()) << "Xvfb gave no display number";
    const QByteArray home = fHome->path().toUtf8();
    ::setenv("DISPLAY", (":" + display).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("HOME", home.constData(), 1);
    // Each of these variables takes precedence over the default below HOME, so changing HOME alone
    // could still lead to the user's real directories.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "XDG_RUNTIME_DIR"}) {
      ::setenv(name, home.constData(), 1);
    }
    // Qt's application object refers to argc and argv for as long as it lives, so they are static
    // rather than locals of SetUp.
    static int argc = 1;
    static char name[] = "plotwick-x11-tests";
    static char* argv[] = {name, nullptr};
    fApplication = std::make_unique<Application>(argc, argv);
  }
  // The application leaves before its X server does.
  void TearDown() override {
    fApplication.reset();
    // googletest calls TearDown even after a failed SetUp. The check matters because kill with -1
    // would signal every process the user may signal.
    if (fServer > 0) {
      ::kill(fServer, SIGTERM);
      // Waiting reaps the child, so no zombie process remains.
      int status = 0;
      ::waitpid(fServer, &status, 0);
    }
  }

 private:
  std::unique_ptr<QTemporaryDir> fHome;
  std::unique_ptr<Application> fApplication;
  pid_t fServer = -1;
};

// Registered during static initialization, before the tests run. googletest takes ownership of the
// environment and deletes it.
[[maybe_unused]] const testing::Environment* const kServer =
    testing::AddGlobalTestEnvironment(new XServer);

// Runs xclip to its end while the window goes on answering the X server, as it must to hand
// over the clipboard.
QByteArray Xclip(const QStringList& arguments) {
  QProcess xclip;
  QEventLoop loop;
  // Connected before the start, so that even a very quick exit ends the loop. The timer ends it
  // after 20 seconds otherwise.
  QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  xclip.start(QStringLiteral("xclip"), arguments);
  loop.exec();
  EXPECT_EQ(xclip.state(), QProcess::NotRunning) << "xclip did not finish";
  EXPECT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
  return xclip.readAllStandardOutput();
}

// Calls the form's handlers directly instead of sending window events, so the coordinates are
// those of the drawing area. The release passes an empty shift state, as the button is up by then.
void Draw(TForm1& form, TSpeedButton& tool, int x0, int y0, int x1, int y1) {
  tool.Click();
  form.Image1.OnMouseDown(&form.Image1, mbLeft, ssLeft, x0, y0);
  form.Image1.OnMouseUp(&form.Image1, mbLeft, 0, x1, y1);
}

// Whether Paste shows enabled once the Edit menu opens, which is when the window looks at what
// the clipboard holds.
bool MenuEnablesPaste(MainWindow& window) {
  QMenu& menu = window.Edit().Menu();
  menu.popup(window.mapToGlobal(QPoint(0, 0)));
  const bool enabled = window.Edit().PasteAction().isEnabled();
  menu.hide();
  return enabled;
}

// A clipboard owner that never answers: xclip, stopped once it holds the clipboard and before
// the window has run its event loop to hear of it. Asking it anything waits for Qt's timeout.
class SilentOwner final {
 public:
  SilentOwner() {
    fXclip.setProcessChannelMode(QProcess::MergedChannels);
    // -verbose keeps xclip in the foreground and says when it holds the clipboard.
    fXclip.start(QStringLiteral("xclip"),
                 {QStringLiteral("-verbose"), QStringLiteral("-selection"),
                  QStringLiteral("clipboard"), QStringLiteral("-i"), QStringLiteral("/dev/null")});
    QByteArray said;
    while (!said.contains("Waiting for selection requests") && fXclip.waitForReadyRead(20000))
      said += fXclip.readAll();
    fHolds = said.contains("Waiting for selection requests");
    if (fHolds) ::kill(static_cast<pid_t>(fXclip.processId()), SIGSTOP);
  }
  ~SilentOwner() {
    ::kill(static_cast<pid_t>(fXclip.processId()), SIGCONT);
    fXclip.kill();
    fXclip.waitForFinished();
  }
  bool Holds() const { return fHolds; }

 private:
  QProcess fXclip;
  bool fHolds = false;
};

// The longest the event loop went without running a 20 ms timer while it ran for `span` ms.
qint64 LongestStall(int span) {
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0;
  qint64 longest = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    longest = std::max(longest, clock.elapsed() - last);
    last = clock.elapsed();
  });
  tick.start(20);
  QTest::qWait(span);
  return std::max(longest, clock.elapsed() - last);
}

// Qt waits 5 s for a clipboard owner's answer; a window that asked would stall that long.
constexpr qint64 kStalled = 2500;

TEST(X11Clipboard, AnOwnerThatNeverAnswersStallsNeitherTheStartNorAChange) {
  std::optional<SilentOwner> first(std::in_place);
  ASSERT_TRUE(first->Holds());
  QElapsedTimer start;
  start.start();
  MainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_LT(start.elapsed(), kStalled) << "the start waited for the clipboard's owner";
  EXPECT_LT(LongestStall(500), kStalled);

  // Another owner that never answers takes the clipboard: the window hears of it and goes on.
  first.reset();
  SilentOwner second;
  ASSERT_TRUE(second.Holds());
  EXPECT_LT(LongestStall(1500), kStalled) << "a clipboard change waited for its owner";
  EXPECT_TRUE(window.Edit().PasteAction().isEnabled()) << "Paste's key is left to try";
}

TEST(X11Clipboard, ASecondClientReadsOurShapeAsSvgAndAsAnImage) {
  MainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  TForm1& form = window.Form();
  Draw(form, form.SpeedButton6, 20, 30, 100, 90);
  ASSERT_TRUE(window.Edit().CopyAction().isEnabled());
  window.Edit().CopyAction().trigger();

  const QByteArray targets =
      Xclip({QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
             QStringLiteral("TARGETS"), QStringLiteral("-o")});
  EXPECT_TRUE(targets.contains("image/svg+xml")) << targets.toStdString();
  EXPECT_TRUE(targets.contains("image/png")) << targets.toStdString();

  const QByteArray svg =
      Xclip({QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
             QStringLiteral("image/svg+xml"), QStringLiteral("-o")});
  TImage image;
  const PictureReadResult read = ReadPicture(svg, QStringLiteral("xclip"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  ASSERT_EQ(read.Metas.size(), 1u);
  const TMeta& shape = *read.Metas[0];
  EXPECT_EQ((std::array{shape.fLeft, shape.fTop, shape.fRight, shape.fBottom}),
            (std::array{20, 30, 100, 90}));
  EXPECT_EQ(KindOf(shape), TShapeKind::kFilledRectangle);

  const QByteArray png =
      Xclip({QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
             QStringLiteral("image/png"), QStringLiteral("-o")});
  const QImage shown = QImage::fromData(png).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, RenderPicture(read.Metas).copy(QRect(20, 30, 80, 60)));
}

TEST(X11Clipboard, SvgThatASecondClientOffersPastesAsShapes) {
  MainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("offered.svg"));
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
        "<rect x='10' y='20' width='30' height='40' fill='#336699'/>"
        "<ellipse cx='100' cy='50' rx='20' ry='10' fill='none' stroke='red' "
        "stroke-width='1'/></svg>");
  }
  // xclip stays in the foreground (-quiet) to hand the SVG over until it is ended.
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"),
              {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
               QStringLiteral("-t"), QStringLiteral("image/svg+xml"), QStringLiteral("-i"), file});
  ASSERT_TRUE(xclip.waitForStarted());
  QAction& paste = window.Edit().PasteAction();
  EXPECT_TRUE(QTest::qWaitFor([&] { return MenuEnablesPaste(window); }, 20000))
      << "Paste follows the clipboard that another client took";
  paste.trigger();
  xclip.kill();
  xclip.waitForFinished();

  const auto& metas = window.Form().Metas();
  ASSERT_EQ(metas.size(), 2u);
  EXPECT_EQ(KindOf(*metas[0]), TShapeKind::kFilledRectangle);
  EXPECT_EQ((std::array{metas[0]->fLeft, metas[0]->fTop, metas[0]->fRight, metas[0]->fBottom}),
            (std::array{10, 20, 40, 60}));
  EXPECT_EQ(KindOf(*metas[1]), TShapeKind::kHollowEllipse);
  EXPECT_EQ(window.Form().Meta(), metas[1].get());
  EXPECT_EQ(NameText(window.Form().History().UndoName()), "Paste");
}

}  // namespace
