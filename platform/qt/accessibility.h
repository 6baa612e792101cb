#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>
#include <cstdint>

#include "platform/graphics/color.h"

class QWidget;

// Tells Qt's accessibility how to present the controls' views to screen readers: a tool
// button as a toggle button (checked while down), "Up" and "Dn" as push buttons, each named as
// its tooltip with its caption as the description and a press action; the colour grid as a
// list of its sixteen named cells; the drawing area as a canvas with one child per item it
// reports (see ImageView). Safe to call more than once.
void InstallControlAccessibility();

// The name of a colour of the grid ("Black", "Maroon" ...), translated; "#rrggbb" for any
// other colour.
QString ColourName(TColor color);

// What a screen reader is told of one item a view shows: a shape of the drawing area.
struct AccessibleItem {
  std::uintptr_t Key = 0;  // names the item while it lives, wherever it moves
  QString Name;
  QRect Box;  // in the view's own coordinates
  bool Selected = false;
};

// Tells screen readers what changed in the items and the description of `view` (a drawing
// area) since it last told them, item by item as the keys match them: items gone and added
// where they are, items renamed, selected or unselected, a new order, the description. Walks
// the items once; nothing while no screen reader listens (QAccessible::isActive).
void TellItemsChanged(QWidget* view);
