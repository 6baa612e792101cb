#pragma once

#include <memory>
#include <vector>

#include "platform/controls/image.h"
#include "shapes/meta.h"

// A picture as the editor holds it: shapes in painting order, index 0 at the bottom.
using MetaList = std::vector<std::unique_ptr<TMeta>>;

// The five kinds of shape the editor makes, as a file names them.
enum class PictureShapeKind { Line, HollowEllipse, FilledEllipse, HollowRectangle, FilledRectangle };

PictureShapeKind KindOf(const TMeta& shape);

// A new, unselected shape of `kind` on `image`, with default corners and colours.
std::unique_ptr<TMeta> MakeShape(PictureShapeKind kind, TImage* image);

// A copy of `shape` on `image`: same kind, corners and colours, not selected.
std::unique_ptr<TMeta> CopyShape(const TMeta& shape, TImage* image);
