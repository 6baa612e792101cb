#pragma once

#include <QWidget>
#include <cstdint>
#include <utility>
#include <vector>

#include "editor/form1.h"
#include "platform/qt/accessibility.h"

class ColorGridView;
class ImageView;
class PanelView;
class SpeedButtonView;

// The form's client area: shows Form1's controls where the layout puts them, keeps the
// layout on every resize of the area and runs the form's repaint. It takes no focus; the
// window that holds it hands keys to the form.
class FormView final : public QWidget {
 public:
  FormView(TForm1& form, QWidget* parent);
  ~FormView() override;

  ImageView& Image1View() const { return *fImage1; }
  PanelView& Panel1View() const { return *fPanel1; }
  PanelView& Panel2View() const { return *fPanel2; }
  ColorGridView& GridView() const { return *fColorGrid; }
  // The view of a button of the form.
  SpeedButtonView& ViewOf(const TSpeedButton& button) const;

  QSize sizeHint() const override;

  // The whole multiple of the designed panels' size that the layout gives them (see LayOut);
  // the window sets the matching size. 1 as designed.
  void SetZoom(int zoom);
  int Zoom() const { return fZoom; }
  // The area is never narrower than `width` either (the menu bar's, so that every menu shows).
  void KeepWidthAtLeast(int width);
  // The shapes, their selection or the picture may have changed: screen readers are told
  // once the event loop comes round, once however many changes came before, and not before a
  // drag ends; nothing while no screen reader listens.
  void TellShapesChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceViews();
  void KeepEveryControlShown();
  QString DescribePicture() const;
  // The shape at `index` counted from the top of the painting order.
  AccessibleItem ShapeItem(int index) const;
  std::uintptr_t ShapeKey(int index) const;

  TForm1& fForm;
  int fZoom = 1;
  int fLeastWidth = 0;
  bool fTellPending = false;
  ImageView* fImage1 = nullptr;
  PanelView* fPanel1 = nullptr;
  PanelView* fPanel2 = nullptr;
  ColorGridView* fColorGrid = nullptr;
  std::vector<std::pair<const TSpeedButton*, SpeedButtonView*>> fButtons;
};
