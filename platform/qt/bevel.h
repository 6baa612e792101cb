#pragma once

#include <QPainter>
#include <QPalette>
#include <QRect>

enum class Bevel { Raised, Lowered };

// A one-pixel edge inside `box`: light top and left and dark bottom and right when raised,
// the other way round when lowered.
void DrawBevel(QPainter& painter, QRect box, const QPalette& palette, Bevel bevel);

// A focus frame shows only for focus that came by keyboard, so that a form used with the
// pointer looks as it always has.
bool ShowsFocusFrame(Qt::FocusReason reason);

// A dotted one-pixel frame inside `box`, black and white pixels in turn, so that it shows on
// any colour beneath.
void DrawFocusFrame(QPainter& painter, QRect box);
