/*
 * Paints one-pixel edges and focus frames with plain fills, leaving the painter's pen and brush
 * alone, and decides from the focus reason whether a frame is due.
 */
#include "platform/qt/bevel.h"

void DrawBevel(QPainter& painter, QRect box, const QPalette& palette, Bevel bevel) {
  if (box.width() < 1 || box.height() < 1) return;
  const QColor light = palette.light().color();
  const QColor dark = palette.dark().color();
  const QColor& topLeft = bevel == Bevel::Raised ? light : dark;
  const QColor& bottomRight = bevel == Bevel::Raised ? dark : light;
  painter.fillRect(box.left(), box.top(), box.width(), 1, topLeft);
  painter.fillRect(box.left(), box.top(), 1, box.height(), topLeft);
  // Drawn after the top and left, so the shared top-right and bottom-left corners take this
  // colour.
  painter.fillRect(box.left(), box.bottom(), box.width(), 1, bottomRight);
  painter.fillRect(box.right(), box.top(), 1, box.height(), bottomRight);
}

bool ShowsFocusFrame(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

void DrawFocusFrame(QPainter& painter, QRect box) {
  if (box.width() < 1 || box.height() < 1) return;
  const auto dot = [&](int x, int y) {
    // Parity of the painter's coordinates, not of the offset in the box: (2,2) is black, (3,2)
    // white.
    painter.fillRect(x, y, 1, 1, ((x + y) & 1) ? Qt::white : Qt::black);
  };
  for (int x = box.left(); x <= box.right(); ++x) {
    dot(x, box.top());
    dot(x, box.bottom());
  }
  // The corners are already drawn; a box up to two pixels high has no rows left.
  for (int y = box.top() + 1; y < box.bottom(); ++y) {
    dot(box.left(), y);
    dot(box.right(), y);
  }
}
