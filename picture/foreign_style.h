#pragma once

#include <QString>
#include <QStringView>
#include <limits>
#include <optional>
#include <vector>

#include "platform/graphics/color.h"

// The pieces of SVG that a document from another program describes its shapes with: lengths,
// colours and paints, transforms and path data, parsed as SVG 1.1 defines them. Pure functions
// of text; anything malformed gives nothing, as a viewer ignores a malformed attribute.
namespace foreign_svg {

// An affine transform [a c e; b d f; 0 0 1], mapping (x, y) to (a x + c y + e, b x + d y + f).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  // This transform after `inner`: first inner, then this.
  Matrix Then(const Matrix& inner) const;
  double X(double x, double y) const { return a * x + c * y + e; }
  double Y(double x, double y) const { return b * x + d * y + f; }
  // Keeps axes parallel to the axes: scales, translations, flips, quarter turns.
  bool KeepsAxes() const;
  // How much it scales a stroke's width: the root of the area scale.
  double StrokeScale() const;
  // How far it stretches a length the most: what a tolerance in pixels is in user units.
  double LargestScale() const;
  // Every entry a finite number: scales of huge numbers overflow to infinity, and infinity
  // times a zero entry gives NaN.
  bool Finite() const;
  // The transform that undoes this one; none when it flattens the plane.
  std::optional<Matrix> Inverse() const;
};

// A transform attribute; nothing when it does not parse (a viewer then ignores it).
std::optional<Matrix> ParseTransform(QStringView text);

// A length in user units (CSS pixels: 96 to the inch). `percentOf` is what 100% is. The number
// is finite, but times its unit it may overflow to infinity ("1e308in"), as a sum of lengths
// may: the caller places nothing at a coordinate that is not finite.
std::optional<double> ParseLength(QStringView text, double percentOf);

// A fill or stroke.
struct Paint {
  enum class Kind { None, Color, CurrentColor, Url };
  Kind Type = Kind::None;
  TColor Rgb = 0;
  QString Id;  // Url: the element it names, "#id" without the "#"
  // Url: what "url(#id) red" or "url(#id) none" gives when the element is not there.
  std::optional<TColor> FallbackColor;
  bool FallbackNone = false;
};
std::optional<TColor> ParseColor(QStringView text);
std::optional<Paint> ParsePaint(QStringView text);

// The declarations of a style attribute, in order: "fill:red; stroke : blue".
std::vector<std::pair<QString, QString>> ParseStyle(QStringView text);

// A list of numbers as in points="1,2 3 4" and viewBox.
std::optional<std::vector<double>> ParseNumbers(QStringView text);

// Path data reduced to straight segments: the points of each subpath, and whether it is
// closed. Nothing when it holds a curve or an arc (`curved` tells which) or does not parse.
// Relative steps may add up to an infinite point.
struct Subpath {
  std::vector<std::pair<double, double>> Points;
  bool Closed = false;
};
std::optional<std::vector<Subpath>> ParsePathData(QStringView text, bool& curved);

// Path data with its curves and arcs flattened, to tell which shape they draw: each piece is a
// straight segment (its end point alone) or a curve (points along it, its end the last).
// Nothing when it does not parse, has more than `maxPieces` pieces or more than `maxPoints`
// points in all. Curves are flattened into 16 points each, or with a `tolerance` above 0 into
// as many as keep each chord within it of the curve (at most 256 a curve).
struct PathPiece {
  std::vector<std::pair<double, double>> Points;
  bool Straight = true;
};
struct CurvedSubpath {
  std::pair<double, double> Start;
  std::vector<PathPiece> Pieces;
};
std::optional<std::vector<CurvedSubpath>> ParseCurvedPath(
    QStringView text, std::size_t maxPieces, double tolerance = 0,
    std::size_t maxPoints = std::numeric_limits<std::size_t>::max());

}  // namespace foreign_svg
