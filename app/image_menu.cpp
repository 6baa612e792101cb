/*
 * Builds the Image menu and the modal dialog behind its one item. Choosing the item runs
 * AskAndResize, which fills the dialog with the form's present size, waits for an answer and
 * passes an accepted size to the form. Refresh ties the item to the form's drag state and has to
 * be called again when that changes.
 */
#include "app/image_menu.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>

PictureSizeDialog::PictureSizeDialog(TPictureSize size, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Picture Size"));
  auto* layout = new QFormLayout(this);
  const auto box = [this](int value) {
    auto* spin = new QSpinBox(this);
    // The range comes before the value, because a new spin box stops at 99 and would cut a width
    // of 640 down to that.
    spin->setRange(1, kMaxPictureSide);
    spin->setValue(value);
    spin->setSuffix(tr(" px"));
    return spin;
  };
  fWidth = box(size.Width);
  fHeight = box(size.Height);
  layout->addRow(tr("&Width:"), fWidth);
  layout->addRow(tr("&Height:"), fHeight);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addRow(buttons);
  fWidth->selectAll();
}

TPictureSize PictureSizeDialog::Size() const { return {fWidth->value(), fHeight->value()}; }

ImageMenu::ImageMenu(TForm1& form, QMenuBar& bar, QWidget& window)
    : QObject(&window), fForm(form), fWindow(window) {
  fMenu = bar.addMenu(tr("&Image"));
  fPictureSize = fMenu->addAction(tr("Picture &Size..."));
  fPictureSize->setStatusTip(tr("Give the picture another width and height"));
  connect(fPictureSize, &QAction::triggered, this, [this] { AskAndResize(); });
  fMenu->setToolTipsVisible(true);
  for (QAction* action : fMenu->actions()) action->setToolTip(action->statusTip());
  Refresh();
}

void ImageMenu::Refresh() { fPictureSize->setEnabled(!fForm.Dragging()); }

std::optional<TPictureSize> ImageMenu::AskAndResize() {
  // The item's enabled state is only as recent as the last Refresh, so a drag is checked for again
  // here.
  if (fForm.Dragging()) return std::nullopt;
  PictureSizeDialog dialog(fForm.PictureSize(), &fWindow);
  if (OnDialogShown) OnDialogShown(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const TPictureSize size = dialog.Size();
  fForm.SetPictureSize(size);
  return size;
}
