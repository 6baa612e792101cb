#pragma once

#include <QXmlStreamAttributes>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "picture/foreign_cascade.h"
#include "picture/foreign_style.h"
#include "shapes/kind.h"

// The geometry of a document from another program: its viewport as a transform to picture
// pixels, and the boxes and segments of its shapes in whole pixels, where rsvg-convert paints
// them. Pure functions of numbers and frames; what is left out is the caller's to report.
namespace foreign_svg {

// A taken shape, waiting for the paints that name gradients defined further on.
struct Pending {
  TShapeKind Kind;
  std::int32_t Left, Top, Right, Bottom;
  Paint Fill;
  Paint Stroke;
  TColor Current;
  // For a shape painted with a gradient, where in the reader's table of its elements' places
  // the gradient is laid; -1 for none. Held apart, as few shapes have one, and here, in what
  // would be padding: the list of 100,000 waiting shapes stays within the 32 MiB past which
  // the allocator maps every list afresh.
  std::int32_t Place = -1;
  QString ClipId;
  Matrix ClipCtm;
  // A rectangle of a figure covered pixel by pixel: of its fill, painted with the fill alone,
  // or of its stroke's area, painted with the stroke as a fill.
  enum class Area : std::uint8_t { None, Fill, Stroke };
  Area Covers = Area::None;
  // How much the fill and the stroke show over what lies under them: the opacities of the
  // element, its groups and its paint, multiplied.
  double FillAlpha = 1;
  double StrokeAlpha = 1;
  std::int64_t Element = 0;  // which element of the document it is part of, counting from 1
  // The see-through group it is in (counting from 1; 0 for none), blended as a whole with
  // what lies under it, and how much of that group shows (not in the alphas above).
  std::int64_t Group = 0;
  double GroupAlpha = 1;
};

// One part of an element in pixels: its shape, or none when it paints nothing or when a
// coordinate has no pixel (PixelEdge), which leaves the whole element out.
struct Part {
  std::optional<Pending> Shape;
  bool OutOfRange = false;
};

// Equal but for the rounding of relative path data ("h 31.75 ... h -31.75").
bool Same(double a, double b);

// The root's viewBox, width, height and preserveAspectRatio as a transform: one CSS pixel to
// one pixel of the picture, at the size rsvg-convert gives the document. With a viewBox, its
// size is what 100% is (`viewWidth`, `viewHeight`); without one, they are left as they are.
Matrix Viewport(const QXmlStreamAttributes& attributes, double& viewWidth, double& viewHeight);

// The document's own size in CSS pixels, as rsvg-convert renders it: the root's width and
// height, the missing one from the viewBox's proportions, or the viewBox at one pixel per
// user unit. A side that none of them gives is none.
struct NaturalSize {
  std::optional<double> Width;
  std::optional<double> Height;
};
NaturalSize NaturalSizeOf(const QXmlStreamAttributes& attributes);

// A box in user units, as painted: out to the stroke's outer edge, at the nearest pixel edges.
Part AxisBox(const Frame& frame, std::array<double, 4> box, bool stroked, bool filled,
             bool ellipse);

// A straight stroke from `a` to `b` in user units: the line through the pixels it covers,
// from the first to just past the last, as our lines leave their end point out.
Part Segment(const Frame& frame, std::pair<double, double> a, std::pair<double, double> b);

// Drops repeated points, and points on the way between their neighbours (office programs
// start a rectangle in the middle of a side); a closed subpath goes round.
void Simplify(Subpath& subpath);

// How near a curve must come to an ellipse to be taken as one: each point along it within
// 1 % of the radii, or within `unit` (the user units of a quarter pixel), whichever is more.
// The four Béziers that programs write for a quarter circle each stray 0.03 %.
inline constexpr double kEllipseTolerance = 0.01;

// The box {x0, y0, x1, y1} of a subpath that goes once round an ellipse with its axes along
// the user space's (arcs or Béziers, from any point, either way); none when it is anything
// else.
std::optional<std::array<double, 4>> EllipseOf(const CurvedSubpath& subpath, double unit);

// The box of a subpath that is a rectangle with its sides along the axes and its four corners
// rounded by quarter ellipses (lines between them, or none where the corners meet); none when
// it is anything else.
std::optional<std::array<double, 4>> RoundedRectangleOf(const CurvedSubpath& subpath, double unit);

}  // namespace foreign_svg
