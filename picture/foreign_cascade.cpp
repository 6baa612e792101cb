#include "picture/foreign_cascade.h"

#include <cmath>

namespace foreign_svg {

bool ApplyStyle(Frame& frame, const QXmlStreamAttributes& attributes, double diagonal,
                const std::vector<Declaration>& sheet) {
  bool opacity = false;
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
      bool ok = false;
      const double o = v.toDouble(&ok);
      if (ok) look.SeenThrough = o < 1;
    } else if (property == u"opacity") {
      bool ok = false;
      const double o = v.toDouble(&ok);
      if (ok && o < 1) opacity = true;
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
  for (const auto& a : attributes)
    if (a.namespaceUri().isEmpty()) set(a.name(), a.value());
  const std::vector<Declaration> own = ParseDeclarations(AttributeOf(attributes, "style"));
  for (const bool important : {false, true}) {
    for (const Declaration& d : sheet)
      if (d.Important == important) set(d.Property, d.Value);
    for (const Declaration& d : own)
      if (d.Important == important) set(d.Property, d.Value);
  }
  if (opacity) frame.Opacity = true;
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
    if (!paint || paint->Type != Paint::Kind::Url || ++frame.Clips > 1) {
      frame.Clipped = true;
    } else {
      frame.ClipId = paint->Id;
      frame.ClipCtm = frame.Ctm;
    }
  }
  return marked;
}

TColor StopColor(const QXmlStreamAttributes& attributes) {
  TColor color = clBlack;
  const auto take = [&](QStringView property, QStringView value) {
    if (property == u"stop-color")
      if (const auto c = ParseColor(value)) color = *c;
  };
  for (const auto& a : attributes)
    if (a.namespaceUri().isEmpty()) take(a.name(), a.value());
  for (const auto& [property, value] : ParseStyle(AttributeOf(attributes, "style")))
    take(property, value);
  return color;
}

}  // namespace foreign_svg
