#pragma once

#include <QCoreApplication>
#include <QObject>

#include "editor/form1.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The Edit menu: Undo and Redo (named after the step they take), Copy Picture, Delete, Raise
// and Lower.
// Each item runs the form's own handler, so a menu item and its button or key act alike.
class EditMenu final : public QObject {
  // Its texts are translated in a context of its own name (QObject's tr would use "QObject").
  Q_DECLARE_TR_FUNCTIONS(EditMenu)

 public:
  EditMenu(TForm1& form, QMenuBar& bar, QWidget& window);

  // Enables the items that apply now and names the steps that Undo and Redo would take.
  void Refresh();

  QMenu& Menu() const { return *fMenu; }
  QAction& UndoAction() const { return *fUndo; }
  QAction& RedoAction() const { return *fRedo; }
  QAction& CopyPictureAction() const { return *fCopyPicture; }
  QAction& DeleteAction() const { return *fDelete; }
  QAction& RaiseAction() const { return *fRaise; }
  QAction& LowerAction() const { return *fLower; }

 private:
  TForm1& fForm;
  QMenu* fMenu = nullptr;
  QAction* fUndo = nullptr;
  QAction* fRedo = nullptr;
  QAction* fCopyPicture = nullptr;
  QAction* fDelete = nullptr;
  QAction* fRaise = nullptr;
  QAction* fLower = nullptr;
};
