#pragma once

#include <QString>
#include <optional>

#include "editor/form1.h"
#include "picture/any_picture.h"
#include "picture/file.h"
#include "picture/foreign_reader.h"

// The form's picture as a document: the file it belongs to, if any, and whether leaving it
// would lose work. Opening and saving go through the picture file module, so a refused file
// or a failed save changes nothing here or in the form. Needs Qt Core only, no display.
class PictureDocument final {
 public:
  // Limits the form to the shapes a picture file may hold, so that every picture saves to a
  // file that opens again.
  explicit PictureDocument(TForm1& form) : fForm(form) { fForm.SetShapeLimit(kMaxPictureShapes); }

  TForm1& Form() const { return fForm; }
  // The file the picture is saved to; empty while it is untitled.
  const QString& FilePath() const { return fPath; }
  bool HasFile() const { return !fPath.isEmpty(); }
  // The window title, with Qt's "[*]" where the modified marker goes: "Plotwick[*]" while
  // untitled, "name (imported)[*] - Plotwick" for an SVG from another program, else
  // "name.svg[*] - Plotwick".
  QString Title() const;
  // How a question names the picture: its file's name, or "the untitled picture".
  QString DisplayName() const;

  bool IsModified() const { return fForm.History().IsModified(); }
  // New, Open, a dropped file and Quit would lose the changes since the last save.
  bool AsksBeforeLeaving() const { return IsModified(); }
  // Closing the window asks only for a picture tied to a file; an untitled picture has always
  // closed without a question.
  bool AsksBeforeClosing() const { return HasFile() && IsModified(); }

  // An empty, untitled picture with a fresh history.
  void New();
  // Reads `path` and, only when the whole file was read, puts it in place of the picture and
  // takes its name. On error nothing changes. An SVG from another program opens as an untitled
  // picture named after it, so that saving asks for a name and never writes our copy over it;
  // Imported() then tells what it lost. `progress` hears how the reading goes and may stop it,
  // which leaves everything as it was too.
  std::optional<PictureError> Open(const QString& path, const ReadProgress& progress = {});
  // The SVG from another program that the untitled picture was opened from, if it was; empty
  // once the picture is saved or another one opened.
  const QString& ImportedFrom() const { return fImportedFrom; }
  // What the last foreign file opened lost; exact for our own files.
  const ForeignReport& Imported() const { return fImported; }
  // Names a picture that is not on disk yet, so that Save writes there without asking.
  void SetFilePath(const QString& path) { fPath = path; }
  // Gives an untitled picture back the name of the file from another program it was imported
  // from (a restored session); what that import lost is not known again.
  void SetImportedFrom(const QString& path) { fImportedFrom = path; }
  // Saves to `path`; on success the picture takes that name and becomes unmodified. On error
  // the name, the picture and its modified state stay as they were.
  std::optional<PictureError> SaveAs(const QString& path);
  // Saves to the picture's own file; must have one.
  std::optional<PictureError> Save() { return SaveAs(fPath); }

  // `path` with `suffix` ("svg", "png") added unless its file name ends in it already (in any
  // case): the Open dialog's filter and drops take only names that do.
  static QString WithSuffix(const QString& path, const QString& suffix);

 private:
  TForm1& fForm;
  QString fPath;
  QString fImportedFrom;
  ForeignReport fImported;
};
