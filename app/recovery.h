#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/recovery/journal.h"
#include "editor/recovery/journal_file.h"

class MainWindow;

// Nothing a person draws is lost: the window's side of the recovery journal. At start it
// offers back, one at a time and newest first, the unsaved picture of each program that ended
// without saving it (killed, crashed, logged out, or closed with the close box on an untitled
// picture), with its file name, modified marker and undo history; then it keeps this program's
// own journal of the picture as the person works. A clean end removes it.
//
// Recovery is off when PLOTWICK_NO_RECOVERY is set (see RecoveryTurnedOff), and, with a
// message saying so once, when the state folder cannot be used; the program works on.
class Recovery final : public QObject {
  // Its texts are translated in its own context, as lupdate files them.
  Q_DECLARE_TR_FUNCTIONS(Recovery)

 public:
  // Journals live in `folder` (the state folder unless a test gives its own). It must go
  // before the window does.
  explicit Recovery(MainWindow& window, std::string folder = RecoveryFolder());
  // Stops recording and lets go of the window; the journal stays unless End removed it.
  ~Recovery() override;

  // Asks about each journal left by a program that is gone, restores the one chosen, then
  // opens `file` (from the command line) unless it is the restored picture itself, and starts
  // this program's journal. True when a picture was restored.
  bool Start(const QString& file);
  // The program ends: the journal goes, unless its picture holds unsaved work that the window
  // closed without asking about.
  void End();

  // The journal of this program, for tests; null while recovery is off.
  const TJournalFile* File() const { return fFile.get(); }
  bool IsOn() const { return fJournal != nullptr && !fJournal->Failed(); }

 private:
  // Offers back the orphans' pictures; true when one was restored into the window.
  bool OfferOrphans();
  bool StartJournal();
  // Records the selection once the event being handled is over, unless a drag goes on.
  void NoteSelectionSoon();
  // Says, once, that recovery is off and why.
  void SayRecoveryIsOff(const QString& why);

  MainWindow& fWindow;
  std::string fFolder;
  std::unique_ptr<TJournalFile> fFile;
  std::unique_ptr<TJournal> fJournal;
  // The journal whose picture was restored, until this program's own journal holds it.
  std::optional<TOrphanJournal> fOrphanRestored;
  std::function<void()> fWindowOnChange;  // the history's listeners before this one joined
  std::function<void(const TListChange&)> fWindowOnListChange;
  bool fSelectionPending = false;
  bool fListening = false;
  bool fSaidOff = false;
  bool fQuitChosen = false;  // Quit asked about unsaved work and the window closed
};
