#pragma once

#include <QByteArray>

#include "shapes/meta.h"

// The visible SVG element of a shape, drawn so that a viewer that samples pixel centres
// (shape-rendering: crispEdges) paints the pixels our canvas paints: rectangles and lines
// exactly, ellipses but for pixels along their outline. `data` holds the shape's own
// attributes and is put into the element as it is.
QByteArray ShapeElement(const TMeta& shape, const QByteArray& data);
