/*
 * Reads the small grammars found in SVG attributes: transforms, lengths, colours, paints, style
 * text, number lists and path data. Most of the parsers walk their text with a Cursor, which moves
 * forward over numbers, words and separators, and they answer nullopt for the whole text as soon
 * as one part can't be read, so that a caller gets no half-read value. Path data has two readers:
 * ParsePathData takes straight lines only and says when it met a curve, while ParseCurvedPath also
 * turns curves and arcs into points through Cubic and Arc, within limits set by the caller. The
 * Matrix methods combine, invert and measure the transforms.
 */
#include "picture/foreign_style.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace foreign_svg {
namespace {

// ASCII white space only; QChar::isSpace would also take others, such as the no-break space.
bool IsSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

// Reads numbers, commas and keywords from a view, as the SVG grammars write them.
class Cursor {
 public:
  // Keeps a view and no copy, so the text must outlive the cursor and the views that Word returns.
  explicit Cursor(QStringView text) : fText(text) {}

  void SkipSpace() {
    while (fAt < fText.size() && IsSpace(fText[fAt])) ++fAt;
  }
  // Spaces with at most one comma among them.
  void SkipSeparator() {
    SkipSpace();
    // A second comma is left standing, so in "1,,2" the next Number fails.
    if (fAt < fText.size() && fText[fAt] == u',') ++fAt;
    SkipSpace();
  }
  // Moves past spaces before it looks, so after a false answer Peek gives a character that isn't a
  // space. The path loops rely on this.
  bool AtEnd() {
    SkipSpace();
    return fAt >= fText.size();
  }
  // Past the end this is a null character, which is no digit, letter or sign, so the loops in
  // Number stop there without a check of their own.
  QChar Peek() const { return fAt < fText.size() ? fText[fAt] : QChar(); }
  // Has no bounds check: call it only after Peek has shown a character.
  void Skip() { ++fAt; }
  bool Take(QChar c) {
    SkipSpace();
    if (Peek() != c) return false;
    ++fAt;
    return true;
  }
  // A number: sign, digits with an optional fraction, optional exponent. Finite only.
  std::optional<double> Number() {
    // Stops at the first character that can't belong to the number, so numbers may touch: "1-2"
    // reads as 1 and -2, "1.5.5" as 1.5 and .5.
    SkipSpace();
    const qsizetype start = fAt;
    if (Peek() == u'+' || Peek() == u'-') ++fAt;
    // isDigit also accepts the digits of other scripts, hence the limit to ASCII. Digits on both
    // sides of the point are counted together, so that ".5" is a number and "." isn't.
    qsizetype digits = 0;
    while (Peek().isDigit() && Peek().unicode() < 128) ++fAt, ++digits;
    if (Peek() == u'.') {
      ++fAt;
      while (Peek().isDigit() && Peek().unicode() < 128) ++fAt, ++digits;
    }
    if (digits == 0) {
      // Nothing was read: go back before the sign, so that the caller may try something else here.
      fAt = start;
      return std::nullopt;
    }
    if (Peek() == u'e' || Peek() == u'E') {
      const qsizetype mark = fAt;
      ++fAt;
      if (Peek() == u'+' || Peek() == u'-') ++fAt;
      qsizetype exponent = 0;
      while (Peek().isDigit() && Peek().unicode() < 128) ++fAt, ++exponent;
      if (exponent == 0) fAt = mark;  // "1em": the "e" starts a unit
    }
    bool ok = false;
    const double value = fText.mid(start, fAt - start).toDouble(&ok);
    // A number too large for a double, such as 1e999, is refused here, with the cursor already
    // past it.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
  }
  // An arc's flag: one digit, which may run on into the next number ("a5 5 0 1010 0").
  std::optional<bool> Flag() {
    // Number would read "1010" as one value; taken digit by digit it gives the flags 1 and 0 and
    // leaves 10 as the next coordinate.
    SkipSpace();
    const QChar c = Peek();
    if (c != u'0' && c != u'1') return std::nullopt;
    ++fAt;
    SkipSeparator();
    return c == u'1';
  }
  // A run of letters (a function's name, a unit, a path command is taken one at a time).
  QStringView Word() {
    // "%" counts as a letter so that ParseLength gets it as a unit. The result is empty when
    // something else stands here, and only spaces are then passed.
    SkipSpace();
    const qsizetype start = fAt;
    while (fAt < fText.size() && (fText[fAt].isLetter() || fText[fAt] == u'%')) ++fAt;
    return fText.mid(start, fAt - start);
  }
  QStringView Rest() const { return fText.mid(fAt); }

 private:
  QStringView fText;
  qsizetype fAt = 0;
};

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The name and the count of arguments must both fit, otherwise nullopt. Translate, scale and skew
// set just their own fields and leave the others at Matrix's defaults.
std::optional<Matrix> TransformFunction(QStringView name, const std::vector<double>& n) {
  Matrix m;
  const std::size_t count = n.size();
  if (name == u"matrix" && count == 6) {
    m = {n[0], n[1], n[2], n[3], n[4], n[5]};
  } else if (name == u"translate" && (count == 1 || count == 2)) {
    m.e = n[0];
    m.f = count == 2 ? n[1] : 0;
  } else if (name == u"scale" && (count == 1 || count == 2)) {
    m.a = n[0];
    m.d = count == 2 ? n[1] : n[0];
  } else if (name == u"rotate" && (count == 1 || count == 3)) {
    // Quarter turns exactly, so that they keep axes without a rounding error.
    const double turns = n[0] / 90.0;
    double cosine = std::cos(Radians(n[0]));
    double sine = std::sin(Radians(n[0]));
    if (turns == std::round(turns)) {
      // Brings the turns into 0 to 3, negative ones too: rotate(-90) has -1 turns, fmod gives -1,
      // plus 4 is 3, so the cosine is 0 and the sine -1.
      const long quarter = std::lround(std::fmod(turns, 4.0) + 4.0) % 4;
      const double cosines[] = {1, 0, -1, 0};
      const double sines[] = {0, 1, 0, -1};
      cosine = cosines[quarter];
      sine = sines[quarter];
    }
    m = {cosine, sine, -sine, cosine, 0, 0};
    if (count == 3) {
      // Turning about a point: the inner matrix acts first, so the centre is moved to the origin,
      // the rotation applied, and the centre moved back.
      const Matrix to{1, 0, 0, 1, n[1], n[2]};
      const Matrix back{1, 0, 0, 1, -n[1], -n[2]};
      m = to.Then(m.Then(back));
    }
  } else if (name == u"skewX" && count == 1) {
    m.c = std::tan(Radians(n[0]));
  } else if (name == u"skewY" && count == 1) {
    m.b = std::tan(Radians(n[0]));
  } else {
    return std::nullopt;
  }
  return m;
}

// Clamps before rounding, so the result lies in 0 to 255: 300 gives 255, and 50% is 127.5, which
// rounds to 128. The "%" must follow the number directly, as Peek skips no spaces.
std::optional<int> ColorComponent(Cursor& in) {
  const auto value = in.Number();
  if (!value) return std::nullopt;
  double v = *value;
  if (in.Peek() == u'%') {
    in.Skip();
    v = v * 255.0 / 100.0;
  }
  return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
}

int HexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

}  // namespace

// The product this x inner: a point goes through `inner` first and then through this matrix. With
// translate(10) as this and scale(2) as inner, x = 3 becomes 6 and then 16. Swapping the two
// changes the result.
Matrix Matrix::Then(const Matrix& inner) const {
  return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,     a * inner.c + c * inner.d,
          b * inner.c + d * inner.d, a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
}

// True when horizontal and vertical lines stay so or change places, as by a scale or a quarter
// turn. What counts as zero is measured against the largest coefficient, so that a very small or
// large scale is judged alike.
bool Matrix::KeepsAxes() const {
  const double scale = std::max({std::abs(a), std::abs(b), std::abs(c), std::abs(d)});
  const double tiny = scale * 1e-9;
  return (std::abs(b) <= tiny && std::abs(c) <= tiny) ||
         (std::abs(a) <= tiny && std::abs(d) <= tiny);
}

bool Matrix::Finite() const {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
         std::isfinite(e) && std::isfinite(f);
}

std::optional<Matrix> Matrix::Inverse() const {
  const double det = a * d - b * c;
  // A matrix that flattens the plane has no inverse. The limit is absolute, so a very small scale
  // is refused as well: scale(1e-7) has the determinant 1e-14.
  if (!std::isfinite(det) || std::abs(det) < 1e-12) return std::nullopt;
  Matrix inverse{d / det, -b / det, -c / det, a / det, 0, 0};
  // Uses the coefficients inverted just above: the new offset is what sends the old one, (e, f),
  // back to the origin.
  inverse.e = -(inverse.a * e + inverse.c * f);
  inverse.f = -(inverse.b * e + inverse.d * f);
  if (!inverse.Finite()) return std::nullopt;
  return inverse;
}

// The root of the factor by which areas grow, a mean of the scales in both directions: scale(2, 8)
// gives 4, where LargestScale gives 8.
double Matrix::StrokeScale() const { return std::sqrt(std::abs(a * d - b * c)); }

double Matrix::LargestScale() const {
  // The larger singular value of [a c; b d].
  const double p = (a * a + b * b + c * c + d * d) / 2;
  // With scale(2, 8), p is (4 + 64) / 2 = 34 and q is 30, so the result is the root of 64.
  const double q = std::hypot((a * a + b * b - c * c - d * d) / 2, a * c + b * d);
  return std::sqrt(p + q);
}

// Empty text gives a default Matrix, not nullopt; one function that can't be read refuses the
// whole list.
std::optional<Matrix> ParseTransform(QStringView text) {
  Cursor in(text);
  Matrix result;
  while (!in.AtEnd()) {
    const QStringView name = in.Word();
    if (name.isEmpty() || !in.Take(u'(')) return std::nullopt;
    std::vector<double> numbers;
    while (!in.Take(u')')) {
      const auto number = in.Number();
      // An unclosed parenthesis ends here too, as no number is found at the end of the text. No
      // function takes more than six arguments, so a seventh is refused before it is stored.
      if (!number || numbers.size() == 6) return std::nullopt;
      numbers.push_back(*number);
      in.SkipSeparator();
    }
    const auto m = TransformFunction(name, numbers);
    if (!m) return std::nullopt;
    // The functions are multiplied from left to right, so the rightmost one acts on a point first,
    // as SVG asks.
    result = result.Then(*m);
    in.SkipSeparator();
  }
  return result;
}

// Gives pixels at 96 to the inch: "12pt" is 12 * 96 / 72 = 16. `percentOf` is the length that 100%
// stands for. Units are matched in lower case only, and an unknown unit or text after it gives
// nullopt.
std::optional<double> ParseLength(QStringView text, double percentOf) {
  Cursor in(text);
  const auto number = in.Number();
  if (!number) return std::nullopt;
  const QStringView unit = in.Word();
  if (!in.AtEnd()) return std::nullopt;
  const double v = *number;
  if (unit.isEmpty() || unit == u"px") return v;
  if (unit == u"%") return v * percentOf / 100.0;
  if (unit == u"in") return v * 96.0;
  if (unit == u"cm") return v * 96.0 / 2.54;
  if (unit == u"mm") return v * 96.0 / 25.4;
  if (unit == u"pt") return v * 96.0 / 72.0;
  if (unit == u"pc") return v * 16.0;
  // Relative to a font size; the default one, 12 points, as rsvg-convert takes it.
  if (unit == u"em") return v * 16.0;
  if (unit == u"ex") return v * 8.0;
  return std::nullopt;
}

std::optional<TColor> ParseColor(QStringView text) {
  const QStringView t = text.trimmed();
  if (t.startsWith(u'#')) {
    int digits[6];
    const qsizetype n = t.size() - 1;
    // Checked before the loop, which keeps the index within `digits`. Forms with an alpha digit
    // are refused by it as well.
    if (n != 3 && n != 6) return std::nullopt;
    for (qsizetype i = 0; i < n; ++i)
      if ((digits[i] = HexDigit(t[i + 1])) < 0) return std::nullopt;
    if (n == 3) {
      // Times 17 doubles a hex digit: in "#f80" the 8 becomes 136, which is 0x88.
      return MakeColor(static_cast<std::uint8_t>(digits[0] * 17),
                       static_cast<std::uint8_t>(digits[1] * 17),
                       static_cast<std::uint8_t>(digits[2] * 17));
    }
    return MakeColor(static_cast<std::uint8_t>(digits[0] * 16 + digits[1]),
                     static_cast<std::uint8_t>(digits[2] * 16 + digits[3]),
                     static_cast<std::uint8_t>(digits[4] * 16 + digits[5]));
  }
  if (t.startsWith(u"rgb(", Qt::CaseInsensitive)) {
    Cursor in(t.mid(4));
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
      const auto component = ColorComponent(in);
      if (!component) return std::nullopt;
      rgb[i] = *component;
      if (i < 2) in.SkipSeparator();
    }
    if (!in.Take(u')') || !in.AtEnd()) return std::nullopt;
    return MakeColor(static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                     static_cast<std::uint8_t>(rgb[2]));
  }
  // The SVG colour keywords, which Qt knows by the same names.
  for (const QChar c : t)
    if (!(c.unicode() < 128 && c.isLetter())) return std::nullopt;
  // Qt knows "transparent" as black with no alpha; as only red, green and blue are passed on, it
  // would turn into solid black.
  if (t.isEmpty() || t.compare(u"transparent", Qt::CaseInsensitive) == 0) return std::nullopt;
  const QColor color = QColor::fromString(t);
  if (!color.isValid()) return std::nullopt;
  return MakeColor(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                   static_cast<std::uint8_t>(color.blue()));
}

// nullopt means that the text can't be read; "none" is a valid answer and gives a default Paint.
std::optional<Paint> ParsePaint(QStringView text) {
  const QStringView t = text.trimmed();
  Paint paint;
  if (t == u"none" || t.compare(u"transparent", Qt::CaseInsensitive) == 0) return paint;
  if (t == u"currentColor") {
    paint.Type = Paint::Kind::CurrentColor;
    return paint;
  }
  if (t.startsWith(u"url(")) {
    const qsizetype close = t.indexOf(u')');
    if (close < 0) return std::nullopt;
    QStringView target = t.mid(4, close - 4).trimmed();
    // The size check keeps a lone quote from being taken as both the opening and the closing one.
    if (target.size() >= 2 && (target.front() == u'"' || target.front() == u'\'') &&
        target.back() == target.front())
      target = target.mid(1, target.size() - 2);
    // Only an element of this document: a reference to another file is never followed.
    if (!target.startsWith(u'#')) return std::nullopt;
    paint.Type = Paint::Kind::Url;
    paint.Id = target.mid(1).toString();
    // What follows the parenthesis is used if the target can't be: "url(#a) red" gives the Id "a"
    // and red. A fallback that is no colour doesn't refuse the paint.
    const QStringView fallback = t.mid(close + 1).trimmed();
    if (fallback == u"none")
      paint.FallbackNone = true;
    else if (!fallback.isEmpty())
      paint.FallbackColor = ParseColor(fallback);
    return paint;
  }
  const auto color = ParseColor(t);
  if (!color) return std::nullopt;
  paint.Type = Paint::Kind::Color;
  paint.Rgb = *color;
  return paint;
}

// Parts without a colon are skipped, and a property given twice is kept twice, in order, so which
// one holds is up to the caller.
std::vector<std::pair<QString, QString>> ParseStyle(QStringView text) {
  std::vector<std::pair<QString, QString>> declarations;
  for (const QStringView part : text.split(u';')) {
    const qsizetype colon = part.indexOf(u':');
    if (colon < 0) continue;
    QString value = part.mid(colon + 1).trimmed().toString();
    // "!important" changes nothing where no style sheet competes.
    if (value.endsWith(QStringLiteral("!important"))) value = value.chopped(10).trimmed();
    declarations.emplace_back(part.left(colon).trimmed().toString(), value);
  }
  return declarations;
}

// Empty text gives an empty list, while one bad entry refuses the whole text.
std::optional<std::vector<double>> ParseNumbers(QStringView text) {
  Cursor in(text);
  std::vector<double> numbers;
  while (!in.AtEnd()) {
    const auto number = in.Number();
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    in.SkipSeparator();
  }
  return numbers;
}

// `curved` tells two failures apart: true means that reading stopped at a curve or arc command,
// with the rest of the text unchecked, false that the data is malformed.
std::optional<std::vector<Subpath>> ParsePathData(QStringView text, bool& curved) {
  curved = false;
  Cursor in(text);
  std::vector<Subpath> subpaths;
  double x = 0, y = 0;            // the current point
  double startX = 0, startY = 0;  // where the subpath began
  QChar command;
  while (!in.AtEnd()) {
    // A command letter, or more numbers for the last one (a moveto's go on as linetos).
    const QChar next = in.Peek();
    if (next.isLetter()) {
      command = next;
      in.Skip();
    } else if (command.isNull()) {
      return std::nullopt;
    } else if (command == u'M') {
      // "M0 0 10 10" is a moveto to 0,0 and a line to 10,10. Without the change of command each
      // further pair would begin a subpath of its own.
      command = u'L';
    } else if (command == u'm') {
      command = u'l';
    } else if (command == u'Z' || command == u'z') {
      // A close takes no numbers; going on with it would consume nothing and the loop wouldn't
      // end.
      return std::nullopt;
    }
    const bool relative = command.isLower();
    const char16_t upper = command.toUpper().unicode();
    const auto number = [&in]() {
      const auto n = in.Number();
      in.SkipSeparator();
      return n;
    };
    switch (upper) {
      case u'M':
      case u'L': {
        const auto nx = number();
        const auto ny = number();
        if (!nx || !ny) return std::nullopt;
        x = relative ? x + *nx : *nx;
        y = relative ? y + *ny : *ny;
        if (upper == u'M') {
          subpaths.push_back({});
          startX = x, startY = y;
        } else if (subpaths.empty()) {
          return std::nullopt;  // path data begins with a moveto
        } else if (subpaths.back().Closed) {
          // A line after a close starts again where the closed subpath began.
          subpaths.push_back({{{startX, startY}}, false});
        }
        subpaths.back().Points.emplace_back(x, y);
        break;
      }
      case u'H':
      case u'V': {
        const auto n = number();
        if (!n || subpaths.empty()) return std::nullopt;
        if (upper == u'H')
          x = relative ? x + *n : *n;
        else
          y = relative ? y + *n : *n;
        // After a close the current point is back at the start, so "M1 1H5Zh3" adds a second
        // subpath from 1,1 to 4,1.
        if (subpaths.back().Closed) subpaths.push_back({{{startX, startY}}, false});
        subpaths.back().Points.emplace_back(x, y);
        break;
      }
      case u'Z':
        if (subpaths.empty()) return std::nullopt;
        // The start isn't added to Points again; the closing line is told by the flag alone.
        subpaths.back().Closed = true;
        x = startX, y = startY;
        break;
      case u'C':
      case u'S':
      case u'Q':
      case u'T':
      case u'A':
        curved = true;
        return std::nullopt;
      default:
        return std::nullopt;
    }
  }
  return subpaths;
}

namespace {

// Points along each curve: enough that one bent wrongly strays between them by less than the
// tolerance of the shapes told from them.
constexpr int kCurveSamples = 16;

using Point = std::pair<double, double>;

// The most points one curve is flattened into, however tight the tolerance.
constexpr int kMaxCurveSamples = 256;

// How many points `estimate` asks for, from 1 to kMaxCurveSamples: a NaN or an infinity of
// overflowing coordinates asks for one.
int Samples(double estimate) {
  // Written as a negation because a NaN fails the comparison and so gives 1. A positive infinity
  // goes on and is cut to kMaxCurveSamples before the cast, which has no defined result for it.
  if (!(estimate >= 1)) return 1;
  return static_cast<int>(std::min(std::ceil(estimate), double{kMaxCurveSamples}));
}

// A cubic Bézier: kCurveSamples points along it, or with a tolerance, enough that the chords
// stray from the curve by at most it (an eighth of the second difference's bound over n²).
PathPiece Cubic(Point p0, Point p1, Point p2, Point p3, double tolerance) {
  // The starting point p0 isn't among the points, as the piece before ends there. The last step
  // has t = 1 and so gives p3 itself.
  PathPiece piece{{}, false};
  int n = kCurveSamples;
  if (tolerance > 0) {
    const double bend = std::max(
        std::hypot(p0.first - 2 * p1.first + p2.first, p0.second - 2 * p1.second + p2.second),
        std::hypot(p1.first - 2 * p2.first + p3.first, p1.second - 2 * p2.second + p3.second));
    // For the points 0,0 0,10 10,10 10,0 the bend is about 14.14; with a tolerance of 0.1 that is
    // the root of 106, about 10.3, so 11 points.
    n = Samples(std::sqrt(0.75 * bend / tolerance));
  }
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    piece.Points.emplace_back(a * p0.first + b * p1.first + c * p2.first + d * p3.first,
                              a * p0.second + b * p1.second + c * p2.second + d * p3.second);
  }
  return piece;
}

// An elliptical arc from `from` to `to`, its centre found as SVG's implementation notes say
// (radii too small for the two points grow until they reach). Radii of zero draw a line.
PathPiece Arc(Point from, Point to, double rx, double ry, double degrees, bool large, bool sweep,
              double tolerance) {
  rx = std::abs(rx), ry = std::abs(ry);
  if (!(rx > 0) || !(ry > 0)) return {{to}, true};
  const double phi = Radians(degrees), cp = std::cos(phi), sp = std::sin(phi);
  const double hx = (from.first - to.first) / 2, hy = (from.second - to.second) / 2;
  // Half the way between the two points, turned into the ellipse's own axes, where its equation
  // has no mixed term.
  const double x1 = cp * hx + sp * hy, y1 = -sp * hx + cp * hy;
  const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
  // Above 1 the ellipse can't reach both points. With radii of 5 and points 20 apart lambda is 4,
  // so the radii double to 10, which just spans them.
  if (lambda > 1) rx *= std::sqrt(lambda), ry *= std::sqrt(lambda);
  const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  // Rounding can make num slightly negative when the radii only just reach; the maximum keeps the
  // root from becoming NaN.
  double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
  // Two ellipses pass through both points; the sign picks the centre that suits the two flags.
  if (large == sweep) coef = -coef;
  const double cx1 = coef * rx * y1 / ry, cy1 = -coef * ry * x1 / rx;
  const double cx = cp * cx1 - sp * cy1 + (from.first + to.first) / 2;
  const double cy = sp * cx1 + cp * cy1 + (from.second + to.second) / 2;
  const double theta = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
  double delta = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx) - theta;
  // The difference of the two angles may have the wrong direction: from 170 to -170 degrees it is
  // -340, and a positive sweep makes it 20.
  if (sweep && delta < 0) delta += 2 * std::numbers::pi;
  if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
  PathPiece piece{{}, false};
  int n = kCurveSamples;
  if (tolerance > 0) {
    // Chords of the larger radius that stray by the tolerance at their middles.
    const double r = std::max(rx, ry);
    // A chord over the angle s strays by r(1 - cos(s/2)). With r = 10 and a tolerance of 0.1 the
    // step is about 0.283, so a half circle takes 12 points. The lower bound keeps acos defined
    // when the tolerance exceeds the diameter.
    const double step = 2 * std::acos(std::max(-1.0, 1 - tolerance / r));
    n = Samples(std::abs(delta) / step);
  }
  for (int i = 1; i < n; ++i) {
    const double t = theta + delta * i / n;
    piece.Points.emplace_back(cx + rx * cp * std::cos(t) - ry * sp * std::sin(t),
                              cy + rx * sp * std::cos(t) + ry * cp * std::sin(t));
  }
  piece.Points.push_back(to);  // exactly, so that the next piece starts where this one ends
  return piece;
}

}  // namespace

// Each piece holds the points after its start and whether it is a straight line. Going over
// `maxPieces` or `maxPoints` refuses the whole path rather than cutting it short. A tolerance of 0
// gives curves a fixed number of points.
std::optional<std::vector<CurvedSubpath>> ParseCurvedPath(QStringView text, std::size_t maxPieces,
                                                          double tolerance, std::size_t maxPoints) {
  Cursor in(text);
  std::vector<CurvedSubpath> subpaths;
  Point at{0, 0}, start{0, 0};
  Point control{0, 0};  // the last curve's second control point, for S and T to reflect
  QChar command, last;
  bool closed = false;
  std::size_t pieces = 0;
  std::size_t points = 0;
  while (!in.AtEnd()) {
    const QChar next = in.Peek();
    if (next.isLetter()) {
      command = next;
      in.Skip();
    } else if (command.isNull() || command == u'Z' || command == u'z') {
      return std::nullopt;
    } else if (command == u'M') {
      command = u'L';
    } else if (command == u'm') {
      command = u'l';
    }
    const bool relative = command.isLower();
    const char16_t upper = command.toUpper().unicode();
    const auto number = [&in]() {
      const auto n = in.Number();
      in.SkipSeparator();
      return n;
    };
    // Relative points count from `at`, which moves only once the piece is complete, so all points
    // of one curve share the same origin. x and y are read in separate statements because their
    // order matters.
    const auto point = [&]() -> std::optional<Point> {
      const auto x = number();
      const auto y = number();
      if (!x || !y) return std::nullopt;
      return relative ? Point{at.first + *x, at.second + *y} : Point{*x, *y};
    };
    if (upper == u'M') {
      const auto p = point();
      if (!p) return std::nullopt;
      at = start = *p;
      subpaths.push_back({at, {}});
      closed = false;
      // The `continue` passes over the end of the loop, so the command is noted here; an S or T
      // right after a moveto then has no curve to reflect.
      last = command;
      continue;
    }
    if (subpaths.empty()) return std::nullopt;  // path data begins with a moveto
    if (upper == u'Z') {
      // The closing line is a piece of its own, even when the current point already lies at the
      // start.
      subpaths.back().Pieces.push_back({{start}, true});
      at = start;
      closed = true;
    } else {
      // Drawing after a close without a moveto opens a new subpath where the closed one began.
      if (closed) subpaths.push_back({start, {}}), closed = false;
      PathPiece piece;
      const char16_t previous = last.toUpper().unicode();
      const auto reflected = [&](bool cubic) {
        // The control point is mirrored only after a curve of the same family: at 10,0 with the
        // control 8,4 it gives 12,-4. After any other command it is the current point.
        const bool follows =
            cubic ? (previous == u'C' || previous == u'S') : (previous == u'Q' || previous == u'T');
        return follows ? Point{2 * at.first - control.first, 2 * at.second - control.second} : at;
      };
      switch (upper) {
        case u'L': {
          const auto p = point();
          if (!p) return std::nullopt;
          piece = {{*p}, true};
          break;
        }
        case u'H':
        case u'V': {
          const auto n = number();
          if (!n) return std::nullopt;
          Point p = at;
          (upper == u'H' ? p.first : p.second) =
              relative ? (upper == u'H' ? at.first : at.second) + *n : *n;
          piece = {{p}, true};
          break;
        }
        case u'C':
        case u'S': {
          std::optional<Point> c1 = reflected(true);
          if (upper == u'C') c1 = point();
          const auto c2 = point();
          const auto p = point();
          if (!c1 || !c2 || !p) return std::nullopt;
          piece = Cubic(at, *c1, *c2, *p, tolerance);
          control = *c2;
          break;
        }
        case u'Q':
        case u'T': {
          std::optional<Point> q = reflected(false);
          if (upper == u'Q') q = point();
          const auto p = point();
          if (!q || !p) return std::nullopt;
          // A quadratic as the cubic it equals.
          const Point c1{at.first + 2 * (q->first - at.first) / 3,
                         at.second + 2 * (q->second - at.second) / 3};
          const Point c2{p->first + 2 * (q->first - p->first) / 3,
                         p->second + 2 * (q->second - p->second) / 3};
          piece = Cubic(at, c1, c2, *p, tolerance);
          // The quadratic's own control point, not c2 of the cubic, since that is the one a
          // following T reflects.
          control = *q;
          break;
        }
        case u'A': {
          const auto rx = number();
          const auto ry = number();
          const auto angle = number();
          const auto large = in.Flag();
          const auto sweep = in.Flag();
          const auto p = point();
          if (!rx || !ry || !angle || !large || !sweep || !p) return std::nullopt;
          // Leaves `piece` empty, so nothing is added below; the command still counts towards
          // `maxPieces`.
          if (*p == at) break;  // an arc to where it starts draws nothing
          piece = Arc(at, *p, *rx, *ry, *angle, *large, *sweep, tolerance);
          break;
        }
        default:
          return std::nullopt;
      }
      if (!piece.Points.empty()) {
        points += piece.Points.size();
        // Tested after the piece is built, so the limit may be passed by one curve's points before
        // the path is refused.
        if (points > maxPoints) return std::nullopt;
        at = piece.Points.back();
        subpaths.back().Pieces.push_back(std::move(piece));
      }
    }
    if (++pieces > maxPieces) return std::nullopt;
    last = command;
  }
  return subpaths;
}

}  // namespace foreign_svg
