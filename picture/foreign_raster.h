#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Figures our shapes have no kind for (a filled curve, a turned rectangle, a wide stroke),
// covered as rsvg-convert covers them: a pixel is painted when its centre lies inside. The
// covered pixels of each row are runs, and runs that repeat down the rows are filled
// rectangles. Everything is in picture pixels; the work is bounded by a budget the caller
// holds for a whole document.
namespace foreign_svg {

using PixelPoint = std::pair<double, double>;
// Closed polygons, each implicitly closed from its last point to its first.
using Polygons = std::vector<std::vector<PixelPoint>>;

enum class FillRule : std::uint8_t { NonZero, EvenOdd };

// The pixels [Left, Right) of row Row.
struct Run {
  std::int32_t Row, Left, Right;
  bool operator==(const Run&) const = default;
};

// A filled rectangle of pixels, [Left, Right) x [Top, Bottom).
struct PixelBox {
  std::int32_t Left, Top, Right, Bottom;
  bool operator==(const PixelBox&) const = default;
};

// The runs of pixels whose centres `polygons` cover by `rule`, within the picture's
// width x height, by row and then from left to right. Each row scanned costs the budget one
// step and one for each edge that crosses it; none when the budget runs out, or when a
// point is no finite number.
std::optional<std::vector<Run>> Scan(const Polygons& polygons, FillRule rule, std::int32_t width,
                                     std::int32_t height, std::int64_t& budget);

// The pixels in both (runs as Scan gives them).
std::vector<Run> Intersect(const std::vector<Run>& a, const std::vector<Run>& b);

// The pixels in either (runs as Scan gives them).
std::vector<Run> Unite(const std::vector<Run>& a, const std::vector<Run>& b);

// How many pixels the runs hold.
std::int64_t Pixels(const std::vector<Run>& runs);

// Rectangles that cover the runs and nothing else, a run repeated on the rows below it
// becoming one rectangle: a figure of few different rows takes few rectangles.
std::vector<PixelBox> Rectangles(const std::vector<Run>& runs);

// How a stroke's outline is drawn at its ends and bends.
enum class Cap : std::uint8_t { Butt, Square, Round };
enum class Join : std::uint8_t { Miter, Round, Bevel };
struct Pen {
  double Width = 1;  // pixels
  Cap Caps = Cap::Butt;
  Join Joins = Join::Miter;
  double MiterLimit = 4;
  double Tolerance = 0.2;  // how far round caps and joins may stray, in pixels
};

// The area a stroke of `pen` covers along a polyline (closed: back to its first point, with a
// join there and no caps), as polygons all turning the same way, so that covered by the
// non-zero rule they are the stroke's area. Adds to `out`.
void StrokeOutline(const std::vector<PixelPoint>& line, bool closed, const Pen& pen, Polygons& out);

}  // namespace foreign_svg
