#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include "app/recent_files.h"
#include "editor/document/document.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The File menu and the commands behind it: New, Open..., Open Recent, Save, Save As...,
// Export PNG... and Quit, with the question that guards unsaved work and the message that explains
// a file that could not be read or written. The window uses the same commands for a dropped file,
// for closing and for the file named on the command line.
//
// The file commands wait while a drag is in progress, as Undo does: a modal dialog cannot
// take over from a held button.
class FileMenu final : public QObject {
  // Its texts are translated in a context of its own name (QObject's tr would use "QObject").
  Q_DECLARE_TR_FUNCTIONS(FileMenu)

 public:
  FileMenu(PictureDocument& document, QMenuBar& bar, QWidget& window);

  // Enables the commands when no drag is in progress.
  void Refresh();

  // Asks for a picture and opens it, after the unsaved-work question.
  void Open();
  // Opens `path`, after the unsaved-work question (a dropped file).
  void OpenAfterAsking(const QString& path);
  // Opens a picture of the Open Recent list, after the unsaved-work question; one that is no
  // longer there is taken off the list, with a message.
  void OpenRecent(const QString& path);
  // Saves to the picture's file, or asks for one when it is untitled. True when saved.
  bool Save();
  // Asks for a file and saves there. True when saved.
  bool SaveAs();
  // Opens the file named at start. A file that does not exist yet names the new picture; a
  // file that cannot be read is explained and the picture stays untitled. The window shows
  // the new title afterwards.
  void OpenAtStart(const QString& path);
  // Says once, over the window, that the settings file was set aside at start because it was
  // no file this program reads (a pipe, a device, a file larger than any settings file); does
  // nothing when it was read. True when it said so.
  bool TellSettingsProblem();
  // Whether the window may close now: asks about unsaved work of a picture tied to a file,
  // or of any picture once Quit was chosen.
  bool MayClose();
  // Whether the unsaved-work question is open now (with what its answer runs: a save).
  bool Asking() const { return fAsking; }

  QMenu& Menu() const { return *fMenu; }
  QAction& NewAction() const { return *fNew; }
  QAction& OpenAction() const { return *fOpen; }
  QMenu& RecentMenu() const { return *fRecentMenu; }
  RecentFiles& Recent() { return fRecent; }
  QAction& SaveAction() const { return *fSave; }
  QAction& SaveAsAction() const { return *fSaveAs; }
  QAction& ExportAction() const { return *fExport; }
  QAction& QuitAction() const { return *fQuit; }

 private:
  enum class Leaving { kNew, kOpen, kQuit, kClose };

  void New();
  // Lists the recent pictures in the Open Recent menu, then "Clear List".
  void RefreshRecent();
  // Remembers a picture just opened or saved, and its folder.
  void NoteRecent(const QString& path);
  void ExportPng();
  void Quit();
  // Asks Save / Discard / Cancel when the picture has unsaved changes. True when the picture
  // may go: nothing to lose, discarded, or saved.
  bool MayLeave(Leaving leaving);
  // Reads `path` into the window, or explains why it was refused and changes nothing.
  void OpenFile(const QString& path);
  // Opens `path` in the document, in a dialog with progress and Cancel when the reading is
  // long; a refused file is explained, with `outcome` for what became of the picture; a
  // cancelled reading says nothing. True once the picture is open.
  bool OpenInDocument(const QString& path, const QString& outcome);
  bool SaveTo(const QString& path);
  // After an SVG from another program opened: one message of what was approximated, left out
  // or lies outside the picture; none when all of it was taken as it shows.
  void ShowWhatWasLost();
  // Asks for a file to write, with `suffix` added to a name without one; empty when cancelled.
  QString ChooseFileToWrite(const QString& title, const QString& start, const QString& filter,
                            const QString& suffix);
  // A warning box: what failed, then the file, line and reason.
  void ShowError(const QString& failed, const PictureError& error, const QString& outcome);
  // The folder a file dialog starts in: the one last used, else the picture's own (or that of
  // the file it was imported from), else FirstDialogFolder.
  QString StartFolder() const;

  PictureDocument& fDocument;
  QWidget& fWindow;
  bool fQuitting = false;  // Quit has asked already; closing asks no more
  bool fAsking = false;    // the unsaved-work question is open
  bool fSettingsProblemTold = false;
  QMenu* fMenu = nullptr;
  QAction* fNew = nullptr;
  QAction* fOpen = nullptr;
  QMenu* fRecentMenu = nullptr;
  RecentFiles fRecent;
  QAction* fSave = nullptr;
  QAction* fSaveAs = nullptr;
  QAction* fExport = nullptr;
  QAction* fQuit = nullptr;
};

// Where the file dialogs start before any was used and while the picture has no folder of
// its own: the user's pictures folder (XDG_PICTURES_DIR of user-dirs.dirs, else ~/Pictures)
// when it exists, else the home folder; never the folder the program was started from.
QString FirstDialogFolder();
