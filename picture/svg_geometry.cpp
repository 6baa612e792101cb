#include "picture/svg_geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "picture/format.h"
#include "platform/graphics/bitmap.h"

namespace {

// Plain decimal with at most six places and no exponent, which every viewer reads.
void AppendNumber(QByteArray& out, double v) {
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 6);
  if (error != std::errc()) end = text;
  char* last = end;
  if (std::find(text, end, '.') != end) {
    while (last[-1] == '0') --last;
    if (last[-1] == '.') --last;
  }
  if (last - text == 2 && text[0] == '-' && text[1] == '0') {
    out += '0';
    return;
  }
  out.append(text, last - text);
}

// The attributes of one element, appended to the file's text as they come.
class Element {
 public:
  Element(QByteArray& out, const char* name) : fOut(out) {
    fOut += '<';
    fOut += name;
  }
  Element& Attr(const char* name, double v) {
    Open(name);
    AppendNumber(fOut, v);
    return Close();
  }
  Element& Attr(const char* name, const char* text) {
    Open(name);
    fOut += text;
    return Close();
  }
  Element& Color(const char* name, TColor c) {
    Open(name);
    fOut += ColorText(c);
    return Close();
  }

 private:
  void Open(const char* name) {
    fOut += ' ';
    fOut += name;
    fOut += "=\"";
  }
  Element& Close() {
    fOut += '"';
    return *this;
  }
  QByteArray& fOut;
};

// A box as the canvas draws it: columns Lo .. Hi - 1, rows likewise.
struct Box {
  std::int64_t Left, Top, Right, Bottom;
  std::int64_t Width() const { return Right - Left; }
  std::int64_t Height() const { return Bottom - Top; }
};

Box BoxOf(const TMeta& s) {
  return {std::min(s.fLeft, s.fRight), std::min(s.fTop, s.fBottom), std::max(s.fLeft, s.fRight),
          std::max(s.fTop, s.fBottom)};
}

// Columns and rows one beyond each side of the surface show nothing, so a rectangle may be
// cut back to them without a visible change; viewers then see only small numbers.
Box ClampToMargin(Box b, TPictureSize size) {
  const auto cx = [&](std::int64_t v) { return std::clamp<std::int64_t>(v, -1, size.Width + 1); };
  const auto cy = [&](std::int64_t v) { return std::clamp<std::int64_t>(v, -1, size.Height + 1); };
  return {cx(b.Left), cy(b.Top), cx(b.Right), cy(b.Bottom)};
}

// The outline runs on the centres of the box's outer pixels, one pixel wide; a box one pixel
// thin is all outline, and an empty box draws nothing (SVG draws no rect of zero size).
void RectElement(QByteArray& out, const TMeta& s, bool filled, TPictureSize size) {
  const Box b = ClampToMargin(BoxOf(s), size);
  Element e(out, "rect");
  const auto d = [](std::int64_t v) { return static_cast<double>(v); };
  if (b.Width() == 0 || b.Height() == 0) {
    e.Attr("x", d(b.Left)).Attr("y", d(b.Top)).Attr("width", "0").Attr("height", "0");
  } else if (b.Width() == 1 || b.Height() == 1) {
    e.Attr("x", d(b.Left))
        .Attr("y", d(b.Top))
        .Attr("width", d(b.Width()))
        .Attr("height", d(b.Height()));
    e.Color("fill", s.fForeColor);
  } else {
    e.Attr("x", d(b.Left) + 0.5).Attr("y", d(b.Top) + 0.5);
    e.Attr("width", d(b.Width() - 1)).Attr("height", d(b.Height() - 1));
    if (filled) {
      e.Color("fill", s.fBackColor);
    } else {
      e.Attr("fill", "none");
    }
    e.Color("stroke", s.fForeColor);
  }
}

// The canvas's region is the pixels whose centres lie in the ellipse inscribed in the box,
// and its outline the region's border pixels: a one-pixel stroke on the ellipse half a pixel
// inside the box comes closest. A box at most two pixels thin is all outline.
void EllipseElement(QByteArray& out, const TMeta& s, bool filled) {
  const Box b = BoxOf(s);
  const double w = static_cast<double>(b.Width());
  const double h = static_cast<double>(b.Height());
  Element e(out, "ellipse");
  e.Attr("cx", static_cast<double>(b.Left) + w / 2).Attr("cy", static_cast<double>(b.Top) + h / 2);
  if (b.Width() == 0 || b.Height() == 0) {
    e.Attr("rx", "0").Attr("ry", "0");
  } else if (b.Width() <= 2 || b.Height() <= 2) {
    e.Attr("rx", w / 2).Attr("ry", h / 2).Color("fill", s.fForeColor);
  } else {
    e.Attr("rx", (w - 1) / 2).Attr("ry", (h - 1) / 2);
    if (filled) {
      e.Color("fill", s.fBackColor);
    } else {
      e.Attr("fill", "none");
    }
    e.Color("stroke", s.fForeColor);
  }
}

// The canvas puts one pixel on each column (or row) of the major axis, on the minor-axis
// pixel nearest the ideal line between the pixel centres, halves away from the start. A
// stroke as wide as the cosine of the slope covers exactly one pixel centre per column; a
// nudge of a quarter of the smallest step away from the start settles the halves. Its butt
// ends lie half a column before the first pixel and half a column before the excluded end.
void LineElement(QByteArray& out, const TMeta& s, TPictureSize size) {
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
        if (p < 0)
          t0 = std::max(t0, t);
        else
          t1 = std::min(t1, t);
        return t0 <= t1;
      };
      const double m = 2;
      const bool visible = cut(-px, x1 + m) && cut(px, size.Width + m - x1) && cut(-py, y1 + m) &&
                           cut(py, size.Height + m - y1);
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
  Element e(out, "line");
  e.Attr("x1", x1).Attr("y1", y1).Attr("x2", x2).Attr("y2", y2).Color("stroke", s.fForeColor);
  if (width != 1) e.Attr("stroke-width", width);
}

}  // namespace

void AppendShapeElement(QByteArray& out, const TMeta& shape, TPictureSize size) {
  switch (KindOf(shape)) {
    case TShapeKind::kLine:
      return LineElement(out, shape, size);
    case TShapeKind::kHollowEllipse:
      return EllipseElement(out, shape, false);
    case TShapeKind::kFilledEllipse:
      return EllipseElement(out, shape, true);
    case TShapeKind::kHollowRectangle:
      return RectElement(out, shape, false, size);
    case TShapeKind::kFilledRectangle:
      return RectElement(out, shape, true, size);
  }
}
