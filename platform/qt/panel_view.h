#pragma once

#include <QWidget>

#include "platform/controls/panel.h"

// Shows a TPanel: a plain face with a raised one-pixel bevel. Its children keep their place
// relative to its top-left corner and are cut off at its edges.
class PanelView final : public QWidget {
 public:
  PanelView(const TPanel& model, QWidget* parent);

  const TPanel& Model() const { return fModel; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TPanel& fModel;
};
