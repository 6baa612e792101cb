#pragma once

#include <QString>

class QMenuBar;
class QWidget;

// The Help menu: "Keyboard and mouse", a page of what every button, key and pointer gesture
// does, and "About Plotwick". Both open as windows of their own over `window` and return at
// once; each is made again on every opening and freed when closed. The first scrolls, and is
// never larger than the screen's free area.
void AddHelpMenu(QMenuBar& bar, QWidget& window);

// The texts of the two pages, as rich text.
QString KeyboardAndMouseText();
QString AboutText();
