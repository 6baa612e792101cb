#include "editor/picture_svg_geometry.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "editor/picture_format.h"
#include "platform/graphics/bitmap.h"

namespace {

// Shortest plain decimal that keeps six places: SVG numbers take no exponent in attributes
// that every viewer reads.
QByteArray Num(double v) {
  QByteArray text = QByteArray::number(v, 'f', 6);
  while (text.endsWith('0')) text.chop(1);
  if (text.endsWith('.')) text.chop(1);
  if (text == "-0") text = "0";
  return text;
}

QByteArray Attr(const char* name, const QByteArray& value) {
  return QByteArray(" ") + name + "=\"" + value + '"';
}

// A box as the canvas draws it: columns Lo .. Hi - 1, rows likewise.
struct Box {
  std::int64_t Left, Top, Right, Bottom;
  std::int64_t Width() const { return Right - Left; }
  std::int64_t Height() const { return Bottom - Top; }
};

Box BoxOf(const TMeta& s) {
  return {std::min(s.fLeft, s.fRight), std::min(s.fTop, s.fBottom),
          std::max(s.fLeft, s.fRight), std::max(s.fTop, s.fBottom)};
}

// Columns and rows one beyond each side of the surface show nothing, so a rectangle may be
// cut back to them without a visible change; viewers then see only small numbers.
Box ClampToMargin(Box b) {
  const auto cx = [](std::int64_t v) { return std::clamp<std::int64_t>(v, -1, kSurfaceWidth + 1); };
  const auto cy = [](std::int64_t v) { return std::clamp<std::int64_t>(v, -1, kSurfaceHeight + 1); };
  return {cx(b.Left), cy(b.Top), cx(b.Right), cy(b.Bottom)};
}

// The outline runs on the centres of the box's outer pixels, one pixel wide; a box one pixel
// thin is all outline, and an empty box draws nothing (SVG draws no rect of zero size).
QByteArray RectElement(const TMeta& s, bool filled, const QByteArray& data) {
  const Box b = ClampToMargin(BoxOf(s));
  QByteArray e = "<rect";
  if (b.Width() == 0 || b.Height() == 0) {
    e += Attr("x", Num(b.Left)) + Attr("y", Num(b.Top)) + Attr("width", "0") + Attr("height", "0");
  } else if (b.Width() == 1 || b.Height() == 1) {
    e += Attr("x", Num(b.Left)) + Attr("y", Num(b.Top)) + Attr("width", Num(b.Width())) +
         Attr("height", Num(b.Height())) + Attr("fill", ColorText(s.fForeColor));
  } else {
    e += Attr("x", Num(b.Left + 0.5)) + Attr("y", Num(b.Top + 0.5)) +
         Attr("width", Num(b.Width() - 1)) + Attr("height", Num(b.Height() - 1)) +
         Attr("fill", filled ? ColorText(s.fBackColor) : QByteArray("none")) +
         Attr("stroke", ColorText(s.fForeColor));
  }
  return e + data + "/>";
}

// The canvas's region is the pixels whose centres lie in the ellipse inscribed in the box,
// and its outline the region's border pixels: a one-pixel stroke on the ellipse half a pixel
// inside the box comes closest. A box at most two pixels thin is all outline.
QByteArray EllipseElement(const TMeta& s, bool filled, const QByteArray& data) {
  const Box b = BoxOf(s);
  const double cx = static_cast<double>(b.Left) + static_cast<double>(b.Width()) / 2;
  const double cy = static_cast<double>(b.Top) + static_cast<double>(b.Height()) / 2;
  QByteArray e = "<ellipse" + Attr("cx", Num(cx)) + Attr("cy", Num(cy));
  if (b.Width() == 0 || b.Height() == 0) {
    e += Attr("rx", "0") + Attr("ry", "0");
  } else if (b.Width() <= 2 || b.Height() <= 2) {
    e += Attr("rx", Num(static_cast<double>(b.Width()) / 2)) +
         Attr("ry", Num(static_cast<double>(b.Height()) / 2)) + Attr("fill", ColorText(s.fForeColor));
  } else {
    e += Attr("rx", Num((static_cast<double>(b.Width()) - 1) / 2)) +
         Attr("ry", Num((static_cast<double>(b.Height()) - 1) / 2)) +
         Attr("fill", filled ? ColorText(s.fBackColor) : QByteArray("none")) +
         Attr("stroke", ColorText(s.fForeColor));
  }
  return e + data + "/>";
}

// The canvas puts one pixel on each column (or row) of the major axis, on the minor-axis
// pixel nearest the ideal line between the pixel centres, halves away from the start. A
// stroke as wide as the cosine of the slope covers exactly one pixel centre per column; a
// nudge of a quarter of the smallest step away from the start settles the halves. Its butt
// ends lie half a column before the first pixel and half a column before the excluded end.
QByteArray LineElement(const TMeta& s, const QByteArray& data) {
  const std::int64_t dx = std::int64_t{s.fRight} - s.fLeft;
  const std::int64_t dy = std::int64_t{s.fBottom} - s.fTop;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const double n = static_cast<double>(std::max(std::llabs(dx), std::llabs(dy)));
  double x1 = s.fLeft + 0.5;
  double y1 = s.fTop + 0.5;
  double x2 = x1;
  double y2 = y1;
  double width = 1;
  if (n > 0) {
    const double ux = static_cast<double>(dx) / n;  // one major step, in pixels
    const double uy = static_cast<double>(dy) / n;
    const double nudge = 1 / (4 * n);
    if (xMajor) {
      y1 += (dy < 0 ? -nudge : nudge);
    } else {
      x1 += (dx < 0 ? -nudge : nudge);
    }
    x2 = x1 + ux * (n - 0.5);
    y2 = y1 + uy * (n - 0.5);
    x1 -= ux * 0.5;
    y1 -= uy * 0.5;
    width = n / std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    // Far ends are cut back along the same line to a little beyond the surface, so that
    // viewers with short fixed-point numbers see only small ones.
    const double limit = 4096;
    if (std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)}) > limit) {
      double t0 = 0;
      double t1 = 1;
      const double px = x2 - x1;
      const double py = y2 - y1;
      const auto cut = [&](double p, double q) {  // keep where p * t <= q
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        return t0 <= t1;
      };
      const double m = 2;
      const bool visible = cut(-px, x1 + m) && cut(px, kSurfaceWidth + m - x1) &&
                           cut(-py, y1 + m) && cut(py, kSurfaceHeight + m - y1);
      if (visible) {
        const double ax = x1 + px * t0, ay = y1 + py * t0;
        x2 = x1 + px * t1;
        y2 = y1 + py * t1;
        x1 = ax;
        y1 = ay;
      } else {
        x1 = x2 = -m;
        y1 = y2 = -m;
      }
    }
  }
  QByteArray e = "<line" + Attr("x1", Num(x1)) + Attr("y1", Num(y1)) + Attr("x2", Num(x2)) +
                 Attr("y2", Num(y2)) + Attr("stroke", ColorText(s.fForeColor));
  if (width != 1) e += Attr("stroke-width", Num(width));
  return e + data + "/>";
}

}  // namespace

QByteArray ShapeElement(const TMeta& shape, const QByteArray& data) {
  switch (KindOf(shape)) {
    case PictureShapeKind::Line:
      return LineElement(shape, data);
    case PictureShapeKind::HollowEllipse:
      return EllipseElement(shape, false, data);
    case PictureShapeKind::FilledEllipse:
      return EllipseElement(shape, true, data);
    case PictureShapeKind::HollowRectangle:
      return RectElement(shape, false, data);
    case PictureShapeKind::FilledRectangle:
      return RectElement(shape, true, data);
  }
  return {};
}
