/*
 * Turns a list of shapes into SVG text and saves it. Each shape becomes one element, in list
 * order, so later ones paint over earlier ones: the geometry code opens the tag with what viewers
 * draw, the exact data follows as pw: attributes, and the caller closes it. Saving checks the
 * shape count, builds the whole text in memory, checks its size and only then goes to the disk.
 */
#include <charconv>
#include <cstdint>
#include <utility>

#include "picture/file.h"
#include "picture/format.h"
#include "picture/svg_geometry.h"
#include "picture/whole_file.h"
#include "platform/graphics/bitmap.h"

namespace {

// The shape's own data, which is all that reading looks at.
void AppendShapeData(QByteArray& out, const TMeta& s) {
  out += " pw:kind=\"";
  out += KindName(KindOf(s));
  // Corners go out as stored, neither ordered nor cut back: a rectangle with left 30 and right 10
  // may be drawn at x 10.5 with width 19, yet keeps pw:left 30 and pw:right 10. Each name begins
  // with the quote that closes the value before it.
  const std::pair<const char*, std::int32_t> corners[] = {{"\" pw:left=\"", s.fLeft},
                                                          {"\" pw:top=\"", s.fTop},
                                                          {"\" pw:right=\"", s.fRight},
                                                          {"\" pw:bottom=\"", s.fBottom}};
  for (const auto& [name, value] : corners) {
    out += name;
    char text[16];
    // The longest value, -2147483648, takes 11 characters, so it fits; no terminator is written,
    // hence the explicit length below.
    const char* const end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end - text);
  }
  out += "\" pw:outline=\"";
  out += ColorText(s.fForeColor);
  out += "\" pw:fill=\"";
  out += ColorText(s.fBackColor);
  out += '"';
}

}  // namespace

QByteArray WritePicture(const MetaList& metas, TPictureSize size, PictureSurface surface) {
  QByteArray out;
  out.reserve(static_cast<qsizetype>(400 + 260 * metas.size()));
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:pw=\"";
  out += kPictureNamespace;
  const QByteArray width = QByteArray::number(size.Width), height = QByteArray::number(size.Height);
  out += "\" version=\"1.1\" width=\"" + width + "\" height=\"" + height + "\" viewBox=\"0 0 " +
         width + ' ' + height +
         "\" shape-rendering=\"crispEdges\" stroke-width=\"1\" pw:version=\"";
  out += kPictureFormatVersion;
  out += "\">\n";
  if (surface == PictureSurface::kPainted)
    out += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" +
           ColorText(kSurfaceColor) + "\"/>\n";
  for (const auto& meta : metas) {
    AppendShapeElement(out, *meta, size);
    AppendShapeData(out, *meta);
    out += "/>\n";
  }
  out += "</svg>\n";
  return out;
}

std::optional<PictureError> SavePicture(const QString& path, const MetaList& metas,
                                        TPictureSize size) {
  // A picture the reader would refuse is not written: it could never be opened again.
  if (static_cast<std::int64_t>(metas.size()) > kMaxPictureShapes) {
    return PictureError{path, 0,
                        QStringLiteral("cannot be saved: the picture holds %1 shapes, more "
                                       "than the %2 a picture may have")
                            .arg(metas.size())
                            .arg(kMaxPictureShapes)};
  }
  const QByteArray bytes = WritePicture(metas, size);
  // A text of exactly the limit passes, matching the comparison XmlFeed makes when reading.
  if (bytes.size() > kMaxPictureFileBytes) {
    return PictureError{path, 0,
                        QStringLiteral("cannot be saved: it would take more than the "
                                       "%1 MiB a picture may take")
                            .arg(kMaxPictureFileBytes / (1024 * 1024))};
  }
  return SaveWholeFile(path, bytes);
}
