#pragma once

#include <QPainter>
#include <QPalette>
#include <QRect>

enum class Bevel { Raised, Lowered };

// A one-pixel edge inside `box`: light top and left and dark bottom and right when raised,
// the other way round when lowered.
void DrawBevel(QPainter& painter, QRect box, const QPalette& palette, Bevel bevel);
