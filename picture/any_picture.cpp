#include "picture/any_picture.h"

#include <QFile>
#include <QFileInfo>

namespace {

AnyPictureResult FromForeign(ForeignReadResult read) {
  AnyPictureResult result;
  result.Metas = std::move(read.Metas);
  result.Error = std::move(read.Error);
  result.Foreign = true;
  result.Report = read.Report;
  return result;
}

AnyPictureResult FromOurs(PictureReadResult read) {
  AnyPictureResult result;
  result.Metas = std::move(read.Metas);
  result.Error = std::move(read.Error);
  return result;
}

}  // namespace

// The foreign reader stops at the root of one of our own files, which the strict reader then
// reads from the start: for our files that costs the first chunk read twice.
AnyPictureResult ReadAnyPicture(const QString& path, TImage* image) {
  // A folder, a pipe or a device is for the strict reader to refuse: opened here, a pipe would
  // keep the program waiting for a writer.
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) return FromOurs(ReadPicture(path, image));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return FromOurs(ReadPicture(path, image));
  ForeignReadResult foreign = ReadForeignPicture(file, path, image);
  file.close();
  if (!foreign.Ours) return FromForeign(std::move(foreign));
  return FromOurs(ReadPicture(path, image));
}

AnyPictureResult ReadAnyPicture(const QByteArray& bytes, const QString& name, TImage* image) {
  ForeignReadResult foreign = ReadForeignPicture(bytes, name, image);
  if (!foreign.Ours) return FromForeign(std::move(foreign));
  return FromOurs(ReadPicture(bytes, name, image));
}
