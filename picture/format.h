#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

#include "picture/meta_list.h"

// The names of the kinds in a file's pw:kind attribute, and the SVG element each is drawn as.
const char* KindName(TShapeKind kind);
const char* KindElement(TShapeKind kind);
std::optional<TShapeKind> KindNamed(QByteArrayView name);

// A colour as files write it: #rrggbb, lower case.
QByteArray ColorText(TColor color);
