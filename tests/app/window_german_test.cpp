// The program in German: with LANG=de_DE.UTF-8 the window's own texts come from the shipped
// German translation (built from translations/plotwick_de.ts) and Qt's standard buttons from
// Qt's German translation; the buttons' captions, being names, stay as they are.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/edit_menu.h"
#include "app/file_menu.h"
#include "app/translations.h"
#include "tests/app/gui_app.h"
#include "tests/app/modal_answers.h"
#include "tests/app/window_fixture.h"

namespace {

class WindowGerman : public WindowTest {
 protected:
  void SetUp() override {
    // The locale is read when the application is made, in the first test's SetUp.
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
  ASSERT_EQ(menus.size(), 4);
  EXPECT_EQ(menus[0]->text(), "&Datei");
  EXPECT_EQ(menus[1]->text(), "&Bearbeiten");
  EXPECT_EQ(menus[2]->text(), "&Ansicht");
  EXPECT_EQ(menus[3]->text(), "&Hilfe");
  EXPECT_EQ(menus[0]->menu()->actions().first()->text(), "&Neu");

  const SpeedButtonView& line = Window().ViewOf(Form().SpeedButton2);
  EXPECT_EQ(line.toolTip(), "Linie");
  EXPECT_EQ(Form().SpeedButton2.Caption(), "Line");

  // The name of an undo step, from the editor, in the Edit menu.
  Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
  Drag({20, 20}, {100, 90});
  EXPECT_EQ(Window().Edit().UndoAction().text(),
            QString::fromUtf8("&Rückgängig: Gefülltes Rechteck zeichnen"));

  // A standard button of Qt's, in the About page.
  menus[3]->menu()->actions().last()->trigger();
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
TEST_F(WindowGerman, ShrunkTheWindowStillShowsTheGermanMenusAndEveryControl) {
  ExpectEveryControlShownWhenShrunk();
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
