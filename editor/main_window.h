#pragma once

#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "editor/form1.h"

class ColorGridView;
class ImageView;
class PanelView;
class SpeedButtonView;

// The editor's window: shows Form1's controls where the layout puts them, keeps the layout
// on every resize, hands every key to the form and runs the form's repaint. Building it
// makes the form, which runs FormCreate; destroying it runs FormDestroy.
class MainWindow final : public QWidget {
 public:
  MainWindow();
  ~MainWindow() override;

  TForm1& Form() { return *fForm; }
  ImageView& Image1View() const { return *fImage1; }
  PanelView& Panel1View() const { return *fPanel1; }
  PanelView& Panel2View() const { return *fPanel2; }
  ColorGridView& GridView() const { return *fColorGrid; }
  // The view of a button of the form.
  SpeedButtonView& ViewOf(const TSpeedButton& button) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  bool event(QEvent* event) override;

 private:
  void PlaceViews();
  SpeedButtonView* AddButton(TSpeedButton& button);

  std::unique_ptr<TForm1> fForm;
  ImageView* fImage1 = nullptr;
  PanelView* fPanel1 = nullptr;
  PanelView* fPanel2 = nullptr;
  ColorGridView* fColorGrid = nullptr;
  std::vector<std::pair<const TSpeedButton*, SpeedButtonView*>> fButtons;
};
