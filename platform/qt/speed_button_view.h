#pragma once

#include <QWidget>

#include "platform/controls/speed_button.h"

// Shows a TSpeedButton (raised face, sunken while down or while pressed and held over it)
// and turns left-button presses into clicks: the click comes when the button is released
// over it. Other pointer buttons do nothing. Never takes the keyboard focus.
class SpeedButtonView final : public QWidget {
 public:
  SpeedButtonView(TSpeedButton& model, QWidget* parent);
  ~SpeedButtonView() override;

  // Whether the face shows the button pressed.
  bool ShownDown() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool Over(const QMouseEvent& event) const;
  void SetPressedOver(bool over);

  TSpeedButton& fModel;
  bool fHeld = false;         // The left button went down on this button and is still down.
  bool fPressedOver = false;  // ...and the pointer is over the button now.
};
