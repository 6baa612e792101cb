#include "app/help_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QObject>
#include <QString>

namespace {

void OpenPage(QWidget& window, const QString& title, const QString& text) {
  auto* box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Close, &window);
  box->setObjectName(title);
  box->setTextFormat(Qt::RichText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace

const char* KeyboardAndMouseText() {
  return "<h3>Buttons</h3>"
         "<table cellspacing='4'>"
         "<tr><td><b>&lt;&gt;</b></td><td>Select: click a shape to select it; drag one of its "
         "eight handles to reshape it, or its inside to move it</td></tr>"
         "<tr><td><b>Line</b></td><td>Drag to draw a line</td></tr>"
         "<tr><td><b>Circ</b>, <b>Dsk</b></td><td>Drag to draw a hollow or a filled ellipse"
         "</td></tr>"
         "<tr><td><b>Rct</b>, <b>Blk</b></td><td>Drag to draw a hollow or a filled rectangle"
         "</td></tr>"
         "<tr><td><b>Up</b>, <b>Dn</b></td><td>Raise or lower the selected shape one place"
         "</td></tr>"
         "<tr><td>Colour grid</td><td>Left click or drag: outline colour (FG); right click or "
         "drag: fill colour (BG); both recolour the selected shape</td></tr>"
         "</table>"
         "<h3>Keys</h3>"
         "<table cellspacing='4'>"
         "<tr><td><b>Ctrl+N</b>, <b>Ctrl+O</b></td><td>New picture, open a picture</td></tr>"
         "<tr><td><b>Ctrl+S</b>, <b>Ctrl+Shift+S</b></td><td>Save, save as</td></tr>"
         "<tr><td><b>Ctrl+E</b></td><td>Export the picture as a PNG image</td></tr>"
         "<tr><td><b>Ctrl+X</b>, <b>Ctrl+C</b>, <b>Ctrl+V</b></td><td>Cut, copy, paste the "
         "selected shape through the clipboard</td></tr>"
         "<tr><td><b>Ctrl+D</b></td><td>Duplicate the selected shape</td></tr>"
         "<tr><td><b>Ctrl+Shift+C</b></td><td>Copy the picture to the clipboard as an image</td></tr>"
         "<tr><td><b>Ctrl+Q</b></td><td>Quit</td></tr>"
         "<tr><td><b>Ctrl+Z</b></td><td>Undo</td></tr>"
         "<tr><td><b>Ctrl+Shift+Z</b>, <b>Ctrl+Y</b></td><td>Redo</td></tr>"
         "<tr><td><b>Delete</b></td><td>Delete the selected shape</td></tr>"
         "<tr><td><b>Page Up</b>, <b>Page Down</b></td><td>Raise, lower</td></tr>"
         "<tr><td><b>F1</b></td><td>This page</td></tr>"
         "</table>"
         "<p>After a shape is drawn or pasted the select tool is chosen again. Drop an SVG file on "
         "the window to open it; an SVG from another program opens as an untitled import.</p>";
}

const char* AboutText() {
  return "<h3>Plotwick " PLOTWICK_VERSION "</h3>"
         "<p>A small, exact editor of vector shapes.</p>"
         "<p>Licence: MIT</p>";
}

void AddHelpMenu(QMenuBar& bar, QWidget& window) {
  QMenu* menu = bar.addMenu(QObject::tr("&Help"));

  QAction* keys = menu->addAction(QObject::tr("&Keyboard and mouse"));
  keys->setShortcut(QKeySequence::HelpContents);
  keys->setStatusTip(QObject::tr("What every button, key and pointer gesture does"));
  QObject::connect(keys, &QAction::triggered, &window, [&window] {
    OpenPage(window, QObject::tr("Keyboard and mouse"), QString::fromUtf8(KeyboardAndMouseText()));
  });

  QAction* about = menu->addAction(QObject::tr("&About Plotwick"));
  about->setMenuRole(QAction::AboutRole);
  about->setStatusTip(QObject::tr("The version and licence of Plotwick"));
  QObject::connect(about, &QAction::triggered, &window, [&window] {
    OpenPage(window, QObject::tr("About Plotwick"), QString::fromUtf8(AboutText()));
  });

  menu->setToolTipsVisible(true);
  for (QAction* action : menu->actions()) action->setToolTip(action->statusTip());
}
