#pragma once

#include <QCoreApplication>
#include <QObject>
#include <cstdint>

#include "editor/form1.h"

class QAction;
class QMenu;
class QMenuBar;
class QMimeData;
class QWidget;

// The Edit menu: Undo and Redo (named after the step they take), Cut, Copy, Paste and
// Duplicate of shapes through the system clipboard, Copy Picture, Select All and Deselect,
// Delete, Raise and Lower, Bring to Front and Send to Back.
// Each item runs the form's own handler, so a menu item and its button or key act alike.
class EditMenu final : public QObject {
  // Its texts are translated in a context of its own name (QObject's tr would use "QObject").
  Q_DECLARE_TR_FUNCTIONS(EditMenu)

 public:
  EditMenu(TForm1& form, QMenuBar& bar, QWidget& window);

  // Enables the items that apply now and names the steps that Undo and Redo would take.
  void Refresh();
  // Refresh as a repaint request asks it. Every pointer move of a drag requests one, and
  // during a drag the items depend on nothing but the kind of drag and the shapes selected as
  // it began (a step made refreshes through the history; a press that selects makes another
  // shape current), so a drag of the kind and with the current shape they were last refreshed
  // with leaves them as they are. Without this each move of a drag would look through the
  // whole list.
  void RefreshForRepaint();

  QMenu& Menu() const { return *fMenu; }
  QAction& UndoAction() const { return *fUndo; }
  QAction& RedoAction() const { return *fRedo; }
  QAction& CutAction() const { return *fCut; }
  QAction& CopyAction() const { return *fCopy; }
  QAction& PasteAction() const { return *fPaste; }
  QAction& DuplicateAction() const { return *fDuplicate; }
  QAction& CopyPictureAction() const { return *fCopyPicture; }
  QAction& DeleteAction() const { return *fDelete; }
  QAction& RaiseAction() const { return *fRaise; }
  QAction& LowerAction() const { return *fLower; }
  QAction& SelectAllAction() const { return *fSelectAll; }
  QAction& DeselectAction() const { return *fDeselect; }
  QAction& BringToFrontAction() const { return *fBringToFront; }
  QAction& SendToBackAction() const { return *fSendToBack; }

 private:
  // Puts the current shape on the clipboard; Cut then takes it out.
  void CopyShape();
  // Pastes what the clipboard holds, saying what a foreign picture lost or why nothing came.
  void Paste();
  void LookAtClipboard(const QMimeData* mime);

  TForm1& fForm;
  QWidget& fWindow;
  // What the clipboard was last seen to hold; unknown again on each change.
  enum class ClipboardState : std::uint8_t { kUnknown, kShapes, kNoShapes };
  ClipboardState fClipboard = ClipboardState::kUnknown;
  // The drag the items were last refreshed in: none, a creation, a band or another drag.
  enum class DragKind : std::uint8_t { kNone, kCreation, kBand, kOther };
  DragKind CurrentDrag() const;
  DragKind fRefreshedIn = DragKind::kNone;
  const TMeta* fRefreshedWith = nullptr;  // the current shape then
  QMenu* fMenu = nullptr;
  QAction* fUndo = nullptr;
  QAction* fRedo = nullptr;
  QAction* fCut = nullptr;
  QAction* fCopy = nullptr;
  QAction* fPaste = nullptr;
  QAction* fDuplicate = nullptr;
  QAction* fCopyPicture = nullptr;
  QAction* fDelete = nullptr;
  QAction* fRaise = nullptr;
  QAction* fLower = nullptr;
  QAction* fSelectAll = nullptr;
  QAction* fDeselect = nullptr;
  QAction* fBringToFront = nullptr;
  QAction* fSendToBack = nullptr;
};
