#include "app/recent_files.h"

#include <QFileInfo>

namespace {

const QString kFilesKey = QStringLiteral("RecentFiles/Files");
const QString kFolderKey = QStringLiteral("RecentFiles/LastFolder");

}  // namespace

RecentFiles::RecentFiles()
    : fSettings(std::make_unique<QSettings>(QStringLiteral("plotwick"), QStringLiteral("plotwick"))) {
  Load();
}

RecentFiles::RecentFiles(const QString& file)
    : fSettings(std::make_unique<QSettings>(file, QSettings::IniFormat)) {
  Load();
}

void RecentFiles::Load() {
  // Anything but a list of names (a damaged or hand-edited file) gives an empty list.
  for (const QString& path : fSettings->value(kFilesKey).toStringList())
    if (!path.isEmpty() && !fFiles.contains(path) && fFiles.size() < kMostFiles)
      fFiles.append(path);
  fLastFolder = fSettings->value(kFolderKey).toString();
}

// A settings file that cannot be written only sets QSettings' status; the values stay here.
void RecentFiles::Store() {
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
