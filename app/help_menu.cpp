/*
 * Builds the Help menu and the two pages it opens. AddHelpMenu connects each action to a lambda
 * that fetches its text when triggered and passes it to a page opener. The long keys text goes
 * into a scrolling dialog whose size is measured against the screen first, the short about text
 * into a message box. Both pages are children of the main window, open without blocking the caller
 * and delete themselves when closed, so no pointer to them is kept.
 */
#include "app/help_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QObject>
#include <QScreen>
#include <QScrollBar>
#include <QString>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace {

// The page's own size when the screen has room for it, else as much as the screen's free
// area holds (less the frame the window manager adds, taken from the main window's); the
// text scrolls inside, so the Close button is always on the screen. Where the text would be
// taller than the screen, the page first grows wider, as far as the screen allows.
QSize FittedPageSize(const QWidget& window, QDialog& page, const QTextBrowser& browser) {
  constexpr int kTextWidth = 560;
  // The widths tried are 560, 640, 720 and so on; a smaller step fits the height more closely but
  // lays the whole text out more often.
  constexpr int kWiderStep = 80;
  // Measured on a copy in the page's font: the browser lays its own document out at the
  // width it has, which it gets only once shown.
  page.ensurePolished();
  // The clone has no parent, so the unique_ptr owns it. Changing its text width leaves the
  // browser's own layout alone.
  const std::unique_ptr<QTextDocument> document(browser.document()->clone());
  document->setDefaultFont(browser.font());
  const QMargins frame = browser.contentsMargins();
  // What the dialog needs around the browser: margins, spacing and the button row. The browser's
  // own hint is part of the layout's hint and is subtracted again, which holds only if the browser
  // and the buttons are already in the layout.
  const QSize chrome = page.layout()->sizeHint() - browser.sizeHint();
  // Lays the copy out again at the given width and returns the whole dialog's size for it. The
  // scroll bar's width is counted even when the text fits, so the text keeps its measured width if
  // the bar appears.
  const auto wantedAt = [&](int textWidth) {
    document->setTextWidth(textWidth);
    // Rounded up, since a fractional height cut down to whole pixels would leave the browser
    // slightly too short and make it scroll.
    const int textHeight = static_cast<int>(std::ceil(document->size().height()));
    const QSize browserSize(
        textWidth + frame.left() + frame.right() + browser.verticalScrollBar()->sizeHint().width(),
        textHeight + frame.top() + frame.bottom());
    return browserSize + chrome;
  };
  QSize wanted = wantedAt(kTextWidth);
  if (const QScreen* screen = window.screen()) {
    // Frame geometry includes the title bar and borders, geometry does not; the difference is zero
    // while the main window has no frame.
    const QSize decoration = window.frameGeometry().size() - window.geometry().size();
    const QSize room = screen->availableGeometry().size() - decoration;
    // Ends when the text fits the height or when the next step would be too wide. The test comes
    // before the assignment, so the last width that fitted is kept: with room for 750 pixels and
    // 60 pixels of extras, 640 is taken (700 in all) and 720 (780 in all) is turned down.
    for (int width = kTextWidth + kWiderStep; wanted.height() > room.height();
         width += kWiderStep) {
      const QSize wider = wantedAt(width);
      if (wider.width() > room.width()) break;
      wanted = wider;
    }
    // Each dimension is capped by itself: 700 x 900 in a room of 1000 x 700 becomes 700 x 700, and
    // the rest of the text is reached by scrolling.
    wanted = wanted.boundedTo(room);
  }
  return wanted;
}

// The keys page is long (in German taller than a 768-pixel screen): it scrolls.
void OpenScrollingPage(QWidget& window, const QString& title, const QString& text) {
  auto* page = new QDialog(&window);
  page->setObjectName(title);
  page->setWindowTitle(title);
  // Closing frees the dialog with its browser, buttons and layout; without this, each opening
  // would leave another hidden dialog behind until the main window goes.
  page->setAttribute(Qt::WA_DeleteOnClose);
  auto* browser = new QTextBrowser(page);
  // The text has to be in place before FittedPageSize runs, because that measures a clone of this
  // document.
  browser->setHtml(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, page);
  // Close has the reject role, so the button box emits rejected for it and not accepted; without
  // this connection the button would do nothing.
  QObject::connect(buttons, &QDialogButtonBox::rejected, page, &QDialog::reject);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(browser);
  layout->addWidget(buttons);
  page->resize(FittedPageSize(window, *page, *browser));
  // Returns at once with the page modal to the main window, so nothing here may rely on the page
  // having been closed.
  page->open();
}

// For short texts: a message box takes its size from its text and gives it no scroll bar, so a
// page as long as the keys list belongs in OpenScrollingPage.
void OpenPage(QWidget& window, const QString& title, const QString& text) {
  auto* box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Close, &window);
  box->setObjectName(title);
  box->setTextFormat(Qt::RichText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace

// The adjacent literals join into one source string, which is the lookup key for the translation.
// Changing a single word anywhere in it makes existing translations miss, and the whole page falls
// back to English until they are updated. The keys named here are plain text with no link to the
// actions' shortcuts, so a changed shortcut has to be changed here too. Literal angle brackets
// must stay escaped, or the rich text reads them as tags.
QString KeyboardAndMouseText() {
  // "<>", "Line", "Circ", "Dsk", "Rct", "Blk", "Up", "Dn", "FG" and "BG" are the buttons' and
  // the grid's captions: names that stay as they are in every language.
  return QCoreApplication::translate(
      "HelpMenu",
      "<h3>Buttons</h3>"
      "<table cellspacing='4'>"
      "<tr><td><b>&lt;&gt;</b></td><td>Select: click a shape to select it, Shift+click to "
      "add or remove it; drag a handle to reshape, the inside to move the selection, the "
      "empty surface for a band around shapes to select</td></tr>"
      "<tr><td><b>Line</b></td><td>Drag to draw a line</td></tr>"
      "<tr><td><b>Circ</b>, <b>Dsk</b></td><td>Drag to draw a hollow or a filled ellipse"
      "</td></tr>"
      "<tr><td><b>Rct</b>, <b>Blk</b></td><td>Drag to draw a hollow or a filled rectangle"
      "</td></tr>"
      "<tr><td><b>Up</b>, <b>Dn</b></td><td>Raise or lower the selected shapes one place"
      "</td></tr>"
      "<tr><td>Colour grid</td><td>Left click or drag: outline colour (FG); right click or "
      "drag: fill colour (BG); both recolour the selected shapes</td></tr>"
      "</table>"
      "<h3>Keys</h3>"
      "<table cellspacing='4'>"
      "<tr><td><b>Ctrl+N</b>, <b>Ctrl+O</b></td><td>New picture, open a picture</td></tr>"
      "<tr><td><b>Ctrl+S</b>, <b>Ctrl+Shift+S</b></td><td>Save, save as</td></tr>"
      "<tr><td><b>Ctrl+E</b></td><td>Export the picture as a PNG image</td></tr>"
      "<tr><td><b>Ctrl+X</b>, <b>Ctrl+C</b>, <b>Ctrl+V</b></td><td>Cut, copy, paste the "
      "selected shapes through the clipboard</td></tr>"
      "<tr><td><b>Ctrl+D</b>, <b>Ctrl+A</b>, <b>Escape</b></td><td>Duplicate the selected "
      "shapes; select every shape, none</td></tr>"
      "<tr><td><b>Ctrl+Shift+C</b></td><td>Copy the picture to the clipboard as an image</td></tr>"
      "<tr><td><b>Ctrl+Q</b></td><td>Quit</td></tr>"
      "<tr><td><b>Ctrl+Z</b></td><td>Undo</td></tr>"
      "<tr><td><b>Ctrl+Shift+Z</b>, <b>Ctrl+Y</b></td><td>Redo</td></tr>"
      "<tr><td><b>Delete</b></td><td>Delete the selected shapes</td></tr>"
      "<tr><td><b>Arrow keys</b></td><td>Move the selected shapes by a pixel, by ten with "
      "Shift; a run of moves is undone at once</td></tr>"
      "<tr><td><b>Page Up</b>, <b>Page Down</b></td><td>Raise, lower</td></tr>"
      "<tr><td><b>Home</b>, <b>End</b></td><td>To the front, to the back</td></tr>"
      "<tr><td><b>Ctrl++</b>, <b>Ctrl+-</b>, <b>Ctrl+0</b></td><td>Zoom in, zoom out, "
      "actual size</td></tr>"
      "<tr><td><b>F1</b></td><td>This page</td></tr>"
      "</table>"
      "<p>After a shape is drawn or pasted the select tool is chosen again. Drop an SVG file on "
      "the window to open it; an SVG from another program opens as an untitled import.</p>"
      "<h3>Without a mouse</h3>"
      "<table cellspacing='4'>"
      "<tr><td><b>Tab</b>, <b>Shift+Tab</b></td><td>Go through the tool buttons, Up and Dn, "
      "the colour grid and the picture; the control reached shows a dotted frame</td></tr>"
      "<tr><td><b>Space</b></td><td>Press the button that has the focus</td></tr>"
      "<tr><td><b>S</b>, <b>L</b>, <b>E</b>, <b>Shift+E</b>, <b>R</b>, <b>Shift+R</b></td>"
      "<td>Choose Select, Line, Hollow ellipse, Filled ellipse, Hollow rectangle, Filled "
      "rectangle (also in the Tools menu)</td></tr>"
      "<tr><td><b>Ctrl+Enter</b></td><td>Insert a shape of the chosen tool, 60 by 40 pixels, "
      "in the middle of what shows</td></tr>"
      "<tr><td>In the colour grid: <b>Left</b>, <b>Right</b>, <b>Home</b>, <b>End</b></td>"
      "<td>Move the cell cursor</td></tr>"
      "<tr><td>In the colour grid: <b>Space</b>, <b>Shift+Space</b></td><td>Take the cell as "
      "the outline colour (FG), as the fill colour (BG)</td></tr>"
      "<tr><td>In the picture: <b>Tab</b>, <b>Shift+Tab</b></td><td>Select the next, the "
      "previous shape from the top</td></tr>"
      "<tr><td>In the picture: <b>Ctrl+Tab</b>, <b>Ctrl+Shift+Tab</b></td><td>Leave the "
      "picture</td></tr>"
      "<tr><td>In the picture: <b>Alt+arrow keys</b></td><td>Move the current shape's second "
      "corner by a pixel, by ten with Shift</td></tr>"
      "</table>"
      "<p>A click gives the focus back to the window, and the frame goes.</p>"
      "<h3>Nothing is lost</h3>"
      "<p>Every finished action is kept in a recovery journal in ~/.local/state/plotwick "
      "(or $XDG_STATE_HOME/plotwick). If Plotwick ends without saving (a crash, a logout, "
      "or the close box on an untitled picture), the next start offers the picture back: "
      "Restore (Enter) brings back the picture, its file name and its undo history; Discard "
      "deletes it; Decide Later (Escape) keeps it and asks again at the next start. Quitting, or "
      "closing after saving or discarding, removes the journal. "
      "PLOTWICK_NO_RECOVERY=1 turns recovery off.</p>");
}

// The heading stays outside the translated string, so a new version number does not invalidate the
// translations. PLOTWICK_VERSION has to be a string literal, as it is joined to its neighbours at
// compile time.
QString AboutText() {
  return QStringLiteral("<h3>Plotwick " PLOTWICK_VERSION "</h3>") +
         QCoreApplication::translate("HelpMenu",
                                     "<p>A small, exact editor of vector shapes.</p>"
                                     "<p>Licence: MIT</p>");
}

// The bar owns the menu, and the menu owns its actions. The window is the context object of both
// connections: they are dropped when it is destroyed, so the captured reference is not used after
// that.
void AddHelpMenu(QMenuBar& bar, QWidget& window) {
  QMenu* menu = bar.addMenu(QObject::tr("&Help"));

  QAction* keys = menu->addAction(QObject::tr("&Keyboard and mouse"));
  // The platform's standard help key, which is F1 on Linux, as the keys page says.
  keys->setShortcut(QKeySequence::HelpContents);
  keys->setStatusTip(QObject::tr("What every button, key and pointer gesture does"));
  QObject::connect(keys, &QAction::triggered, &window, [&window] {
    OpenScrollingPage(window, QObject::tr("Keyboard and mouse"), KeyboardAndMouseText());
  });

  QAction* about = menu->addAction(QObject::tr("&About Plotwick"));
  // On macOS this role moves the entry to the application menu; on other desktops it stays here.
  about->setMenuRole(QAction::AboutRole);
  about->setStatusTip(QObject::tr("The version and licence of Plotwick"));
  QObject::connect(about, &QAction::triggered, &window,
                   [&window] { OpenPage(window, QObject::tr("About Plotwick"), AboutText()); });

  // Qt menus show no tooltips unless told to. The loop copies the status tips and so must come
  // after the actions and their tips are set; an action added below it would show its own caption
  // as the tooltip.
  menu->setToolTipsVisible(true);
  for (QAction* action : menu->actions()) action->setToolTip(action->statusTip());
}
