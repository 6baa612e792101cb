#pragma once

#include <QByteArray>

#include "platform/graphics/bitmap.h"
#include "shapes/meta.h"

// The visible SVG element of a shape, drawn so that a viewer that samples pixel centres
// (shape-rendering: crispEdges) paints the pixels our canvas paints: rectangles and lines
// exactly, ellipses but for pixels along their outline. Appends the element's start and its
// visible attributes, for the caller to add the shape's data and close it. Far coordinates
// are cut back to just outside a picture of `size`.
void AppendShapeElement(QByteArray& out, const TMeta& shape, TPictureSize size = {});
