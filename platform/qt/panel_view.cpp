#include "platform/qt/panel_view.h"

#include <QPainter>

#include "platform/qt/bevel.h"

PanelView::PanelView(const TPanel& model, QWidget* parent) : QWidget(parent), fModel(model) {
  setFocusPolicy(Qt::NoFocus);
}

void PanelView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  DrawBevel(painter, rect(), palette(), Bevel::Raised);
}
