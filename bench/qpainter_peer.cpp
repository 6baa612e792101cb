/*
 * Repaints a scene through QPainter into one QImage that is kept from one repaint to the next.
 * Repaint first covers the whole image with the surface colour, then draws the shapes in vector
 * order, so later ones cover earlier ones. A selected shape gets its frame and handles right after
 * its own figure, before the next shape is drawn.
 */
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "bench/peers.h"
#include "platform/graphics/bitmap.h"

namespace {

QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// Qt's QRect whose 1-pixel outline lies on the border of our box.
QRect OutlineRect(const SceneShape& s) {
  const int x0 = std::min(s.Left, s.Right);
  const int y0 = std::min(s.Top, s.Bottom);
  // With Left 10 and Right 20 the QRect is 9 wide and its outline touches columns 10 to 19.
  // Callers rule out empty boxes first, as those would give a size of -1.
  return QRect(x0, y0, std::max(s.Left, s.Right) - x0 - 1, std::max(s.Top, s.Bottom) - y0 - 1);
}

void DrawDecoration(QPainter& p, const SceneShape& s) {
  if (s.Left != s.Right && s.Top != s.Bottom) {
    QPen dashed(Qt::black, 1, Qt::CustomDashLine);
    dashed.setDashPattern({kPeerDash, kPeerGap});
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawRect(OutlineRect(s));
  }
  const std::int32_t mx = s.Left + (s.Right - s.Left) / 2;
  const std::int32_t my = s.Top + (s.Bottom - s.Top) / 2;
  const std::int32_t centres[8][2] = {{s.Left, s.Top},     {s.Left, my},     {s.Left, s.Bottom},
                                      {mx, s.Top},         {s.Right, s.Top}, {s.Right, my},
                                      {s.Right, s.Bottom}, {mx, s.Bottom}};
  // A centre at 10 fills 7 to 12. The handles are drawn even for an empty box.
  for (const auto& c : centres) p.fillRect(QRect(c[0] - 3, c[1] - 3, 6, 6), Qt::black);
}

}  // namespace

QPainterPeer::QPainterPeer(QImage::Format format, TPictureSize size)
    : fImage(size.Width, size.Height, format) {}

void QPainterPeer::Repaint(const std::vector<SceneShape>& scene) {
  QPainter p(&fImage);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(fImage.rect(), ToQColor(kSurfaceColor));
  for (const SceneShape& s : scene) {
    const bool boxEmpty = s.Left == s.Right || s.Top == s.Bottom;
    // Set anew for each shape, because DrawDecoration leaves its dashed black pen in the painter.
    p.setPen(QPen(ToQColor(s.ForeColor), 1));
    switch (s.Kind) {
      case ShapeKind::Line:
        // Only coinciding ends skip the line; testing boxEmpty here would also drop horizontal and
        // vertical lines.
        if (s.Left != s.Right || s.Top != s.Bottom) p.drawLine(s.Left, s.Top, s.Right, s.Bottom);
        break;
      case ShapeKind::HollowRectangle:
      case ShapeKind::FilledRectangle:
        if (!boxEmpty) {
          p.setBrush(s.Kind == ShapeKind::FilledRectangle ? QBrush(ToQColor(s.BackColor))
                                                          : QBrush());
          p.drawRect(OutlineRect(s));
        }
        break;
      case ShapeKind::HollowEllipse:
      case ShapeKind::FilledEllipse:
        if (!boxEmpty) {
          p.setBrush(s.Kind == ShapeKind::FilledEllipse ? QBrush(ToQColor(s.BackColor)) : QBrush());
          p.drawEllipse(OutlineRect(s));
        }
        break;
    }
    if (s.Selected) DrawDecoration(p, s);
  }
}
