#pragma once

#include <QWidget>

// Shows a TPanel: a plain face with a raised one-pixel bevel. Its children keep their place
// relative to its top-left corner and are cut off at its edges; the window places it from
// the panel's bounds.
class PanelView final : public QWidget {
 public:
  explicit PanelView(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
