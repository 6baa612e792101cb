#pragma once

#include <string>

#include "editor/form1.h"

// Checks the invariants of the editor state of `form` and describes the first one broken, in a
// sentence; returns an empty string when all hold. The invariants:
//  - the tool code is 0..5;
//  - IsDown() holds exactly when a shape under creation exists; it is then not listed and is
//    the current shape; otherwise the current shape is none or a listed shape;
//  - the current shape, if any, is selected; other listed shapes may be too, but then there is
//    a current shape, and during a creation drag none is;
//  - no shape is listed twice, no entry is empty, and every shape paints on form.Image1;
//  - MetaMove() is -1..8, and -1 outside a handle drag;
//  - the picture's size is valid and the raster is of that size.
// A handle drag can only exist between a press on the drawing area and the next release, which
// the state alone does not show: `pressSinceRelease` tells whether a press came after the last
// release (or since the form was made without any release yet).
std::string CheckInvariants(const TForm1& form, bool pressSinceRelease);
