#include "app/shape_clipboard.h"

#include <QCoreApplication>
#include <QImage>
#include <QMimeData>
#include <QRect>

#include <algorithm>
#include <cstdint>

#include "picture/export.h"
#include "shapes/box.h"

namespace {

// The box of the pixels a shape's figure paints, within the picture (which starts at 0, 0).
QRect ShapePixels(const TMeta& shape, const QRect& picture) {
  const TRect box = InRaster(FigureBox(shape), picture.width(), picture.height());
  if (box.Empty()) return {};
  return QRect(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top);
}

QRect PixelBox(const MetaList& shapes, const QRect& picture) {
  QRect box;
  for (const auto& s : shapes) box |= ShapePixels(*s, picture);
  return box;
}

}  // namespace

QMimeData* ShapesMimeData(const MetaList& shapes, TPictureSize size) {
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kSvgMimeType), WritePicture(shapes, size));
  const QImage picture = RenderPicture(shapes, size);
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
  // Pasted shapes go on the open picture, which keeps its size.
  return ReadAnyPicture(mime->data(QString::fromLatin1(kSvgMimeType)), name, image, progress,
                        ForeignFit::kIntoImage);
}
