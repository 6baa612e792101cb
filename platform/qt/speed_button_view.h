#pragma once

#include <QWidget>

#include "platform/controls/speed_button.h"

// Shows a TSpeedButton (raised face, sunken while down or while pressed and held over it)
// and turns left-button presses into clicks: the click comes when the button is released
// over it. Other pointer buttons do nothing. Tab gives it the keyboard focus, shown by a
// dotted frame inside the face while it came by keyboard, and Space then clicks it.
class SpeedButtonView final : public QWidget {
 public:
  SpeedButtonView(TSpeedButton& model, QWidget* parent);
  ~SpeedButtonView() override;

  // Whether the face shows the button pressed.
  bool ShownDown() const;
  // The focus frame shows.
  bool FocusShown() const { return fFocusShown; }
  const TSpeedButton& Model() const { return fModel; }
  // A click, as the accessibility press action gives it.
  void Press();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void SetFocusShown(bool shown);
  bool Over(const QMouseEvent& event) const;
  void SetPressedOver(bool over);

  TSpeedButton& fModel;
  bool fHeld = false;         // The left button went down on this button and is still down.
  bool fPressedOver = false;  // ...and the pointer is over the button now.
  bool fFocusShown = false;   // The focus came by keyboard and is still here.
};
