/*
 * Fills the whole widget with the palette's button brush, then draws the bevel over that fill.
 */
#include "platform/qt/panel_view.h"

#include <QPainter>

#include "platform/qt/bevel.h"

PanelView::PanelView(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void PanelView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  DrawBevel(painter, rect(), palette(), Bevel::Raised);
}
