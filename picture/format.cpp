/*
 * Keeps the name and SVG element of each shape kind in one table, searched by kind or by name, and
 * writes colours as hex text.
 */
#include "picture/format.h"

#include <array>
#include <cstdio>

namespace {

struct KindNames {
  PictureShapeKind Kind;
  const char* Name;
  const char* Element;
};

constexpr std::array<KindNames, 5> kKinds = {{
    {PictureShapeKind::Line, "line", "line"},
    {PictureShapeKind::HollowEllipse, "hollow-ellipse", "ellipse"},
    {PictureShapeKind::FilledEllipse, "filled-ellipse", "ellipse"},
    {PictureShapeKind::HollowRectangle, "hollow-rectangle", "rect"},
    {PictureShapeKind::FilledRectangle, "filled-rectangle", "rect"},
}};

const KindNames& Of(PictureShapeKind kind) {
  for (const auto& k : kKinds) {
    if (k.Kind == kind) return k;
  }
  // A kind without a row is treated as a line.
  return kKinds[0];
}

}  // namespace

const char* KindName(PictureShapeKind kind) { return Of(kind).Name; }
const char* KindElement(PictureShapeKind kind) { return Of(kind).Element; }

// Searches by name because elements are ambiguous: "rect" serves two kinds.
std::optional<PictureShapeKind> KindNamed(QByteArrayView name) {
  for (const auto& k : kKinds) {
    if (name == k.Name) return k.Kind;
  }
  return std::nullopt;
}

QByteArray ColorText(TColor color) {
  // Seven characters and the terminating null fill the buffer; the result leaves out the null.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(color), GreenOf(color), BlueOf(color));
  return QByteArray(text, 7);
}
