#include "picture/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "picture/picture_text.h"
#include "platform/files/posix_file.h"

// The save is written with the system's own calls rather than QSaveFile, which names its
// temporary file after the target (so a name near the file system's limit could be created
// once and never saved again) and leaves it owned by whoever saves.
namespace {

QString Why(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

PictureError Failed(const QString& path, const QString& what, int error) {
  return PictureError{path, 0, what.arg(Why(error))};
}

int InjectedFault(std::string_view step) {
  const auto& fault = SaveStepFault();
  return fault ? fault(step) : 0;
}

int WriteAll(int fd, const QByteArray& bytes) {
  return posix_file::WriteAll(fd, std::string_view(bytes.constData(), bytes.size()));
}

// A name for the temporary file that fits any file system's limit of 255 bytes, whatever the
// length of the target's own name: dot, "plotwick-", 12 random letters.
QByteArray TemporaryName() {
  return QByteArray(".plotwick-") + QByteArray::fromStdString(posix_file::RandomName(12));
}

using Descriptor = posix_file::TDescriptor;

// Writes into a device or pipe that is there already, as into standard output.
std::optional<PictureError> WriteInto(const QString& path, const QByteArray& native,
                                      const QByteArray& bytes) {
  Descriptor fd(::open(native.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) return Failed(path, PictureText::tr("cannot be written: %1"), errno);
  if (const int error = WriteAll(fd.Get(), bytes))
    return Failed(path, PictureText::tr("could not be written in full: %1"), error);
  if (const int error = fd.Close())
    return Failed(path, PictureText::tr("could not be written in full: %1"), error);
  return std::nullopt;
}

}  // namespace

std::function<int(std::string_view step)>& SaveStepFault() {
  static std::function<int(std::string_view)> fault;
  return fault;
}

bool SameFile(const QString& a, const QString& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
         ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

std::optional<PictureError> WriteAllTo(int fd, const QString& name, const QByteArray& bytes) {
  if (const int error = WriteAll(fd, bytes))
    return Failed(name, PictureText::tr("could not be written in full: %1"), error);
  return std::nullopt;
}

std::optional<PictureError> SaveWholeFile(const QString& path, const QByteArray& bytes,
                                          SpecialFile special) {
  QByteArray target = QFile::encodeName(path);
  if (target.isEmpty())
    return PictureError{path, 0, PictureText::tr("cannot be written: the name is empty")};
  // A symbolic link stays; the file it leads to is replaced.
  if (char resolved[PATH_MAX]; ::realpath(target.constData(), resolved) != nullptr)
    target = resolved;
  struct stat old {};
  const bool exists = ::stat(target.constData(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode))
    return PictureError{path, 0, PictureText::tr("cannot be written: it is a folder")};
  if (exists && !S_ISREG(old.st_mode)) {
    if (special == SpecialFile::kWriteInto) return WriteInto(path, target, bytes);
    return PictureError{
        path, 0,
        PictureText::tr("cannot be saved: it is a device, pipe or socket, not a "
                        "regular file, and a picture is saved only to a regular file")};
  }

  // A file its owner made read-only stays as it is, as an editor that writes in place would.
  if (exists && ::access(target.constData(), W_OK) != 0)
    return Failed(path, PictureText::tr("cannot be written: Existing file is not writable (%1)"),
                  errno);

  const qsizetype slash = target.lastIndexOf('/');
  const QByteArray folder = slash < 0    ? QByteArray(".")
                            : slash == 0 ? QByteArray("/")
                                         : target.left(slash);
  const mode_t mode = exists ? (old.st_mode & 07777) : 0666;
  // The temporary file has no name until it is complete, where the file system allows.
  int raw = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  QByteArray named;  // the temporary file's name while it has one
  if (raw < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
      named = folder + '/' + TemporaryName();
      raw = ::open(named.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (raw < 0 && errno != EEXIST) break;
    }
  }
  if (raw < 0) return Failed(path, PictureText::tr("cannot be written: %1"), errno);
  Descriptor fd(raw);
  const auto fail = [&](const QString& what, int error) {
    if (!named.isEmpty()) ::unlink(named.constData());
    return Failed(path, what, error);
  };
  if (exists) {
    // The owner and group stay where the system lets the saver keep them (root may; another
    // user may keep a group it belongs to); the mode always.
    [[maybe_unused]] const int owner = ::fchown(fd.Get(), old.st_uid, old.st_gid);
    ::fchmod(fd.Get(), mode);
  }
  if (const int error = WriteAll(fd.Get(), bytes))
    return fail(PictureText::tr("could not be written in full: %1"), error);
  // A size limit can pass the writes; the size on disk is checked before the file takes
  // the old one's place.
  struct stat written {};
  if (::fstat(fd.Get(), &written) != 0 || written.st_size != bytes.size())
    return fail(PictureText::tr("could not be written in full: %1"), ENOSPC);
  int error = InjectedFault("sync");
  if (error == 0 && ::fsync(fd.Get()) != 0) error = errno;
  if (error != 0) return fail(PictureText::tr("could not be completed: %1"), error);
  if (named.isEmpty()) {
    // Give the complete file a name of its own, then put it in place.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd.Get());
    for (int attempt = 0; attempt < 100; ++attempt) {
      const QByteArray candidate = folder + '/' + TemporaryName();
      if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, candidate.constData(),
                   AT_SYMLINK_FOLLOW) == 0) {
        named = candidate;
        break;
      }
      if (errno != EEXIST) return fail(PictureText::tr("could not be completed: %1"), errno);
    }
    if (named.isEmpty()) return fail(PictureText::tr("could not be completed: %1"), EEXIST);
  }
  error = InjectedFault("rename");
  if (error == 0 && ::rename(named.constData(), target.constData()) != 0) error = errno;
  if (error != 0) return fail(PictureText::tr("could not be completed: %1"), error);
  named.clear();
  if (const int closing = fd.Close())
    return Failed(path, PictureText::tr("could not be completed: %1"), closing);
  // The rename is on the disk only once the folder is: without this a power cut soon after
  // the save could bring the old file back. The new file is in place either way, so a folder
  // that cannot be synced does not make the save a failure.
  posix_file::SyncFolder(folder.toStdString());
  return std::nullopt;
}
