/*
 * Runs the File menu's items and the window's start and close against the document, and tells the
 * person in message boxes what failed or was lost. New, Open, a recent picture and Quit first pass
 * MayLeave, which may itself run a whole Save; a false answer ends the action with the picture
 * still open. Opening goes through OpenInDocument and saving through SaveTo, and a path joins the
 * recent list after either succeeds. That list also remembers the folder in which the next file
 * dialog starts.
 */
#include "app/file_menu.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QStandardPaths>

#include "app/menu_keys.h"
#include "app/reading_progress.h"
#include "picture/export.h"
#include "picture/whole_file.h"

namespace {

// Functions, not constants: a constant of this scope would be translated before main runs, when no
// translator is installed yet.
QString SvgFilter() { return QObject::tr("SVG pictures (*.svg)"); }
QString PngFilter() { return QObject::tr("PNG images (*.png)"); }

}  // namespace

// The window owns this object as its QObject parent. Each connection names this as its context, so
// it ends with the menu and no handler runs on a destroyed one.
FileMenu::FileMenu(PictureDocument& document, QMenuBar& bar, QWidget& window)
    : QObject(&window), fDocument(document), fWindow(window) {
  fMenu = bar.addMenu(tr("&File"));

  fNew = fMenu->addAction(tr("&New"));
  fNew->setShortcuts(KeysOf(QKeySequence::New, {QKeySequence(Qt::CTRL | Qt::Key_N)}));
  fNew->setStatusTip(tr("Start an empty, untitled picture"));
  connect(fNew, &QAction::triggered, this, [this] { New(); });

  fOpen = fMenu->addAction(tr("&Open..."));
  fOpen->setShortcuts(KeysOf(QKeySequence::Open, {QKeySequence(Qt::CTRL | Qt::Key_O)}));
  fOpen->setStatusTip(tr("Open a picture from an SVG file"));
  connect(fOpen, &QAction::triggered, this, [this] { Open(); });

  fRecentMenu = fMenu->addMenu(tr("Open &Recent"));
  fRecentMenu->menuAction()->setStatusTip(tr("Open one of the pictures last opened or saved"));
  fRecentMenu->setToolTipsVisible(true);

  fMenu->addSeparator();

  fSave = fMenu->addAction(tr("&Save"));
  fSave->setShortcuts(KeysOf(QKeySequence::Save, {QKeySequence(Qt::CTRL | Qt::Key_S)}));
  fSave->setStatusTip(tr("Save the picture to its file"));
  connect(fSave, &QAction::triggered, this, [this] { Save(); });

  fSaveAs = fMenu->addAction(tr("Save &As..."));
  fSaveAs->setShortcuts(
      KeysOf(QKeySequence::SaveAs, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}));
  fSaveAs->setStatusTip(tr("Save the picture to a file of a new name"));
  connect(fSaveAs, &QAction::triggered, this, [this] { SaveAs(); });

  fExport = fMenu->addAction(tr("&Export PNG..."));
  fExport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  fExport->setStatusTip(tr("Write the picture as a PNG image, as it shows with nothing selected"));
  connect(fExport, &QAction::triggered, this, [this] { ExportPng(); });

  fMenu->addSeparator();

  fQuit = fMenu->addAction(tr("&Quit"));
  fQuit->setShortcuts(KeysOf(QKeySequence::Quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)}));
  // On macOS this role lets Qt move the item to the application menu, where people look for Quit.
  fQuit->setMenuRole(QAction::QuitRole);
  fQuit->setStatusTip(tr("Close Plotwick"));
  connect(fQuit, &QAction::triggered, this, [this] { Quit(); });

  // The window has no status bar (the form keeps its designed size), so the tips show on hover.
  fMenu->setToolTipsVisible(true);
  // Has to follow the last addAction, as it copies the tips of the items present now. The recent
  // pictures sit in a menu of their own and get their tips in RefreshRecent.
  for (QAction* action : fMenu->actions()) action->setToolTip(action->statusTip());
  RefreshRecent();
}

// A disabled action ignores its shortcut too, so during a drag neither the menu nor a key can
// replace or save a half-made change.
void FileMenu::Refresh() {
  // Busy: a creation or handle drag is in progress.
  const bool idle = !fDocument.Form().History().Busy();
  for (QAction* action : {fNew, fOpen, fSave, fSaveAs, fExport, fQuit}) action->setEnabled(idle);
  fRecentMenu->menuAction()->setEnabled(idle && !fRecent.Files().isEmpty());
}

// Rebuilds the submenu from the list, so it has to run after each change to fRecent. Clearing the
// menu deletes its old actions; no pointer to one may be kept.
void FileMenu::RefreshRecent() {
  fRecentMenu->clear();
  for (const QString& path : fRecent.Files()) {
    const QFileInfo file(path);
    // "&" in a name is a mnemonic marker to a menu: doubled, it shows as itself.
    QString name = file.fileName();
    // "R&D.svg" becomes "R&&D.svg"; left single, the marker would vanish and show "RD.svg" with D
    // as its mnemonic.
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* item = fRecentMenu->addAction(name);
    item->setToolTip(QDir::toNativeSeparators(file.absolutePath()));
    item->setStatusTip(item->toolTip());
    item->setData(path);
    // The path is captured by value, since the reference of the loop ends before the item can be
    // chosen.
    connect(item, &QAction::triggered, this, [this, path] { OpenRecent(path); });
  }
  fRecentMenu->addSeparator();
  QAction* clear = fRecentMenu->addAction(tr("&Clear List"));
  clear->setStatusTip(tr("Forget the pictures last opened or saved"));
  clear->setToolTip(clear->statusTip());
  connect(clear, &QAction::triggered, this, [this] {
    fRecent.Clear();
    RefreshRecent();
  });
  // The same condition as in Refresh, repeated because the list also changes without a Refresh.
  // With an empty list the submenu would offer nothing but Clear List.
  fRecentMenu->menuAction()->setEnabled(!fDocument.Form().History().Busy() &&
                                        !fRecent.Files().isEmpty());
}

void FileMenu::NoteRecent(const QString& path) {
  fRecent.Add(path);
  RefreshRecent();
}

// The file is looked for before the question about unsaved changes, so nobody has to decide about
// those for a picture that cannot be opened.
void FileMenu::OpenRecent(const QString& path) {
  if (!QFileInfo::exists(path)) {
    QMessageBox::warning(&fWindow, tr("Plotwick"),
                         tr("%1 is no longer there, so it was taken off the list of recent "
                            "pictures.")
                             .arg(QDir::toNativeSeparators(path)));
    fRecent.Remove(path);
    RefreshRecent();
    return;
  }
  OpenAfterAsking(path);
}

void FileMenu::New() {
  if (!MayLeave(Leaving::kNew)) return;
  fDocument.New();
}

// The question comes before the dialog. Discard changes nothing by itself, so cancelling the
// dialog afterwards still leaves the picture and its changes open.
void FileMenu::Open() {
  if (!MayLeave(Leaving::kOpen)) return;
  const QString path =
      QFileDialog::getOpenFileName(&fWindow, tr("Open Picture"), StartFolder(),
                                   SvgFilter() + QStringLiteral(";;") + tr("All files (*)"));
  if (path.isEmpty()) return;
  // Remembered before the file is read: the next dialog starts here even if this picture fails to
  // open.
  fRecent.SetLastFolder(QFileInfo(path).absolutePath());
  OpenFile(path);
}

void FileMenu::OpenAfterAsking(const QString& path) {
  if (MayLeave(Leaving::kOpen)) OpenFile(path);
}

void FileMenu::OpenFile(const QString& path) {
  if (!OpenInDocument(path, tr("The picture that was open stays as it was."))) return;
  NoteRecent(path);
  ShowWhatWasLost();
}

// Returns true only when the picture was read. A cancelled and a failed read both give false, but
// only the failure shows a box; outcome is the sentence in it that says what the window holds now.
bool FileMenu::OpenInDocument(const QString& path, const QString& outcome) {
  std::optional<PictureError> error;
  bool cancelled = false;
  {
    // The block ends the progress before an error box can open. Cancelled has to be asked inside
    // it, while the object still lives.
    const ReadingProgress progress(fWindow, tr("Reading %1...").arg(QFileInfo(path).fileName()));
    error = fDocument.Open(path, progress.Callback());
    cancelled = progress.Cancelled();
  }
  // Cancelled, the picture stays as it was, which the person asked for: nothing to say.
  if (cancelled) return false;
  if (error) ShowError(tr("The picture could not be opened."), *error, outcome);
  return !error;
}

void FileMenu::ShowWhatWasLost() {
  if (fDocument.ImportedFrom().isEmpty() || fDocument.Imported().Exact()) return;
  QMessageBox box(QMessageBox::Information, tr("Plotwick"),
                  tr("%1 comes from another program; not all of it could be taken.")
                      .arg(QFileInfo(fDocument.ImportedFrom()).fileName()),
                  QMessageBox::Ok, &fWindow);
  box.setInformativeText(fDocument.Imported().Sentences().join(QLatin1Char('\n')));
  box.exec();
}

// True means the picture was written. MayLeave relies on this: a cancelled dialog or a failed
// write gives false and keeps the picture open.
bool FileMenu::Save() {
  if (!fDocument.HasFile()) return SaveAs();
  return SaveTo(fDocument.FilePath());
}

bool FileMenu::SaveAs() {
  // The picture's own name, in the folder last used.
  const QString start =
      fDocument.HasFile() ? QDir(StartFolder()).filePath(QFileInfo(fDocument.FilePath()).fileName())
                          : StartFolder();
  const QString path =
      ChooseFileToWrite(tr("Save Picture As"), start, SvgFilter(), QStringLiteral("svg"));
  return !path.isEmpty() && SaveTo(path);
}

// Returns the final path with its suffix, or an empty one when the person cancels or refuses to
// replace a file; callers then write nothing.
QString FileMenu::ChooseFileToWrite(const QString& title, const QString& start,
                                    const QString& filter, const QString& suffix) {
  const QString chosen = QFileDialog::getSaveFileName(&fWindow, title, start, filter);
  if (chosen.isEmpty()) return {};
  fRecent.SetLastFolder(QFileInfo(chosen).absolutePath());
  const QString path = PictureDocument::WithSuffix(chosen, suffix);
  // The dialog asked about replacing the name it was given, not the one with the suffix.
  if (path != chosen && QFileInfo::exists(path)) {
    // If "plan" was typed and became "plan.svg", the dialog never asked about an existing
    // "plan.svg". No is the default, so a hasty Enter overwrites nothing.
    const auto answer = QMessageBox::question(
        &fWindow, tr("Plotwick"),
        tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return {};
  }
  return path;
}

bool FileMenu::SaveTo(const QString& path) {
  const auto error = fDocument.SaveAs(path);
  if (error)
    ShowError(tr("The picture could not be saved."), *error,
              tr("It stays open with its changes, and the file on disk is as it was."));
  else
    NoteRecent(path);
  return !error;
}

void FileMenu::ExportPng() {
  QString start = StartFolder();
  if (fDocument.HasFile()) {
    const QFileInfo file(fDocument.FilePath());
    // completeBaseName cuts at the last dot only: "plan.v2.svg" proposes "plan.v2.png".
    start = QDir(start).filePath(file.completeBaseName() + QStringLiteral(".png"));
  }
  const QString path =
      ChooseFileToWrite(tr("Export PNG"), start, PngFilter(), QStringLiteral("png"));
  if (path.isEmpty()) return;
  // Compared after the suffix was added, because this is the name that would be written.
  if (fDocument.HasFile() && SameFile(path, fDocument.FilePath())) {
    QMessageBox::warning(&fWindow, tr("Plotwick"),
                         tr("%1 is the picture's own file, so the image is not exported there.\n\n"
                            "Choose another name for the PNG image.")
                             .arg(QFileInfo(path).fileName()));
    return;
  }
  if (const auto error =
          ExportPicturePng(path, fDocument.Form().Metas(), fDocument.Form().PictureSize()))
    ShowError(tr("The picture could not be exported."), *error,
              tr("The file on disk is as it was."));
}

void FileMenu::Quit() {
  if (!MayLeave(Leaving::kQuit)) return;
  // close() delivers the close event before it returns. The flag makes MayClose agree during that
  // time; without it, a person who chose Discard could be asked a second time.
  fQuitting = true;
  fWindow.close();
  fQuitting = false;
}

// Closing has a condition of its own, and MayLeave then applies the one for leaving: the question
// appears only when the document wants it by both.
bool FileMenu::MayClose() {
  if (fQuitting || !fDocument.AsksBeforeClosing()) return true;
  return MayLeave(Leaving::kClose);
}

bool FileMenu::TellSettingsProblem() {
  if (fRecent.Problem().isEmpty() || fSettingsProblemTold) return false;
  // Set before the box runs its own event loop, so a call arriving meanwhile shows no second box.
  // The result tells whether a box was shown.
  fSettingsProblemTold = true;
  QMessageBox box(QMessageBox::Warning, tr("Plotwick"),
                  tr("The settings file could not be read, so the list of recent pictures "
                     "starts empty. The file was kept beside it as .unreadable."),
                  QMessageBox::Ok, &fWindow);
  box.setInformativeText(fRecent.Problem());
  box.exec();
  return true;
}

void FileMenu::OpenAtStart(const QString& path) {
  if (path.isEmpty()) return;
  if (!QFileInfo::exists(path)) {
    // A path that does not exist yet becomes the untitled picture's file. It joins the recent
    // pictures once a save has written it.
    fDocument.SetFilePath(path);
    return;
  }
  if (!OpenInDocument(path, tr("Plotwick starts with an untitled picture."))) return;
  NoteRecent(path);
  ShowWhatWasLost();
}

// True lets the caller go on. Cancel, closing the box, or a Save that did not succeed gives false.
bool FileMenu::MayLeave(Leaving leaving) {
  if (!fDocument.AsksBeforeLeaving()) return true;
  // Stays set through the question and any save it leads to, and returns to its former value on
  // every way out.
  const QScopedValueRollback asking(fAsking, true);
  QString question;
  switch (leaving) {
    case Leaving::kNew:
      question = tr("Save the changes to %1 before starting a new picture?");
      break;
    case Leaving::kOpen:
      question = tr("Save the changes to %1 before opening another picture?");
      break;
    case Leaving::kQuit:
    case Leaving::kClose:
      question = tr("Save the changes to %1 before closing?");
      break;
  }
  const auto answer = QMessageBox::question(
      &fWindow, tr("Unsaved Changes"), question.arg(fDocument.DisplayName()),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (answer == QMessageBox::Discard) return true;
  if (answer == QMessageBox::Save) return Save();
  return false;
}

void FileMenu::ShowError(const QString& failed, const PictureError& error, const QString& outcome) {
  QMessageBox box(QMessageBox::Warning, tr("Plotwick"), failed, QMessageBox::Ok, &fWindow);
  box.setInformativeText(error.Text() + QStringLiteral("\n\n") + outcome);
  box.exec();
}

// The first folder that applies wins: the last one used, the picture's own, that of the imported
// file, then the general default. The last one is tested because it may have been removed since.
QString FileMenu::StartFolder() const {
  if (!fRecent.LastFolder().isEmpty() && QFileInfo(fRecent.LastFolder()).isDir())
    return fRecent.LastFolder();
  if (fDocument.HasFile()) return QFileInfo(fDocument.FilePath()).absolutePath();
  if (!fDocument.ImportedFrom().isEmpty())
    return QFileInfo(fDocument.ImportedFrom()).absolutePath();
  return FirstDialogFolder();
}

QString FirstDialogFolder() {
  // The system can name a pictures folder that does not exist, hence the test before the home
  // folder is taken instead.
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
  return QDir::homePath();
}
