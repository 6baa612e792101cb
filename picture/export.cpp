/*
 * Paints a picture's shapes on a surface of its own and passes the pixels on as an image, as PNG
 * bytes or as a PNG file, each step built on the one before.
 */
#include "picture/export.h"

#include <QBuffer>
#include <QImageWriter>
#include <cstring>

#include "picture/picture_text.h"
#include "picture/whole_file.h"
#include "platform/controls/image.h"

QImage RenderPicture(const MetaList& metas, TPictureSize size) {
  TImage surface;
  surface.SetPictureSize(size);
  // Copies bound to the new surface are drawn, so the caller's shapes stay as they are; later
  // shapes in the list cover earlier ones.
  for (const auto& meta : metas) CopyShape(*meta, &surface)->Draw(false);
  const TBitmap& raster = surface.Picture();
  // The raster's 0xFFRRGGBB words are QImage's RGB32 pixels.
  QImage image(raster.Width(), raster.Height(), QImage::Format_RGB32);
  for (int y = 0; y < raster.Height(); ++y) {
    std::memcpy(image.scanLine(y), raster.Row(y),
                static_cast<std::size_t>(raster.Width()) * sizeof(Pixel));
  }
  return image;
}

std::optional<PictureError> PicturePng(const MetaList& metas, const QString& name, QByteArray& png,
                                       TPictureSize size) {
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(RenderPicture(metas, size).convertToFormat(QImage::Format_RGB888))) {
    return PictureError{name, 0,
                        PictureText::tr("could not be made: %1").arg(writer.errorString())};
  }
  return std::nullopt;
}

std::optional<PictureError> ExportPicturePng(const QString& path, const MetaList& metas,
                                             TPictureSize size) {
  QByteArray png;
  // The PNG is whole in memory before the path is touched, so a failed encoding leaves an existing
  // file alone.
  if (auto error = PicturePng(metas, path, png, size)) return error;
  return SaveWholeFile(path, png, SpecialFile::kWriteInto);
}
