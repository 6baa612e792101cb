#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// What was approximated and what was left out of a foreign document, and how the user is
// told (context "ForeignPicture").
struct ForeignReport {
  // Ways a taken shape differs from how other programs show it.
  enum class Approximation {
    StrokeWidth,     // an outline of another width than one pixel
    RoundedCorners,  // a rectangle with rounded corners, taken square
    Gradient,        // a gradient or pattern, taken as one colour
    Opacity,         // a shape or a colour seen through, blended with what lies under it
    Effect,          // a filter, marker or dash pattern, not drawn
    Covered,         // a curved, turned or wide figure, its pixels covered by rectangles
    Flattened,       // a curved outline one pixel wide, drawn as straight lines
    Clipped,         // a shape cut by a clip path, its pixels within it covered by rectangles
    kCount
  };
  // Things drawn that have no shape of ours.
  enum class LeftOut {
    Curve,       // a path or outline with curves, or not one segment or rectangle
    Text,        // text
    Image,       // a raster image
    Turned,      // a rectangle or ellipse rotated or skewed
    Reference,   // <use>, a copy of another element
    Clipped,     // a shape with a clip path or mask
    Hidden,      // display:none, visibility:hidden
    Other,       // another element that draws (a nested <svg>, <foreignObject>)
    OutOfRange,  // a shape with a coordinate that overflows (1e308 + 1e308, scale(1e308))
    Faint,       // a shape so nearly see-through that it shows no more than a tenth of itself
    kCount
  };

  std::array<int, static_cast<int>(Approximation::kCount)> Approximated{};
  std::array<int, static_cast<int>(LeftOut::kCount)> LeftOutCount{};
  int Outside = 0;                   // taken shapes that lie wholly outside the picture
  std::int64_t CoverRectangles = 0;  // the rectangles of the Covered figures
  std::int64_t FlatLines = 0;        // the lines of the Flattened outlines
  // A document larger than the largest picture is scaled by Scale (below 1) to fit it; it
  // was DocumentWidth x DocumentHeight pixels.
  double Scale = 1;
  double DocumentWidth = 0;
  double DocumentHeight = 0;
  // The root <svg> has no namespace; it was read as SVG all the same.
  bool NoNamespace = false;
  // Rules and selectors of style sheets that were not applied (at-rules, pseudo-classes).
  int SheetRulesPassed = 0;

  void Add(Approximation what) { ++Approximated[static_cast<int>(what)]; }
  void Add(LeftOut what) { ++LeftOutCount[static_cast<int>(what)]; }
  int Count(Approximation what) const { return Approximated[static_cast<int>(what)]; }
  int Count(LeftOut what) const { return LeftOutCount[static_cast<int>(what)]; }
  int ApproximatedTotal() const;
  int LeftOutTotal() const;
  // Everything was taken as it shows, and all of it lies on the picture.
  bool Exact() const {
    return ApproximatedTotal() == 0 && LeftOutTotal() == 0 && Outside == 0 && Scale == 1 &&
           !NoNamespace && SheetRulesPassed == 0;
  }

  // One sentence per part that applies, translated: "Approximated: 2 strokes of another
  // width...", "Left out: 3 texts...", "4 shapes lie outside the picture.", "The document, 8000 x
  // 6000 pixels, was scaled down to 51.2% to fit..."; none when exact.
  QStringList Sentences() const;
  // What was left out, as one line for standard error; empty when nothing was.
  QString LeftOutLine() const;
};
