#include "picture/foreign_raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace foreign_svg {

namespace {

// A pixel's index from a coordinate held within the picture, or a pixel beyond its edge.
std::int32_t Clamped(double v, std::int32_t most) {
  return static_cast<std::int32_t>(std::clamp(v, -1.0, static_cast<double>(most) + 1));
}

// The first pixel whose centre lies at or after `x`: centres are at i + 0.5.
std::int32_t FirstCentre(double x, std::int32_t most) {
  return std::clamp(Clamped(std::ceil(std::clamp(x, -2.0, most + 2.0) - 0.5), most), 0, most);
}

struct Edge {
  double X, Y, Slope;        // the upper end, and how far x goes for each pixel down
  std::int32_t First, Last;  // the rows whose centres it crosses, [First, Last)
  int Dir;                   // +1 going down, -1 going up
};

}  // namespace

std::optional<std::vector<Run>> Scan(const Polygons& polygons, FillRule rule, std::int32_t width,
                                     std::int32_t height, std::int64_t& budget) {
  // Far more runs than a picture's pixels could want merging: a hostile zigzag's.
  constexpr std::size_t kMaxRuns = 2'000'000;
  std::vector<Edge> edges;
  for (const auto& polygon : polygons) {
    const std::size_t n = polygon.size();
    if (n < 3) continue;
    for (std::size_t i = 0; i < n; ++i) {
      PixelPoint a = polygon[i], b = polygon[(i + 1) % n];
      if (!std::isfinite(a.first) || !std::isfinite(a.second) || !std::isfinite(b.first) ||
          !std::isfinite(b.second))
        return std::nullopt;
      if (a.second == b.second) continue;  // crosses no row's centre line
      int dir = 1;
      if (a.second > b.second) std::swap(a, b), dir = -1;
      const std::int32_t first = std::max(0, Clamped(std::ceil(a.second - 0.5), height));
      const std::int32_t last = std::min(height, Clamped(std::ceil(b.second - 0.5), height));
      if (first >= last) continue;
      const double slope = (b.first - a.first) / (b.second - a.second);
      edges.push_back({a.first, a.second, slope, first, last, dir});
    }
  }
  budget -= static_cast<std::int64_t>(edges.size());
  if (budget < 0) return std::nullopt;
  std::sort(edges.begin(), edges.end(),
            [](const Edge& p, const Edge& q) { return p.First < q.First; });
  std::vector<Run> runs;
  std::vector<const Edge*> active;
  std::vector<std::pair<double, int>> crossings;
  std::size_t next = 0;
  for (std::int32_t row = edges.empty() ? height : edges.front().First; row < height; ++row) {
    std::erase_if(active, [row](const Edge* e) { return e->Last <= row; });
    while (next < edges.size() && edges[next].First <= row) active.push_back(&edges[next++]);
    if (active.empty()) {
      if (next >= edges.size()) break;
      row = edges[next].First - 1;  // nothing until the next edge begins
      continue;
    }
    budget -= 1 + static_cast<std::int64_t>(active.size());
    if (budget < 0) return std::nullopt;
    const double centre = row + 0.5;
    crossings.clear();
    for (const Edge* e : active) crossings.emplace_back(e->X + (centre - e->Y) * e->Slope, e->Dir);
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    double start = 0;
    for (const auto& [x, dir] : crossings) {
      const bool was = rule == FillRule::EvenOdd ? (winding & 1) != 0 : winding != 0;
      winding += dir;
      const bool is = rule == FillRule::EvenOdd ? (winding & 1) != 0 : winding != 0;
      if (!was && is) start = x;
      if (!was || is) continue;
      const std::int32_t left = FirstCentre(start, width), right = FirstCentre(x, width);
      if (right <= left) continue;
      if (!runs.empty() && runs.back().Row == row && runs.back().Right >= left) {
        runs.back().Right = std::max(runs.back().Right, right);
      } else {
        runs.push_back({row, left, right});
        if (runs.size() > kMaxRuns) return std::nullopt;
      }
    }
  }
  return runs;
}

std::vector<Run> Intersect(const std::vector<Run>& a, const std::vector<Run>& b) {
  std::vector<Run> out;
  std::size_t i = 0, j = 0;
  const auto before = [](const Run& p, const Run& q) {
    return p.Row < q.Row || (p.Row == q.Row && p.Right <= q.Left);
  };
  while (i < a.size() && j < b.size()) {
    if (before(a[i], b[j])) {
      ++i;
    } else if (before(b[j], a[i])) {
      ++j;
    } else {
      out.push_back({a[i].Row, std::max(a[i].Left, b[j].Left), std::min(a[i].Right, b[j].Right)});
      if (a[i].Right < b[j].Right)
        ++i;
      else
        ++j;
    }
  }
  return out;
}

std::vector<Run> Unite(const std::vector<Run>& a, const std::vector<Run>& b) {
  std::vector<Run> out;
  out.reserve(a.size() + b.size());
  std::size_t i = 0, j = 0;
  const auto earlier = [](const Run& p, const Run& q) {
    return p.Row < q.Row || (p.Row == q.Row && p.Left < q.Left);
  };
  while (i < a.size() || j < b.size()) {
    const Run next = j == b.size() || (i < a.size() && earlier(a[i], b[j])) ? a[i++] : b[j++];
    // Runs of a row come in order of their left ends: one that meets the last run extends it.
    if (!out.empty() && out.back().Row == next.Row && next.Left <= out.back().Right)
      out.back().Right = std::max(out.back().Right, next.Right);
    else
      out.push_back(next);
  }
  return out;
}

std::int64_t Pixels(const std::vector<Run>& runs) {
  std::int64_t n = 0;
  for (const Run& r : runs) n += r.Right - r.Left;
  return n;
}

std::vector<PixelBox> Rectangles(const std::vector<Run>& runs) {
  std::vector<PixelBox> boxes;
  if (runs.empty()) return boxes;
  // Where each row's runs begin.
  const std::int32_t top = runs.front().Row, bottom = runs.back().Row + 1;
  std::vector<std::size_t> begin(static_cast<std::size_t>(bottom - top) + 1, runs.size());
  for (std::size_t i = runs.size(); i-- > 0;)
    begin[static_cast<std::size_t>(runs[i].Row - top)] = i;
  for (std::size_t r = begin.size() - 1; r-- > 0;) begin[r] = std::min(begin[r], begin[r + 1]);
  std::vector<bool> covered(runs.size(), false);
  // Rectangles may overlap, all being one colour: a run is carried down over every row that
  // holds it whole, so a disc takes one rectangle for each row of its upper half. Past a
  // bound of work, only over rows that hold just it, which costs one step a run.
  constexpr std::int64_t kMaxReach = 8'000'000;
  std::int64_t reach = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (covered[i]) continue;
    const Run& run = runs[i];
    std::int32_t row = run.Row + 1;
    for (; row < bottom; ++row) {
      const std::size_t from = begin[static_cast<std::size_t>(row - top)];
      const std::size_t to = begin[static_cast<std::size_t>(row - top) + 1];
      // The run of that row that could hold this one: the last that begins at or before it.
      const auto it =
          std::upper_bound(runs.begin() + static_cast<std::ptrdiff_t>(from),
                           runs.begin() + static_cast<std::ptrdiff_t>(to), run.Left,
                           [](std::int32_t left, const Run& r) { return left < r.Left; });
      if (it == runs.begin() + static_cast<std::ptrdiff_t>(from)) break;
      const Run& below = *(it - 1);
      if (below.Right < run.Right) break;
      const bool same = below.Left == run.Left && below.Right == run.Right;
      if (!same && ++reach > kMaxReach) break;
      if (same) covered[static_cast<std::size_t>(it - 1 - runs.begin())] = true;
    }
    boxes.push_back({run.Left, run.Row, run.Right, row});
  }
  return boxes;
}

namespace {

double Cross(PixelPoint u, PixelPoint v) { return u.first * v.second - u.second * v.first; }

// Signed twice the area; turns every polygon the same way, so that the non-zero rule unites
// them.
void AddTurned(std::vector<PixelPoint> polygon, Polygons& out) {
  double area = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i)
    area += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
  if (!(std::abs(area) > 1e-12)) return;
  if (area < 0) std::reverse(polygon.begin(), polygon.end());
  out.push_back(std::move(polygon));
}

void AddDisc(PixelPoint centre, double radius, double tolerance, Polygons& out) {
  const double step = 2 * std::acos(std::clamp(1 - tolerance / radius, -1.0, 1.0));
  const int n =
      step > 0 ? std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi / step)), 8, 256) : 8;
  std::vector<PixelPoint> disc;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * std::numbers::pi * i / n;
    disc.emplace_back(centre.first + radius * std::cos(t), centre.second + radius * std::sin(t));
  }
  AddTurned(std::move(disc), out);
}

}  // namespace

void StrokeOutline(const std::vector<PixelPoint>& line, bool closed, const Pen& pen,
                   Polygons& out) {
  const double h = pen.Width / 2;
  if (!(h > 0) || !std::isfinite(h)) return;
  std::vector<PixelPoint> p;
  for (const PixelPoint& q : line)
    if (p.empty() || q != p.back()) p.push_back(q);
  if (closed && p.size() > 1 && p.front() == p.back()) p.pop_back();
  if (p.size() == 1) {
    // A dot: round caps paint a disc; square ones have no direction to stand in.
    if (pen.Caps == Cap::Round) AddDisc(p[0], h, pen.Tolerance, out);
    return;
  }
  if (p.size() < 2) return;
  const std::size_t segments = closed ? p.size() : p.size() - 1;
  const auto unit = [&](std::size_t i) {
    const PixelPoint& a = p[i];
    const PixelPoint& b = p[(i + 1) % p.size()];
    const double length = std::hypot(b.first - a.first, b.second - a.second);
    return PixelPoint{(b.first - a.first) / length, (b.second - a.second) / length};
  };
  for (std::size_t i = 0; i < segments; ++i) {
    PixelPoint a = p[i], b = p[(i + 1) % p.size()];
    const PixelPoint u = unit(i);
    const PixelPoint n{-u.second * h, u.first * h};
    if (!closed && pen.Caps == Cap::Square) {
      if (i == 0) a = {a.first - u.first * h, a.second - u.second * h};
      if (i + 1 == segments) b = {b.first + u.first * h, b.second + u.second * h};
    }
    AddTurned({{a.first + n.first, a.second + n.second},
               {b.first + n.first, b.second + n.second},
               {b.first - n.first, b.second - n.second},
               {a.first - n.first, a.second - n.second}},
              out);
  }
  if (!closed && pen.Caps == Cap::Round) {
    AddDisc(p.front(), h, pen.Tolerance, out);
    AddDisc(p.back(), h, pen.Tolerance, out);
  }
  // The joins: at each inner point, and where a closed line comes round.
  for (std::size_t i = closed ? 0 : 1; i < (closed ? p.size() : p.size() - 1); ++i) {
    const std::size_t before = (i + p.size() - 1) % p.size();
    const PixelPoint u1 = unit(before), u2 = unit(i);
    const double turn = Cross(u1, u2);
    if (std::abs(turn) < 1e-12 && u1.first * u2.first + u1.second * u2.second > 0) continue;
    const PixelPoint& at = p[i];
    if (pen.Joins == Join::Round) {
      AddDisc(at, h, pen.Tolerance, out);
      continue;
    }
    // The outer side, away from the turn.
    const double s = turn > 0 ? -1 : 1;
    const PixelPoint o1{-u1.second * s, u1.first * s}, o2{-u2.second * s, u2.first * s};
    const PixelPoint c1{at.first + o1.first * h, at.second + o1.second * h};
    const PixelPoint c2{at.first + o2.first * h, at.second + o2.second * h};
    const double cosine = o1.first * o2.first + o1.second * o2.second;
    const double ratio = 1 + cosine > 1e-12 ? std::sqrt(2 / (1 + cosine)) : HUGE_VAL;
    if (pen.Joins == Join::Miter && ratio <= pen.MiterLimit) {
      const double k = h / (1 + cosine);
      const PixelPoint tip{at.first + (o1.first + o2.first) * k,
                           at.second + (o1.second + o2.second) * k};
      AddTurned({at, c1, tip, c2}, out);
    } else {
      AddTurned({at, c1, c2}, out);
    }
  }
}

}  // namespace foreign_svg
