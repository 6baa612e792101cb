// The program in German: with LANG=de_DE.UTF-8 the window's own texts come from the shipped
// German translation (built from translations/plotwick_de.ts) and Qt's standard buttons from
// Qt's German translation; the buttons' captions, being names, stay as they are.
#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextCursor>

#include "app/edit_menu.h"
#include "app/file_menu.h"
#include "app/translations.h"
#include "tests/app/gui_app.h"
#include "tests/app/modal_answers.h"
#include "tests/app/window_fixture.h"

namespace {

// A laptop's screen of 1366 x 768 and, right of it, a small one of 1024 x 600, too low for
// the German keys page.
constexpr char kScreens[] =
    R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,)"
    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},)"
    R"( {"name": "small", "x": 1366, "y": 0, "width": 1024, "height": 600,)"
    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

class WindowGerman : public WindowTest {
 protected:
  void SetUp() override {
    // The locale and the screen are read when the application is made, in the first test's
    // SetUp.
    UseOffscreenScreens(kScreens);
    qputenv("LANG", "de_DE.UTF-8");
    for (const char* overriding : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) qunsetenv(overriding);
    static const QString installed = InstallTranslations(TestApplication());
    language = installed;
    WindowTest::SetUp();
  }
  QString language;
};

TEST_F(WindowGerman, MenusHintsAndStandardButtonsAreGermanAndCaptionsStay) {
  EXPECT_TRUE(language.startsWith("de")) << language.toStdString();
  const QList<QAction*> menus = Window().menuBar()->actions();
  ASSERT_EQ(menus.size(), 6);
  EXPECT_EQ(menus[0]->text(), "&Datei");
  EXPECT_EQ(menus[1]->text(), "&Bearbeiten");
  EXPECT_EQ(menus[2]->text(), "&Ansicht");
  EXPECT_EQ(menus[3]->text(), "B&ild");
  EXPECT_EQ(menus[4]->text(), "&Werkzeuge");
  EXPECT_EQ(menus[5]->text(), "&Hilfe");
  EXPECT_EQ(menus[0]->menu()->actions().first()->text(), "&Neu");

  const SpeedButtonView& line = Window().ViewOf(Form().SpeedButton2);
  EXPECT_EQ(line.toolTip(), "Linie");
  EXPECT_EQ(Form().SpeedButton2.Caption(), "Line");

  // The name of an undo step, from the editor, in the Edit menu.
  Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
  Drag({20, 20}, {100, 90});
  EXPECT_EQ(Window().Edit().UndoAction().text(),
            QString::fromUtf8("&Rückgängig: Gefülltes Rechteck zeichnen"));
  // The clipboard's steps too.
  Key(Qt::Key_C, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(Window().Edit().UndoAction().text(), QString::fromUtf8("&Rückgängig: Einfügen"));
  Window().Edit().DuplicateAction().trigger();
  Settle();
  EXPECT_EQ(Window().Edit().UndoAction().text(), QString::fromUtf8("&Rückgängig: Duplizieren"));
  Window().Edit().CutAction().trigger();
  Settle();
  EXPECT_EQ(Window().Edit().UndoAction().text(), QString::fromUtf8("&Rückgängig: Ausschneiden"));
  Window().Edit().UndoAction().trigger();
  Settle();
  EXPECT_EQ(Window().Edit().RedoAction().text(),
            QString::fromUtf8("&Wiederherstellen: Ausschneiden"));

  // A standard button of Qt's, in the About page.
  menus[5]->menu()->actions().last()->trigger();
  Settle();
  auto* about = Window().findChild<QMessageBox*>();
  ASSERT_NE(about, nullptr);
  QAbstractButton* close = about->button(QMessageBox::Close);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text().remove(QLatin1Char('&')), QString::fromUtf8("Schließen"));
  EXPECT_TRUE(about->text().contains("Lizenz: MIT")) << about->text().toStdString();
  about->close();
}

// The German menus are longer; shrunk, the window still shows them all, and every control.
// Every step the editor names has an English text and a German one of its own: a name left
// out of the translation would show in English.
TEST_F(WindowGerman, EveryUndoStepHasAGermanName) {
  for (std::size_t i = 0; i < kStepNameCount; ++i) {
    const auto name = static_cast<TStepName>(i);
    const QString english = QString::fromUtf8(StepNameText(name));
    EXPECT_FALSE(english.isEmpty()) << i;
    const QString german = EditorText(name);
    EXPECT_FALSE(german.isEmpty()) << english.toStdString();
    EXPECT_NE(german, english) << english.toStdString() << " is not translated";
  }
}

TEST_F(WindowGerman, ShrunkTheWindowStillShowsTheGermanMenusAndEveryControl) {
  ExpectEveryControlShownWhenShrunk();
}

// The keys page fits the free area of the window's screen, and scrolls where it would not
// fit, so that its Close button can always be reached; scrolled down, its last lines show.
TEST_F(WindowGerman, TheKeysPageFitsTheScreenAndScrolls) {
  struct Case {
    const char* screen;
    QSize size;
    bool scrolls;
  };
  for (const Case& row : {Case{"laptop", {1366, 768}, true}, Case{"small", {1024, 600}, true}}) {
    SCOPED_TRACE(row.screen);
    QScreen* screen = nullptr;
    for (QScreen* each : QGuiApplication::screens())
      if (each->name() == QLatin1String(row.screen)) screen = each;
    ASSERT_NE(screen, nullptr);
    Window().move(screen->geometry().topLeft());
    Settle();
    ASSERT_EQ(Window().screen(), screen);
    const QRect room = screen->availableGeometry();
    EXPECT_EQ(room.size(), row.size);

    Window().menuBar()->actions().at(5)->menu()->actions().first()->trigger();
    Settle();
    auto* page = Window().findChild<QDialog*>(QString::fromUtf8("Tastatur und Maus"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    EXPECT_LE(page->frameGeometry().height(), room.height());
    EXPECT_LE(page->frameGeometry().width(), room.width());
    EXPECT_TRUE(room.contains(page->frameGeometry())) << "the page lies on the window's screen";
    auto* buttons = page->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text().remove(QLatin1Char('&')), QString::fromUtf8("Schließen"));
    EXPECT_TRUE(close->isVisible());
    EXPECT_TRUE(page->rect().contains(QRect(close->mapTo(page, QPoint(0, 0)), close->size())))
        << "the Close button lies inside the page";

    auto* browser = page->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8("Rückgängig")));
    QScrollBar& scroll = *browser->verticalScrollBar();
    EXPECT_EQ(scroll.maximum() > 0, row.scrolls) << "page " << page->height() << " high";
    scroll.setValue(scroll.maximum());
    const QTextCursor last =
        browser->cursorForPosition(QPoint(10, browser->viewport()->height() - 10));
    EXPECT_GT(last.position(), browser->document()->characterCount() - 200)
        << "scrolled to the end, the page's end shows";

    close->click();
    Settle();
    EXPECT_EQ(Window().findChild<QDialog*>(), nullptr) << "closed, the page is freed";
  }
}

// A refused file is explained in German: the message box, its buttons and the reason the
// picture reader gives.
TEST_F(WindowGerman, ARefusedFileIsExplainedInGerman) {
  QTemporaryDir folder;
  const QString broken = QDir(folder.path()).filePath("broken.svg");
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<svg xmlns='http://www.w3.org/2000/svg'>\n<rect x='1'\n");
  file.close();
  ModalAnswers answers;
  answers.ClickInBox(QMessageBox::Ok);
  Window().File().OpenAfterAsking(broken);
  EXPECT_EQ(answers.Pending(), 0u);
  ASSERT_EQ(answers.BoxTexts().size(), 1u);
  const std::string text = answers.BoxTexts()[0].toStdString();
  EXPECT_NE(text.find("Das Bild konnte nicht geöffnet werden."), std::string::npos) << text;
  EXPECT_NE(text.find("endet, bevor das Bild vollständig ist"), std::string::npos) << text;
  EXPECT_NE(text.find("Das geöffnete Bild bleibt, wie es war."), std::string::npos) << text;
}

}  // namespace
