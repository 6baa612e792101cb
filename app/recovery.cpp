#include "app/recovery.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <ctime>
#include <utility>

#include "app/file_menu.h"
#include "app/main_window.h"

namespace {

// The window's form as what a journal replays into.
class FormTarget final : public TReplayTarget {
 public:
  explicit FormTarget(TForm1& form) : fForm(form) {}
  void ReplacePicture(std::vector<std::unique_ptr<TMeta>> metas, TPictureSize size) override {
    fForm.ReplaceMetas(std::move(metas), size);
  }
  THistory& History() override { return fForm.History(); }
  TImage* Image() override { return &fForm.Image1; }
  const std::vector<std::unique_ptr<TMeta>>& Metas() const override { return fForm.Metas(); }

 private:
  TForm1& fForm;
};

bool SameFile(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  const QFileInfo first(a), second(b);
  if (first.exists() && second.exists())
    return first.canonicalFilePath() == second.canonicalFilePath();
  return first.absoluteFilePath() == second.absoluteFilePath();
}

}  // namespace

Recovery::Recovery(MainWindow& window, std::string folder)
    : fWindow(window), fFolder(std::move(folder)) {
  // Quit asks about unsaved work of any picture; once it closed the window, the answer was
  // to save or to give the work up, and either way the journal has nothing left to keep.
  connect(&fWindow.File().QuitAction(), &QAction::triggered, this,
          [this] { fQuitChosen = !fWindow.isVisible(); });
}

Recovery::~Recovery() {
  if (fJournal) fJournal->Detach();
  if (fListening) {
    fWindow.Form().History().OnChange = std::move(fWindowOnChange);
    fWindow.Form().History().OnListChange = std::move(fWindowOnListChange);
  }
}

bool Recovery::Start(const QString& file) {
  if (RecoveryTurnedOff()) {
    fWindow.OpenAtStart(file);
    return false;
  }
  const bool restored = OfferOrphans();
  if (!restored) {
    fWindow.OpenAtStart(file);
  } else if (!file.isEmpty() && !SameFile(file, fWindow.Document().FilePath())) {
    // The restored picture is unsaved work: opening another one asks about it first.
    if (QFileInfo::exists(file)) fWindow.File().OpenAfterAsking(file);
  }
  StartJournal();
  return restored;
}

bool Recovery::OfferOrphans() {
  std::vector<TOrphanJournal> orphans = FindOrphanJournals(fFolder);
  QStringList unreadable;
  bool restored = false;
  for (TOrphanJournal& orphan : orphans) {
    std::string bytes;
    TScratchPicture scratch;
    TReplayResult replay;
    std::string why;
    if (orphan.Read(bytes, &why))
      replay = ReplayJournal(bytes, scratch);
    else
      replay.Status = TReplayResult::TStatus::kForeign;
    if (replay.Status == TReplayResult::TStatus::kForeign) {
      const QString aside = QString::fromStdString(orphan.SetAside());
      unreadable << (why.empty() ? aside
                                 : aside + QStringLiteral(": ") + QString::fromStdString(why));
      continue;
    }
    if (!HoldsUnsavedWork(replay, scratch)) {
      orphan.Remove();
      continue;
    }
    // The window holds one picture: once one is restored, the others wait for the next start.
    if (restored) continue;
    const QString what =
        replay.FileName.empty()
            ? tr("Plotwick closed without saving an untitled picture.")
            : tr("Plotwick closed without saving “%1”.")
                  .arg(QFileInfo(QString::fromStdString(replay.FileName)).fileName());
    const QString when =
        QLocale().toString(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(orphan.Modified())),
                           QLocale::ShortFormat);
    // Over the window, which main showed and placed first; Escape and the close box decide later.
    QMessageBox box(QMessageBox::Question, tr("Plotwick"), what,
                    QMessageBox::Yes | QMessageBox::Discard | QMessageBox::Ignore, &fWindow);
    box.setInformativeText(
        tr("Its last change was made on %1.\n\n"
           "Restore brings the picture back with its undo history. Discard deletes the unsaved "
           "work for good. Decide Later keeps it and asks again the next time Plotwick starts.")
            .arg(when));
    box.button(QMessageBox::Yes)->setText(tr("&Restore"));
    box.button(QMessageBox::Ignore)->setText(tr("Decide &Later"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Ignore);
    const int answer = box.exec();
    if (answer == QMessageBox::Discard) {
      orphan.Remove();
      continue;
    }
    if (answer != QMessageBox::Yes) continue;  // decided later: asked again next time

    // Replayed again, into the window, without a repaint or a title for every record.
    TForm1& form = fWindow.Form();
    auto onChange = std::exchange(form.History().OnChange, nullptr);
    auto onInvalidate = std::exchange(form.OnInvalidate, nullptr);
    FormTarget target(form);
    const TReplayResult again = ReplayJournal(bytes, target);
    fWindow.Document().SetFilePath(QString::fromStdString(again.FileName));
    fWindow.Document().SetImportedFrom(QString::fromStdString(again.ImportedFrom));
    form.SelectPlaces(again.Selection);
    form.History().OnChange = std::move(onChange);
    form.OnInvalidate = std::move(onInvalidate);
    form.Invalidate();
    if (form.History().OnChange) form.History().OnChange();
    restored = true;
    // The picture is this program's now; its journal goes once this program's own holds it.
    fOrphanRestored = std::move(orphan);
  }
  if (!unreadable.isEmpty()) {
    QMessageBox box(QMessageBox::Warning, tr("Plotwick"),
                    tr("A recovery journal could not be read, so its picture cannot be offered "
                       "back. It is kept where it is:"),
                    QMessageBox::Ok, &fWindow);
    box.setInformativeText(unreadable.join(QLatin1Char('\n')));
    box.exec();
  }
  return restored;
}

bool Recovery::StartJournal() {
  std::string error;
  fFile = TJournalFile::Create(fFolder, error);
  if (!fFile) {
    SayRecoveryIsOff(QString::fromStdString(error));
    return false;
  }
  PictureDocument& document = fWindow.Document();
  fJournal =
      std::make_unique<TJournal>(fWindow.Form().History(), *fFile,
                                 TJournal::TOrigin{static_cast<std::uint64_t>(::getpid()),
                                                   static_cast<std::int64_t>(std::time(nullptr))});
  fJournal->FileName = [&document] { return document.FilePath().toStdString(); };
  fJournal->ImportedFrom = [&document] { return document.ImportedFrom().toStdString(); };
  TForm1& form = fWindow.Form();
  fJournal->Selection = [&form] { return form.SelectedIndexes(); };
  // A failed write happens inside an edit; the message waits until the edit is over.
  fJournal->OnFailure = [this] {
    const QString why =
        QString::fromStdString(fJournal->Error().empty() ? fFile->Error() : fJournal->Error());
    QTimer::singleShot(0, this, [this, why] { SayRecoveryIsOff(why); });
  };
  if (!fJournal->Start()) {
    const QString why =
        QString::fromStdString(fJournal->Error().empty() ? fFile->Error() : fJournal->Error());
    fJournal.reset();
    fFile->Remove();
    fFile.reset();
    SayRecoveryIsOff(why);
    return false;
  }
  if (fOrphanRestored) {
    fOrphanRestored->Remove();
    fOrphanRestored.reset();
  }
  // A name given with no other change (a new file named at start) reaches the journal at the
  // next change the window hears of.
  THistory& history = fWindow.Form().History();
  fWindowOnChange = history.OnChange;
  fListening = true;
  history.OnChange = [this] {
    if (fWindowOnChange) fWindowOnChange();
    if (fJournal) fJournal->NoteFileName();
    NoteSelectionSoon();
  };
  // A selection changes shape by shape (each reported as a change of the list) and in steps;
  // it is recorded once the action is over, so that an action costs one look at it.
  fWindowOnListChange = history.OnListChange;
  history.OnListChange = [this](const TListChange& change) {
    if (fWindowOnListChange) fWindowOnListChange(change);
    NoteSelectionSoon();
  };
  return true;
}

void Recovery::NoteSelectionSoon() {
  if (fSelectionPending || !fJournal) return;
  fSelectionPending = true;
  QTimer::singleShot(0, this, [this] {
    fSelectionPending = false;
    // A drag's moves wait for its release, which the history hears of as its end.
    if (fJournal && !fWindow.Form().Dragging()) fJournal->NoteSelection();
  });
}

void Recovery::SayRecoveryIsOff(const QString& why) {
  if (fSaidOff) return;
  fSaidOff = true;
  QMessageBox box(QMessageBox::Warning, tr("Plotwick"),
                  tr("Recovery is off: if Plotwick ends unexpectedly, unsaved work cannot be "
                     "brought back. Saving pictures to files works as usual."),
                  QMessageBox::Ok, &fWindow);
  box.setInformativeText(why);
  box.exec();
}

void Recovery::End() {
  if (!fFile) return;
  if (fJournal) fJournal->Detach();
  PictureDocument& document = fWindow.Document();
  const bool unsaved =
      document.IsModified() || (!document.HasFile() && !fWindow.Form().Metas().empty());
  // Closing asks about a picture with a file, and Quit about any: that the window closed
  // after such a question means the work was saved or given up.
  const bool asked = fQuitChosen || document.AsksBeforeClosing();
  if (!unsaved || asked || (fJournal && fJournal->Failed())) fFile->Remove();
  fJournal.reset();
  fFile.reset();
}
