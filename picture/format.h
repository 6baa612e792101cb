#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

#include "picture/shape_kinds.h"

// The names of the kinds in a file's pw:kind attribute, and the SVG element each is drawn as.
const char* KindName(PictureShapeKind kind);
const char* KindElement(PictureShapeKind kind);
std::optional<PictureShapeKind> KindNamed(QByteArrayView name);

// A colour as files write it: #rrggbb, lower case.
QByteArray ColorText(TColor color);
