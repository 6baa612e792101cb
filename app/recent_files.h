#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

// The pictures last opened or saved, newest first, and the folder last used in a file
// dialog, kept in the user's settings (~/.config/plotwick/plotwick.conf) from one run to the
// next. Settings that cannot be written cost nothing but the memory of them: the list goes on
// in memory for this run.
class RecentFiles final {
 public:
  static constexpr int kMostFiles = 10;

  // The user's own settings (plotwick/plotwick.conf in the user's configuration folder).
  RecentFiles();
  // The settings in `file` (an INI file). A file there that is no regular file (a pipe, a
  // device) or larger than any settings file is not read: it is moved aside as
  // FILE.unreadable, said on the standard error and in Problem(), and the settings start
  // afresh (kept for this run only when it cannot be moved).
  explicit RecentFiles(const QString& file);

  // What was wrong with the settings file when it was set aside; empty when nothing was.
  const QString& Problem() const { return fProblem; }

  // Newest first, absolute paths, at most kMostFiles.
  const QStringList& Files() const { return fFiles; }
  // Puts `path` first, taking it from further down the list, and drops the oldest beyond
  // kMostFiles; its folder becomes the last used.
  void Add(const QString& path);
  void Remove(const QString& path);
  void Clear();

  // The folder a file dialog last chose a file in; empty when none is known.
  const QString& LastFolder() const { return fLastFolder; }
  void SetLastFolder(const QString& folder);

 private:
  void Load();
  void Store();

  std::unique_ptr<QSettings> fSettings;
  QStringList fFiles;
  QString fLastFolder;
  QString fProblem;
};
