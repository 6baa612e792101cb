#include "app/form_view.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <algorithm>
#include <stdexcept>

#include "app/form1_layout.h"
#include "app/translations.h"
#include "platform/qt/color_grid_view.h"
#include "platform/qt/handler_errors.h"
#include "platform/qt/image_view.h"
#include "platform/qt/panel_view.h"
#include "platform/qt/speed_button_view.h"

namespace {

QRect ToQRect(const TBounds& b) { return {b.Left, b.Top, b.Width, b.Height}; }

// The designed font, or the system's own sans at the same 8 points where it is missing.
QFont FormFont() {
  QFont designed(QStringLiteral("MS Sans Serif"));
  designed.setPointSize(8);
  if (QFontInfo(designed).family() == designed.family()) return designed;
  QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  system.setPointSize(8);
  return system;
}

}  // namespace

FormView::FormView(TForm1& form, QWidget* parent) : QWidget(parent), fForm(form) {
  setFont(FormFont());
  QPalette colors = palette();
  colors.setColor(QPalette::Window, Qt::white);
  setPalette(colors);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);

  // Made in layout order, so that where two buttons overlap the later one lies on top.
  PlaceControls(fForm);
  fImage1 = new ImageView(fForm.Image1, this);
  fPanel1 = new PanelView(this);
  for (TSpeedButton* button :
       {&fForm.SpeedButton2, &fForm.SpeedButton3, &fForm.SpeedButton1, &fForm.SpeedButton4,
        &fForm.SpeedButton5, &fForm.SpeedButton6, &fForm.SpeedButton7, &fForm.SpeedButton8})
    fButtons.emplace_back(button, new SpeedButtonView(*button, fPanel1));
  // The hints come from the form in English.
  for (const auto& [model, view] : fButtons) {
    view->setToolTip(EditorText(model->Hint().c_str()));
    view->setAccessibleName(view->toolTip());
  }
  fPanel2 = new PanelView(this);
  fColorGrid = new ColorGridView(fForm.ColorGrid, fPanel2);
  // Tab goes down the tool buttons, "Up" and "Dn", then to the grid and the picture.
  QWidget* before = nullptr;
  for (TSpeedButton* button :
       {&fForm.SpeedButton1, &fForm.SpeedButton2, &fForm.SpeedButton3, &fForm.SpeedButton4,
        &fForm.SpeedButton5, &fForm.SpeedButton6, &fForm.SpeedButton7, &fForm.SpeedButton8}) {
    QWidget* view = &ViewOf(*button);
    if (before) setTabOrder(before, view);
    before = view;
  }
  setTabOrder(before, fColorGrid);
  setTabOrder(fColorGrid, fImage1);
  fImage1->OnTabWithin = [this](bool next) { return fForm.SelectNextShape(next); };

  KeepEveryControlShown();
  resize(kDesignClientWidth, kDesignClientHeight);
  LayOut(fForm, kDesignClientWidth, kDesignClientHeight);
  PlaceViews();
}

FormView::~FormView() {
  // The views refer to the form's controls, which outlive them.
  delete fImage1;
  delete fPanel1;
  delete fPanel2;
}

QSize FormView::sizeHint() const {
  return {kDesignClientWidth * fZoom, kDesignClientHeight * fZoom};
}

void FormView::SetZoom(int zoom) {
  fZoom = zoom;
  fImage1->SetWholeZoom(zoom);
  KeepEveryControlShown();
  LayOut(fForm, width(), height(), fZoom);
  PlaceViews();
  updateGeometry();
}

SpeedButtonView& FormView::ViewOf(const TSpeedButton& button) const {
  for (const auto& [model, view] : fButtons)
    if (model == &button) return *view;
  throw std::invalid_argument("not a button of this window");
}

// The window cannot be made smaller than this; the layout still copes with any size, as a
// window manager that ignores the minimum may give one.
void FormView::KeepEveryControlShown() {
  const TClientSize least = MinimumClientSize(fForm, fZoom);
  setMinimumSize(std::max(least.Width, fLeastWidth), least.Height);
}

void FormView::KeepWidthAtLeast(int width) {
  fLeastWidth = width;
  KeepEveryControlShown();
}

void FormView::PlaceViews() {
  fImage1->setGeometry(ToQRect(fForm.Image1.Bounds));
  fPanel1->setGeometry(ToQRect(fForm.Panel1.Bounds));
  fPanel2->setGeometry(ToQRect(fForm.Panel2.Bounds));
  for (const auto& [model, view] : fButtons) view->setGeometry(ToQRect(model->Bounds));
  fColorGrid->setGeometry(ToQRect(fForm.ColorGrid.Bounds));
}

// Every repaint of the area, asked for or not (first showing, resize, restore), runs
// FormPaint; the drawing area, a child, is painted after it and so shows its result.
void FormView::paintEvent(QPaintEvent*) {
  RunPaintHandler([this] { fForm.Repaint(); });
}

void FormView::resizeEvent(QResizeEvent*) {
  LayOut(fForm, width(), height(), fZoom);
  PlaceViews();
}
