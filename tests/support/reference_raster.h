#pragma once

#include "editor/form1.h"
#include "platform/graphics/bitmap.h"

// The raster that a repaint of `form` must leave in form.Image1: a fresh 376 x 307 orange
// surface with every listed shape painted in normal mode from the first to the last, then,
// during a creation drag, the shape under creation once in rubber-band mode, and during a band
// drag its rectangle so. It is painted by
// copies of the shapes on a scratch drawing area, so `form` and its raster are not touched.
// Throws std::invalid_argument for a shape of a class that the editor never makes.
TBitmap ReferenceRaster(const TForm1& form);

// The same raster, painted into `scratch` after resetting it to the initial surface. A caller
// that checks after every event keeps one scratch area, since a fresh raster per call costs
// page faults that dominate the run time under AddressSanitizer.
void PaintReference(const TForm1& form, TImage& scratch);
