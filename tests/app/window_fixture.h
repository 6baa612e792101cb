#pragma once

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <memory>

#include "app/main_window.h"
#include "platform/qt/color_grid_view.h"
#include "platform/qt/image_view.h"
#include "platform/qt/panel_view.h"
#include "platform/qt/speed_button_view.h"

// Makes the offscreen platform show the screens of `screensJson` (its configfile format). The
// screens are read when the application is made, so a test binary calls it before the first
// window test's SetUp, and the file lasts for the whole run.
void UseOffscreenScreens(const char* screensJson);

// The real window, shown on the offscreen platform and active. Pointer and key input goes to
// the window as the system's would: Qt routes it to the control under the pointer, a held
// button keeps going to the control it was pressed on, and keys go to the focus.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TForm1& Form() { return fWindow->Form(); }
  MainWindow& Window() { return *fWindow; }

  // A point of a control in the coordinates of the form's client area (below the menu bar),
  // in which the pointer helpers take their points.
  QPoint At(const QWidget& control, QPoint local) const;

  void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {});
  void Move(QPoint at, Qt::KeyboardModifiers modifiers = {});
  void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {});
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton);
  // A double click as the window receives it: press, release, then the second press as a
  // double click, and its release.
  void DoubleClick(QPoint at, Qt::MouseButton button = Qt::LeftButton);
  // A press, moves along the way, and the release at the end, all with `button` held.
  void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton);
  void Key(int key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false);

  // Runs the posted events, and with them any pending repaint.
  static void Settle();
  // What the screen shows of the form's client area (below the menu bar) now.
  QImage Screen() const;
  // Destroys the window now, as leaving main does.
  void DestroyWindow() { fWindow.reset(); }
  // Resizes the form's client area and lets the window repaint. The window keeps its
  // minimum size, as a window manager keeps it.
  void ResizeClient(int width, int height);
  // The same below the window's minimum, as a window manager that ignores it (a tiling one)
  // may make the window; the window has no minimum from then on.
  void ForceClientSize(int width, int height);
  // Shrinks the window as far as it goes and checks that every control still shows whole:
  // the menu bar's menus on one row, the buttons, the colour grid and a drawing area of at
  // least half the raster each way.
  void ExpectEveryControlShownWhenShrunk();

 private:
  void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button,
                 Qt::KeyboardModifiers modifiers);

  std::unique_ptr<MainWindow> fWindow;
  Qt::MouseButtons fHeld;
};
