#include "app/shape_clipboard.h"

#include <QCoreApplication>
#include <QImage>
#include <QMimeData>
#include <QRect>
#include <algorithm>

#include "picture/export.h"

namespace {

// The pixels the shapes cover, within the picture: a box covers its columns from the smaller
// x up to one less than the larger, and its rows likewise.
QRect PixelBox(const MetaList& shapes, const QRect& picture) {
  QRect box;
  for (const auto& s : shapes) {
    const QRect one(QPoint(std::min(s->fLeft, s->fRight), std::min(s->fTop, s->fBottom)),
                    QPoint(std::max(s->fLeft, s->fRight) - 1, std::max(s->fTop, s->fBottom) - 1));
    box |= one.intersected(picture);
  }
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

AnyPictureResult ShapesFrom(const QMimeData* mime, TImage* image) {
  const QString name = QCoreApplication::translate("ShapeClipboard", "The clipboard");
  if (!HoldsShapes(mime)) {
    AnyPictureResult none;
    none.Error = PictureError{name, 0,
                              QCoreApplication::translate("ShapeClipboard", "holds no SVG picture")};
    return none;
  }
  return ReadAnyPicture(mime->data(QString::fromLatin1(kSvgMimeType)), name, image);
}
