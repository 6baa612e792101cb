/*
 * Reads a picture from a path, a byte array or an open device and gives either its shapes and size
 * or one error. The path and byte overloads end in the device overload, which runs a new parser
 * for each document. The parser hands the device to the XML feed, which calls back for each start
 * element: the root is checked for version and size, its children with picture attributes become
 * shapes, and other foreign content is skipped. All checks share one error field, and once it is
 * set the shapes read so far are not returned.
 */
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <cstdint>
#include <limits>

#include "picture/file.h"
#include "picture/format.h"
#include "picture/markup_scanner.h"
#include "picture/picture_text.h"
#include "picture/xml_feed.h"

namespace {

constexpr char kSvgNamespace[] = "http://www.w3.org/2000/svg";

// A value as a message quotes it: short, and without line breaks.
QString Quoted(QStringView value) {
  // Cuts at 40 UTF-16 units before replacing line breaks, so a value of many megabytes is never
  // copied whole into a message.
  QString text = value.left(40).toString();
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (value.size() > 40) text += QStringLiteral("...");
  return QLatin1Char('"') + text + QLatin1Char('"');
}

// Plain decimal: an optional minus sign and digits, nothing else.
std::optional<std::int64_t> ParseDecimal(QStringView text, bool& tooLarge) {
  // The caller must look at both results: a value comes back even when tooLarge is set, and it
  // then holds only the leading digits.
  tooLarge = false;
  qsizetype i = 0;
  const bool negative = !text.isEmpty() && text[0] == QLatin1Char('-');
  if (negative) ++i;
  // Empty text and a lone "-" hold no digit and give nothing.
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    // Stopping above 2^40 keeps the next step, times 10 plus a digit, far inside 64 bits. The
    // limit is no exact bound: thirteen nines still parse with tooLarge false, because the first
    // twelve stay below 2^40, and a fourteenth sets it. Callers therefore test their own range as
    // well.
    if (value > (std::int64_t{1} << 40)) {
      tooLarge = true;  // keep checking that the rest is digits
      continue;
    }
    value = value * 10 + (c - u'0');
  }
  return negative ? -value : value;
}

// Takes exactly "#" and six hex digits of either case, though files are written in lower case.
// Short forms such as "#fff" and colour names give nothing.
std::optional<TColor> ParseColor(QStringView text) {
  if (text.size() != 7 || text[0] != QLatin1Char('#')) return std::nullopt;
  TColor rgb = 0;
  for (qsizetype i = 1; i < 7; ++i) {
    const char16_t c = text[i].unicode();
    int digit = 0;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    else
      return std::nullopt;
    // Each digit shifts the earlier ones up by four bits: "#ff8000" ends as 0xff8000, which splits
    // into red 255, green 128 and blue 0 below.
    rgb = rgb << 4 | static_cast<TColor>(digit);
  }
  return MakeColor(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                   static_cast<std::uint8_t>(rgb));
}

// One pass over a document, building a new shape list; the first fault ends it.
class PictureParser : private XmlFeed::Handler {
 public:
  PictureParser(const QString& name, TImage* image) : fName(name), fImage(image) {}

  // A fault can come from two sides: the feed returns a refusal about the bytes or the XML, while
  // the callbacks leave theirs in fError. A refusal takes precedence. The shapes are moved out, so
  // a parser serves for one read.
  PictureReadResult Read(QIODevice& device) {
    if (const auto refusal = fFeed.Read(device, *this)) return Refuse(refusal->Line, Say(*refusal));
    if (fError) return {{}, fError, {}};
    return {std::move(fMetas), std::nullopt, fSize};
  }

 private:
  // What the feed refused, in the words of our own files.
  static QString Say(const XmlFeed::Refusal& refusal) {
    using F = XmlFeed::Fault;
    // Limits are put into the messages from the constants that enforce them, so changing a
    // constant changes the text too. The byte limits are divided down to whole MiB.
    switch (refusal.What) {
      case F::TooLarge:
        return PictureText::tr("is larger than %1 MiB, the most a picture may take")
            .arg(kMaxPictureFileBytes / (1024 * 1024));
      case F::Attributes:
        return PictureText::tr(
                   "has an element with more than %1 attributes, more than a picture "
                   "ever has")
            .arg(MarkupScanner::kMaxAttributes);
      // Both get one message, since this parser lets no document type declaration pass, with or
      // without an internal subset.
      case F::Declaration:
      case F::InternalSubset:
        return PictureText::tr(
            "has a document type declaration (<!DOCTYPE>) or another <!...> "
            "declaration, which a picture never has");
      case F::Long:
        return PictureText::tr(
                   "has a text, value, name or comment longer than %1 MiB, more than "
                   "a picture ever holds")
            .arg(MarkupScanner::kMaxRunBytes / (1024 * 1024));
      case F::Nul:
        return PictureText::tr("holds a NUL byte, so it is no UTF-8 text as a picture is");
      case F::NotWellFormed:
        return PictureText::tr("is not well-formed XML: %1").arg(refusal.Detail);
      case F::ReadFailed:
        return PictureText::tr("could not be read: %1").arg(refusal.Detail);
      case F::EndsEarly:
        return PictureText::tr("ends before the picture is complete");
      case F::OpenAfterRoot:
        return PictureText::tr(
            "is not well-formed XML: it ends inside "
            "markup (a tag or comment) after </svg>");
      case F::Encoding:
        return PictureText::tr("declares the encoding %1; a picture is UTF-8")
            .arg(Quoted(refusal.Detail));
      case F::Entity:
        return PictureText::tr("refers to the entity &%1;, which a picture never does")
            .arg(refusal.Detail);
      case F::TooDeep:
        return PictureText::tr("nests elements more than %1 deep").arg(XmlFeed::kMaxDepth);
      case F::TooManyNamespaces:
        return PictureText::tr("declares more than %1 namespaces in one place")
            .arg(XmlFeed::kMaxNamespaces);
    }
    return {};
  }

  PictureReadResult Refuse(std::int64_t line, const QString& what) {
    return {{}, PictureError{fName, line, what}, {}};
  }

  // Only the first fault is kept, with the line the XML reader has reached. Later calls change
  // nothing, so a caller may carry on after a failure and test fError once at the end.
  void Fail(const QString& what) {
    if (!fError) fError = PictureError{fName, fXml.lineNumber(), what};
  }

  // Tells the feed that a fault has been recorded here.
  bool Done() const override { return fError.has_value(); }

  // Depth 0 is the root and depth 1 its direct children. The namespace test comes first, so it
  // holds for the root and for elements at any depth.
  void StartElement(int depth) override {
    if (fXml.namespaceUri() == QLatin1String(kPictureNamespace)) {
      Fail(PictureText::tr("has an element <%1> of the picture namespace, which defines none")
               .arg(fXml.qualifiedName()));
      return;
    }
    if (depth == 0) {
      Root();
      return;
    }
    const QXmlStreamAttributes attributes = fXml.attributes();
    // Attributes are recognised by namespace URI, not by prefix, so a file may bind the namespace
    // to a prefix other than pw.
    bool ours = false;
    for (const auto& a : attributes)
      ours = ours || a.namespaceUri() == QLatin1String(kPictureNamespace);
    if (!ours) return;  // the surface and anything another program added
    // Shape data inside a group, for example, is an error rather than skipped, so that no shape is
    // lost silently.
    if (depth != 1) {
      Fail(PictureText::tr("has shape data on <%1> inside another element; shapes are read "
                           "only from the children of <svg>")
               .arg(fXml.qualifiedName()));
      return;
    }
    Shape(attributes);
  }

  // Checks the element, then the version, then the size. The version is compared as text, so it
  // must match exactly.
  void Root() {
    if (fXml.name() != QLatin1String("svg") ||
        fXml.namespaceUri() != QLatin1String(kSvgNamespace)) {
      Fail(PictureText::tr("is not a Plotwick picture: its root element is <%1>, not an SVG <svg>")
               .arg(fXml.qualifiedName()));
      return;
    }
    const QStringView version =
        fXml.attributes().value(QLatin1String(kPictureNamespace), QLatin1String("version"));
    if (version.isNull()) {
      Fail(PictureText::tr("is not a Plotwick picture: <svg> has no version attribute in the "
                           "namespace %1")
               .arg(QLatin1String(kPictureNamespace)));
    } else if (version != QLatin1String(kPictureFormatVersion)) {
      Fail(PictureText::tr("is a picture of format version %1, which this Plotwick cannot read "
                           "(it reads version %2)")
               .arg(Quoted(version), QLatin1String(kPictureFormatVersion)));
      return;
    }
    // The size is the root's width and height in pixels; files without them are of the one
    // size pictures had before.
    const auto side = [this](const char* name, std::int32_t& side) {
      const QStringView text = fXml.attributes().value(QString(), QLatin1String(name));
      // A missing attribute leaves that side of fSize at its initial value, independently of the
      // other side. With a fault already recorded, such as a missing version, nothing more is
      // checked.
      if (text.isNull() || fError) return;
      bool tooLarge = false;
      const auto value = ParseDecimal(text, tooLarge);
      // Only plain digits pass: "100px", "50%" and "10.5" do not parse, and 0 is below the range.
      if (!value || tooLarge || *value < 1 || *value > kMaxPictureSide) {
        Fail(PictureText::tr("has <svg> %1 %2, which is not a whole number of pixels from 1 to %3")
                 .arg(QLatin1String(name), Quoted(text))
                 .arg(kMaxPictureSide));
        return;
      }
      side = static_cast<std::int32_t>(*value);
    };
    side("width", fSize.Width);
    side("height", fSize.Height);
  }

  // Turns one element's attributes into a shape and appends it, so the list keeps document order,
  // which is painting order from the bottom up. Nothing is appended unless every check passes.
  void Shape(const QXmlStreamAttributes& attributes) {
    // Tested before adding, so the list can reach the limit but not pass it.
    if (static_cast<std::int64_t>(fMetas.size()) >= kMaxPictureShapes) {
      Fail(PictureText::tr("holds more than %1 shapes, the most a picture may have")
               .arg(kMaxPictureShapes));
      return;
    }
    static const char* const kNames[] = {"kind",   "left",    "top", "right",
                                         "bottom", "outline", "fill"};
    // A misspelt picture attribute is refused here, while attributes outside the namespace, such
    // as the SVG geometry, are passed over.
    for (const auto& a : attributes) {
      if (a.namespaceUri() != QLatin1String(kPictureNamespace)) continue;
      bool known = false;
      for (const char* name : kNames) known = known || a.name() == QLatin1String(name);
      if (!known) {
        Fail(PictureText::tr("has an unknown shape attribute %1").arg(a.qualifiedName()));
        return;
      }
    }
    // The kind has to be known first, because it decides which element is allowed.
    const QStringView kindText = Value(attributes, "kind");
    if (fError) return;
    const auto kind = KindNamed(kindText.toUtf8());
    if (!kind) {
      Fail(PictureText::tr("has pw:kind %1, which is none of line, hollow-ellipse, "
                           "filled-ellipse, hollow-rectangle and filled-rectangle")
               .arg(Quoted(kindText)));
      return;
    }
    // A filled-rectangle on an <ellipse> is refused, as is a <rect> outside the SVG namespace.
    if (fXml.namespaceUri() != QLatin1String(kSvgNamespace) ||
        fXml.name() != QLatin1String(KindElement(*kind))) {
      Fail(PictureText::tr("has a %1 drawn as <%2>; it must be an SVG <%3>")
               .arg(QLatin1String(KindName(*kind)), fXml.qualifiedName(),
                    QLatin1String(KindElement(*kind))));
      return;
    }
    // After the first failure the remaining calls return nothing at once, because each tests
    // fError.
    const auto left = Coordinate(attributes, "left");
    const auto top = Coordinate(attributes, "top");
    const auto right = Coordinate(attributes, "right");
    const auto bottom = Coordinate(attributes, "bottom");
    const auto outline = Color(attributes, "outline");
    const auto fill = Color(attributes, "fill");
    // With no fault recorded all six values are present, which the dereferences below depend on.
    if (fError) return;
    auto shape = MakeShape(*kind, fImage);
    // The corners are passed on as read; left may be greater than right, and top greater than
    // bottom.
    shape->SelStart(*left, *top);
    shape->SelEnd(*right, *bottom);
    shape->Colors(*outline, *fill);
    fMetas.push_back(std::move(shape));
  }

  // The view points into the attributes, so it must not outlive them. Absence is reported through
  // fError, which callers test before using the result.
  QStringView Value(const QXmlStreamAttributes& attributes, const char* name) {
    const QStringView value =
        attributes.value(QLatin1String(kPictureNamespace), QLatin1String(name));
    if (value.isNull()) Fail(PictureText::tr("has a shape without pw:%1").arg(QLatin1String(name)));
    return value;
  }

  // Gives nothing exactly when a fault is recorded, with separate messages for text that is no
  // number and for a number out of range.
  std::optional<std::int32_t> Coordinate(const QXmlStreamAttributes& attributes, const char* name) {
    const QStringView text = Value(attributes, name);
    if (fError) return std::nullopt;
    bool tooLarge = false;
    const auto value = ParseDecimal(text, tooLarge);
    if (!value) {
      Fail(PictureText::tr("has pw:%1 %2, which is not a whole number")
               .arg(QLatin1String(name), Quoted(text)));
      return std::nullopt;
    }
    // The comparison is made in 64 bits, before the cast: -2147483648 passes and 2147483648 is
    // refused.
    if (tooLarge || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
      Fail(PictureText::tr("has pw:%1 %2, outside the range -2147483648 to 2147483647")
               .arg(QLatin1String(name), Quoted(text)));
      return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
  }

  // Works like Coordinate: no result means that fError is set.
  std::optional<TColor> Color(const QXmlStreamAttributes& attributes, const char* name) {
    const QStringView text = Value(attributes, name);
    if (fError) return std::nullopt;
    const auto color = ParseColor(text);
    if (!color) {
      Fail(PictureText::tr("has pw:%1 %2, which is not a colour written #rrggbb")
               .arg(QLatin1String(name), Quoted(text)));
    }
    return color;
  }

  QString fName;
  // Passed to MakeShape for each shape; the parser itself neither uses nor deletes it.
  TImage* fImage;
  // Declarations are refused: our writer never writes one. Nothing follows </svg> in a file
  // it wrote, so markup left open there is as ill-formed as anywhere else.
  XmlFeed fFeed{{.PassPlainDoctype = false, .RefuseMarkupOpenAfterRoot = true}};
  // Refers to the reader inside fFeed, so it must be declared after it: members are initialised in
  // order of declaration.
  const QXmlStreamReader& fXml = fFeed.Xml();
  MetaList fMetas;
  TPictureSize fSize;
  std::optional<PictureError> fError;
};

}  // namespace

QString PictureError::Text() const {
  if (Line > 0) return QStringLiteral("%1:%2: %3").arg(File).arg(Line).arg(What);
  return QStringLiteral("%1: %2").arg(File, What);
}

PictureReadResult ReadPicture(QIODevice& device, const QString& name, TImage* image) {
  return PictureParser(name, image).Read(device);
}

PictureReadResult ReadPicture(const QByteArray& bytes, const QString& name, TImage* image) {
  QBuffer buffer;
  // The data has to be set before opening, since QBuffer ignores setData while it is open.
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadPicture(buffer, name, image);
}

PictureReadResult ReadPicture(const QString& path, TImage* image) {
  const QFileInfo info(path);
  if (info.isDir())
    return {{}, PictureError{path, 0, PictureText::tr("is a folder, not a picture")}, {}};
  // A named pipe would keep the reader waiting for a writer, perhaps for ever, and a device
  // could be endless: a picture is read from a regular file only.
  if (info.exists() && !info.isFile()) {
    return {{},
            PictureError{path, 0,
                         PictureText::tr("is a device, pipe or socket, not a regular "
                                         "file, and a picture is read only from a "
                                         "regular file")},
            {}};
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {{},
            PictureError{path, 0, PictureText::tr("cannot be opened: %1").arg(file.errorString())},
            {}};
  }
  return ReadPicture(file, path, image);
}
