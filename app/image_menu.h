#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QObject>
#include <optional>

#include "editor/form1.h"

class QAction;
class QMenu;
class QMenuBar;
class QSpinBox;
class QWidget;

// The picture's size asked for: width and height in pixels, each from 1 to 4096.
class PictureSizeDialog final : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(PictureSizeDialog)

 public:
  PictureSizeDialog(TPictureSize size, QWidget* parent);
  TPictureSize Size() const;
  QSpinBox& WidthBox() const { return *fWidth; }
  QSpinBox& HeightBox() const { return *fHeight; }

 private:
  QSpinBox* fWidth = nullptr;
  QSpinBox* fHeight = nullptr;
};

// The Image menu: Picture Size..., which gives the open picture another size as one undo step
// (TForm1::SetPictureSize); Cancel changes nothing. Not during a drag.
class ImageMenu final : public QObject {
  Q_DECLARE_TR_FUNCTIONS(ImageMenu)

 public:
  ImageMenu(TForm1& form, QMenuBar& bar, QWidget& window);

  // Enables the item when it applies.
  void Refresh();
  // Asks for the size and sets it; what the dialog gave, none when cancelled.
  std::optional<TPictureSize> AskAndResize();

  QMenu& Menu() const { return *fMenu; }
  QAction& PictureSizeAction() const { return *fPictureSize; }
  // Called with the dialog just before it runs, so that a check can answer it.
  std::function<void(PictureSizeDialog&)> OnDialogShown;

 private:
  TForm1& fForm;
  QWidget& fWindow;
  QMenu* fMenu = nullptr;
  QAction* fPictureSize = nullptr;
};
