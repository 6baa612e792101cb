#include "app/form_view.h"

#include <QAccessible>
#include <QCoreApplication>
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
#include "shapes/kind.h"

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

QString KindName(TShapeKind kind) {
  switch (kind) {
    case TShapeKind::kLine:
      return QCoreApplication::translate("DrawingArea", "Line");
    case TShapeKind::kHollowEllipse:
      return QCoreApplication::translate("DrawingArea", "Hollow ellipse");
    case TShapeKind::kFilledEllipse:
      return QCoreApplication::translate("DrawingArea", "Filled ellipse");
    case TShapeKind::kHollowRectangle:
      return QCoreApplication::translate("DrawingArea", "Hollow rectangle");
    case TShapeKind::kFilledRectangle:
      return QCoreApplication::translate("DrawingArea", "Filled rectangle");
  }
  return {};
}

// "Filled rectangle from 20, 20 to 80, 60, outline Black, fill Red": the corners as the shape
// holds them (a line's ends), and the colours it paints with.
QString ShapeName(const TMeta& shape) {
  const TShapeKind kind = KindOf(shape);
  const QString outline = ColourName(shape.fForeColor);
  if (kind == TShapeKind::kLine)
    return QCoreApplication::translate("DrawingArea", "Line from %1, %2 to %3, %4, colour %5")
        .arg(shape.fLeft)
        .arg(shape.fTop)
        .arg(shape.fRight)
        .arg(shape.fBottom)
        .arg(outline);
  if (!IsFilled(kind))
    return QCoreApplication::translate("DrawingArea", "%1 from %2, %3 to %4, %5, outline %6")
        .arg(KindName(kind))
        .arg(shape.fLeft)
        .arg(shape.fTop)
        .arg(shape.fRight)
        .arg(shape.fBottom)
        .arg(outline);
  return QCoreApplication::translate("DrawingArea", "%1 from %2, %3 to %4, %5, outline %6, fill %7")
      .arg(KindName(kind))
      .arg(shape.fLeft)
      .arg(shape.fTop)
      .arg(shape.fRight)
      .arg(shape.fBottom)
      .arg(outline, ColourName(shape.fBackColor));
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
  fImage1->AccessibleName = [this] {
    const TPictureSize size = fForm.PictureSize();
    return QCoreApplication::translate("DrawingArea", "Picture, %1 by %2 pixels")
        .arg(size.Width)
        .arg(size.Height);
  };
  fImage1->AccessibleDescription = [this] { return DescribePicture(); };
  fImage1->AccessibleItemCount = [this] { return static_cast<int>(fForm.Metas().size()); };
  fImage1->AccessibleItemAt = [this](int index) { return ShapeItem(index); };
  fImage1->AccessibleItemKey = [this](int index) { return ShapeKey(index); };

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

QString FormView::DescribePicture() const {
  const std::size_t count = fForm.Metas().size();
  QString text = count == 1 ? QCoreApplication::translate("DrawingArea", "1 shape")
                            : QCoreApplication::translate("DrawingArea", "%L1 shapes").arg(count);
  const std::vector<const TMeta*> selected = fForm.Selection();
  if (selected.size() == 1)
    text += QCoreApplication::translate("DrawingArea", "; selected: %1")
                .arg(ShapeName(*selected.front()));
  else if (selected.size() > 1)
    text += QCoreApplication::translate("DrawingArea", "; %L1 selected").arg(selected.size());
  return text;
}

AccessibleItem FormView::ShapeItem(int index) const {
  const auto& metas = fForm.Metas();
  if (index < 0 || static_cast<std::size_t>(index) >= metas.size()) return {};
  const TMeta& shape = *metas[metas.size() - 1 - static_cast<std::size_t>(index)];
  const TRect box{std::min(shape.fLeft, shape.fRight), std::min(shape.fTop, shape.fBottom),
                  std::max(shape.fLeft, shape.fRight) + 1, std::max(shape.fTop, shape.fBottom) + 1};
  return {ShapeKey(index), ShapeName(shape), fImage1->LogicalRectShowing(box), shape.fSelected};
}

// A shape is the same object for a screen reader while it lives, wherever it moves.
std::uintptr_t FormView::ShapeKey(int index) const {
  const auto& metas = fForm.Metas();
  if (index < 0 || static_cast<std::size_t>(index) >= metas.size()) return 0;
  return reinterpret_cast<std::uintptr_t>(
      metas[metas.size() - 1 - static_cast<std::size_t>(index)].get());
}

void FormView::TellShapesChanged() {
  if (fTellPending || !QAccessible::isActive()) return;
  fTellPending = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        fTellPending = false;
        // A drag ends with a change of its own, told then.
        if (fForm.Dragging()) return;
        TellItemsChanged(fImage1);
      },
      Qt::QueuedConnection);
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
