#include "app/recent_files.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>
#include <cerrno>
#include <cstring>

namespace {

const QString kFilesKey = QStringLiteral("RecentFiles/Files");
const QString kFolderKey = QStringLiteral("RecentFiles/LastFolder");

// The largest settings file this program writes: kMostFiles paths and a folder, each at most
// PATH_MAX (4096) bytes, which QSettings writes at most 3 characters a byte (a character
// beyond ASCII as \xNNNN for each UTF-16 unit: 12 for 4 bytes), with the keys and separators
// well within 4 KiB: about 136 KiB. Four times that leaves room for settings of other parts.
constexpr qint64 kMaxSettingsBytes = 4 * ((RecentFiles::kMostFiles + 1) * qint64{4096} * 3 + 4096);

// Why `path` cannot be read as settings; "" when it can, or is not there. Looked at with stat,
// which opens nothing: a pipe there would make the start wait for ever, and a device would be
// read without end. A link is followed (settings kept elsewhere and linked are common), but
// what it names must be a regular file too.
QString WhyUnreadable(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};  // QSettings copes
  if (!S_ISREG(info.st_mode)) return QStringLiteral("not a regular file");
  if (info.st_size > kMaxSettingsBytes) return QStringLiteral("larger than any settings file");
  return {};
}

// Moves `path` out of the way (as NAME.unreadable, kept for whoever made it); false when it
// cannot be moved, and then it must not be used at all.
bool SetAside(const QString& path, const QString& why) {
  const QString aside = path + QStringLiteral(".unreadable");
  const bool moved =
      ::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0;
  const int error = errno;
  if (moved)
    qWarning(
        "Plotwick: the settings file %s is %s; it is kept as %s, and the settings start "
        "afresh.",
        qUtf8Printable(path), qUtf8Printable(why), qUtf8Printable(aside));
  else
    qWarning(
        "Plotwick: the settings file %s is %s and cannot be moved aside (%s); settings are "
        "kept for this run only.",
        qUtf8Printable(path), qUtf8Printable(why), std::strerror(error));
  return moved;
}

// The user's settings file, as QSettings names it for this program.
QString UserSettingsFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/plotwick/plotwick.conf");
}

}  // namespace

RecentFiles::RecentFiles() : RecentFiles(UserSettingsFile()) {}

// The file and the lock QSettings takes beside it while it writes (and reads, when it finds one
// left behind) are looked at first; QSettings reads its file as it is made.
RecentFiles::RecentFiles(const QString& file) {
  bool usable = true;
  for (const QString& path : {file, file + QStringLiteral(".lock")}) {
    const QString why = WhyUnreadable(path);
    if (!why.isEmpty()) {
      fProblem = path + QStringLiteral(": ") + why;
      usable = SetAside(path, why) && usable;
    }
  }
  if (usable) fSettings = std::make_unique<QSettings>(file, QSettings::IniFormat);
  Load();
}

void RecentFiles::Load() {
  if (!fSettings) return;
  // Anything but a list of names (a damaged or hand-edited file) gives an empty list.
  for (const QString& path : fSettings->value(kFilesKey).toStringList())
    if (!path.isEmpty() && !fFiles.contains(path) && fFiles.size() < kMostFiles)
      fFiles.append(path);
  fLastFolder = fSettings->value(kFolderKey).toString();
}

// A settings file that cannot be written only sets QSettings' status; the values stay here.
void RecentFiles::Store() {
  if (!fSettings) return;
  fSettings->setValue(kFilesKey, fFiles);
  fSettings->setValue(kFolderKey, fLastFolder);
  fSettings->sync();
}

void RecentFiles::Add(const QString& path) {
  const QFileInfo file(path);
  const QString absolute = file.absoluteFilePath();
  fFiles.removeAll(absolute);
  fFiles.prepend(absolute);
  while (fFiles.size() > kMostFiles) fFiles.removeLast();
  fLastFolder = file.absolutePath();
  Store();
}

void RecentFiles::Remove(const QString& path) {
  fFiles.removeAll(path);
  Store();
}

void RecentFiles::Clear() {
  fFiles.clear();
  Store();
}

void RecentFiles::SetLastFolder(const QString& folder) {
  fLastFolder = folder;
  Store();
}
