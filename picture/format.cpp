/*
 * Maps shape kinds to their file names and SVG elements through one table, searched in order for
 * either direction, and writes colours as text.
 */
#include "picture/format.h"

#include <array>
#include <cstdio>

namespace {

struct KindNames {
  TShapeKind Kind;
  const char* Name;
  const char* Element;
};

constexpr std::array<KindNames, 5> kKinds = {{
    {TShapeKind::kLine, "line", "line"},
    {TShapeKind::kHollowEllipse, "hollow-ellipse", "ellipse"},
    {TShapeKind::kFilledEllipse, "filled-ellipse", "ellipse"},
    {TShapeKind::kHollowRectangle, "hollow-rectangle", "rect"},
    {TShapeKind::kFilledRectangle, "filled-rectangle", "rect"},
}};

// A kind the table lacks gets the first entry, so there is a name to return in any case.
const KindNames& Of(TShapeKind kind) {
  for (const auto& k : kKinds) {
    if (k.Kind == kind) return k;
  }
  return kKinds[0];
}

}  // namespace

const char* KindName(TShapeKind kind) { return Of(kind).Name; }
const char* KindElement(TShapeKind kind) { return Of(kind).Element; }

// Compares whole names, case included: "Line" gives nothing.
std::optional<TShapeKind> KindNamed(QByteArrayView name) {
  for (const auto& k : kKinds) {
    if (name == k.Name) return k.Kind;
  }
  return std::nullopt;
}

QByteArray ColorText(TColor color) {
  // Seven characters and the closing NUL, which stays out of the result.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(color), GreenOf(color), BlueOf(color));
  return QByteArray(text, 7);
}
