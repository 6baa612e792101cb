#include "platform/qt/color_grid_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QString>
#include <cmath>

#include "platform/qt/handler_errors.h"
#include "platform/qt/input.h"

namespace {

QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// The grid pixel under a pointer position; positions left of or above the grid are
// negative and the grid clamps them.
std::int32_t GridPixelOf(qreal position) { return static_cast<std::int32_t>(std::floor(position)); }

}  // namespace

ColorGridView::ColorGridView(TColorGrid& model, QWidget* parent) : QWidget(parent), fModel(model) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  fModel.OnCellChanged = [this](int cell) { update(CellRect(cell)); };
}

ColorGridView::~ColorGridView() { fModel.OnCellChanged = nullptr; }

QRect ColorGridView::CellRect(int cell) {
  return {cell * TColorGrid::kCellWidth, 0, TColorGrid::kCellWidth, TColorGrid::kCellHeight};
}

void ColorGridView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Labels are drawn in the label colour alone, without smoothing, so that each stays
  // readable on its cell whatever the colours either side of a glyph's edge.
  QFont labelFont = font();
  labelFont.setStyleStrategy(QFont::NoAntialias);
  painter.setFont(labelFont);
  for (int cell = 0; cell < TColorGrid::kCells; ++cell) {
    const QRect box = CellRect(cell);
    painter.fillRect(box, ToQColor(kGridColors[cell]));
    const std::string label = fModel.LabelOf(cell);
    if (label.empty()) continue;
    painter.setPen(ToQColor(TColorGrid::LabelColorOf(cell)));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(label));
  }
}

void ColorGridView::mousePressEvent(QMouseEvent* event) {
  const auto button = MouseButtonOf(event->button());
  if (!button) return;
  const std::int32_t x = GridPixelOf(event->position().x());
  const std::int32_t y = GridPixelOf(event->position().y());
  RunHandler([&] { fModel.MouseDown(*button, x, y); });
}

void ColorGridView::mouseMoveEvent(QMouseEvent* event) {
  const std::int32_t x = GridPixelOf(event->position().x());
  const std::int32_t y = GridPixelOf(event->position().y());
  RunHandler([&] { fModel.MouseMove(x, y); });
}

void ColorGridView::mouseReleaseEvent(QMouseEvent* event) {
  // The release ends a gesture, which the form may act on.
  if (const auto button = MouseButtonOf(event->button()))
    RunHandler([&] { fModel.MouseUp(*button); });
}
