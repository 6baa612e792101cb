/*
 * Turns the styling of an SVG element into plain values: its attributes, style sheet declarations
 * and own style are laid over a Frame in the order of the cascade, and transform and clip are
 * settled after them. Gradients are handled apart from that: their stops are read one by one, a
 * point is turned into a position along the gradient, and a position into a mixed colour. A whole
 * gradient can also be reduced to a single mean tint.
 */
#include "picture/foreign_cascade.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace foreign_svg {

// Updates the frame in place and returns whether a marker property had a value other than none.
// Declarations go through one setter from weakest to strongest, so a later one overwrites an
// earlier one, and a value that does not parse leaves the earlier one standing.
bool ApplyStyle(Frame& frame, const QXmlStreamAttributes& attributes, double diagonal,
                const std::vector<Declaration>& sheet) {
  double opacity = 1;
  bool marked = false;
  QString clip;
  const auto set = [&](QStringView property, QStringView value) {
    Style& look = frame.Look;
    const QStringView v = value.trimmed();
    if (v == u"inherit") return;
    if (property == u"fill") {
      if (const auto paint = ParsePaint(v)) look.Fill = *paint;
    } else if (property == u"stroke") {
      if (const auto paint = ParsePaint(v)) look.Stroke = *paint;
    } else if (property == u"stroke-width") {
      if (const auto w = ParseLength(v, diagonal); w && *w >= 0) look.StrokeWidth = *w;
    } else if (property == u"color") {
      if (const auto c = ParseColor(v)) look.Current = *c;
    } else if (property == u"fill-opacity" || property == u"stroke-opacity") {
      if (const auto o = ParseOpacity(v))
        (property == u"fill-opacity" ? look.FillOpacity : look.StrokeOpacity) = *o;
    } else if (property == u"opacity") {
      // Not inherited but compounded: the last declaration of the element's own counts.
      if (const auto o = ParseOpacity(v)) opacity = *o;
    } else if (property == u"display") {
      if (v == u"none") frame.Hidden = true;
    } else if (property == u"visibility") {
      look.Visible = v == u"visible";
    } else if (property == u"stroke-dasharray") {
      look.Dashed = v != u"none";
    } else if (property == u"mask") {
      if (v != u"none") frame.Clipped = true;
    } else if (property == u"clip-path") {
      if (v != u"none") clip = v.toString();
    } else if (property == u"stroke-linecap") {
      if (v == u"butt" || v == u"square" || v == u"round") {
        look.Caps = v == u"butt" ? Cap::Butt : v == u"square" ? Cap::Square : Cap::Round;
        // Square and round caps both paint beyond the end of the line; butt caps stop at it.
        look.CapsReach = look.Caps != Cap::Butt;
      }
    } else if (property == u"stroke-linejoin") {
      if (v == u"miter" || v == u"miter-clip" || v == u"arcs")
        look.Joins = Join::Miter;
      else if (v == u"round")
        look.Joins = Join::Round;
      else if (v == u"bevel")
        look.Joins = Join::Bevel;
    } else if (property == u"stroke-miterlimit") {
      bool ok = false;
      // A limit below 1 is invalid in SVG, and NaN fails the comparison too.
      const double limit = v.toDouble(&ok);
      if (ok && limit >= 1) look.MiterLimit = limit;
    } else if (property == u"fill-rule" || property == u"clip-rule") {
      if (v == u"nonzero" || v == u"evenodd")
        (property == u"fill-rule" ? look.Rule : look.ClipRule) =
            v == u"evenodd" ? FillRule::EvenOdd : FillRule::NonZero;
    } else if (property == u"filter") {
      if (v != u"none") frame.Effect = true;
    } else if (property == u"marker" || property == u"marker-start" || property == u"marker-mid" ||
               property == u"marker-end") {
      if (v != u"none") marked = true;
    }
  };
  // Attributes come first because any style declaration outranks them; those in a namespace are
  // not SVG properties.
  for (const auto& a : attributes)
    if (a.namespaceUri().isEmpty()) set(a.name(), a.value());
  const std::vector<Declaration> own = ParseDeclarations(AttributeOf(attributes, "style"));
  // Two passes give the order sheet, own style, important sheet, important own style: an important
  // fill in the sheet beats a plain one in the style attribute.
  for (const bool important : {false, true}) {
    for (const Declaration& d : sheet)
      if (d.Important == important) set(d.Property, d.Value);
    for (const Declaration& d : own)
      if (d.Important == important) set(d.Property, d.Value);
  }
  // Multiplied once, after the cascade has settled: 0.5 within a frame already at 0.5 gives 0.25.
  frame.Opacity *= opacity;
  if (const QStringView transform = AttributeOf(attributes, "transform"); !transform.isNull()) {
    // A transform that does not parse is an error, and a viewer draws the element nowhere.
    if (const auto m = ParseTransform(transform))
      frame.Ctm = frame.Ctm.Then(*m);
    else
      frame.Hidden = true;
  }
  if (!clip.isEmpty()) {
    // In the user space of the element, its own transform included.
    const auto paint = ParsePaint(clip);
    // The frame has room for one clip reference. A second one, or a value that is not a URL, only
    // marks the frame as clipped.
    if (!paint || paint->Type != Paint::Kind::Url || ++frame.Clips > 1) {
      frame.Clipped = true;
    } else {
      frame.ClipId = paint->Id;
      frame.ClipCtm = frame.Ctm;
    }
  }
  return marked;
}

// Out of range numbers are clamped, so 1.7 becomes 1; text without a finite number gives nothing,
// and the callers keep what they had.
std::optional<double> ParseOpacity(QStringView text) {
  const auto v = ParseLength(text.trimmed(), 1.0);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return std::clamp(*v, 0.0, 1.0);
}

GradientStop StopOf(const QXmlStreamAttributes& attributes) {
  GradientStop stop;
  const auto fraction = ParseOpacity;
  const auto take = [&](QStringView property, QStringView value) {
    if (property == u"stop-color") {
      if (const auto c = ParseColor(value)) stop.Rgb = *c;
    } else if (property == u"stop-opacity") {
      if (const auto o = fraction(value)) stop.Opacity = *o;
    } else if (property == u"offset") {
      if (const auto o = fraction(value)) stop.Offset = *o;
    }
  };
  for (const auto& a : attributes)
    if (a.namespaceUri().isEmpty()) take(a.name(), a.value());
  // The style comes after the attributes and so overrides them. Offset is an attribute only, not a
  // CSS property, and is skipped here.
  for (const auto& [property, value] : ParseStyle(AttributeOf(attributes, "style")))
    if (property != u"offset") take(property, value);
  return stop;
}

// Expects the stops in ascending order of offset. Between stops at 0.2 and 0.6, t = 0.3 gives k =
// 0.25, a quarter of the way to the second. Before the first stop or past the last, that stop's
// own values hold; where two share an offset, the later one counts from there on.
Mix StopsAt(const std::vector<GradientStop>& stops, double t) {
  if (stops.empty()) return {0, 0, 0, 0};
  std::size_t next = 0;  // the first stop past t
  while (next < stops.size() && stops[next].Offset <= t) ++next;
  const GradientStop& before = stops[next == 0 ? 0 : next - 1];
  const GradientStop& after = stops[next == stops.size() ? next - 1 : next];
  const double span = after.Offset - before.Offset;
  const double k = next == 0 || next == stops.size() || span <= 0
                       ? 0.0
                       : std::clamp((t - before.Offset) / span, 0.0, 1.0);
  const auto mix = [k](double a, double b) { return a + (b - a) * k; };
  return {mix(RedOf(before.Rgb), RedOf(after.Rgb)), mix(GreenOf(before.Rgb), GreenOf(after.Rgb)),
          mix(BlueOf(before.Rgb), BlueOf(after.Rgb)), mix(before.Opacity, after.Opacity)};
}

// Takes the point back into the gradient's own space and returns its position from 0 to 1. A
// gradient without radius or length returns 1, the end of the last stop.
double GradientPlan::Along(double px, double py) const {
  const double x = Back.X(px, py), y = Back.Y(px, py);
  double t = 1;
  if (Radial) {
    if (R <= 0) return 1.0;
    // The circle through (x, y) of those from the focus (t = 0) to the outer one (t = 1).
    const double dx = x - Fx, dy = y - Fy, ex = Cx - Fx, ey = Cy - Fy;
    const double a = ex * ex + ey * ey - R * R;  // below 0: the focus lies within
    const double de = dx * ex + dy * ey;
    // With the focus at the centre, R = 10 and a point 5 away, a is -100 and de is 0, so t = -50 /
    // -100 = 0.5. The max keeps the root real when the focus lies outside the circle.
    t = (de - std::sqrt(std::max(0.0, de * de - a * (dx * dx + dy * dy)))) / a;
  } else {
    const double vx = X2 - X1, vy = Y2 - Y1, vv = vx * vx + vy * vy;
    if (vv <= 0) return 1.0;
    // Projects the point on the gradient's line: from 0 to 10 along x, x = 4 gives 0.4.
    t = ((x - X1) * vx + (y - Y1) * vy) / vv;
  }
  // A focus exactly on the outer circle makes a zero, and the division then has no finite result.
  if (!std::isfinite(t)) return 1.0;
  // The floor also wraps negative positions: -0.25 becomes 0.75.
  if (Spreads == Spread::Repeat) return t - std::floor(t);
  if (Spreads == Spread::Reflect) {
    // Folds with a period of 2, so 1.3 comes back as 0.7 and -0.3 as 0.3.
    const double u = std::fmod(std::abs(t), 2.0);
    return u > 1 ? 2 - u : u;
  }
  return std::clamp(t, 0.0, 1.0);
}

Tint MeanOf(const std::vector<GradientStop>& stops, bool radial) {
  if (stops.empty()) return {clBlack, 0};
  // Sampled at the middles of 256 steps along the gradient: within a step of the exact mean
  // for any stops, and a cost of its own for each gradient however many shapes it paints.
  constexpr int kSteps = 256;
  double weights = 0, alpha = 0, red = 0, green = 0, blue = 0;
  for (int i = 0; i < kSteps; ++i) {
    const double t = (i + 0.5) / kSteps;
    const Mix m = StopsAt(stops, t);
    // Rings of a radial gradient grow with their radius, so outer samples weigh more.
    const double w = radial ? t : 1.0;
    weights += w;
    alpha += w * m.Alpha;
    // Colour is weighted by opacity so that transparent parts do not tint the mean: half opaque
    // red and half fully transparent blue, in a linear gradient, gives pure red at 0.5.
    red += w * m.Alpha * m.Red;
    green += w * m.Alpha * m.Green;
    blue += w * m.Alpha * m.Blue;
  }
  // Nothing visible to average, and dividing by alpha would fail.
  if (alpha <= 0) return {stops.front().Rgb, 0};
  const auto channel = [alpha](double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v / alpha), 0L, 255L));
  };
  return {MakeColor(channel(red), channel(green), channel(blue)), alpha / weights};
}

}  // namespace foreign_svg
