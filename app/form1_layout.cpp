#include "app/form1_layout.h"

#include <algorithm>

void PlaceControls(TForm1& form) {
  // Left, top, width, height in the panel's client area. SpeedButton2 is one pixel taller
  // than the others, and SpeedButton3, made after it, covers its last two rows.
  form.SpeedButton2.Bounds = {8, 32, 25, 26};
  form.SpeedButton3.Bounds = {8, 56, 25, 25};
  form.SpeedButton1.Bounds = {8, 8, 25, 25};
  form.SpeedButton4.Bounds = {8, 80, 25, 25};
  form.SpeedButton5.Bounds = {8, 104, 25, 25};
  form.SpeedButton6.Bounds = {8, 128, 25, 25};
  form.SpeedButton7.Bounds = {8, 168, 25, 25};
  form.SpeedButton8.Bounds = {8, 192, 25, 25};
  form.ColorGrid.Bounds = {2, 2, TColorGrid::kWidth, TColorGrid::kHeight};
}

void LayOut(TForm1& form, int clientWidth, int clientHeight, int zoom) {
  const int width = std::max(clientWidth, 0);
  const int height = std::max(clientHeight, 0);
  form.ClientWidth = width;
  form.ClientHeight = height;
  const int panel2Height = std::min(kPanel2Height * zoom, height);
  const int above = height - panel2Height;
  const int panel1Width = std::min(kPanel1Width * zoom, width);
  form.Panel2.Bounds = {0, above, width, panel2Height};
  form.Panel1.Bounds = {width - panel1Width, 0, panel1Width, above};
  form.Image1.Bounds = {0, 0, width - panel1Width, above};
}
