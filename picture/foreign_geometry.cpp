#include "picture/foreign_geometry.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace foreign_svg {

namespace {

// Finite coordinates beyond this are far outside any picture; they are held here so that
// rounding them stays within 32 bits.
constexpr double kFarAway = 1e9;

// A coordinate in pixels: an edge rounds to the nearest, a pixel takes the one it lies in. A
// coordinate that is no finite number (a sum, a unit or a scale that overflowed, or infinity
// times zero) has no pixel, and holding it at a number would put the shape where it is not:
// it gives none, and its element is left out.
std::optional<std::int32_t> PixelEdge(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  return static_cast<std::int32_t>(std::floor(std::clamp(v, -kFarAway, kFarAway) + 0.5));
}
std::optional<std::int32_t> PixelOf(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  return static_cast<std::int32_t>(std::floor(std::clamp(v, -kFarAway, kFarAway)));
}

}  // namespace

bool Same(double a, double b) {
  return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

NaturalSize NaturalSizeOf(const QXmlStreamAttributes& attributes) {
  const auto box = ParseNumbers(AttributeOf(attributes, "viewBox"));
  const bool hasBox = box && box->size() == 4 && (*box)[2] > 0 && (*box)[3] > 0;
  const auto length = [&attributes](const char* name) -> std::optional<double> {
    const QStringView text = AttributeOf(attributes, name);
    if (text.trimmed().endsWith(u'%')) return std::nullopt;
    const auto v = ParseLength(text, 0);
    if (!v || *v <= 0 || !std::isfinite(*v)) return std::nullopt;
    return v;
  };
  NaturalSize size{length("width"), length("height")};
  if (!hasBox) return size;
  const double bw = (*box)[2], bh = (*box)[3];
  if (!size.Width && !size.Height)
    size = {bw, bh};
  else if (!size.Width)
    size.Width = *size.Height * bw / bh;
  else if (!size.Height)
    size.Height = *size.Width * bh / bw;
  if (!std::isfinite(*size.Width)) size.Width.reset();
  if (!std::isfinite(*size.Height)) size.Height.reset();
  return size;
}

Matrix Viewport(const QXmlStreamAttributes& attributes, double& viewWidth, double& viewHeight) {
  const auto box = ParseNumbers(AttributeOf(attributes, "viewBox"));
  const bool hasBox = box && box->size() == 4 && (*box)[2] > 0 && (*box)[3] > 0;
  const auto length = [&attributes](const char* name) -> std::optional<double> {
    const QStringView text = AttributeOf(attributes, name);
    if (text.trimmed().endsWith(u'%')) return std::nullopt;  // of a window we do not have
    const auto v = ParseLength(text, 0);
    if (!v || *v <= 0) return std::nullopt;
    return v;
  };
  std::optional<double> width = length("width");
  std::optional<double> height = length("height");
  if (!hasBox) return {};
  const double bx = (*box)[0], by = (*box)[1], bw = (*box)[2], bh = (*box)[3];
  viewWidth = bw;
  viewHeight = bh;
  if (!width && !height)
    width = bw, height = bh;
  else if (!width)
    width = *height * bw / bh;
  else if (!height)
    height = *width * bh / bw;
  double sx = *width / bw, sy = *height / bh;
  const QString aspect = AttributeOf(attributes, "preserveAspectRatio").toString().simplified();
  const QStringList parts = aspect.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const QString align = parts.value(0, QStringLiteral("xMidYMid"));
  double tx = -bx * sx, ty = -by * sy;
  if (align != QLatin1String("none")) {
    const bool slice = parts.value(1) == QLatin1String("slice");
    const double s = slice ? std::max(sx, sy) : std::min(sx, sy);
    sx = sy = s;
    const double spareX = *width - bw * s, spareY = *height - bh * s;
    const double fx = align.startsWith(QLatin1String("xMid"))   ? 0.5
                      : align.startsWith(QLatin1String("xMax")) ? 1.0
                                                                : 0.0;
    const double fy = align.endsWith(QLatin1String("YMid"))   ? 0.5
                      : align.endsWith(QLatin1String("YMax")) ? 1.0
                                                              : 0.0;
    tx = -bx * s + spareX * fx;
    ty = -by * s + spareY * fy;
  }
  return {sx, 0, 0, sy, tx, ty};
}

Part AxisBox(const Frame& frame, std::array<double, 4> box, bool stroked, bool filled,
             bool ellipse) {
  const Matrix& m = frame.Ctm;
  const double ax = m.X(box[0], box[1]), ay = m.Y(box[0], box[1]);
  const double bx = m.X(box[2], box[3]), by = m.Y(box[2], box[3]);
  const double half = stroked ? StrokePixels(frame) / 2 : 0;
  // Each corner to pixels first, then the least and the most: std::min and std::max would
  // pass over a NaN. Rounding keeps the order, so the box is the same as rounding after.
  const auto ax0 = PixelEdge(ax - half), ax1 = PixelEdge(ax + half);
  const auto bx0 = PixelEdge(bx - half), bx1 = PixelEdge(bx + half);
  const auto ay0 = PixelEdge(ay - half), ay1 = PixelEdge(ay + half);
  const auto by0 = PixelEdge(by - half), by1 = PixelEdge(by + half);
  if (!ax0 || !ax1 || !bx0 || !bx1 || !ay0 || !ay1 || !by0 || !by1) return {std::nullopt, true};
  Pending p{};
  p.Left = std::min(*ax0, *bx0);
  p.Top = std::min(*ay0, *by0);
  p.Right = std::max({*ax1, *bx1, p.Left + 1});
  p.Bottom = std::max({*ay1, *by1, p.Top + 1});
  p.Kind = filled ? (ellipse ? TShapeKind::kFilledEllipse : TShapeKind::kFilledRectangle)
                  : (ellipse ? TShapeKind::kHollowEllipse : TShapeKind::kHollowRectangle);
  return {p};
}

// A straight stroke from `a` to `b` in user units: the line through the pixels it covers,
// from the first to just past the last, as our lines leave their end point out.
Part Segment(const Frame& frame, std::pair<double, double> a, std::pair<double, double> b) {
  const Matrix& m = frame.Ctm;
  double ax = m.X(a.first, a.second), ay = m.Y(a.first, a.second);
  double bx = m.X(b.first, b.second), by = m.Y(b.first, b.second);
  const double dx = bx - ax, dy = by - ay;
  // Checked here, as a NaN would make the line look of no length below.
  if (!std::isfinite(dx) || !std::isfinite(dy)) return {std::nullopt, true};
  const double major = std::max(std::abs(dx), std::abs(dy));
  if (!(major > 1e-9)) return {};  // no length: nothing is painted
  // Half a pixel on along the line: the centre of the first pixel the stroke covers.
  double nx = dx / major / 2, ny = dy / major / 2;
  if (frame.Look.CapsReach) {
    // The caps reach half the stroke's width past each end.
    const double reach = StrokePixels(frame) / 2 / std::hypot(dx, dy);
    ax -= dx * reach, ay -= dy * reach, bx += dx * reach, by += dy * reach;
  }
  const auto left = PixelOf(ax + nx), top = PixelOf(ay + ny);
  const auto right = PixelOf(bx + nx), bottom = PixelOf(by + ny);
  if (!left || !top || !right || !bottom) return {std::nullopt, true};
  Pending p{};
  p.Kind = TShapeKind::kLine;
  p.Left = *left, p.Top = *top, p.Right = *right, p.Bottom = *bottom;
  if (p.Left == p.Right && p.Top == p.Bottom) {
    // Shorter than a pixel: its one pixel.
    if (std::abs(dx) >= std::abs(dy))
      p.Right += dx > 0 ? 1 : -1;
    else
      p.Bottom += dy > 0 ? 1 : -1;
  }
  return {p};
}

void Simplify(Subpath& subpath) {
  auto& points = subpath.Points;
  const auto same = [](std::pair<double, double> p, std::pair<double, double> q) {
    return Same(p.first, q.first) && Same(p.second, q.second);
  };
  points.erase(std::unique(points.begin(), points.end(), same), points.end());
  if (points.size() > 2 && same(points.front(), points.back())) {
    points.pop_back();
    subpath.Closed = true;
  }
  const auto between = [](std::pair<double, double> p, std::pair<double, double> q,
                          std::pair<double, double> r) {
    const double ux = q.first - p.first, uy = q.second - p.second;
    const double vx = r.first - q.first, vy = r.second - q.second;
    const double cross = ux * vy - uy * vx;
    return std::abs(cross) <= 1e-9 * std::hypot(ux, uy) * std::hypot(vx, vy) &&
           ux * vx + uy * vy > 0;
  };
  bool removed = true;
  while (removed && points.size() > 2) {
    removed = false;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
      const bool inner = i > 0 && i + 1 < n;
      if (!inner && !subpath.Closed) continue;
      const auto& prev = points[(i + n - 1) % n];
      const auto& next = points[(i + 1) % n];
      if (between(prev, points[i], next)) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
        break;
      }
    }
  }
}

namespace {

using Point = std::pair<double, double>;

// Every point of a subpath, its start first.
std::vector<Point> PointsOf(const CurvedSubpath& subpath) {
  std::vector<Point> points{subpath.Start};
  for (const PathPiece& piece : subpath.Pieces)
    points.insert(points.end(), piece.Points.begin(), piece.Points.end());
  return points;
}

std::array<double, 4> BoxOf(const std::vector<Point>& points) {
  std::array<double, 4> box{points[0].first, points[0].second, points[0].first, points[0].second};
  for (const auto& [x, y] : points) {
    box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
  }
  return box;
}

// Whether a point lies on the ellipse of centre (cx, cy) and radii rx, ry, within tolerance.
bool OnEllipse(Point p, double cx, double cy, double rx, double ry, double unit) {
  const double r = std::hypot((p.first - cx) / rx, (p.second - cy) / ry);
  return std::abs(r - 1) <= kEllipseTolerance + unit / std::min(rx, ry);
}

bool Near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

}  // namespace

std::optional<std::array<double, 4>> EllipseOf(const CurvedSubpath& subpath, double unit) {
  const std::vector<Point> points = PointsOf(subpath);
  if (points.size() < 8) return std::nullopt;
  for (const auto& [x, y] : points)
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  const std::array<double, 4> box = BoxOf(points);
  const double cx = (box[0] + box[2]) / 2, cy = (box[1] + box[3]) / 2;
  const double rx = (box[2] - box[0]) / 2, ry = (box[3] - box[1]) / 2;
  if (!(rx > unit) || !(ry > unit) || !std::isfinite(rx) || !std::isfinite(ry)) return std::nullopt;
  // Round once, one way: the angles about the centre add up to a whole turn, never turning
  // back, and the end is where it began.
  double turned = 0;
  int way = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!OnEllipse(points[i], cx, cy, rx, ry, unit)) return std::nullopt;
    if (i == 0) continue;
    const auto angle = [&](Point p) {
      return std::atan2((p.second - cy) / ry, (p.first - cx) / rx);
    };
    double step = angle(points[i]) - angle(points[i - 1]);
    if (step > std::numbers::pi) step -= 2 * std::numbers::pi;
    if (step < -std::numbers::pi) step += 2 * std::numbers::pi;
    if (std::abs(step) < 1e-12) continue;  // a closing line of no length
    const int sign = step > 0 ? 1 : -1;
    if (way != 0 && sign != way) return std::nullopt;
    way = sign;
    turned += step;
  }
  if (!Near(std::abs(turned), 2 * std::numbers::pi, 0.01)) return std::nullopt;
  return box;
}

std::optional<std::array<double, 4>> RoundedRectangleOf(const CurvedSubpath& subpath, double unit) {
  const std::vector<Point> points = PointsOf(subpath);
  for (const auto& [x, y] : points)
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  const std::array<double, 4> box = BoxOf(points);
  const double width = box[2] - box[0], height = box[3] - box[1];
  if (!(width > unit) || !(height > unit)) return std::nullopt;
  const double slack = std::max(unit, 1e-9 * std::max(width, height));
  if (!Near(points.front().first, points.back().first, slack) ||
      !Near(points.front().second, points.back().second, slack))
    return std::nullopt;                         // left open
  const auto onSide = [&](double x, double y) {  // 0 none, 1 left or right, 2 top or bottom
    return Near(x, box[0], slack) || Near(x, box[2], slack)   ? 1
           : Near(y, box[1], slack) || Near(y, box[3], slack) ? 2
                                                              : 0;
  };
  int corners = 0;  // a bit for each corner rounded
  Point from = subpath.Start;
  for (const PathPiece& piece : subpath.Pieces) {
    const Point to = piece.Points.back();
    if (piece.Straight && Near(from.first, to.first, slack) &&
        Near(from.second, to.second, slack)) {
      // A closing line of no length.
    } else if (piece.Straight) {
      // Along a side: both ends on the same one.
      const bool across = Near(from.second, to.second, slack) &&
                          (Near(to.second, box[1], slack) || Near(to.second, box[3], slack));
      const bool down = Near(from.first, to.first, slack) &&
                        (Near(to.first, box[0], slack) || Near(to.first, box[2], slack));
      if (!across && !down) return std::nullopt;
    } else {
      // A quarter ellipse from a point on one side to one on the side across the corner.
      const bool fromUpright = Near(from.first, box[0], slack) || Near(from.first, box[2], slack);
      const Point upright = fromUpright ? from : to, level = fromUpright ? to : from;
      if (!(Near(upright.first, box[0], slack) || Near(upright.first, box[2], slack)) ||
          !(Near(level.second, box[1], slack) || Near(level.second, box[3], slack)) ||
          onSide(level.first, level.second) != 2 || onSide(upright.first, upright.second) != 1)
        return std::nullopt;
      const double rx = std::abs(level.first - upright.first);
      const double ry = std::abs(upright.second - level.second);
      if (!(rx > unit) || !(ry > unit)) return std::nullopt;
      for (const Point& p : piece.Points) {
        if (!OnEllipse(p, level.first, upright.second, rx, ry, unit)) return std::nullopt;
        if ((p.first - level.first) * (upright.first - level.first) < -slack ||
            (p.second - upright.second) * (level.second - upright.second) < -slack)
          return std::nullopt;  // round the wrong way, inside the corner
      }
      const int corner = (Near(upright.first, box[2], slack) ? 1 : 0) +
                         (Near(level.second, box[3], slack) ? 2 : 0);
      if (corners & (1 << corner)) return std::nullopt;
      corners |= 1 << corner;
    }
    from = to;
  }
  if (corners != 15) return std::nullopt;
  return box;
}

}  // namespace foreign_svg
