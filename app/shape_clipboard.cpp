#include "app/shape_clipboard.h"

#include <QCoreApplication>
#include <QImage>
#include <QMimeData>
#include <QRect>

#include <algorithm>
#include <cstdint>

#include "picture/export.h"

namespace {

// The box of the pixels a shape paints, cut to the picture. A rectangle or an ellipse covers
// its columns from the smaller x up to one less than the larger, and its rows likewise; a line
// runs from its start to one step short of its end, which may round back on the minor axis.
QRect ShapePixels(const TMeta& shape, const QRect& picture) {
  std::int64_t left = std::min(shape.fLeft, shape.fRight);
  std::int64_t top = std::min(shape.fTop, shape.fBottom);
  std::int64_t right = std::max(shape.fLeft, shape.fRight);
  std::int64_t bottom = std::max(shape.fTop, shape.fBottom);
  if (dynamic_cast<const TMetaLine*>(&shape) != nullptr) {
    const TBox64 line = TCanvas::LineBox(shape.fLeft, shape.fTop, shape.fRight, shape.fBottom);
    left = line.Left, top = line.Top, right = line.Right, bottom = line.Bottom;
  }
  left = std::max<std::int64_t>(left, picture.left());
  top = std::max<std::int64_t>(top, picture.top());
  right = std::min<std::int64_t>(right, picture.right() + 1);
  bottom = std::min<std::int64_t>(bottom, picture.bottom() + 1);
  if (left >= right || top >= bottom) return {};
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top));
}

QRect PixelBox(const MetaList& shapes, const QRect& picture) {
  QRect box;
  for (const auto& s : shapes) box |= ShapePixels(*s, picture);
  return box;
}

}  // namespace

QMimeData* ShapesMimeData(const MetaList& shapes) {
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kSvgMimeType), WritePicture(shapes));
  const QImage picture = RenderPicture(shapes);
  const QRect box = PixelBox(shapes, picture.rect());
  if (!box.isEmpty()) mime->setImageData(picture.copy(box));
  return mime;
}

bool HoldsShapes(const QMimeData* mime) {
  return mime != nullptr && mime->hasFormat(QString::fromLatin1(kSvgMimeType));
}

AnyPictureResult ShapesFrom(const QMimeData* mime, TImage* image, const ReadProgress& progress) {
  const QString name = QCoreApplication::translate("ShapeClipboard", "The clipboard");
  if (!HoldsShapes(mime)) {
    AnyPictureResult none;
    none.Error = PictureError{name, 0,
                              QCoreApplication::translate("ShapeClipboard", "holds no SVG picture")};
    return none;
  }
  return ReadAnyPicture(mime->data(QString::fromLatin1(kSvgMimeType)), name, image, progress);
}
