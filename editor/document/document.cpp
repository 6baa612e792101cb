#include "editor/document/document.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <utility>

#include "picture/any_picture.h"

QString PictureDocument::Title() const {
  const QString program = QString::fromStdString(fForm.Caption());
  if (!HasFile() && !fImportedFrom.isEmpty())
    return DisplayName() + QStringLiteral("[*] - ") + program;
  if (!HasFile()) return program + QStringLiteral("[*]");
  // Qt reads "[*]" in a title as the place of the modified marker; one in the file's name is
  // doubled, which Qt shows as it is.
  // A file whose name is not UTF-8 is held by its descriptor (see the command line); the
  // title shows the name it leads to, as near as Unicode can show it.
  const QFileInfo file(fPath);
  QString name = fPath.startsWith(QStringLiteral("/proc/self/fd/")) && file.isSymLink()
                     ? QFileInfo(file.symLinkTarget()).fileName()
                     : file.fileName();
  name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  return name + QStringLiteral("[*] - ") + program;
}

QString PictureDocument::DisplayName() const {
  if (HasFile()) return QFileInfo(fPath).fileName();
  if (!fImportedFrom.isEmpty()) {
    return QCoreApplication::translate("PictureDocument", "%1 (imported)")
        .arg(QFileInfo(fImportedFrom).completeBaseName());
  }
  return QCoreApplication::translate("PictureDocument", "the untitled picture");
}

// The name changes first: replacing the picture tells the window, which shows the new title.
void PictureDocument::New() {
  fPath.clear();
  fImportedFrom.clear();
  fImported = {};
  fForm.ReplaceMetas({});
}

std::optional<PictureError> PictureDocument::Open(const QString& path,
                                                  const ReadProgress& progress) {
  AnyPictureResult read = ReadAnyPicture(path, &fForm.Image1, progress);
  if (!read.Ok()) return read.Error;
  fPath = read.Foreign ? QString() : path;
  fImportedFrom = read.Foreign ? path : QString();
  fImported = read.Report;
  fForm.ReplaceMetas(std::move(read.Metas), read.Size);
  return std::nullopt;
}

std::optional<PictureError> PictureDocument::SaveAs(const QString& path) {
  if (auto error = SavePicture(path, fForm.Metas(), fForm.PictureSize())) return error;
  fPath = path;
  fImportedFrom.clear();
  fForm.History().MarkClean();
  return std::nullopt;
}

QString PictureDocument::WithSuffix(const QString& path, const QString& suffix) {
  if (path.isEmpty() || QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0)
    return path;
  // "plan v1.2" and "my.drawing" are names whose dots are their own; "pic." takes the suffix
  // after its dot.
  if (path.endsWith(QLatin1Char('.'))) return path + suffix;
  return path + QLatin1Char('.') + suffix;
}
