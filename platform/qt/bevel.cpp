/*
 * Paints the edge as four one-pixel filled strips in palette colours, leaving the box's interior
 * untouched.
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
  // Filled last, so the shared top-right and bottom-left corners take this colour. QRect's
  // bottom() is inclusive: top 0, height 10 gives row 9.
  painter.fillRect(box.left(), box.bottom(), box.width(), 1, bottomRight);
  painter.fillRect(box.right(), box.top(), 1, box.height(), bottomRight);
}
