/*
 * Turns a client size and a zoom into rectangles for the form's controls. PlaceControls writes
 * fixed positions inside the panels, LayOut divides the client area between the panels and the
 * drawing area, and MinimumClientSize works back from the fixed positions to a least size. It
 * reads bounds that PlaceControls wrote, so PlaceControls has to run first.
 */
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
  // Panel2 takes its height before the others: at zoom 1 a height of 20 gives Panel2 all 20 and
  // leaves 0 above it.
  const int panel2Height = std::min(kPanel2Height * zoom, height);
  const int above = height - panel2Height;
  const int panel1Width = std::min(kPanel1Width * zoom, width);
  form.Panel2.Bounds = {0, above, width, panel2Height};
  form.Panel1.Bounds = {width - panel1Width, 0, panel1Width, above};
  form.Image1.Bounds = {0, 0, width - panel1Width, above};
}

TClientSize MinimumClientSize(const TForm1& form, int zoom) {
  constexpr int kLeastImageWidth = (kSurfaceWidth + 1) / 2;
  constexpr int kLeastImageHeight = (kSurfaceHeight + 1) / 2;
  int buttonsBottom = 0;
  for (const TSpeedButton* button :
       {&form.SpeedButton1, &form.SpeedButton2, &form.SpeedButton3, &form.SpeedButton4,
        &form.SpeedButton5, &form.SpeedButton6, &form.SpeedButton7, &form.SpeedButton8})
    buttonsBottom = std::max(buttonsBottom, button->Bounds.Top + button->Bounds.Height);
  const TBounds& grid = form.ColorGrid.Bounds;
  const int panel2Width = grid.Left + grid.Width + grid.Left;
  // The lowest button ends at 192 + 25 = 217 and the top margin adds 8, so at zoom 1 the least
  // height is 225 + 30 = 255. Zoom scales the panel constants here, not the button bounds.
  const int panel1Height = buttonsBottom + form.SpeedButton1.Bounds.Top;
  return {std::max(panel2Width, kLeastImageWidth + kPanel1Width * zoom),
          std::max(panel1Height, kLeastImageHeight) + kPanel2Height * zoom};
}
