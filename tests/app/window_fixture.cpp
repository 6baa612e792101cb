/*
 * Drives a real window with hand-built mouse and key events and reads back what it shows. Points
 * come in relative to the form area, and SendMouse turns them into window and global positions.
 * Press and Release keep the set of held buttons, which every mouse event carries, so each press
 * needs its release before the next gesture. Events are sent synchronously, but the work they post
 * runs only when Settle is called.
 */
#include "tests/app/window_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "tests/app/gui_app.h"

void UseOffscreenScreens(const char* screensJson) {
  // Static, so one folder serves repeated calls; each call truncates and rewrites the same file.
  static QTemporaryDir folder;
  const QString config = QDir(folder.path()).filePath(QStringLiteral("screen.json"));
  QFile file(config);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(screensJson);
  file.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
}

void WindowTest::SetUp() {
  TestApplication();
  fWindow = std::make_unique<MainWindow>();
  fWindow->show();
  fWindow->activateWindow();
  // A failed wait returns from SetUp; googletest then skips the test body but still runs TearDown.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(fWindow.get()));
  ASSERT_TRUE(QTest::qWaitForWindowActive(fWindow.get()));
  Settle();
}

void WindowTest::TearDown() {
  // Also fine after DestroyWindow, since resetting an empty pointer does nothing.
  fWindow.reset();
  Settle();
}

QPoint WindowTest::At(const QWidget& control, QPoint local) const {
  return control.mapTo(&fWindow->FormArea(), local);
}

void WindowTest::SendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button,
                           Qt::KeyboardModifiers modifiers) {
  QWindow* window = fWindow->windowHandle();
  // The event goes to the native window, so the form area's offset is added: with the area at (0,
  // 20), point (10, 5) becomes (10, 25).
  const QPointF local(fWindow->FormArea().mapTo(fWindow.get(), at));
  QMouseEvent event(type, local, local, window->mapToGlobal(local), button, fHeld, modifiers);
  QCoreApplication::sendEvent(window, &event);
}

void WindowTest::Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  // Set before sending, because Qt's buttons() includes the button that a press is about.
  fHeld |= button;
  SendMouse(QEvent::MouseButtonPress, at, button, modifiers);
}

void WindowTest::Move(QPoint at, Qt::KeyboardModifiers modifiers) {
  SendMouse(QEvent::MouseMove, at, Qt::NoButton, modifiers);
}

void WindowTest::Release(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  // Cleared before sending, because buttons() on a release no longer includes the released button.
  fHeld &= ~Qt::MouseButtons(button);
  SendMouse(QEvent::MouseButtonRelease, at, button, modifiers);
}

void WindowTest::Click(QPoint at, Qt::MouseButton button) {
  Press(at, button);
  Release(at, button);
}

void WindowTest::DoubleClick(QPoint at, Qt::MouseButton button) {
  Click(at, button);
  // Click has already cleared the button, and the second press bypasses Press to carry the
  // double-click type.
  fHeld |= button;
  SendMouse(QEvent::MouseButtonDblClick, at, button, {});
  Release(at, button);
}

void WindowTest::Drag(QPoint from, QPoint to, Qt::MouseButton button) {
  Press(from, button);
  // From (20, 20) to (100, 90) this passes through (60, 55).
  Move((from + to) / 2);
  Move(to);
  Release(to, button);
}

void WindowTest::Key(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
  QCoreApplication::sendEvent(fWindow->windowHandle(), &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
  QCoreApplication::sendEvent(fWindow->windowHandle(), &release);
}

void WindowTest::Settle() {
  // Handlers may post further events, so later passes pick up what earlier ones left.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

QImage WindowTest::Screen() const {
  Settle();
  const QWidget& area = fWindow->FormArea();
  const QPoint origin = area.mapTo(fWindow.get(), QPoint(0, 0));
  return fWindow->screen()
      ->grabWindow(fWindow->winId(), origin.x(), origin.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

void WindowTest::ResizeClient(int width, int height) {
  fWindow->ResizeFormArea(width, height);
  Settle();
}

void WindowTest::ForceClientSize(int width, int height) {
  // Lifted before resizing, since Qt holds a widget's size to its minimum.
  fWindow->setMinimumSize(0, 0);
  fWindow->FormArea().setMinimumSize(0, 0);
  ResizeClient(width, height);
}

void WindowTest::ExpectEveryControlShownWhenShrunk() {
  fWindow->resize(1, 1);
  Settle();
  const QSize least = fWindow->size();
  EXPECT_GT(least.width(), 1);
  // expandedTo takes the larger value per dimension: (300, 200) with (280, 240) gives (300, 240).
  EXPECT_EQ(least, fWindow->minimumSize().expandedTo(fWindow->minimumSizeHint()));
  SCOPED_TRACE(testing::Message() << "shrunk to " << least.width() << " x " << least.height());

  const QMenuBar& bar = *fWindow->menuBar();
  EXPECT_TRUE(fWindow->rect().contains(bar.geometry())) << "the menu bar";
  // Needs at least one menu; a wrapped menu would have a larger top than this first one.
  const int row = bar.actionGeometry(bar.actions().first()).top();
  for (QAction* menu : bar.actions()) {
    const QRect place = bar.actionGeometry(menu);
    EXPECT_FALSE(place.isEmpty()) << menu->text().toStdString();
    EXPECT_TRUE(bar.rect().contains(place)) << menu->text().toStdString();
    EXPECT_EQ(place.top(), row) << menu->text().toStdString() << " on a row of its own";
  }

  const QWidget& area = fWindow->FormArea();
  EXPECT_TRUE(fWindow->rect().contains(area.geometry())) << "the form's client area";
  // QRect's bottom is top + height - 1, so a bar 22 high at 0 ends at 21 and the area starts at
  // 22.
  EXPECT_EQ(area.geometry().top(), bar.geometry().bottom() + 1);
  // Each control inside its parent, and so inside the window.
  const auto inside = [](const QWidget& control) {
    return control.parentWidget()->rect().contains(control.geometry());
  };
  EXPECT_TRUE(inside(fWindow->Image1View()));
  EXPECT_TRUE(inside(fWindow->Panel1View()));
  EXPECT_TRUE(inside(fWindow->Panel2View()));
  EXPECT_TRUE(inside(fWindow->GridView())) << "the colour grid";
  for (const TSpeedButton* button :
       {&Form().SpeedButton1, &Form().SpeedButton2, &Form().SpeedButton3, &Form().SpeedButton4,
        &Form().SpeedButton5, &Form().SpeedButton6, &Form().SpeedButton7, &Form().SpeedButton8})
    EXPECT_TRUE(inside(fWindow->ViewOf(*button))) << button->Caption();
  const QSize drawing = fWindow->Image1View().size();
  // Integer division makes the limits 188 and 153.
  EXPECT_GE(drawing.width(), 376 / 2);
  EXPECT_GE(drawing.height(), 307 / 2);
}
