#pragma once

#include <QRect>
#include <QWidget>

#include "platform/controls/color_grid.h"

// Shows a TColorGrid: its cells in their colours, the foreground and background cells
// labelled, and feeds it the pointer in grid pixels. A left or right press holds the
// pointer until that button is released, so a drag sweeps along the row. Tab gives it the
// keyboard focus: the arrows then move a cell cursor, framed while the focus came by
// keyboard, and Space or Shift+Space take its cell as a left or right click does.
class ColorGridView final : public QWidget {
 public:
  ColorGridView(TColorGrid& model, QWidget* parent);
  ~ColorGridView() override;

  static QRect CellRect(int cell);
  bool FocusShown() const { return fFocusShown; }
  const TColorGrid& Model() const { return fModel; }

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

  TColorGrid& fModel;
  bool fFocusShown = false;
};
