#include "picture/whole_file.h"

#include <QSaveFile>

#include "picture/picture_text.h"

std::optional<PictureError> SaveWholeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return PictureError{path, 0, PictureText::tr("cannot be written: %1").arg(file.errorString())};
  }
  // A short write (a full disk, a size limit) can pass the buffered write and even the flush,
  // so the size on disk is checked as well before the new file takes the old one's place.
  const bool written = file.write(bytes) == bytes.size() && file.flush() && file.size() == bytes.size();
  if (!written) {
    const QString why = file.error() != QFileDevice::NoError ? file.errorString()
                                                              : PictureText::tr("the disk took only part of it");
    file.cancelWriting();
    return PictureError{path, 0, PictureText::tr("could not be written in full: %1").arg(why)};
  }
  if (!file.commit()) {
    return PictureError{path, 0, PictureText::tr("could not be completed: %1").arg(file.errorString())};
  }
  return std::nullopt;
}
