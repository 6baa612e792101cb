#pragma once

#include <QRect>
#include <QWidget>

#include "platform/controls/color_grid.h"

// Shows a TColorGrid: its cells in their colours, the foreground and background cells
// labelled, and feeds it the pointer in grid pixels. A left or right press holds the
// pointer until that button is released, so a drag sweeps along the row. Never takes the
// keyboard focus.
class ColorGridView final : public QWidget {
 public:
  ColorGridView(TColorGrid& model, QWidget* parent);
  ~ColorGridView() override;

  static QRect CellRect(int cell);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TColorGrid& fModel;
};
