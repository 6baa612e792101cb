#include "platform/qt/color_grid_view.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QString>
#include <cmath>

#include "platform/qt/accessibility.h"
#include "platform/qt/bevel.h"
#include "platform/qt/handler_errors.h"
#include "platform/qt/input.h"

namespace {

QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// The grid pixel under a pointer position; positions left of or above the grid are
// negative and the grid clamps them.
std::int32_t GridPixelOf(qreal position) { return static_cast<std::int32_t>(std::floor(position)); }

}  // namespace

ColorGridView::ColorGridView(TColorGrid& model, QWidget* parent) : QWidget(parent), fModel(model) {
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  InstallControlAccessibility();
  fModel.OnCellChanged = [this](int cell) {
    update(CellRect(cell));
    // A cell's description tells whether it is the outline or the fill colour, and either
    // makes it selected.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    described.setChild(cell);
    QAccessible::updateAccessibility(&described);
    // Qt's AT-SPI bridge turns a selection event, not a state event, into the cell's
    // "selected" state change.
    const bool selected = fModel.ForegroundIndex() == cell || fModel.BackgroundIndex() == cell;
    QAccessibleEvent changed(this,
                             selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
    changed.setChild(cell);
    QAccessible::updateAccessibility(&changed);
  };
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
  if (fFocusShown) DrawFocusFrame(painter, CellRect(fModel.CursorCell()).adjusted(2, 2, -2, -2));
}

void ColorGridView::focusInEvent(QFocusEvent* event) {
  SetFocusShown(ShowsFocusFrame(event->reason()));
  QWidget::focusInEvent(event);
}

void ColorGridView::focusOutEvent(QFocusEvent* event) {
  SetFocusShown(false);
  QWidget::focusOutEvent(event);
}

void ColorGridView::SetFocusShown(bool shown) {
  if (fFocusShown == shown) return;
  fFocusShown = shown;
  update(CellRect(fModel.CursorCell()));
}

// Left and Right (Home, End) move the cell cursor; Space takes its cell as the outline
// colour, Shift+Space as the fill colour. Up and Down have no row to go to and do nothing
// rather than move the selected shapes. Every other key goes on to the window.
void ColorGridView::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const int before = fModel.CursorCell();
  switch (event->key()) {
    case Qt::Key_Left:
      fModel.MoveCursor(-1);
      break;
    case Qt::Key_Right:
      fModel.MoveCursor(1);
      break;
    case Qt::Key_Home:
      fModel.SetCursorCell(0);
      break;
    case Qt::Key_End:
      fModel.SetCursorCell(TColorGrid::kCells - 1);
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
      break;
    case Qt::Key_Space:
      if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) {
        event->ignore();
        return;
      }
      if (!event->isAutoRepeat())
        RunHandler([&] { fModel.PickCursorCell(mods == Qt::ShiftModifier ? mbRight : mbLeft); });
      return;
    default:
      event->ignore();
      return;
  }
  if (fModel.CursorCell() != before) {
    QAccessibleEvent moved(this, QAccessible::Focus);
    moved.setChild(fModel.CursorCell());
    QAccessible::updateAccessibility(&moved);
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
