/*
 * Turns the shape list into one SVG text in memory and hands it to SaveWholeFile, whose result
 * goes back to the caller unchanged.
 */
#include "editor/picture_file.h"
#include "editor/picture_format.h"
#include "editor/picture_svg_geometry.h"
#include "editor/whole_file.h"
#include "platform/graphics/bitmap.h"

namespace {

// The shape's own data, which is all that reading looks at.
QByteArray ShapeData(const TMeta& s) {
  // Corners go out unsorted and uncut, and the fill even for hollow shapes, since the visible
  // attributes lose these. The leading space separates this from the attributes before it.
  return QByteArray(" pw:kind=\"") + KindName(KindOf(s)) + "\" pw:left=\"" +
         QByteArray::number(s.fLeft) + "\" pw:top=\"" + QByteArray::number(s.fTop) +
         "\" pw:right=\"" + QByteArray::number(s.fRight) + "\" pw:bottom=\"" +
         QByteArray::number(s.fBottom) + "\" pw:outline=\"" + ColorText(s.fForeColor) +
         "\" pw:fill=\"" + ColorText(s.fBackColor) + '"';
}

}  // namespace

QByteArray WritePicture(const MetaList& metas) {
  QByteArray out;
  // Only a size estimate: 10 shapes reserve 3000 bytes, and longer text still fits by growing.
  out.reserve(static_cast<qsizetype>(400 + 260 * metas.size()));
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:pw=\"";
  out += kPictureNamespace;
  // Shape elements inherit this stroke width; lines write their own only when it isn't 1.
  out += "\" version=\"1.1\" width=\"" + QByteArray::number(kSurfaceWidth) + "\" height=\"" +
         QByteArray::number(kSurfaceHeight) + "\" viewBox=\"0 0 " +
         QByteArray::number(kSurfaceWidth) + ' ' + QByteArray::number(kSurfaceHeight) +
         "\" shape-rendering=\"crispEdges\" stroke-width=\"1\" pw:version=\"";
  out += kPictureFormatVersion;
  out += "\">\n";
  out += "<rect width=\"" + QByteArray::number(kSurfaceWidth) + "\" height=\"" +
         QByteArray::number(kSurfaceHeight) + "\" fill=\"" + ColorText(kSurfaceColor) +
         "\"/>\n";
  // SVG paints later elements over earlier ones, so list order must be kept.
  for (const auto& meta : metas) {
    out += ShapeElement(*meta, ShapeData(*meta));
    out += '\n';
  }
  out += "</svg>\n";
  return out;
}

std::optional<PictureError> SavePicture(const QString& path, const MetaList& metas) {
  return SaveWholeFile(path, WritePicture(metas));
}
