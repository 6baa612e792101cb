#include "app/edit_menu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>

#include "app/menu_keys.h"
#include "app/reading_progress.h"
#include "app/shape_clipboard.h"
#include "app/translations.h"
#include "picture/export.h"
#include "platform/qt/handler_errors.h"
#include "platform/qt/input.h"

namespace {

// Compares first, so a Refresh that finds the same step name leaves the action untouched.
void SetTextIfChanged(QAction& action, const QString& text) {
  if (action.text() != text) action.setText(text);
}

}  // namespace

EditMenu::EditMenu(TForm1& form, QMenuBar& bar, QWidget& window)
    : QObject(&window), fForm(form), fWindow(window) {
  fMenu = bar.addMenu(tr("&Edit"));

  fUndo = fMenu->addAction(tr("&Undo"));
  fUndo->setShortcuts(KeysOf(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}));
  fUndo->setStatusTip(tr("Take back the last change to the picture"));
  connect(fUndo, &QAction::triggered, this, [this] { RunHandler([this] { fForm.Undo(); }); });

  fRedo = fMenu->addAction(tr("&Redo"));
  fRedo->setShortcuts(KeysOf(QKeySequence::Redo, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                  QKeySequence(Qt::CTRL | Qt::Key_Y)}));
  fRedo->setStatusTip(tr("Make the change that was taken back again"));
  connect(fRedo, &QAction::triggered, this, [this] { RunHandler([this] { fForm.Redo(); }); });

  fMenu->addSeparator();

  fCut = fMenu->addAction(tr("Cu&t"));
  fCut->setShortcuts(KeysOf(QKeySequence::Cut, {QKeySequence(Qt::CTRL | Qt::Key_X)}));
  fCut->setStatusTip(tr("Move the selected shapes to the clipboard"));
  connect(fCut, &QAction::triggered, this, [this] {
    if (!fForm.CanCopy()) return;
    CopyShape();
    RunHandler([this] { fForm.Cut(); });
  });

  fCopy = fMenu->addAction(tr("&Copy"));
  fCopy->setShortcuts(KeysOf(QKeySequence::Copy, {QKeySequence(Qt::CTRL | Qt::Key_C)}));
  fCopy->setStatusTip(tr("Put a copy of the selected shapes on the clipboard"));
  connect(fCopy, &QAction::triggered, this, [this] { CopyShape(); });

  fPaste = fMenu->addAction(tr("&Paste"));
  fPaste->setShortcuts(KeysOf(QKeySequence::Paste, {QKeySequence(Qt::CTRL | Qt::Key_V)}));
  fPaste->setStatusTip(tr("Put the shapes on the clipboard on top of the picture"));
  connect(fPaste, &QAction::triggered, this, [this] { Paste(); });

  fDuplicate = fMenu->addAction(tr("Duplicat&e"));
  fDuplicate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  fDuplicate->setStatusTip(tr("Put a copy of the selected shapes beside them"));
  connect(fDuplicate, &QAction::triggered, this,
          [this] { RunHandler([this] { fForm.Duplicate(); }); });

  // Asking what the clipboard holds waits for its owner to answer (on X11 up to 5 s for one
  // that does not), so the window never asks at start or as other programs change it: only
  // when the menu opens and when Paste runs. Until then Paste stays enabled for its key.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
    fClipboard = ClipboardState::kUnknown;
    Refresh();
  });

  fMenu->addSeparator();

  // The picture as an image, for pasting into other programs: the raster as it shows with
  // nothing selected, whatever is selected or being drawn now.
  fCopyPicture = fMenu->addAction(tr("Copy P&icture"));
  fCopyPicture->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  fCopyPicture->setStatusTip(tr("Put the whole picture on the clipboard as an image"));
  connect(fCopyPicture, &QAction::triggered, this, [this] {
    QGuiApplication::clipboard()->setImage(RenderPicture(fForm.Metas(), fForm.PictureSize()));
  });

  fMenu->addSeparator();

  fSelectAll = fMenu->addAction(tr("Select &All"));
  fSelectAll->setShortcuts(KeysOf(QKeySequence::SelectAll, {QKeySequence(Qt::CTRL | Qt::Key_A)}));
  fSelectAll->setStatusTip(tr("Select every shape"));
  connect(fSelectAll, &QAction::triggered, this,
          [this] { RunHandler([this] { fForm.SelectAll(); }); });

  // Escape also ends a band drag, with nothing selected by it.
  fDeselect = fMenu->addAction(tr("De&select"));
  fDeselect->setShortcuts(
      KeysOf(QKeySequence::Deselect,
             {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)}));
  fDeselect->setStatusTip(tr("Select no shape"));
  connect(fDeselect, &QAction::triggered, this,
          [this] { RunHandler([this] { fForm.SelectNone(); }); });

  fMenu->addSeparator();

  // The Delete key itself: modified Delete keys, which this shortcut does not take, reach the
  // form as keys and delete alike.
  fDelete = fMenu->addAction(tr("&Delete"));
  fDelete->setShortcut(QKeySequence(Qt::Key_Delete));
  fDelete->setStatusTip(tr("Delete the selected shapes"));
  connect(fDelete, &QAction::triggered, this, [this] {
    std::uint16_t key = VK_DELETE;
    const TShiftState shift =
        ShiftStateOf(QGuiApplication::keyboardModifiers(), QGuiApplication::mouseButtons());
    if (fForm.OnKeyDown) RunHandler([&] { fForm.OnKeyDown(&fForm, key, shift); });
  });

  fMenu->addSeparator();

  fRaise = fMenu->addAction(tr("&Raise"));
  fRaise->setShortcut(QKeySequence(Qt::Key_PageUp));
  fRaise->setStatusTip(tr("Move the selected shapes one place up, over the shape above each"));
  connect(fRaise, &QAction::triggered, this,
          [this] { RunHandler([this] { fForm.SpeedButton7Click(&fForm.SpeedButton7); }); });

  fLower = fMenu->addAction(tr("&Lower"));
  fLower->setShortcut(QKeySequence(Qt::Key_PageDown));
  fLower->setStatusTip(tr("Move the selected shapes one place down, under the shape below each"));
  connect(fLower, &QAction::triggered, this,
          [this] { RunHandler([this] { fForm.SpeedButton8Click(&fForm.SpeedButton8); }); });

  fBringToFront = fMenu->addAction(tr("&Bring to Front"));
  fBringToFront->setShortcut(QKeySequence(Qt::Key_Home));
  fBringToFront->setStatusTip(tr("Move the selected shapes over every other shape"));
  connect(fBringToFront, &QAction::triggered, this,
          [this] { RunHandler([this] { fForm.BringToFront(); }); });

  fSendToBack = fMenu->addAction(tr("Send to Bac&k"));
  fSendToBack->setShortcut(QKeySequence(Qt::Key_End));
  fSendToBack->setStatusTip(tr("Move the selected shapes under every other shape"));
  connect(fSendToBack, &QAction::triggered, this,
          [this] { RunHandler([this] { fForm.SendToBack(); }); });

  // The window has no status bar (the form keeps its designed size), so the tips show on hover.
  fMenu->setToolTipsVisible(true);
  for (QAction* action : fMenu->actions()) action->setToolTip(action->statusTip());

  connect(fMenu, &QMenu::aboutToShow, this, [this] {
    LookAtClipboard(QGuiApplication::clipboard()->mimeData());
    Refresh();
  });
  Refresh();
}

void EditMenu::Refresh() {
  fRefreshedIn = CurrentDrag();
  fRefreshedWith = fForm.Meta();
  const THistory& history = fForm.History();
  fUndo->setEnabled(history.CanUndo());
  fRedo->setEnabled(history.CanRedo());
  SetTextIfChanged(*fUndo, history.CanUndo() ? tr("&Undo %1").arg(EditorText(*history.UndoName()))
                                             : tr("&Undo"));
  SetTextIfChanged(*fRedo, history.CanRedo() ? tr("&Redo %1").arg(EditorText(*history.RedoName()))
                                             : tr("&Redo"));

  // Only selected listed shapes can be deleted or moved in the order: none during a creation
  // drag. Each order item is enabled only when it would change the order.
  fDelete->setEnabled(fForm.CanDelete());
  const bool copies = fForm.CanCopy();
  fCut->setEnabled(copies);
  fCopy->setEnabled(copies);
  fDuplicate->setEnabled(copies);
  fPaste->setEnabled(fClipboard != ClipboardState::kNoShapes && !fForm.Dragging());
  const bool raises = fForm.CanRaise(), lowers = fForm.CanLower();
  fRaise->setEnabled(raises);
  fLower->setEnabled(lowers);
  fBringToFront->setEnabled(raises);
  fSendToBack->setEnabled(lowers);
  fSelectAll->setEnabled(fForm.CanSelectAll());
  fDeselect->setEnabled(fForm.CanSelectNone());
}

EditMenu::DragKind EditMenu::CurrentDrag() const {
  if (!fForm.Dragging()) return DragKind::kNone;
  if (fForm.IsDown()) return DragKind::kCreation;
  return fForm.Banding() ? DragKind::kBand : DragKind::kOther;
}

void EditMenu::RefreshForRepaint() {
  const DragKind drag = CurrentDrag();
  if (drag != DragKind::kNone && drag == fRefreshedIn && fForm.Meta() == fRefreshedWith) return;
  Refresh();
}

void EditMenu::LookAtClipboard(const QMimeData* mime) {
  fClipboard = HoldsShapes(mime) ? ClipboardState::kShapes : ClipboardState::kNoShapes;
}

void EditMenu::CopyShape() {
  const MetaList shapes = fForm.CopyCurrent();
  if (shapes.empty()) return;
  QGuiApplication::clipboard()->setMimeData(ShapesMimeData(shapes, fForm.PictureSize()));
}

void EditMenu::Paste() {
  if (fForm.Dragging()) return;
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  // Paste's key works before the clipboard was looked at; with no shapes there it does
  // nothing, as the disabled item would have.
  LookAtClipboard(mime);
  if (fClipboard == ClipboardState::kNoShapes) {
    Refresh();
    return;
  }
  AnyPictureResult read;
  {
    const ReadingProgress progress(fWindow, tr("Reading the shapes on the clipboard..."));
    read = ShapesFrom(mime, &fForm.Image1, progress.Callback());
  }
  // Cancelled, nothing was pasted and no step was taken.
  if (read.Cancelled) return;
  if (!read.Ok()) {
    QMessageBox box(QMessageBox::Warning, tr("Plotwick"), tr("Nothing could be pasted."),
                    QMessageBox::Ok, &fWindow);
    box.setInformativeText(read.Error->Text());
    box.exec();
    return;
  }
  RunHandler([&] { fForm.Paste(std::move(read.Metas)); });
  if (!read.Foreign || read.Report.Exact()) return;
  QMessageBox box(QMessageBox::Information, tr("Plotwick"),
                  tr("The shapes on the clipboard come from another program; not all of them "
                     "could be taken."),
                  QMessageBox::Ok, &fWindow);
  box.setInformativeText(read.Report.Sentences().join(QLatin1Char('\n')));
  box.exec();
}
