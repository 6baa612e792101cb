#pragma once

#include "editor/form1.h"

// The window's client size at the design metrics: the drawing area is then exactly the
// raster, 376 x 307.
constexpr int kDesignClientWidth = 419;
constexpr int kDesignClientHeight = 337;
constexpr int kPanel1Width = 43;
constexpr int kPanel2Height = 30;

// Gives the buttons and the colour grid their places in their panels, as designed. They
// never move afterwards: a panel too small for them cuts them off.
void PlaceControls(TForm1& form);

// Shares the client area out: Panel2 the full width at the bottom, Panel1 the right-hand
// strip above it, Image1 the rest. Runs on every change of the client size. At a zoom of
// `zoom` the panels are that many times their designed width and height, so that a client
// area of `zoom` times the design size leaves the drawing area `zoom` times the raster.
void LayOut(TForm1& form, int clientWidth, int clientHeight, int zoom = 1);

// The smallest client area that LayOut shares out without cutting anything off at `zoom`:
// Panel2 as wide as the colour grid with the grid's own margin on its right too, Panel1 as
// tall as the button column with the top button's margin below the lowest, and a drawing
// area of at least half the raster each way, so that there is still room to draw.
struct TClientSize {
  int Width = 0;
  int Height = 0;
};
TClientSize MinimumClientSize(const TForm1& form, int zoom);
