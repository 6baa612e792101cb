/*
 * Turns the counts held in a ForeignReport into translated text for the user. Sentences builds the
 * full list, and LeftOutLine gives just the comma-separated phrases for what was left out, which
 * Sentences wraps in a sentence of its own. Both walk the per-kind arrays by index, cast the index
 * to its enumeration and get a phrase from ApproximationText or LeftOutText. Those pick a singular
 * or plural source string through Counted, and Tr looks it up in the "ForeignPicture" context.
 * Nothing here changes the report, so the counts must be complete before the text is asked for.
 */
#include "picture/foreign_report.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "platform/graphics/bitmap.h"

namespace {

// With the default n of -1 Qt leaves the text without a number put in; a count of zero or more
// replaces %n and selects the translation's plural form. The context must stay the same as in the
// QT_TRANSLATE macros below, which only mark literals for extraction: a different one here would
// miss their translations.
QString Tr(const char* text, int n = -1) {
  return QCoreApplication::translate("ForeignPicture", text, nullptr, n);
}

}  // namespace

int ForeignReport::ApproximatedTotal() const {
  return std::accumulate(Approximated.begin(), Approximated.end(), 0);
}

// Adds up the counts of all kinds; Sentences uses the sum to decide whether there is anything to
// list.
int ForeignReport::LeftOutTotal() const {
  return std::accumulate(LeftOutCount.begin(), LeftOutCount.end(), 0);
}

namespace {

// "1 text" or "%n texts": English needs no plural rules beyond these; a translation's %n form
// gets its own.
QString Counted(int n, const char* one, const char* many) { return n == 1 ? Tr(one) : Tr(many, n); }

// "1 rectangle", "%n rectangles".
QString Rectangles(std::int64_t n) {
  // The limit is applied before the cast, while the value still has 64 bits: 3000000000 is shown
  // as 2147483647 instead of being narrowed to some other number.
  return Counted(static_cast<int>(std::min<std::int64_t>(n, INT32_MAX)),
                 QT_TRANSLATE_NOOP("ForeignPicture", "1 rectangle"),
                 QT_TRANSLATE_N_NOOP("ForeignPicture", "%n rectangles"));
}
QString Lines(std::int64_t n) {
  return Counted(static_cast<int>(std::min<std::int64_t>(n, INT32_MAX)),
                 QT_TRANSLATE_NOOP("ForeignPicture", "1 line"),
                 QT_TRANSLATE_N_NOOP("ForeignPicture", "%n lines"));
}

// Gives a fragment without a full stop, since Sentences joins several with commas. `n` is the
// count for this kind; `report` is needed just for Covered and Flattened, which also tell how many
// shapes of ours were drawn in their place.
QString ApproximationText(ForeignReport::Approximation what, int n, const ForeignReport& report) {
  using A = ForeignReport::Approximation;
  switch (what) {
    case A::StrokeWidth:
      return Counted(
          n, QT_TRANSLATE_NOOP("ForeignPicture", "1 outline of another width, drawn 1 pixel wide"),
          QT_TRANSLATE_N_NOOP("ForeignPicture",
                              "%n outlines of another width, drawn 1 pixel wide"));
    case A::RoundedCorners:
      return Counted(
          n, QT_TRANSLATE_NOOP("ForeignPicture", "1 rounded rectangle, drawn with square corners"),
          QT_TRANSLATE_N_NOOP("ForeignPicture",
                              "%n rounded rectangles, drawn with square corners"));
    case A::Gradient:
      return Counted(n, QT_TRANSLATE_NOOP("ForeignPicture", "1 gradient, drawn in flat colours"),
                     QT_TRANSLATE_N_NOOP("ForeignPicture", "%n gradients, drawn in flat colours"));
    case A::Opacity:
      return Counted(n,
                     QT_TRANSLATE_NOOP("ForeignPicture",
                                       "1 see-through shape, blended with what lies beneath"),
                     QT_TRANSLATE_N_NOOP("ForeignPicture",
                                         "%n see-through shapes, blended with what lies beneath"));
    case A::Effect:
      return Counted(
          n, QT_TRANSLATE_NOOP("ForeignPicture", "1 filter, dash or marker, not drawn"),
          QT_TRANSLATE_N_NOOP("ForeignPicture", "%n filters, dashes or markers, not drawn"));
    case A::Covered:
      // Each half is counted separately, so each has its own singular or plural: n = 1 with 40
      // cover rectangles gives "1 curved, turned or wide-outlined figure, drawn as 40 rectangles".
      return QCoreApplication::translate("ForeignPicture", "%1, drawn as %2")
          .arg(Counted(
                   n,
                   QT_TRANSLATE_NOOP("ForeignPicture", "1 curved, turned or wide-outlined figure"),
                   QT_TRANSLATE_N_NOOP("ForeignPicture",
                                       "%n curved, turned or wide-outlined figures")),
               Rectangles(report.CoverRectangles));
    case A::Flattened:
      return QCoreApplication::translate("ForeignPicture", "%1, drawn as %2")
          .arg(Counted(n, QT_TRANSLATE_NOOP("ForeignPicture", "1 curved outline"),
                       QT_TRANSLATE_N_NOOP("ForeignPicture", "%n curved outlines")),
               Lines(report.FlatLines));
    case A::Clipped:
      return Counted(
          n,
          QT_TRANSLATE_NOOP("ForeignPicture", "1 shape cut by a clip path, covered pixel by pixel"),
          QT_TRANSLATE_N_NOOP("ForeignPicture",
                              "%n shapes cut by clip paths, covered pixel by pixel"));
    // kCount is the bound of the loops and arrays, not a kind. Naming it, with no default label,
    // lets a compiler warn when a new kind has no text here.
    case A::kCount:
      break;
  }
  return {};
}

QString LeftOutText(ForeignReport::LeftOut what, int n) {
  using L = ForeignReport::LeftOut;
  switch (what) {
    case L::Curve:
      return Counted(n, QT_TRANSLATE_NOOP("ForeignPicture", "1 curve or other outline"),
                     QT_TRANSLATE_N_NOOP("ForeignPicture", "%n curves or other outlines"));
    case L::Text:
      return Counted(n, QT_TRANSLATE_NOOP("ForeignPicture", "1 text"),
                     QT_TRANSLATE_N_NOOP("ForeignPicture", "%n texts"));
    case L::Image:
      return Counted(n, QT_TRANSLATE_NOOP("ForeignPicture", "1 image"),
                     QT_TRANSLATE_N_NOOP("ForeignPicture", "%n images"));
    case L::Turned:
      return Counted(n, QT_TRANSLATE_NOOP("ForeignPicture", "1 rotated or skewed shape"),
                     QT_TRANSLATE_N_NOOP("ForeignPicture", "%n rotated or skewed shapes"));
    case L::Reference:
      return Counted(n, QT_TRANSLATE_NOOP("ForeignPicture", "1 copied element (<use>)"),
                     QT_TRANSLATE_N_NOOP("ForeignPicture", "%n copied elements (<use>)"));
    // Approximation has a Clipped too: that one counts shapes still drawn, pixel by pixel, while
    // this one counts shapes missing from the result.
    case L::Clipped:
      return Counted(n, QT_TRANSLATE_NOOP("ForeignPicture", "1 clipped or masked shape"),
                     QT_TRANSLATE_N_NOOP("ForeignPicture", "%n clipped or masked shapes"));
    case L::Hidden:
      return Counted(n, QT_TRANSLATE_NOOP("ForeignPicture", "1 hidden element"),
                     QT_TRANSLATE_N_NOOP("ForeignPicture", "%n hidden elements"));
    case L::Other:
      return Counted(n, QT_TRANSLATE_NOOP("ForeignPicture", "1 other element"),
                     QT_TRANSLATE_N_NOOP("ForeignPicture", "%n other elements"));
    case L::OutOfRange:
      return Counted(
          n, QT_TRANSLATE_NOOP("ForeignPicture", "1 shape with a coordinate out of range"),
          QT_TRANSLATE_N_NOOP("ForeignPicture", "%n shapes with a coordinate out of range"));
    case L::Faint:
      return Counted(n, QT_TRANSLATE_NOOP("ForeignPicture", "1 nearly invisible shape"),
                     QT_TRANSLATE_N_NOOP("ForeignPicture", "%n nearly invisible shapes"));
    case L::kCount:
      break;
  }
  return {};
}

}  // namespace

// Phrases come in the order of the enumerators, and kinds with a zero count are skipped, so the
// result is empty when nothing was left out. The cast from the index needs enumerators numbered
// from 0 without gaps, with kCount last.
QString ForeignReport::LeftOutLine() const {
  QStringList parts;
  for (int i = 0; i < static_cast<int>(LeftOut::kCount); ++i)
    if (LeftOutCount[i] > 0) parts << LeftOutText(static_cast<LeftOut>(i), LeftOutCount[i]);
  return parts.join(QStringLiteral(", "));
}

// Each part is added only when its condition holds, so a report with nothing to tell gives an
// empty list. The order of the blocks is the order in which the user reads them.
QStringList ForeignReport::Sentences() const {
  QStringList sentences;
  if (NoNamespace) {
    sentences << QCoreApplication::translate(
        "ForeignPicture",
        "The document's <svg> lacks the SVG namespace; it was read as SVG all the same.");
  }
  // Collected apart from `sentences` so that all kinds share one sentence, and none appears when
  // every count is zero.
  QStringList approximated;
  for (int i = 0; i < static_cast<int>(Approximation::kCount); ++i)
    if (Approximated[i] > 0)
      approximated << ApproximationText(static_cast<Approximation>(i), Approximated[i], *this);
  if (!approximated.isEmpty())
    sentences << QCoreApplication::translate("ForeignPicture", "Approximated: %1.")
                     .arg(approximated.join(QStringLiteral(", ")));
  // Without this test an empty list would still produce "Left out: .".
  if (LeftOutTotal() > 0)
    sentences << QCoreApplication::translate("ForeignPicture", "Left out: %1.").arg(LeftOutLine());
  if (Outside > 0) {
    sentences << Counted(
        Outside, QT_TRANSLATE_NOOP("ForeignPicture", "1 shape lies outside the picture."),
        QT_TRANSLATE_N_NOOP("ForeignPicture", "%n shapes lie outside the picture."));
  }
  if (SheetRulesPassed > 0) {
    sentences << Counted(SheetRulesPassed,
                         QT_TRANSLATE_NOOP("ForeignPicture",
                                           "1 style sheet rule was not applied (an at-rule, a "
                                           "pseudo-class or another kind of selector)."),
                         QT_TRANSLATE_N_NOOP("ForeignPicture",
                                             "%n style sheet rules were not applied (at-rules, "
                                             "pseudo-classes or other kinds of selectors)."));
  }
  // The comparison is exact, so Scale has to be precisely 1 for the sentence to be omitted. The
  // sizes are rounded up to whole pixels, less a small tolerance for floating-point error: 640.5
  // is shown as 641, but 640.0000001 stays 640. The 'f' format with no decimals keeps large sizes
  // out of exponent notation. The last argument fills both places marked %4, as the largest
  // picture is square.
  if (Scale != 1) {
    // Three figures say how much: 51.2%, 4.99%, 0.125%.
    sentences << QCoreApplication::translate("ForeignPicture",
                                             "The document, %1 x %2 pixels, was scaled down to %3% "
                                             "to fit the largest picture, %4 x %4 pixels.")
                     .arg(std::ceil(DocumentWidth - 1e-6), 0, 'f', 0)
                     .arg(std::ceil(DocumentHeight - 1e-6), 0, 'f', 0)
                     .arg(QString::number(Scale * 100, 'g', 3))
                     .arg(kMaxPictureSide);
  }
  return sentences;
}
