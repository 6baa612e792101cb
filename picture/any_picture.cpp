#include "picture/any_picture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

// A file or buffer that asks the progress before each read it passes on; once told to stop it
// reads as ended, so that either reader stops at its next read.
template <class Device>
class ReportingDevice final : public Device {
 public:
  template <class... Args>
  explicit ReportingDevice(const ReadProgress& progress, Args&&... args)
      : Device(std::forward<Args>(args)...), fProgress(progress) {}
  bool Stopped() const { return fStopped; }

 protected:
  qint64 readData(char* data, qint64 most) override {
    if (!fStopped && fProgress && !fProgress(Device::pos(), Device::size())) fStopped = true;
    return fStopped ? 0 : Device::readData(data, most);
  }

 private:
  const ReadProgress& fProgress;
  bool fStopped = false;
};

AnyPictureResult Cancelled(const QString& name) {
  AnyPictureResult result;
  result.Error = PictureError{name, 0, QString()};
  result.Cancelled = true;
  return result;
}

AnyPictureResult FromForeign(ForeignReadResult read) {
  AnyPictureResult result;
  result.Metas = std::move(read.Metas);
  result.Error = std::move(read.Error);
  result.Foreign = true;
  result.Report = read.Report;
  result.Size = read.Size;
  return result;
}

AnyPictureResult FromOurs(PictureReadResult read) {
  AnyPictureResult result;
  result.Metas = std::move(read.Metas);
  result.Error = std::move(read.Error);
  result.Size = read.Size;
  return result;
}

}  // namespace

// The foreign reader stops at the root of one of our own files, which the strict reader then
// reads from the start: for our files that costs the first chunk read twice.
AnyPictureResult ReadAnyPicture(const QString& path, TImage* image, const ReadProgress& progress) {
  // A folder, a pipe or a device is for the strict reader to refuse: opened here, a pipe would
  // keep the program waiting for a writer.
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) return FromOurs(ReadPicture(path, image));
  ReportingDevice<QFile> file(progress, path);
  if (!file.open(QIODevice::ReadOnly)) return FromOurs(ReadPicture(path, image));
  ForeignReadResult foreign = ReadForeignPicture(file, path, image);
  if (file.Stopped()) return Cancelled(path);
  if (!foreign.Ours) return FromForeign(std::move(foreign));
  if (!file.seek(0)) {
    file.close();
    return FromOurs(ReadPicture(path, image));
  }
  PictureReadResult ours = ReadPicture(file, path, image);
  if (file.Stopped()) return Cancelled(path);
  return FromOurs(std::move(ours));
}

AnyPictureResult ReadAnyPicture(const QByteArray& bytes, const QString& name, TImage* image,
                                const ReadProgress& progress, ForeignFit fit) {
  ReportingDevice<QBuffer> buffer(progress);
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  ForeignReadResult foreign = ReadForeignPicture(buffer, name, image, fit);
  if (buffer.Stopped()) return Cancelled(name);
  if (!foreign.Ours) return FromForeign(std::move(foreign));
  buffer.seek(0);
  PictureReadResult ours = ReadPicture(buffer, name, image);
  if (buffer.Stopped()) return Cancelled(name);
  return FromOurs(std::move(ours));
}
