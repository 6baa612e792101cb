#pragma once

#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>
#include <cstdint>
#include <vector>

#include "picture/foreign_raster.h"
#include "picture/foreign_sheet.h"
#include "picture/foreign_style.h"

// The cascade of a document from another program: what each element inherits from the groups
// around it (paints, stroke, visibility, transform, clip paths and effects), and what its own
// presentation attributes and style attribute change of that.
namespace foreign_svg {

// The properties a shape inherits from its groups.
struct Style {
  Paint Fill{Paint::Kind::Color, clBlack, {}, {}, false};
  Paint Stroke;  // none
  double StrokeWidth = 1;
  TColor Current = clBlack;  // "color", for currentColor
  double FillOpacity = 1;    // fill-opacity, 0 to 1
  double StrokeOpacity = 1;  // stroke-opacity
  bool Visible = true;
  bool Dashed = false;
  bool CapsReach = false;  // square or round caps: a line's stroke goes on past its ends
  Cap Caps = Cap::Butt;
  Join Joins = Join::Miter;
  double MiterLimit = 4;
  FillRule Rule = FillRule::NonZero;      // fill-rule
  FillRule ClipRule = FillRule::NonZero;  // clip-rule, for the parts of a clip path
};

// Where an element stands: its style, its transform to picture pixels and what its ancestors
// do to it.
struct Frame {
  enum class Mode { Render, Defs, Gradient, ClipPath, Skip };
  Mode Kind = Mode::Render;
  Style Look;
  Matrix Ctm;
  bool Hidden = false;   // display:none here or above
  bool Clipped = false;  // a mask, or a clip path of more than one rectangle, here or above
  QString ClipId;        // the clip path here or above, resolved when the document is read
  Matrix ClipCtm;        // the user space it is in
  int Clips = 0;         // how many clip paths apply
  double Opacity = 1;    // the opacities of the element and its groups, multiplied
  // The outermost see-through group here or above, blended as a whole (0: none; the reader
  // numbers them), and its opacity and those of the see-through groups within it, multiplied:
  // taken out of Opacity.
  std::int64_t Group = 0;
  double GroupAlpha = 1;
  bool Effect = false;  // a filter here or above
  QString GradientId;   // Gradient: the id of the gradient being defined
  QString ClipPathId;   // ClipPath: the id of the clip path being defined
  bool Switch = false;  // a <switch>: of its children only the first whose conditions hold
  bool Chosen = false;  // Switch: that child has been read
};

// An attribute of no namespace, as SVG's own are; null when it is not there.
inline QStringView AttributeOf(const QXmlStreamAttributes& attributes, const char* name) {
  return attributes.value(QString(), QLatin1String(name));
}

// Applies an element's presentation attributes, the style sheets' declarations that match it
// (`sheet`, in cascade order), its style attribute and transform to the frame it inherited, as
// CSS cascades them: attributes, then the sheets, then the style attribute, then the sheets'
// important declarations and the style attribute's. `diagonal` is what a stroke width in
// percent is of. Returns whether the element has markers, which are not inherited.
bool ApplyStyle(Frame& frame, const QXmlStreamAttributes& attributes, double diagonal,
                const std::vector<Declaration>& sheet = {});

// An opacity: a number or a percentage, held to 0 to 1; nothing when it does not parse.
std::optional<double> ParseOpacity(QStringView text);

// A gradient stop: where along the gradient (0 to 1), its colour (black unless it says
// otherwise) and its stop-opacity (0 to 1).
struct GradientStop {
  double Offset = 0;
  TColor Rgb = clBlack;
  double Opacity = 1;
};
GradientStop StopOf(const QXmlStreamAttributes& attributes);

// A colour with how much of it shows over what lies under it, 0 to 1.
struct Tint {
  TColor Rgb = clBlack;
  double Alpha = 1;
};

// The one colour that shows most of what a gradient of these stops (offsets rising) paints:
// the mean of its colours, each weighed by its opacity, along a linear gradient's length, or
// over a radial one's disc (an outer ring weighs more than the centre, as its area does).
// Black and nothing of it when there are no stops, as a viewer paints nothing.
Tint MeanOf(const std::vector<GradientStop>& stops, bool radial);

// What a gradient of these stops (offsets rising) paints at `t` along it, 0 to 1: its colour's
// channels and its opacity, mixed between the stops either side.
struct Mix {
  double Red, Green, Blue, Alpha;
};
Mix StopsAt(const std::vector<GradientStop>& stops, double t);

// A gradient laid over a shape: what it paints at each pixel.
struct GradientPlan {
  const std::vector<GradientStop>* Stops = nullptr;
  Matrix Back;  // pixels to the gradient's own space
  bool Radial = false;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;         // linear: from and to
  double Cx = 0, Cy = 0, R = 0, Fx = 0, Fy = 0;  // radial: circle and focus
  enum class Spread : std::uint8_t { Pad, Reflect, Repeat } Spreads = Spread::Pad;

  // Where along the gradient, 0 to 1, the pixel point (x, y) lies.
  double Along(double px, double py) const;
  Mix At(double x, double y) const { return StopsAt(*Stops, Along(x, y)); }
};

// The stroke's width in pixels.
inline double StrokePixels(const Frame& frame) {
  return frame.Look.StrokeWidth * frame.Ctm.StrokeScale();
}

}  // namespace foreign_svg
