#include "picture/foreign_reader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "picture/foreign_cascade.h"
#include "picture/foreign_geometry.h"
#include "picture/foreign_style.h"
#include "picture/markup_scanner.h"
#include "picture/xml_feed.h"
#include "platform/graphics/bitmap.h"

using foreign_svg::Frame;
using foreign_svg::Matrix;
using foreign_svg::Paint;
using foreign_svg::Part;
using foreign_svg::Pending;
using foreign_svg::Style;

namespace {

constexpr char kSvgNamespace[] = "http://www.w3.org/2000/svg";
// The most points a path part may have to be looked at as a segment or a rectangle.
constexpr std::size_t kMaxOutlinePoints = 64;
// A gradient may take its stops from another; so many steps mean a loop.
constexpr int kMaxGradientLinks = 32;
// A <use> may copy an element that holds uses in turn; so many steps deep is no program's.
constexpr int kMaxUseDepth = 16;
// How far a flattened curve's chords may stray from it, in pixels: for a fill covered at
// pixel centres as cairo's own flattening (0.1), for a stroke drawn as 1-pixel lines looser,
// which spares lines where no pixel would change.
constexpr double kFillFlatness = 0.1;
constexpr double kLineFlatness = 0.25;
// The most points one figure's outline is flattened into, and all of a document's together.
constexpr std::size_t kMaxFigurePoints = 200'000;
constexpr std::int64_t kMaxDocumentPoints = 4'000'000;
// The work of covering figures' pixels in a document: a step per row of each figure, and one
// per edge crossing it (a 4096-pixel-high picture's full-height figure of 100 edges costs
// 400,000). Past it, figures are left out as curves.
constexpr std::int64_t kMaxCoverSteps = 100'000'000;
// The shapes looked at, in a document, to find what lies under see-through ones; past it they
// are blended with the surface.
constexpr std::int64_t kMaxUnderSteps = 50'000'000;
// A paint seen through so much that it shows no more than this of itself is not drawn.
constexpr double kFaintAlpha = 0.1;

// A clip path that is one rectangle, in its own user units; none when it is anything else.
using ClipRect = std::optional<std::array<double, 4>>;

// A clip path as it was read: its own attributes and those of its parts, kept to cover them
// in the user space of each shape it clips.
struct ClipDefinition {
  QXmlStreamAttributes Attributes;
  std::vector<std::pair<QString, QXmlStreamAttributes>> Parts;
  bool Done = false;   // its end has been read
  bool Usable = true;  // every part is a shape that can be covered
};
// The most shapes whose clip paths come after them that are kept until the document's end;
// later ones are taken as though their clip path were unknown (left out, unless it is one
// rectangle that holds them), which bounds the memory they hold.
constexpr std::int64_t kMaxDeferred = 100'000;
// The most parts a clip path may have to be covered: more are no program's.
constexpr std::size_t kMaxClipParts = 64;

struct Gradient {
  std::vector<foreign_svg::GradientStop> Stops;  // offsets rising
  bool Radial = false;
  QString Link;  // xlink:href="#other", whose stops it takes when it has none
  // Its own attributes: where it lies, its units, transform and spread, each taken from the
  // gradients it links to when it does not say.
  QXmlStreamAttributes Attributes;
};

// A gradient's samples over a shape: enough to tell its colour across an icon's shape from
// pixel to pixel, few enough that a shape costs the same whatever its size.
constexpr int kGradientSamples = 16;
// How far a gradient's colour may move, per channel of 255, within one rectangle of a figure
// it paints: well within what tells two colours apart on a screen at a glance.
constexpr double kBandStep = 8;
// The most pixels of the figures gradients paint that are looked at for where their colour
// moves; past them, a run is one rectangle.
constexpr std::int64_t kMaxBandPixels = 16'000'000;

// Whether every feature `features` names (separated by spaces) is one that rsvg-convert, the
// reference the reader is measured against, says it has: the SVG 1.1 feature strings of what
// it draws, and SVG 1.0's static one. An empty list holds.
bool FeaturesHeld(QStringView features) {
  static constexpr const char* kHeld[] = {"SVG-static",
                                          "Structure",
                                          "BasicStructure",
                                          "ContainerAttribute",
                                          "ConditionalProcessing",
                                          "Image",
                                          "Style",
                                          "Shape",
                                          "BasicText",
                                          "BasicPaintAttribute",
                                          "OpacityAttribute",
                                          "BasicGraphicsAttribute",
                                          "Marker",
                                          "Gradient",
                                          "Pattern",
                                          "Mask",
                                          "Filter",
                                          "BasicFilter",
                                          "View",
                                          "SVG"};
  constexpr QStringView kPrefix = u"http://www.w3.org/TR/SVG11/feature#";
  for (const QStringView feature : features.split(u' ', Qt::SkipEmptyParts)) {
    if (feature == u"org.w3c.svg.static") continue;
    bool held = false;
    if (feature.startsWith(kPrefix)) {
      const QStringView name = feature.mid(kPrefix.size());
      for (const char* known : kHeld) held = held || name == QLatin1String(known);
    }
    if (!held) return false;
  }
  return true;
}

class ForeignParser : private XmlFeed::Handler {
 public:
  ForeignParser(const QString& name, TImage* image, ForeignFit fit)
      : fName(name), fImage(image), fFit(fit) {
    if (fit == ForeignFit::kIntoImage && image) fSize = image->PictureSize();
  }

  ForeignReadResult Read(QIODevice& device) {
    if (const auto refusal = fFeed.Read(device, *this)) return Refuse(refusal->Line, Say(*refusal));
    ForeignReadResult result;
    if (fError) {
      result.Error = fError;
      return result;
    }
    if (fOurs) {
      result.Ours = true;
      return result;
    }
    TakeDeferred();
    if (fError) {
      result.Error = fError;
      return result;
    }
    result.Metas = Finish();
    result.Report = fReport;
    result.Size = fSize;
    if (result.Metas.empty()) {
      const QString held = fReport.LeftOutLine();
      result.Error = PictureError{
          fName, 0,
          held.isEmpty() ? QCoreApplication::translate("ForeignPicture",
                                                       "holds no shape that Plotwick can take")
                         : QCoreApplication::translate("ForeignPicture",
                                                       "holds no shape that Plotwick can take (%1)")
                               .arg(held)};
      result.Metas.clear();
    }
    return result;
  }

 private:
  // What the feed refused, in the words of documents from other programs.
  static QString Say(const XmlFeed::Refusal& refusal) {
    using F = XmlFeed::Fault;
    switch (refusal.What) {
      case F::TooLarge:
        return QCoreApplication::translate("ForeignPicture",
                                           "is larger than %1 MiB, the most a picture may take")
            .arg(kMaxPictureFileBytes / (1024 * 1024));
      case F::Attributes:
        return QCoreApplication::translate(
                   "ForeignPicture",
                   "has an element with more than %1 attributes, more than a picture ever has")
            .arg(MarkupScanner::kMaxAttributes);
      case F::Declaration:
        return QCoreApplication::translate(
            "ForeignPicture",
            "has a <!...> declaration other than a document type, which a picture never has");
      case F::InternalSubset:
        return QCoreApplication::translate(
            "ForeignPicture",
            "has a document type with an internal subset ([...]), which Plotwick does not "
            "read: it could declare entities");
      case F::Long:
        return QCoreApplication::translate(
                   "ForeignPicture",
                   "has a text, value, name or comment longer than %1 MiB, more than a picture "
                   "ever holds")
            .arg(MarkupScanner::kMaxRunBytes / (1024 * 1024));
      case F::Nul:
        return QCoreApplication::translate(
            "ForeignPicture", "holds a NUL byte, so it is no UTF-8 text as a picture is");
      case F::NotWellFormed:
        return QCoreApplication::translate("ForeignPicture", "is not well-formed XML: %1")
            .arg(refusal.Detail);
      case F::ReadFailed:
        return QCoreApplication::translate("ForeignPicture", "could not be read: %1")
            .arg(refusal.Detail);
      case F::EndsEarly:
      case F::OpenAfterRoot:  // never: the feed tolerates it for this reader
        return QCoreApplication::translate("ForeignPicture", "ends before the picture is complete");
      case F::Encoding:
        return QCoreApplication::translate("ForeignPicture",
                                           "declares the encoding \"%1\"; Plotwick reads UTF-8, "
                                           "ISO-8859-1, US-ASCII and Windows-1252 pictures")
            .arg(refusal.Detail.left(40));
      case F::Entity:
        return QCoreApplication::translate(
                   "ForeignPicture", "refers to the entity &%1;, which Plotwick does not expand")
            .arg(refusal.Detail);
      case F::TooDeep:
        return QCoreApplication::translate("ForeignPicture", "nests elements more than %1 deep")
            .arg(XmlFeed::kMaxDepth);
      case F::TooManyNamespaces:
        return QCoreApplication::translate("ForeignPicture",
                                           "declares more than %1 namespaces in one place")
            .arg(XmlFeed::kMaxNamespaces);
    }
    return {};
  }

  ForeignReadResult Refuse(std::int64_t line, const QString& what) {
    ForeignReadResult result;
    result.Error = PictureError{fName, line, what};
    return result;
  }

  void Fail(const QString& what) {
    if (!fError) fError = PictureError{fName, fXml.lineNumber(), what};
  }

  bool Done() const override { return fError.has_value() || fOurs; }

  void StartElement(int depth) override {
    const bool svg = fXml.namespaceUri() == fSvgNamespace || depth == 0;
    foreign_svg::ElementKey key;
    if (svg) {
      key.Name = fXml.name().toString();
      const QXmlStreamAttributes attributes = fXml.attributes();
      key.Id = foreign_svg::AttributeOf(attributes, "id").toString();
      key.Classes = foreign_svg::AttributeOf(attributes, "class")
                        .toString()
                        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    fKeys.push_back(std::move(key));
    fFrames.push_back(depth == 0 ? Root() : Element());
    Record(depth, svg);
    if (svg && fXml.name() == u"style" && fStyleDepth < 0) {
      fStyleDepth = depth;
      fStyleText.clear();
    }
  }

  void EndElement(int depth) override {
    if (fFrames.back().Kind == Frame::Mode::ClipPath && !fFrames.back().ClipPathId.isEmpty())
      fClipDefinitions[fFrames.back().ClipPathId].Done = true;
    fFrames.pop_back();
    fKeys.pop_back();
    fRecording.pop_back();
    if (depth == fStyleDepth) {
      fReport.SheetRulesPassed += fSheet.Add(fStyleText);
      fStyleDepth = -1;
      fStyleText.clear();
    }
  }

  void Characters(QStringView text) override {
    if (fStyleDepth >= 0) fStyleText += text;
  }

  // The declarations of the style sheets read so far that match the element being started.
  std::vector<foreign_svg::Declaration> SheetFor() const {
    if (fSheet.Empty()) return {};
    return fSheet.Match(fKeys);
  }

  QStringView Attribute(const char* name) const {
    return foreign_svg::AttributeOf(fAttributes, name);
  }

  // What a percentage of neither width nor height is of: the viewport's diagonal over root 2.
  double Diagonal() const { return std::hypot(fViewWidth, fViewHeight) / std::sqrt(2.0); }

  // The root: our own pictures go to the strict reader; any other <svg> sets the viewport.
  Frame Root() {
    fAttributes = fXml.attributes();
    // Hand-written files leave the namespace out, and viewers draw them all the same: the
    // document is then read as though it were there, and the report says it is missing.
    fSvgNamespace = QLatin1String(kSvgNamespace);
    if (fXml.name() == QLatin1String("svg") && fXml.namespaceUri().isEmpty() &&
        fXml.prefix().isEmpty()) {
      fSvgNamespace.clear();
      fReport.NoNamespace = true;
    }
    if (fXml.name() != QLatin1String("svg") || fXml.namespaceUri() != fSvgNamespace) {
      Fail(
          QCoreApplication::translate(
              "ForeignPicture", "is not an SVG picture: its root element is <%1>, not an SVG <svg>")
              .arg(fXml.qualifiedName()));
      return {};
    }
    if (!fAttributes.value(QLatin1String(kPictureNamespace), QLatin1String("version")).isNull()) {
      fOurs = true;
      return {};
    }
    Frame root;
    // Percentages are of the viewBox, or without one of the document's own size.
    const foreign_svg::NaturalSize natural = foreign_svg::NaturalSizeOf(fAttributes);
    fViewWidth = natural.Width.value_or(kSurfaceWidth);
    fViewHeight = natural.Height.value_or(kSurfaceHeight);
    root.Ctm = foreign_svg::Viewport(fAttributes, fViewWidth, fViewHeight);
    if (fFit == ForeignFit::kOwnSize) FitPicture(natural, root);
    fMarked = foreign_svg::ApplyStyle(root, fAttributes, Diagonal(), SheetFor());
    return root;
  }

  // The picture takes the document's own size, whole pixels rounded up, so that nothing it
  // draws falls outside; a side it does not give is that of a new picture. A document larger
  // than the largest picture is scaled down to fit it, keeping its proportions.
  void FitPicture(const foreign_svg::NaturalSize& natural, Frame& root) {
    double width = natural.Width.value_or(kSurfaceWidth);
    double height = natural.Height.value_or(kSurfaceHeight);
    const double most = kMaxPictureSide;
    if (width > most || height > most) {
      const double scale = std::min(most / width, most / height);
      root.Ctm = foreign_svg::Matrix{scale, 0, 0, scale, 0, 0}.Then(root.Ctm);
      fReport.Scale = scale;
      fReport.DocumentWidth = width;
      fReport.DocumentHeight = height;
      width *= scale;
      height *= scale;
    }
    // A side a hair over a whole number is that number: 793.7007874 px is 794, 300.0000001 is 300.
    const auto side = [most](double v) {
      return static_cast<std::int32_t>(std::clamp(std::ceil(v - 1e-6), 1.0, most));
    };
    fSize = {side(width), side(height)};
  }

  Frame Element() {
    const Frame& parent = fFrames.back();
    Frame frame = parent;
    frame.GradientId.clear();
    frame.ClipPathId.clear();
    frame.Switch = frame.Chosen = false;
    if (parent.Kind == Frame::Mode::Skip || fXml.namespaceUri() != fSvgNamespace) {
      frame.Kind = Frame::Mode::Skip;  // another program's own elements, and what they hold
      return frame;
    }
    fAttributes = fXml.attributes();
    const QStringView name = fXml.name();
    if (name == u"linearGradient" || name == u"radialGradient") {
      StartGradient(frame);
      return frame;
    }
    if (name == u"clipPath") {
      frame.Kind = Frame::Mode::ClipPath;
      frame.ClipPathId = Attribute("id").toString();
      if (!frame.ClipPathId.isEmpty()) {
        fClipRects[frame.ClipPathId] = std::nullopt, fClipParts[frame.ClipPathId] = 0;
        fClipDefinitions[frame.ClipPathId] = {fAttributes, {}, false, true};
      }
      return frame;
    }
    if (parent.Kind == Frame::Mode::ClipPath) {
      ClipPart(parent.ClipPathId, name);
      frame.Kind = Frame::Mode::Skip;
      return frame;
    }
    if (name == u"stop") {
      if (parent.Kind == Frame::Mode::Gradient) Stop(parent.GradientId);
      frame.Kind = Frame::Mode::Skip;
      return frame;
    }
    if (parent.Kind != Frame::Mode::Render) {
      frame.Kind = parent.Kind == Frame::Mode::Gradient ? Frame::Mode::Skip : Frame::Mode::Defs;
      return frame;
    }
    if (parent.Switch) {
      // Programs offer alternatives, each for other readers: a viewer draws the first it can.
      if (parent.Chosen || !ConditionsHold()) {
        frame.Kind = Frame::Mode::Skip;
        return frame;
      }
      fFrames.back().Chosen = true;
    }
    fMarked = foreign_svg::ApplyStyle(frame, fAttributes, Diagonal(), SheetFor());
    if (name == u"g" || name == u"a" || name == u"switch" || name == u"use")
      SeeThroughGroup(parent.Opacity, frame);
    if (name == u"g" || name == u"a") return frame;
    if (name == u"switch") {
      frame.Switch = true;
      return frame;
    }
    static const char* const kNotDrawn[] = {"defs",     "symbol", "clipPath", "mask",
                                            "pattern",  "marker", "title",    "desc",
                                            "metadata", "style",  "script",   "filter"};
    for (const char* notDrawn : kNotDrawn) {
      if (name == QLatin1String(notDrawn)) {
        frame.Kind = Frame::Mode::Defs;
        return frame;
      }
    }
    frame.Kind = Frame::Mode::Skip;  // a shape's children (<title>, animations) draw nothing
    if (name == u"rect" || name == u"circle" || name == u"ellipse" || name == u"line" ||
        name == u"polyline" || name == u"polygon" || name == u"path") {
      Shape(frame, name);
    } else if (name == u"text") {
      LeaveOut(frame, ForeignReport::LeftOut::Text);
    } else if (name == u"image") {
      LeaveOut(frame, ForeignReport::LeftOut::Image);
    } else if (name == u"use") {
      Use(frame, fAttributes, 0);
    } else if (name == u"svg" || name == u"foreignObject") {
      LeaveOut(frame, ForeignReport::LeftOut::Other);
    }
    return frame;
  }

  // Whether the element's conditions hold as rsvg-convert evaluates them: no extensions
  // required (none is known), and a systemLanguage of the user's. requiredFeatures, which
  // SVG 2 drops, is passed over.
  bool ConditionsHold() const {
    const QStringView extensions = Attribute("requiredExtensions");
    if (!extensions.isNull() && !extensions.trimmed().isEmpty()) return false;
    if (!FeaturesHeld(Attribute("requiredFeatures"))) return false;
    const QStringView languages = Attribute("systemLanguage");
    if (languages.isNull()) return true;
    for (const QStringView tag : languages.split(u',')) {
      const QStringView wanted = tag.trimmed();
      if (wanted.isEmpty()) continue;
      for (const QString& user : fLanguages) {
        // "de" takes "de" and "de-CH"; "de-CH" takes only itself.
        if (wanted.compare(user, Qt::CaseInsensitive) == 0 ||
            (wanted.size() > user.size() && wanted.at(user.size()) == u'-' &&
             wanted.left(user.size()).compare(user, Qt::CaseInsensitive) == 0))
          return true;
      }
    }
    return false;
  }

  // The user's languages as BCP 47 tags, each with its language alone after it ("de-AT",
  // "de"). A locale of no language (C, POSIX) is English, as the program's own texts are.
  static QStringList UserLanguages() {
    QStringList languages;
    for (const QString& tag : QLocale().uiLanguages()) {
      if (tag == u"C" || tag == u"POSIX") continue;
      languages.append(tag);
      languages.append(tag.section(u'-', 0, 0));
    }
    if (languages.isEmpty()) languages.append(QStringLiteral("en"));
    languages.removeDuplicates();
    return languages;
  }

  // Elements a <use> may copy are kept as they were read: each shape and group with an id, with
  // all it holds, and the style sheets' declarations that matched each where it stands. An
  // element inside one kept is kept once, as part of it.
  struct Node {
    QString Name;
    QXmlStreamAttributes Attributes;
    std::vector<foreign_svg::Declaration> Sheet;
    std::vector<int> Children;
  };

  static bool Copyable(QStringView name) {
    return name == u"rect" || name == u"circle" || name == u"ellipse" || name == u"line" ||
           name == u"polyline" || name == u"polygon" || name == u"path" || name == u"g" ||
           name == u"symbol" || name == u"use" || name == u"a";
  }

  void Record(int depth, bool svg) {
    const int holder = depth > 0 && !fRecording.empty() ? fRecording.back() : -1;
    int index = -1;
    const QString& id = fKeys.back().Id;
    if (svg && depth > 0 && (holder >= 0 || (!id.isEmpty() && Copyable(fXml.name()))) &&
        std::ssize(fNodes) < kMaxPictureShapes) {
      index = static_cast<int>(fNodes.size());
      fNodes.push_back({fXml.name().toString(), fXml.attributes(), SheetFor(), {}});
      if (holder >= 0) fNodes[static_cast<std::size_t>(holder)].Children.push_back(index);
      if (!id.isEmpty() && !fIds.contains(id)) fIds.insert(id, index);
    }
    fRecording.push_back(index);
  }

  // A <use>: the element it names drawn again, in the use's frame moved by its x and y, with
  // its own style over what it inherits from the use. A reference out of the document, to an
  // element not yet read or not one we copy, that loops, or that nests more than
  // kMaxUseDepth deep is left out; copies count against the shapes a picture may have.
  void Use(Frame frame, const QXmlStreamAttributes& attributes, int depth) {
    QStringView link =
        attributes.value(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("href"));
    if (link.isNull()) link = foreign_svg::AttributeOf(attributes, "href");
    const auto it =
        link.startsWith(u'#') ? fIds.constFind(link.mid(1).toString()) : fIds.constEnd();
    if (it == fIds.constEnd() || depth >= kMaxUseDepth || fCopies >= kMaxPictureShapes ||
        std::find(fUsing.begin(), fUsing.end(), *it) != fUsing.end()) {
      LeaveOut(frame, ForeignReport::LeftOut::Reference);
      return;
    }
    const QXmlStreamAttributes saved = fAttributes;
    fAttributes = attributes;
    const auto x = Length("x", fViewWidth), y = Length("y", fViewHeight);
    fAttributes = saved;
    if (x && y) frame.Ctm = frame.Ctm.Then(Matrix{1, 0, 0, 1, *x, *y});
    fUsing.push_back(*it);
    Copy(frame, *it, depth);
    fUsing.pop_back();
  }

  void Copy(const Frame& parent, int index, int depth) {
    if (fError || ++fCopies > kMaxPictureShapes) return;
    const Node& node = fNodes[static_cast<std::size_t>(index)];
    Frame frame = parent;
    const QXmlStreamAttributes saved = fAttributes;
    fAttributes = node.Attributes;
    fMarked = foreign_svg::ApplyStyle(frame, fAttributes, Diagonal(), node.Sheet);
    if (node.Name == u"g" || node.Name == u"symbol" || node.Name == u"a" || node.Name == u"use")
      SeeThroughGroup(parent.Opacity, frame);
    if (node.Name == u"g" || node.Name == u"symbol" || node.Name == u"a") {
      for (const int child : node.Children) Copy(frame, child, depth);
    } else if (node.Name == u"use") {
      Use(frame, fAttributes, depth + 1);
    } else if (Copyable(node.Name)) {
      Shape(frame, node.Name);
    }
    fAttributes = saved;
  }

  // A group seen through is painted as a whole and then blended with what lies under it, so
  // that where its shapes overlap the upper one hides the lower as in an opaque group: its
  // opacity is the group's, not each shape's. Groups within it are taken as part of it.
  void SeeThroughGroup(double inherited, Frame& frame) {
    if (!(frame.Opacity < inherited) || !(inherited > 0)) return;
    frame.GroupAlpha *= frame.Opacity / inherited;
    frame.Opacity = inherited;
    if (frame.Group == 0) frame.Group = ++fGroups;
  }

  void LeaveOut(const Frame& frame, ForeignReport::LeftOut what) {
    if (frame.Hidden || !frame.Look.Visible)
      what = ForeignReport::LeftOut::Hidden;
    else if (frame.Clipped)
      what = ForeignReport::LeftOut::Clipped;
    fReport.Add(what);
  }

  void ClipPart(const QString& id, QStringView name) {
    if (id.isEmpty()) return;
    ClipDefinition& definition = fClipDefinitions[id];
    if ((name == u"rect" || name == u"circle" || name == u"ellipse" || name == u"path" ||
         name == u"polygon" || name == u"polyline") &&
        definition.Parts.size() < kMaxClipParts)
      definition.Parts.emplace_back(name.toString(), fAttributes);
    else
      definition.Usable = false;
    const auto rect = ClipRectangle(name);
    if (++fClipParts[id] == 1 && rect)
      fClipRects[id] = rect;
    else
      fClipRects[id] = std::nullopt;
  }

  // A part of a clip path as the rectangle it is, after its own transform, in the clip path's
  // units: a <rect>, or a path, polygon or polyline of four corners with sides along the axes
  // (optimisers write the rectangle as "M0 0h100v50H0z"). None when it is anything else.
  ClipRect ClipRectangle(QStringView name) {
    std::vector<std::pair<double, double>> corners;
    if (name == u"rect") {
      const auto x = Length("x", fViewWidth), y = Length("y", fViewHeight);
      const auto w = Length("width", fViewWidth), h = Length("height", fViewHeight);
      if (!x || !y || !w || !h) return std::nullopt;
      corners = {{*x, *y}, {*x + *w, *y}, {*x + *w, *y + *h}, {*x, *y + *h}};
    } else if (name == u"path" || name == u"polygon" || name == u"polyline") {
      foreign_svg::Subpath outline;
      if (name == u"path") {
        bool curved = false;
        const auto subpaths = foreign_svg::ParsePathData(Attribute("d"), curved);
        if (!subpaths || subpaths->size() != 1) return std::nullopt;
        outline = subpaths->front();
      } else {
        const auto numbers = foreign_svg::ParseNumbers(Attribute("points"));
        if (!numbers) return std::nullopt;
        for (std::size_t i = 0; i + 1 < numbers->size(); i += 2)
          outline.Points.emplace_back((*numbers)[i], (*numbers)[i + 1]);
      }
      // A clip path fills its parts, which closes them.
      outline.Closed = true;
      if (outline.Points.size() > kMaxOutlinePoints) return std::nullopt;
      foreign_svg::Simplify(outline);
      corners = outline.Points;
      if (corners.size() != 4) return std::nullopt;
      for (std::size_t i = 0; i < 4; ++i) {
        const auto& p = corners[i];
        const auto& q = corners[(i + 1) % 4];
        if (!foreign_svg::Same(p.first, q.first) && !foreign_svg::Same(p.second, q.second))
          return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
    Matrix m;
    if (const QStringView text = Attribute("transform"); !text.isNull())
      m = foreign_svg::ParseTransform(text).value_or(Matrix{});
    if (!m.Finite() || !m.KeepsAxes()) return std::nullopt;
    std::array<double, 4> box{m.X(corners[0].first, corners[0].second),
                              m.Y(corners[0].first, corners[0].second), 0, 0};
    box[2] = box[0], box[3] = box[1];
    for (const auto& [x, y] : corners) {
      box[0] = std::min(box[0], m.X(x, y)), box[1] = std::min(box[1], m.Y(x, y));
      box[2] = std::max(box[2], m.X(x, y)), box[3] = std::max(box[3], m.Y(x, y));
    }
    for (const double v : box)
      if (!std::isfinite(v)) return std::nullopt;
    return box;
  }

  void StartGradient(Frame& frame) {
    frame.Kind = Frame::Mode::Gradient;
    frame.GradientId = Attribute("id").toString();
    if (frame.GradientId.isEmpty()) return;
    Gradient& gradient = fGradients[frame.GradientId];
    gradient = {};
    gradient.Radial = fXml.name() == u"radialGradient";
    QStringView link =
        fAttributes.value(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("href"));
    if (link.isNull()) link = Attribute("href");
    if (link.startsWith(u'#')) gradient.Link = link.mid(1).toString();
    gradient.Attributes = fAttributes;
  }

  void Stop(const QString& gradientId) {
    if (gradientId.isEmpty()) return;
    Gradient& gradient = fGradients[gradientId];
    foreign_svg::GradientStop stop = foreign_svg::StopOf(fAttributes);
    // An offset below the one before is taken as that one, as SVG says.
    if (!gradient.Stops.empty()) stop.Offset = std::max(stop.Offset, gradient.Stops.back().Offset);
    gradient.Stops.push_back(stop);
  }

  std::optional<double> Length(const char* name, double percentOf) {
    const QStringView text = Attribute(name);
    if (text.isNull()) return 0.0;
    return foreign_svg::ParseLength(text, percentOf);
  }

  void Shape(const Frame& frame, QStringView name) {
    const Style& look = frame.Look;
    if (frame.Hidden || !look.Visible) {
      fReport.Add(ForeignReport::LeftOut::Hidden);
      return;
    }
    if (frame.Clipped) {
      fReport.Add(ForeignReport::LeftOut::Clipped);
      return;
    }
    if (!frame.ClipId.isEmpty() && !fResolving && !ClipRead(frame.ClipId) &&
        std::ssize(fDeferred) < kMaxDeferred) {
      // Programs write clip paths after what they clip, at the document's end: the shape is
      // taken when the document has been read, in its place.
      fDeferred.push_back({fPending.size(), frame, name.toString(), fAttributes, fMarked});
      return;
    }
    const bool stroked = look.Stroke.Type != Paint::Kind::None && look.StrokeWidth > 0;
    const bool filled = look.Fill.Type != Paint::Kind::None;
    std::vector<Pending> taken;
    if (!frame.ClipId.isEmpty()) {
      // A clip path read: the shape's pixels it lets through are covered, or when it cuts
      // nothing of it, the shape is taken as though unclipped.
      if (const auto clip = ClipCoverage(frame.ClipId, frame.ClipCtm)) {
        bool cut = false;
        if (!stroked && !filled) return;
        ++fElements;
        taken = Cover(frame, name, stroked, filled, &*clip, &cut);
        Frame whole = frame;
        whole.ClipId.clear();
        if (!cut) {
          --fElements;
          Shape(whole, name);
          return;
        }
        if (!taken.empty()) fReport.Add(ForeignReport::Approximation::Clipped);
        Take(whole, stroked, taken);
        return;
      }
    }
    ++fElements;
    if (name == u"rect" && stroked && !filled && frame.Ctm.Finite() && !frame.Ctm.KeepsAxes()) {
      // A hollow rectangle turned is four lines, which take any transform.
      const auto x = Length("x", fViewWidth), y = Length("y", fViewHeight);
      const auto w = Length("width", fViewWidth), h = Length("height", fViewHeight);
      if (!x || !y || !w || !h || *w <= 0 || *h <= 0) return;
      const auto rx = Length("rx", fViewWidth), ry = Length("ry", fViewHeight);
      if ((rx && *rx > 0) || (ry && *ry > 0))
        fReport.Add(ForeignReport::Approximation::RoundedCorners);
      const foreign_svg::Subpath outline{
          {{*x, *y}, {*x + *w, *y}, {*x + *w, *y + *h}, {*x, *y + *h}}, true};
      if (!Segments(frame, outline, taken)) return;
    } else if (name == u"rect" || name == u"circle" || name == u"ellipse") {
      if (!stroked && !filled) return;  // draws nothing
      if (frame.Ctm.Finite() && !frame.Ctm.KeepsAxes()) {
        taken = Cover(frame, name, stroked, filled);
        if (taken.empty()) return;
      } else if (!KeepsAxes(frame.Ctm)) {
        return;
      } else if (!TakePart(Box(frame, name, stroked, filled), taken)) {
        return;
      }
    } else if (name == u"line") {
      const auto x1 = Length("x1", fViewWidth), y1 = Length("y1", fViewHeight);
      const auto x2 = Length("x2", fViewWidth), y2 = Length("y2", fViewHeight);
      if (!x1 || !y1 || !x2 || !y2 || !stroked) return;
      if (!TakePart(foreign_svg::Segment(frame, {*x1, *y1}, {*x2, *y2}), taken)) return;
    } else {
      taken = Outline(frame, name, stroked, filled);
    }
    Take(frame, stroked, taken);
  }

  bool ClipRead(const QString& id) const {
    const auto it = fClipDefinitions.constFind(id);
    return it != fClipDefinitions.constEnd() && it->Done;
  }

  // The shapes whose clip paths came after them, taken now that every clip path is known, and
  // put in their places in the painting order.
  void TakeDeferred() {
    if (fDeferred.empty()) return;
    fResolving = true;
    const std::size_t read = fPending.size();
    std::vector<std::pair<std::size_t, std::size_t>> made;  // each one's shapes in fPending
    made.reserve(fDeferred.size());
    for (Deferred& d : fDeferred) {
      if (fError) break;
      const std::size_t first = fPending.size();
      fAttributes = std::move(d.Attributes);
      fMarked = d.Marked;
      Shape(d.Where, d.Name);
      made.emplace_back(first, fPending.size());
    }
    std::vector<Pending> ordered;
    ordered.reserve(fPending.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i <= read; ++i) {
      for (; next < made.size() && fDeferred[next].At == i; ++next)
        for (std::size_t j = made[next].first; j < made[next].second; ++j)
          ordered.push_back(std::move(fPending[j]));
      if (i < read) ordered.push_back(std::move(fPending[i]));
    }
    fPending = std::move(ordered);
    fDeferred.clear();
  }

  // The parts of a shape's element, with what they differ in from how it shows, to be made
  // into shapes when the document is read.
  void Take(const Frame& frame, bool stroked, std::vector<Pending>& taken) {
    const Style& look = frame.Look;
    if (taken.empty()) return;
    if (std::ssize(fPending) + std::ssize(taken) > kMaxPictureShapes) {
      Fail(QCoreApplication::translate("ForeignPicture",
                                       "holds more than %1 shapes, the most a picture may have")
               .arg(kMaxPictureShapes));
      return;
    }
    const double width = foreign_svg::StrokePixels(frame);
    const bool strokeCovered = std::any_of(taken.begin(), taken.end(), [](const Pending& p) {
      return p.Covers == Pending::Area::Stroke;
    });
    if (stroked && std::abs(width - 1.0) > 0.1 && !strokeCovered)
      fReport.Add(ForeignReport::Approximation::StrokeWidth);
    if (frame.Effect || fMarked || (stroked && look.Dashed))
      fReport.Add(ForeignReport::Approximation::Effect);
    if (look.Fill.Type == Paint::Kind::Url || (stroked && look.Stroke.Type == Paint::Kind::Url))
      fReport.Add(ForeignReport::Approximation::Gradient);
    // A gradient is laid over the box of the element's parts, in its user space.
    std::array<double, 4> userBox{};
    const bool graded =
        (look.Fill.Type == Paint::Kind::Url || look.Stroke.Type == Paint::Kind::Url) &&
        fPlaces.size() < static_cast<std::size_t>(INT32_MAX);
    if (const auto back = graded ? frame.Ctm.Inverse() : std::nullopt) {
      double l = HUGE_VAL, t = HUGE_VAL, r = -HUGE_VAL, b = -HUGE_VAL;
      for (const Pending& p : taken) {
        for (const double x : {double(p.Left), double(p.Right)})
          for (const double y : {double(p.Top), double(p.Bottom)}) {
            l = std::min(l, back->X(x, y)), t = std::min(t, back->Y(x, y));
            r = std::max(r, back->X(x, y)), b = std::max(b, back->Y(x, y));
          }
      }
      userBox = {l, t, r, b};
    }
    const std::int32_t place = graded ? static_cast<std::int32_t>(fPlaces.size()) : -1;
    if (graded) fPlaces.push_back({frame.Ctm, userBox});
    for (Pending& p : taken) {
      p.Place = place;
      p.Fill = p.Covers == Pending::Area::Stroke ? look.Stroke : look.Fill;
      p.Stroke = stroked && p.Covers == Pending::Area::None ? look.Stroke : Paint{};
      p.Current = look.Current;
      p.ClipId = frame.ClipId;
      p.ClipCtm = frame.ClipCtm;
      p.FillAlpha = frame.Opacity *
                    (p.Covers == Pending::Area::Stroke ? look.StrokeOpacity : look.FillOpacity);
      p.StrokeAlpha = frame.Opacity * look.StrokeOpacity;
      p.Element = fElements;
      p.Group = frame.Group;
      p.GroupAlpha = frame.GroupAlpha;
      fPending.push_back(std::move(p));
    }
  }

  // Adds a part's shape to `taken`; false, having said so, when the part leaves its element
  // out.
  bool TakePart(const Part& part, std::vector<Pending>& taken) {
    if (part.OutOfRange) {
      fReport.Add(ForeignReport::LeftOut::OutOfRange);
      return false;
    }
    if (part.Shape) taken.push_back(*part.Shape);
    return true;
  }

  // A rect, circle or ellipse as its attributes give it, in user units: its box, and an
  // ellipse's centre and radii; none when a length is missing or the figure is empty. A rect's
  // rounded corners are reported, as the reader draws them square.
  struct Figure {
    double X0, Y0, X1, Y1;
    double Cx = 0, Cy = 0, Rx = 0, Ry = 0;
  };
  std::optional<Figure> FigureOf(QStringView name) {
    if (name == u"rect") {
      const auto x = Length("x", fViewWidth), y = Length("y", fViewHeight);
      const auto w = Length("width", fViewWidth), h = Length("height", fViewHeight);
      if (!x || !y || !w || !h || *w <= 0 || *h <= 0) return std::nullopt;
      const auto rx = Length("rx", fViewWidth), ry = Length("ry", fViewHeight);
      if ((rx && *rx > 0) || (ry && *ry > 0))
        fReport.Add(ForeignReport::Approximation::RoundedCorners);
      return Figure{*x, *y, *x + *w, *y + *h};
    }
    const auto cx = Length("cx", fViewWidth), cy = Length("cy", fViewHeight);
    std::optional<double> rx, ry;
    if (name == u"circle")
      rx = ry = Length("r", Diagonal());
    else
      rx = Length("rx", fViewWidth), ry = Length("ry", fViewHeight);
    if (!cx || !cy || !rx || !ry || *rx <= 0 || *ry <= 0) return std::nullopt;
    return Figure{*cx - *rx, *cy - *ry, *cx + *rx, *cy + *ry, *cx, *cy, *rx, *ry};
  }

  // A rect, circle or ellipse: its box where the painted pixels end, the stroke's outer edge.
  Part Box(const Frame& frame, QStringView name, bool stroked, bool filled) {
    const auto figure = FigureOf(name);
    if (!figure) return {};
    return foreign_svg::AxisBox(frame, {figure->X0, figure->Y0, figure->X1, figure->Y1}, stroked,
                                filled, name != u"rect");
  }

  // Whether a transform keeps rectangles and ellipses along the axes; when it does not, that is
  // said. A transform with NaN in it keeps none, yet is not turned: it is out of range.
  bool KeepsAxes(const Matrix& m) {
    if (!m.Finite()) {
      fReport.Add(ForeignReport::LeftOut::OutOfRange);
      return false;
    }
    if (!m.KeepsAxes()) {
      fReport.Add(ForeignReport::LeftOut::Turned);
      return false;
    }
    return true;
  }

  // A path, polyline or polygon whose every part is one straight segment or exactly a
  // rectangle with its sides along the axes: one shape for each part. Anything else (a curve,
  // a triangle, an outline left open) is left out whole.
  std::vector<Pending> Outline(const Frame& frame, QStringView name, bool stroked, bool filled) {
    std::vector<foreign_svg::Subpath> subpaths;
    if (name == u"path") {
      bool curved = false;
      auto parsed = foreign_svg::ParsePathData(Attribute("d"), curved);
      if (!parsed && curved) return Curves(frame, name, stroked, filled);
      if (!parsed) {
        if (!Attribute("d").trimmed().isEmpty()) fReport.Add(ForeignReport::LeftOut::Curve);
        return {};
      }
      subpaths = std::move(*parsed);
    } else {
      const auto numbers = foreign_svg::ParseNumbers(Attribute("points"));
      if (!numbers || numbers->size() < 4) return {};
      foreign_svg::Subpath path;
      for (std::size_t i = 0; i + 1 < numbers->size(); i += 2)
        path.Points.emplace_back((*numbers)[i], (*numbers)[i + 1]);
      path.Closed = name == u"polygon";
      subpaths.push_back(std::move(path));
    }
    // Parts that overlap fill by the fill rule, which may leave holes: covered pixel by pixel.
    if (filled && Overlapping(subpaths)) return Cover(frame, name, stroked, filled);
    std::vector<Pending> parts;
    for (foreign_svg::Subpath& subpath : subpaths) {
      // Relative steps that add up past the largest number: simplifying would take the
      // infinite points for one another.
      const auto finite = [](std::pair<double, double> p) {
        return std::isfinite(p.first) && std::isfinite(p.second);
      };
      if (!std::all_of(subpath.Points.begin(), subpath.Points.end(), finite)) {
        fReport.Add(ForeignReport::LeftOut::OutOfRange);
        return {};
      }
      // No rectangle is written with so many points; simplifying them would cost time in the
      // square of their number. A plot's line of many points is taken segment by segment.
      if (subpath.Points.size() <= kMaxOutlinePoints) foreign_svg::Simplify(subpath);
      auto& points = subpath.Points;
      if (points.size() < 2) continue;  // a lone point paints nothing with butt caps
      if (points.size() == 2) {
        if (!stroked) continue;  // a fill of no area
        if (!TakePart(foreign_svg::Segment(frame, points[0], points[1]), parts)) return {};
        continue;
      }
      const auto along = [](std::pair<double, double> p, std::pair<double, double> q) {
        return foreign_svg::Same(p.first, q.first) || foreign_svg::Same(p.second, q.second);
      };
      const bool rectangle = points.size() == 4 && along(points[0], points[1]) &&
                             along(points[1], points[2]) && along(points[2], points[3]) &&
                             along(points[3], points[0]);
      if (stroked && !filled && (!rectangle || !subpath.Closed || !frame.Ctm.KeepsAxes())) {
        // A hollow outline of several segments: a line for each, as a viewer strokes them; the
        // joins of a stroke one pixel wide fall within the lines' own pixels.
        if (!Segments(frame, subpath, parts)) return {};
        continue;
      }
      if (!rectangle || (stroked && !subpath.Closed) ||
          (frame.Ctm.Finite() && !frame.Ctm.KeepsAxes()))
        return Cover(frame, name, stroked, filled);
      if (!KeepsAxes(frame.Ctm)) return {};
      if (!stroked && !filled) continue;
      double x0 = points[0].first, x1 = x0, y0 = points[0].second, y1 = y0;
      for (const auto& [x, y] : points) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
      if (!TakePart(foreign_svg::AxisBox(frame, {x0, y0, x1, y1}, stroked, filled, false), parts))
        return {};
    }
    return parts;
  }

  // Whether the boxes of two subpaths overlap; with more subpaths than an outline of ours is
  // looked at for, whether any is not a rectangle's four points.
  static bool Overlapping(const std::vector<foreign_svg::Subpath>& subpaths) {
    if (subpaths.size() < 2) return false;
    if (subpaths.size() > kMaxOutlinePoints) return true;
    std::vector<std::array<double, 4>> boxes;
    for (const foreign_svg::Subpath& subpath : subpaths) {
      if (subpath.Points.empty()) continue;
      std::array<double, 4> box{subpath.Points[0].first, subpath.Points[0].second,
                                subpath.Points[0].first, subpath.Points[0].second};
      for (const auto& [x, y] : subpath.Points) {
        box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
      }
      for (const auto& other : boxes)
        if (box[0] < other[2] && other[0] < box[2] && box[1] < other[3] && other[1] < box[3])
          return true;
      boxes.push_back(box);
    }
    return false;
  }

  // A path with curves: each part an ellipse, or a rounded rectangle taken square; anything
  // else is left out whole.
  std::vector<Pending> Curves(const Frame& frame, QStringView name, bool stroked, bool filled) {
    const auto subpaths = foreign_svg::ParseCurvedPath(Attribute("d"), kMaxOutlinePoints);
    if (!subpaths) return Cover(frame, name, stroked, filled);
    // A quarter pixel in user units; none where the transform leaves no size to measure.
    const double scale = frame.Ctm.StrokeScale();
    const double unit = std::isfinite(scale) && scale > 0 ? 0.25 / scale : 0;
    std::vector<std::pair<std::array<double, 4>, bool>> boxes;  // and whether an ellipse
    for (const foreign_svg::CurvedSubpath& subpath : *subpaths) {
      // A lone moveto, or a point: office programs mark a shape's box with "M x,y L x,y Z".
      const auto there = [&subpath](const foreign_svg::PathPiece& piece) {
        return std::all_of(piece.Points.begin(), piece.Points.end(), [&subpath](const auto& p) {
          return foreign_svg::Same(p.first, subpath.Start.first) &&
                 foreign_svg::Same(p.second, subpath.Start.second);
        });
      };
      if (std::all_of(subpath.Pieces.begin(), subpath.Pieces.end(), there)) continue;
      if (const auto box = foreign_svg::EllipseOf(subpath, unit)) {
        boxes.emplace_back(*box, true);
      } else if (const auto square = foreign_svg::RoundedRectangleOf(subpath, unit)) {
        boxes.emplace_back(*square, false);
      } else {
        return Cover(frame, name, stroked, filled);
      }
    }
    if (!stroked && !filled) return {};
    if (frame.Ctm.Finite() && !frame.Ctm.KeepsAxes()) return Cover(frame, name, stroked, filled);
    // A ring (a disc with a hole, as a CD is drawn) fills by its fill rule: parts that overlap
    // are covered pixel by pixel, not drawn as discs one over the other.
    if (filled) {
      for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
          const auto& a = boxes[i].first;
          const auto& b = boxes[j].first;
          if (a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3])
            return Cover(frame, name, stroked, filled);
        }
    }
    if (!KeepsAxes(frame.Ctm)) return {};
    std::vector<Pending> parts;
    for (const auto& [box, ellipse] : boxes) {
      if (!TakePart(foreign_svg::AxisBox(frame, box, stroked, filled, ellipse), parts)) return {};
      if (!ellipse) fReport.Add(ForeignReport::Approximation::RoundedCorners);
    }
    return parts;
  }

  // A figure's outline in pixels: each subpath's points, and whether it is closed.
  using PixelPath = std::vector<std::pair<std::vector<foreign_svg::PixelPoint>, bool>>;

  // The outline of a path, polygon, polyline, rect, circle or ellipse in pixels, its curves
  // flattened to within `flatness` pixels; none, having said why, when it has no finite
  // pixels or holds more points than the figure's or the document's share.
  std::optional<PixelPath> Flatten(const Frame& frame, QStringView name, double flatness) {
    const Matrix& m = frame.Ctm;
    const double stretch = m.LargestScale();
    // In user units; a transform that squashes everything to a point needs no points.
    const double tolerance = stretch > 0 && std::isfinite(stretch) ? flatness / stretch : 1e300;
    const std::size_t most = static_cast<std::size_t>(
        std::min<std::int64_t>(kMaxFigurePoints, std::max<std::int64_t>(fFlatPoints, 0)));
    std::vector<std::pair<std::vector<std::pair<double, double>>, bool>> user;
    if (name == u"path") {
      const auto subpaths = foreign_svg::ParseCurvedPath(Attribute("d"), most, tolerance, most);
      if (!subpaths) {
        fReport.Add(ForeignReport::LeftOut::Curve);
        return std::nullopt;
      }
      for (const foreign_svg::CurvedSubpath& subpath : *subpaths) {
        std::vector<std::pair<double, double>> points{subpath.Start};
        for (const foreign_svg::PathPiece& piece : subpath.Pieces)
          points.insert(points.end(), piece.Points.begin(), piece.Points.end());
        const bool closed = points.size() > 2 && points.front() == points.back();
        user.emplace_back(std::move(points), closed);
      }
    } else if (name == u"polygon" || name == u"polyline") {
      const auto numbers = foreign_svg::ParseNumbers(Attribute("points"));
      if (!numbers || numbers->size() / 2 > most) {
        fReport.Add(ForeignReport::LeftOut::Curve);
        return std::nullopt;
      }
      std::vector<std::pair<double, double>> points;
      for (std::size_t i = 0; i + 1 < numbers->size(); i += 2)
        points.emplace_back((*numbers)[i], (*numbers)[i + 1]);
      user.emplace_back(std::move(points), name == u"polygon");
    } else if (name == u"line") {
      const auto x1 = Length("x1", fViewWidth), y1 = Length("y1", fViewHeight);
      const auto x2 = Length("x2", fViewWidth), y2 = Length("y2", fViewHeight);
      if (!x1 || !y1 || !x2 || !y2) return PixelPath{};
      user.push_back({{{*x1, *y1}, {*x2, *y2}}, false});
    } else {
      const auto figure = FigureOf(name);
      if (!figure) return PixelPath{};
      const auto [x0, y0, x1, y1, cx, cy, rx, ry] = *figure;
      if (name == u"rect") {
        user.push_back({{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true});
      } else {
        // Chords of the larger radius that stray by the tolerance at their middles.
        const double r = std::max(rx, ry);
        const double step = 2 * std::acos(std::clamp(1 - tolerance / r, -1.0, 1.0));
        const double wanted = step > 0 ? std::ceil(2 * std::numbers::pi / step) : 4;
        const int n = static_cast<int>(std::clamp(wanted, 4.0, 1024.0));
        std::vector<std::pair<double, double>> points;
        for (int i = 0; i < n; ++i) {
          const double t = 2 * std::numbers::pi * i / n;
          points.emplace_back(cx + rx * std::cos(t), cy + ry * std::sin(t));
        }
        user.emplace_back(std::move(points), true);
      }
    }
    PixelPath pixels;
    for (auto& [points, closed] : user) {
      fFlatPoints -= std::ssize(points);
      std::vector<foreign_svg::PixelPoint> out;
      out.reserve(points.size());
      for (const auto& [x, y] : points) {
        const double px = m.X(x, y), py = m.Y(x, y);
        if (!std::isfinite(px) || !std::isfinite(py)) {
          fReport.Add(ForeignReport::LeftOut::OutOfRange);
          return std::nullopt;
        }
        out.emplace_back(px, py);
      }
      pixels.emplace_back(std::move(out), closed);
    }
    if (fFlatPoints < 0) {
      fReport.Add(ForeignReport::LeftOut::Curve);
      return std::nullopt;
    }
    return pixels;
  }

  // Filled rectangles over the runs of pixels `polygons` cover, painted as `area` (`graded`:
  // with a gradient); false, having said so, when covering them would take more than the
  // document's share of work.
  // Within `clip`, when it is given, alone; `cut` then tells whether it cut any pixel off.
  bool CoverArea(const foreign_svg::Polygons& polygons, foreign_svg::FillRule rule,
                 Pending::Area area, bool graded, std::vector<Pending>& parts,
                 const std::vector<foreign_svg::Run>* clip = nullptr, bool* cut = nullptr) {
    auto runs = foreign_svg::Scan(polygons, rule, fSize.Width, fSize.Height, fCoverSteps);
    if (!runs) {
      fReport.Add(ForeignReport::LeftOut::Curve);
      return false;
    }
    if (clip) {
      std::vector<foreign_svg::Run> within = foreign_svg::Intersect(*runs, *clip);
      if (foreign_svg::Pixels(within) != foreign_svg::Pixels(*runs)) *cut = true;
      *runs = std::move(within);
    }
    // A run a gradient paints stays one row, to be cut by its colour (BandGradients), while
    // the document is far from the most shapes a picture may have.
    graded = graded &&
             std::ssize(fPending) + std::ssize(parts) + std::ssize(*runs) < kMaxPictureShapes / 2;
    std::vector<foreign_svg::PixelBox> rows;
    if (graded)
      for (const foreign_svg::Run& run : *runs)
        rows.push_back({run.Left, run.Row, run.Right, run.Row + 1});
    for (const foreign_svg::PixelBox& box : graded ? rows : foreign_svg::Rectangles(*runs)) {
      Pending p{};
      p.Kind = TShapeKind::kFilledRectangle;
      p.Left = box.Left, p.Top = box.Top, p.Right = box.Right, p.Bottom = box.Bottom;
      p.Covers = area;
      parts.push_back(p);
      if (std::ssize(parts) + std::ssize(fPending) > kMaxPictureShapes) break;  // refused
    }
    return true;
  }

  // A figure our shapes have no kind for, drawn as a viewer draws it: its fill as the
  // rectangles of the pixels it covers, and its stroke as a line for each flattened segment,
  // or when it is wider than a pixel and a half, as the rectangles of the pixels its area
  // covers. Nothing, having said why, when a part of it cannot be had.
  // With a `clip`, only the pixels within it, the stroke covered as an area whatever its
  // width; `cut` tells whether the clip cut any off, and is set too when a part cannot be had.
  std::vector<Pending> Cover(const Frame& frame, QStringView name, bool stroked, bool filled,
                             const std::vector<foreign_svg::Run>* clip = nullptr,
                             bool* cut = nullptr) {
    if (cut) *cut = true;  // until the parts are had
    bool clipped = false;
    std::vector<Pending> parts;
    std::int64_t rectangles = 0, lines = 0;
    if (filled) {
      const auto outline = Flatten(frame, name, kFillFlatness);
      if (!outline) return {};
      foreign_svg::Polygons polygons;
      for (const auto& [points, closed] : *outline) polygons.push_back(points);
      if (!CoverArea(polygons, frame.Look.Rule, Pending::Area::Fill,
                     frame.Look.Fill.Type == Paint::Kind::Url, parts, clip, &clipped))
        return {};
      rectangles += std::ssize(parts);
    }
    const double width = foreign_svg::StrokePixels(frame);
    if (stroked && (width > 1.5 || clip)) {
      const auto outline = Flatten(frame, name, kFillFlatness);
      if (!outline) return {};
      const foreign_svg::Pen pen{width, frame.Look.Caps, frame.Look.Joins, frame.Look.MiterLimit,
                                 kFillFlatness};
      foreign_svg::Polygons polygons;
      for (const auto& [points, closed] : *outline)
        foreign_svg::StrokeOutline(points, closed, pen, polygons);
      const std::size_t before = parts.size();
      if (!CoverArea(polygons, foreign_svg::FillRule::NonZero, Pending::Area::Stroke,
                     frame.Look.Stroke.Type == Paint::Kind::Url, parts, clip, &clipped))
        return {};
      rectangles += std::ssize(parts) - static_cast<std::ptrdiff_t>(before);
    } else if (stroked) {
      const auto outline = Flatten(frame, name, kLineFlatness);
      if (!outline) return {};
      // The segments in pixels: a frame of no transform, with the stroke's width in pixels.
      Frame pixels = frame;
      pixels.Ctm = {};
      pixels.Look.StrokeWidth = width;
      const std::size_t before = parts.size();
      for (const auto& [points, closed] : *outline) {
        foreign_svg::Subpath subpath{points, closed && points.size() > 2};
        if (subpath.Closed) subpath.Points.pop_back();  // back at its start
        if (!Segments(pixels, subpath, parts)) return {};
      }
      lines = std::ssize(parts) - static_cast<std::ptrdiff_t>(before);
    }
    if (cut) {
      *cut = clipped;
      if (!clipped) return {};  // to be taken as though unclipped
    }
    if (rectangles > 0) {
      fReport.Add(ForeignReport::Approximation::Covered);
      fReport.CoverRectangles += rectangles;
    }
    if (lines > 0) {
      fReport.Add(ForeignReport::Approximation::Flattened);
      fReport.FlatLines += lines;
    }
    return parts;
  }

  // One line for each segment of a subpath, the closing one included; false, having said so,
  // when a segment leaves the element out.
  bool Segments(const Frame& frame, const foreign_svg::Subpath& subpath,
                std::vector<Pending>& parts) {
    const auto& points = subpath.Points;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i + 1 < n || (subpath.Closed && i < n); ++i) {
      if (std::ssize(parts) + std::ssize(fPending) > kMaxPictureShapes) return true;  // refused
      if (!TakePart(foreign_svg::Segment(frame, points[i], points[(i + 1) % n]), parts))
        return false;
    }
    return true;
  }

  // A paint as one colour: a gradient as the mean of its stops (foreign_svg::MeanOf), which it
  // may take from the gradients it links to; nothing when it paints nothing.
  std::optional<foreign_svg::Tint> ColorOf(const Paint& paint, TColor current) {
    switch (paint.Type) {
      case Paint::Kind::None:
        return std::nullopt;
      case Paint::Kind::Color:
        return foreign_svg::Tint{paint.Rgb, 1};
      case Paint::Kind::CurrentColor:
        return foreign_svg::Tint{current, 1};
      case Paint::Kind::Url:
        break;
    }
    if (const auto known = fMeans.constFind(paint.Id); known != fMeans.constEnd()) {
      if (known->has_value()) return known->value();
    } else if (const auto it = fGradients.constFind(paint.Id); it != fGradients.constEnd()) {
      // Each gradient is reduced once, however many shapes it paints.
      std::optional<foreign_svg::Tint> mean;
      QString id = paint.Id;
      for (int link = 0; link < kMaxGradientLinks; ++link) {
        const auto linked = fGradients.constFind(id);
        if (linked == fGradients.constEnd()) break;
        if (!linked->Stops.empty()) {
          mean = foreign_svg::MeanOf(linked->Stops, it->Radial);
          break;
        }
        if (linked->Link.isEmpty()) break;
        id = linked->Link;
      }
      fMeans.insert(paint.Id, mean);
      if (mean) return mean;
    }
    if (paint.FallbackColor) return foreign_svg::Tint{*paint.FallbackColor, 1};
    return std::nullopt;
  }

  // A gradient's attribute, from the first of it and the gradients it links to that has it.
  QStringView GradientAttribute(const QString& id, const char* name) const {
    QString at = id;
    for (int link = 0; link < kMaxGradientLinks; ++link) {
      const auto it = fGradients.constFind(at);
      if (it == fGradients.constEnd()) break;
      const QStringView value = foreign_svg::AttributeOf(it->Attributes, name);
      if (!value.isNull()) return value;
      if (it->Link.isEmpty()) break;
      at = it->Link;
    }
    return {};
  }

  // The gradient `id` as it lies over the shape `p`: its units, transform, focus and spread
  // as rsvg-convert takes them, each from the gradients it links to when it does not say.
  // None when the gradient is not known or places nothing there.
  std::optional<foreign_svg::GradientPlan> PlanOf(const Pending& p, const QString& id) const {
    const auto it = fGradients.constFind(id);
    if (it == fGradients.constEnd()) return std::nullopt;
    foreign_svg::GradientPlan plan;
    QString at = id;
    for (int link = 0; link < kMaxGradientLinks && !plan.Stops; ++link) {
      const auto linked = fGradients.constFind(at);
      if (linked == fGradients.constEnd()) break;
      if (!linked->Stops.empty()) plan.Stops = &linked->Stops;
      if (linked->Link.isEmpty()) break;
      at = linked->Link;
    }
    if (!plan.Stops || p.Place < 0) return std::nullopt;
    const PaintPlace& place = fPlaces[static_cast<std::size_t>(p.Place)];
    const bool box = GradientAttribute(id, "gradientUnits") != u"userSpaceOnUse";
    Matrix space = place.Ctm;
    if (box) {
      const auto& [l, t, r, b] = place.Box;
      if (!(r - l > 0) || !(b - t > 0)) return std::nullopt;
      space = space.Then(Matrix{r - l, 0, 0, b - t, l, t});
    }
    if (const QStringView text = GradientAttribute(id, "gradientTransform"); !text.isNull())
      if (const auto m = foreign_svg::ParseTransform(text)) space = space.Then(*m);
    const auto back = space.Inverse();
    if (!back) return std::nullopt;
    plan.Back = *back;
    const auto length = [&](const char* name, double percentOf, double otherwise) {
      const QStringView text = GradientAttribute(id, name);
      if (text.isNull()) return otherwise;
      const auto v = foreign_svg::ParseLength(text, box ? 1.0 : percentOf);
      return v && std::isfinite(*v) ? *v : otherwise;
    };
    plan.Radial = it->Radial;
    const double w = fViewWidth, h = fViewHeight, d = Diagonal();
    if (plan.Radial) {
      plan.Cx = length("cx", w, box ? 0.5 : w / 2), plan.Cy = length("cy", h, box ? 0.5 : h / 2);
      plan.R = length("r", d, box ? 0.5 : d / 2);
      plan.Fx = length("fx", w, plan.Cx), plan.Fy = length("fy", h, plan.Cy);
      // A focus outside the circle is taken onto it, as viewers do.
      const double fd = std::hypot(plan.Fx - plan.Cx, plan.Fy - plan.Cy);
      if (plan.R > 0 && fd > plan.R * 0.999) {
        plan.Fx = plan.Cx + (plan.Fx - plan.Cx) * plan.R * 0.999 / fd;
        plan.Fy = plan.Cy + (plan.Fy - plan.Cy) * plan.R * 0.999 / fd;
      }
    } else {
      plan.X1 = length("x1", w, 0), plan.Y1 = length("y1", h, 0);
      plan.X2 = length("x2", w, box ? 1.0 : w), plan.Y2 = length("y2", h, 0);
    }
    const QStringView spread = GradientAttribute(id, "spreadMethod");
    if (spread == u"repeat") plan.Spreads = foreign_svg::GradientPlan::Spread::Repeat;
    if (spread == u"reflect") plan.Spreads = foreign_svg::GradientPlan::Spread::Reflect;
    return plan;
  }

  // A gradient paint as one colour over the shape `p` paints with it: the mean of what the
  // gradient paints at points spread over the shape's box (within an ellipse's outline), each
  // weighed by its opacity, so a shape that lies in one part of a gradient takes that part's
  // colour. None when the gradient is not known or places nothing there.
  std::optional<foreign_svg::Tint> GradientOver(const Pending& p, const QString& id) const {
    const auto plan = PlanOf(p, id);
    if (!plan) return std::nullopt;
    const double l = std::min(p.Left, p.Right), right = std::max(p.Left, p.Right);
    const double top = std::min(p.Top, p.Bottom), bottom = std::max(p.Top, p.Bottom);
    const int nx = static_cast<int>(std::clamp(right - l, 1.0, double(kGradientSamples)));
    const int ny = static_cast<int>(std::clamp(bottom - top, 1.0, double(kGradientSamples)));
    const bool oval = p.Kind == TShapeKind::kFilledEllipse || p.Kind == TShapeKind::kHollowEllipse;
    double samples = 0, alpha = 0, red = 0, green = 0, blue = 0;
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const double x = l + (i + 0.5) * (right - l) / nx,
                     y = top + (j + 0.5) * (bottom - top) / ny;
        if (oval && nx > 1 && ny > 1) {
          const double u = (x - (l + right) / 2) / ((right - l) / 2);
          const double v = (y - (top + bottom) / 2) / ((bottom - top) / 2);
          if (u * u + v * v > 1) continue;
        }
        const foreign_svg::Mix m = plan->At(x, y);
        samples += 1;
        alpha += m.Alpha;
        red += m.Alpha * m.Red, green += m.Alpha * m.Green, blue += m.Alpha * m.Blue;
      }
    if (samples == 0) return std::nullopt;
    if (alpha <= 0) return foreign_svg::Tint{plan->Stops->front().Rgb, 0};
    const auto channel = [alpha](double v) {
      return static_cast<std::uint8_t>(std::clamp(std::lround(v / alpha), 0L, 255L));
    };
    return foreign_svg::Tint{MakeColor(channel(red), channel(green), channel(blue)),
                             alpha / samples};
  }

  // A shape's paint as one colour: a gradient's over where the shape lies, or else as
  // ColorOf gives it.
  std::optional<foreign_svg::Tint> PaintOf(const Pending& p, const Paint& paint) {
    if (paint.Type == Paint::Kind::Url)
      if (const auto over = GradientOver(p, paint.Id)) return over;
    return ColorOf(paint, p.Current);
  }

  // The pixels a clip path read before lets through, in the user space `ctm` of what it clips:
  // each part covered by its clip-rule, and all of them together. None when it is not known
  // yet, has a part that cannot be covered, or is in the units of the clipped box. The last
  // clip path covered is kept, for the many shapes one clip path often clips.
  std::optional<std::vector<foreign_svg::Run>> ClipCoverage(const QString& id, const Matrix& ctm) {
    const auto same = [](const Matrix& m, const Matrix& n) {
      return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.e == n.e && m.f == n.f;
    };
    if (fClipCache && fClipCacheId == id && same(fClipCacheCtm, ctm)) return fClipCache;
    const auto it = fClipDefinitions.constFind(id);
    if (it == fClipDefinitions.constEnd() || !it->Done || !it->Usable ||
        foreign_svg::AttributeOf(it->Attributes, "clipPathUnits") == u"objectBoundingBox")
      return std::nullopt;
    Frame base;
    base.Ctm = ctm;
    foreign_svg::ApplyStyle(base, it->Attributes, Diagonal());  // its transform and clip-rule
    std::vector<foreign_svg::Run> runs;
    const QXmlStreamAttributes saved = fAttributes;
    bool had = true;
    for (const auto& [name, attributes] : it->Parts) {
      Frame part = base;
      fAttributes = attributes;
      foreign_svg::ApplyStyle(part, attributes, Diagonal());
      if (part.Hidden || !part.Look.Visible) continue;  // clips nothing in
      const auto outline = Flatten(part, name, kFillFlatness);
      if (!outline) {
        had = false;
        break;
      }
      foreign_svg::Polygons polygons;
      for (const auto& [points, closed] : *outline) polygons.push_back(points);
      const auto covered =
          foreign_svg::Scan(polygons, part.Look.ClipRule, fSize.Width, fSize.Height, fCoverSteps);
      if (!covered) {
        had = false;
        break;
      }
      runs = foreign_svg::Unite(runs, *covered);
    }
    fAttributes = saved;
    if (!had) return std::nullopt;
    fClipCacheId = id;
    fClipCacheCtm = ctm;
    fClipCache = std::move(runs);
    return fClipCache;
  }

  // A clip path that is one rectangle clips nothing of a shape inside it, as a page's or a
  // plot's frame does.
  bool InsideClip(const Pending& p) const {
    const auto it = fClipRects.constFind(p.ClipId);
    if (it == fClipRects.constEnd() || !it->has_value() || !p.ClipCtm.KeepsAxes()) return false;
    const auto& r = **it;
    const Matrix& m = p.ClipCtm;
    const double x0 = std::min(m.X(r[0], r[1]), m.X(r[2], r[3]));
    const double x1 = std::max(m.X(r[0], r[1]), m.X(r[2], r[3]));
    const double y0 = std::min(m.Y(r[0], r[1]), m.Y(r[2], r[3]));
    const double y1 = std::max(m.Y(r[0], r[1]), m.Y(r[2], r[3]));
    const double slack = 1.0;  // a line's cap may reach past the clip by a fraction of a pixel
    return std::min(p.Left, p.Right) >= x0 - slack && std::max(p.Left, p.Right) <= x1 + slack &&
           std::min(p.Top, p.Bottom) >= y0 - slack && std::max(p.Top, p.Bottom) <= y1 + slack;
  }

  // Within a pixel at each edge: the outline's box reaches half its width past the fill's.
  static bool SameBox(const TMeta& shape, const Pending& p) {
    const auto near = [](std::int32_t a, std::int32_t b) {
      return std::abs(std::int64_t{a} - b) <= 1;
    };
    return near(shape.fLeft, p.Left) && near(shape.fTop, p.Top) && near(shape.fRight, p.Right) &&
           near(shape.fBottom, p.Bottom);
  }
  static bool MergesWith(TShapeKind filled, TShapeKind hollow) {
    return (filled == TShapeKind::kFilledRectangle && hollow == TShapeKind::kHollowRectangle) ||
           (filled == TShapeKind::kFilledEllipse && hollow == TShapeKind::kHollowEllipse);
  }

  // What Under needs to know of each shape made.
  struct Made {
    std::int64_t Element;  // of the document, counting from 1
    std::int64_t Group;    // its see-through group, or 0
    TColor Inner;          // the fill its group shows there, before the group is blended
  };

  // The colour our picture shows at pixel (x, y) under the shapes made so far of elements
  // before `element` (a figure's own rectangles overlap): the topmost that paints it, looked
  // for down the list within the document's share of steps, or the surface. Under a
  // see-through group, the shapes of `group` are passed over; `within` it, they alone are
  // looked at, for the colour the group itself shows there before it is blended (`inner`),
  // none where it shows nothing. Lines and hollow shapes' outlines, a pixel wide, are passed
  // over.
  std::optional<TColor> Under(const MetaList& metas, const std::vector<Made>& made,
                              std::int64_t element, std::int64_t group, bool within, std::int32_t x,
                              std::int32_t y) {
    for (std::size_t i = metas.size(); i-- > 0 && fUnderSteps > 0; --fUnderSteps) {
      if (made[i].Element == element) continue;
      if (group > 0 && (made[i].Group == group) != within) continue;
      const TMeta& m = *metas[i];
      const TShapeKind kind = KindOf(m);
      if (kind != TShapeKind::kFilledRectangle && kind != TShapeKind::kFilledEllipse) continue;
      const std::int64_t l = std::min(m.fLeft, m.fRight), r = std::max(m.fLeft, m.fRight);
      const std::int64_t t = std::min(m.fTop, m.fBottom), b = std::max(m.fTop, m.fBottom);
      if (x < l || x >= r || y < t || y >= b) continue;
      if (kind == TShapeKind::kFilledEllipse) {
        const double dx = (x + 0.5 - (l + r) / 2.0) / ((r - l) / 2.0);
        const double dy = (y + 0.5 - (t + b) / 2.0) / ((b - t) / 2.0);
        if (dx * dx + dy * dy > 1) continue;
      }
      return within ? made[i].Inner : m.fBackColor;
    }
    if (within) return std::nullopt;
    return kSurfaceColor;
  }

  static TColor Blend(TColor over, double alpha, TColor under) {
    const auto mix = [alpha](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(
          std::clamp(std::lround(a * alpha + b * (1 - alpha)), 0L, 255L));
    };
    return MakeColor(mix(RedOf(over), RedOf(under)), mix(GreenOf(over), GreenOf(under)),
                     mix(BlueOf(over), BlueOf(under)));
  }

  // A filled rectangle or ellipse over which its gradient's colour moves more than twice
  // kBandStep is covered as a figure is, in runs of one row of the pixels whose centres it
  // holds, its outline a hollow shape of its own over them: one colour would be far from
  // what rsvg-convert paints at its ends. Within the most shapes a picture may have.
  void SpreadGradients() {
    const auto whole = [](const Pending& p) {
      return p.Covers == Pending::Area::None && p.Fill.Type == Paint::Kind::Url &&
             p.ClipId.isEmpty() &&
             (p.Kind == TShapeKind::kFilledRectangle || p.Kind == TShapeKind::kFilledEllipse);
    };
    if (std::none_of(fPending.begin(), fPending.end(), whole)) return;
    std::vector<Pending> spread;
    spread.reserve(fPending.size());
    std::int64_t room = kMaxPictureShapes / 2 - std::ssize(fPending);
    std::int64_t looks = kMaxBandPixels;
    for (Pending& p : fPending) {
      const std::int32_t l = std::min(p.Left, p.Right), r = std::max(p.Left, p.Right);
      const std::int32_t t = std::min(p.Top, p.Bottom), b = std::max(p.Top, p.Bottom);
      const std::int64_t rows = std::int64_t{b} - t;
      const auto plan = whole(p) && rows + 1 <= room && std::int64_t{r} - l > 0 &&
                                std::int64_t{r} - l <= fSize.Width && rows <= fSize.Height &&
                                (std::int64_t{r} - l) * rows <= looks
                            ? PlanOf(p, p.Fill.Id)
                            : std::nullopt;
      const bool oval = p.Kind == TShapeKind::kFilledEllipse;
      const double cx = (double(l) + r) / 2, cy = (double(t) + b) / 2;
      const double rx = (double(r) - l) / 2, ry = (double(b) - t) / 2;
      const auto inside = [&](double x, double y) {
        if (!oval) return true;
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1;
      };
      bool moves = false;
      if (plan) {
        double low[4] = {255, 255, 255, 1}, high[4] = {0, 0, 0, 0};
        for (int j = 0; j < kGradientSamples; ++j)
          for (int i = 0; i < kGradientSamples; ++i) {
            const double x = l + (i + 0.5) * (r - l) / kGradientSamples;
            const double y = t + (j + 0.5) * (b - t) / kGradientSamples;
            if (!inside(x, y)) continue;
            const foreign_svg::Mix m = plan->At(x, y);
            const double v[4] = {m.Red, m.Green, m.Blue, m.Alpha};
            for (int k = 0; k < 4; ++k)
              low[k] = std::min(low[k], v[k]), high[k] = std::max(high[k], v[k]);
          }
        for (int k = 0; k < 4; ++k)
          moves = moves || (high[k] - low[k]) * (k == 3 ? 255 : 1) > 2 * kBandStep;
      }
      if (!moves) {
        spread.push_back(std::move(p));
        continue;
      }
      looks -= (std::int64_t{r} - l) * rows;
      const std::size_t first = spread.size();
      for (std::int32_t y = t; y < b; ++y) {
        std::int32_t from = l, to = r;
        if (oval) {
          const double v = (y + 0.5 - cy) / ry;
          if (v * v > 1) continue;
          const double half = rx * std::sqrt(1 - v * v);
          from = std::max(l, static_cast<std::int32_t>(std::ceil(cx - half - 0.5)));
          to = std::min(r, static_cast<std::int32_t>(std::floor(cx + half - 0.5)) + 1);
          if (to <= from) continue;
        }
        Pending run = p;
        run.Kind = TShapeKind::kFilledRectangle;
        run.Left = from, run.Right = to, run.Top = y, run.Bottom = y + 1;
        run.Covers = Pending::Area::Fill;
        run.Stroke = Paint{};
        spread.push_back(std::move(run));
      }
      room -= std::ssize(spread) - static_cast<std::ptrdiff_t>(first);
      fSpread.insert(p.Element);
      if (p.Stroke.Type != Paint::Kind::None) {
        Pending outline = p;
        outline.Kind = oval ? TShapeKind::kHollowEllipse : TShapeKind::kHollowRectangle;
        outline.Fill = Paint{};
        spread.push_back(std::move(outline));
      }
    }
    fPending = std::move(spread);
  }

  // A covered figure that a gradient paints comes in runs of one row (CoverArea): each run
  // is cut where the gradient's colour moves more than kBandStep from where the piece began,
  // and a piece joins the one above it of the same columns and colour, so that the colour
  // changes across the figure as rsvg-convert's does while a figure of few colours takes few
  // rectangles. Within the most shapes a picture may have and a bound of pixels looked at.
  void BandGradients() {
    SpreadGradients();
    const auto graded = [](const Pending& p) {
      return p.Covers != Pending::Area::None && p.Fill.Type == Paint::Kind::Url &&
             std::abs(std::int64_t{p.Bottom} - p.Top) == 1;
    };
    if (std::none_of(fPending.begin(), fPending.end(), graded)) return;
    std::vector<Pending> banded;
    banded.reserve(fPending.size());
    std::int64_t room = kMaxPictureShapes - std::ssize(fPending);
    std::int64_t looks = kMaxBandPixels;
    const auto near = [](const foreign_svg::Mix& a, const foreign_svg::Mix& b) {
      return std::abs(a.Red - b.Red) <= kBandStep && std::abs(a.Green - b.Green) <= kBandStep &&
             std::abs(a.Blue - b.Blue) <= kBandStep &&
             std::abs(a.Alpha - b.Alpha) * 255 <= kBandStep;
    };
    // The pieces of the element's row above, by their columns: where they are in `banded`
    // and the colour each began with.
    struct Piece {
      std::size_t At;
      foreign_svg::Mix Start;
    };
    QHash<std::pair<std::int32_t, std::int32_t>, Piece> above, here;
    std::int64_t element = -1;
    Pending::Area area = Pending::Area::None;
    std::int32_t row = 0;
    std::optional<foreign_svg::GradientPlan> plan;
    // The rectangles the figures' runs were cut into past their own, which the report
    // counts; a rectangle or ellipse covered for its gradient (SpreadGradients) is not a
    // figure of them.
    std::int64_t grown = 0;
    for (Pending& p : fPending) {
      if (!graded(p)) {
        banded.push_back(std::move(p));
        continue;
      }
      const std::size_t before = banded.size();
      const bool counted = !fSpread.contains(p.Element);
      if (p.Element != element || p.Covers != area || p.Top != row) {
        const bool next = p.Element == element && p.Covers == area && p.Top == row + 1;
        if (next) {
          above = std::move(here);
        } else {
          above.clear();
        }
        here.clear();
        if (p.Element != element || p.Covers != area) plan = PlanOf(p, p.Fill.Id);
        element = p.Element, area = p.Covers, row = p.Top;
      }
      const std::int32_t left = std::min(p.Left, p.Right), right = std::max(p.Left, p.Right);
      const auto add = [&](std::int32_t from, std::int32_t to, const foreign_svg::Mix& start) {
        const auto over = above.constFind({from, to});
        if (over != above.constEnd() && near(over->Start, start)) {
          banded[over->At].Bottom = p.Top + 1;
          here.insert({from, to}, *over);
          return;
        }
        Pending piece = p;
        piece.Left = from, piece.Right = to, piece.Top = p.Top, piece.Bottom = p.Top + 1;
        here.insert({from, to}, {banded.size(), start});
        banded.push_back(std::move(piece));
      };
      if (!plan || looks < right - left) {
        add(left, right, plan ? plan->At(left, p.Top + 0.5) : foreign_svg::Mix{});
        if (counted) grown += std::ssize(banded) - static_cast<std::ptrdiff_t>(before) - 1;
        continue;
      }
      looks -= right - left;
      std::int32_t from = left;
      foreign_svg::Mix start = plan->At(left + 0.5, p.Top + 0.5);
      for (std::int32_t x = left + 1; x < right; ++x) {
        const foreign_svg::Mix m = plan->At(x + 0.5, p.Top + 0.5);
        if (near(m, start) || room <= 0) continue;
        add(from, x, start);
        --room;
        from = x, start = m;
      }
      add(from, right, start);
      if (counted) grown += std::ssize(banded) - static_cast<std::ptrdiff_t>(before) - 1;
    }
    fReport.CoverRectangles += grown;
    fPending = std::move(banded);
  }

  MetaList Finish() {
    BandGradients();
    MetaList metas;
    metas.reserve(fPending.size());
    std::int64_t seenThrough = 0, faint = 0;  // the last element counted as either
    // The last element of gradient pieces found faint, and whether a piece of it was drawn.
    std::int64_t fadedElement = 0, drawn = 0;
    bool fadedShown = false;
    const auto settleFaded = [&] {
      if (fadedElement != 0 && !fadedShown) fReport.Add(ForeignReport::LeftOut::Faint);
      fadedElement = 0, fadedShown = false;
    };
    std::vector<Made> made;  // for each shape made
    made.reserve(fPending.size());
    for (const Pending& p : fPending) {
      auto fill = PaintOf(p, p.Fill);
      auto stroke = PaintOf(p, p.Stroke);
      if (!fill && !stroke) continue;  // its paints name nothing usable
      if (!p.ClipId.isEmpty() && !InsideClip(p)) {
        fReport.Add(ForeignReport::LeftOut::Clipped);
        continue;
      }
      // A paint that shows no more than a tenth of itself changes what lies under it by less
      // than a colour's steps are told apart by the eye: it is not drawn. Any other that is
      // seen through is blended with what our picture shows under the shape's middle.
      if (fill) fill->Alpha *= p.FillAlpha;
      if (stroke) stroke->Alpha *= p.StrokeAlpha;
      const bool fillFaint = fill && fill->Alpha * p.GroupAlpha < kFaintAlpha;
      const bool strokeFaint = stroke && stroke->Alpha * p.GroupAlpha < kFaintAlpha;
      if ((!fill || fillFaint) && (!stroke || strokeFaint)) {
        // Of a gradient cut into pieces, some faint, the element is left out only when none
        // of its pieces is drawn.
        if (p.Fill.Type == Paint::Kind::Url && p.Covers != Pending::Area::None) {
          if (fadedElement != p.Element) {
            settleFaded();
            fadedShown = drawn == p.Element;
          }
          fadedElement = p.Element;
        } else if (faint != p.Element) {
          fReport.Add(ForeignReport::LeftOut::Faint);
        }
        faint = p.Element;
        continue;
      }
      if (fillFaint) fill.reset();
      if (strokeFaint) stroke.reset();
      // What the shape's group shows here, before the group is blended: the fill as painted
      // over the group's shapes under it.
      TColor inner = fill ? fill->Rgb : clWhite;
      if ((fill && fill->Alpha < 1) || (stroke && stroke->Alpha < 1) || p.GroupAlpha < 1) {
        const auto x = static_cast<std::int32_t>((std::int64_t{p.Left} + p.Right) / 2);
        const auto y = static_cast<std::int32_t>((std::int64_t{p.Top} + p.Bottom) / 2);
        const TColor under = *Under(metas, made, p.Element, p.Group, false, x, y);
        const std::optional<TColor> group =
            p.Group > 0 ? Under(metas, made, p.Element, p.Group, true, x, y) : std::nullopt;
        const bool inGroup = group.has_value();
        const TColor groupRgb = group.value_or(clWhite);
        const auto blend = [&](foreign_svg::Tint& tint) {
          if (inGroup) tint = {Blend(tint.Rgb, tint.Alpha, groupRgb), 1};
          const TColor within = Blend(tint.Rgb, tint.Alpha, under);
          tint.Rgb = Blend(tint.Rgb, tint.Alpha * p.GroupAlpha, under);
          return within;
        };
        if (fill) inner = blend(*fill);
        if (stroke) blend(*stroke);
        if (seenThrough != p.Element) fReport.Add(ForeignReport::Approximation::Opacity);
        seenThrough = p.Element;
      }
      TShapeKind kind = p.Kind;
      if (!fill) {
        if (kind == TShapeKind::kFilledEllipse) kind = TShapeKind::kHollowEllipse;
        if (kind == TShapeKind::kFilledRectangle) kind = TShapeKind::kHollowRectangle;
      }
      // Office programs draw a shape's fill and its outline as two elements, one after the
      // other: the outline over a fill of the same box is one filled shape of ours.
      if (!fill && stroke && !metas.empty() && SameBox(*metas.back(), p) &&
          MergesWith(KindOf(*metas.back()), kind) && fFillOnly.back()) {
        TMeta& below = *metas.back();
        below.SelStart(p.Left, p.Top);
        below.SelEnd(p.Right, p.Bottom);
        below.Colors(stroke->Rgb, below.fBackColor);
        fFillOnly.back() = false;
        continue;
      }
      auto shape = MakeShape(kind, fImage);
      shape->SelStart(p.Left, p.Top);
      shape->SelEnd(p.Right, p.Bottom);
      // No stroke: the outline, one pixel inside the fill's edge, is drawn in the fill colour.
      const TColor fillRgb = fill ? fill->Rgb : clWhite;
      shape->Colors(stroke ? stroke->Rgb : fill ? fill->Rgb : clBlack, fillRgb);
      fFillOnly.push_back(fill && !stroke);
      const bool outside =
          std::max(p.Left, p.Right) <= 0 || std::min(p.Left, p.Right) >= fSize.Width ||
          std::max(p.Top, p.Bottom) <= 0 || std::min(p.Top, p.Bottom) >= fSize.Height;
      if (outside) ++fReport.Outside;
      metas.push_back(std::move(shape));
      made.push_back({p.Element, p.Group, inner});
      drawn = p.Element;
      if (p.Element == fadedElement) fadedShown = true;
    }
    settleFaded();
    return metas;
  }

  QString fName;
  TImage* fImage;
  ForeignFit fFit;
  TPictureSize fSize;  // the picture's
  // Programs write a <!DOCTYPE> naming the SVG 1.1 DTD, which is passed over. What follows the
  // root's end draws nothing, so a comment or tag left open there costs no shape: the document
  // is taken, as it always has been.
  XmlFeed fFeed{
      {.PassPlainDoctype = true, .RefuseMarkupOpenAfterRoot = false, .SingleByteEncodings = true}};
  const QXmlStreamReader& fXml = fFeed.Xml();
  QXmlStreamAttributes fAttributes;  // of the element being started
  std::vector<Frame> fFrames;
  std::vector<Pending> fPending;
  QHash<QString, Gradient> fGradients;
  // Where the gradients of the elements painted with one are laid: each element's user
  // space to pixels, and the box in user units (left, top, right, bottom) its parts cover,
  // which objectBoundingBox units are of.
  struct PaintPlace {
    Matrix Ctm;
    std::array<double, 4> Box;
  };
  std::vector<PaintPlace> fPlaces;
  QSet<std::int64_t> fSpread;                               // the elements SpreadGradients covered
  QHash<QString, std::optional<foreign_svg::Tint>> fMeans;  // the gradients' colours, once known
  QHash<QString, ClipRect> fClipRects;
  QHash<QString, ClipDefinition> fClipDefinitions;
  QString fClipCacheId;  // the clip path last covered, in this user space
  Matrix fClipCacheCtm;
  std::optional<std::vector<foreign_svg::Run>> fClipCache;
  QHash<QString, int> fClipParts;
  std::vector<bool> fFillOnly;  // for each taken shape: filled, with no stroke of its own
  ForeignReport fReport;
  std::optional<PictureError> fError;
  double fViewWidth = kSurfaceWidth;  // what 100% is, across and down
  double fViewHeight = kSurfaceHeight;
  bool fMarked = false;  // the element being started has markers
  bool fOurs = false;
  std::vector<foreign_svg::ElementKey> fKeys;  // the elements open, from the root
  foreign_svg::StyleSheet fSheet;
  int fStyleDepth = -1;  // of the <style> element being read
  QString fStyleText;
  std::vector<Node> fNodes;
  QHash<QString, int> fIds;     // the kept elements by id
  std::vector<int> fRecording;  // for each open element: its kept node, or -1
  std::vector<int> fUsing;      // the nodes being copied, to find loops
  std::int64_t fCopies = 0;
  std::int64_t fFlatPoints = kMaxDocumentPoints;  // what the document may still flatten
  std::int64_t fCoverSteps = kMaxCoverSteps;      // and cover
  std::int64_t fUnderSteps = kMaxUnderSteps;      // and look through
  std::int64_t fElements = 0;                     // the shapes' elements read so far
  std::int64_t fGroups = 0;                       // the see-through groups read so far
  // A shape whose clip path had not been read: where its shapes go in fPending, and what it
  // is, as Shape takes it.
  struct Deferred {
    std::size_t At;
    Frame Where;
    QString Name;
    QXmlStreamAttributes Attributes;
    bool Marked;
  };
  std::vector<Deferred> fDeferred;
  bool fResolving = false;  // taking the deferred shapes
  QString fSvgNamespace;    // the root's: SVG's, or none in a document that leaves it out
  QStringList fLanguages = UserLanguages();  // for systemLanguage
};

}  // namespace

ForeignReadResult ReadForeignPicture(QIODevice& device, const QString& name, TImage* image,
                                     ForeignFit fit) {
  return ForeignParser(name, image, fit).Read(device);
}

ForeignReadResult ReadForeignPicture(const QByteArray& bytes, const QString& name, TImage* image,
                                     ForeignFit fit) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadForeignPicture(buffer, name, image, fit);
}
