// File > Open Recent and the folder the file dialogs start in, kept in the settings of the
// test binary's own temporary home (see gui_app.cpp).
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/file_menu.h"
#include "tests/app/modal_answers.h"
#include "tests/app/window_fixture.h"

namespace {

// Checks the list of recent pictures and the last used folder, through a real window's File menu
// and on RecentFiles objects alone. The window tests write pictures with a separate form and
// document, open or save them through File(), and read the outcome from the menu's actions, the
// title and the dialogs' start folders. Settings outlive a window, so SetUp empties them and
// Restart builds a second window that must find them again. Boxes and dialogs block their caller,
// so their answers are queued in a ModalAnswers before the call that opens them.
class WindowRecent : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    File().Recent().Clear();
    File().Recent().SetLastFolder({});
  }
  FileMenu& File() { return Window().File(); }
  // A saved picture of one shape at `name` in `folder`, made by another window's document.
  QString SavedPicture(const QTemporaryDir& folder, const QString& name) {
    // A form of its own, so that the picture in the window under test is not touched.
    TForm1 other;
    PictureDocument document(other);
    other.SpeedButton5.Click();
    other.Image1.OnMouseDown(&other.Image1, mbLeft, ssLeft, 30, 40);
    other.Image1.OnMouseUp(&other.Image1, mbLeft, 0, 200, 150);
    const QString path = QDir(folder.path()).filePath(name);
    EXPECT_EQ(document.SaveAs(path), std::nullopt);
    return path;
  }
  // The recent pictures' items, without "Clear List".
  QList<QAction*> RecentItems() {
    QList<QAction*> items;
    // Pictures are told apart by the path in their action's data. Menu order is kept, so index 0
    // is the newest.
    for (QAction* action : File().RecentMenu().actions())
      if (!action->isSeparator() && !action->data().toString().isEmpty()) items.append(action);
    return items;
  }
  QStringList RecentNames() {
    QStringList names;
    for (const QAction* action : RecentItems()) names.append(action->text());
    return names;
  }
  QAction* ClearListAction() {
    const QList<QAction*> actions = File().RecentMenu().actions();
    // Goes by position: the item must stay the menu's last. An empty menu gives nullptr, so test
    // for that before use.
    return actions.isEmpty() ? nullptr : actions.last();
  }
  // Makes the picture differ from its file.
  void DrawBlock() {
    // The click picks the tool, and only then does the drag add a shape.
    Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
    Drag({20, 20}, {100, 90});
  }
  // A window made anew, as the next start of the program makes it.
  void Restart() {
    DestroyWindow();
    // The base SetUp is named outright, since this class's own would clear the list and folder
    // that the tests expect to find again.
    WindowTest::SetUp();
  }

  // Two folders, so that tooltips and dialog start folders can tell where a picture came from.
  QTemporaryDir fOne;
  QTemporaryDir fTwo;
};

TEST_F(WindowRecent, OpenedAndSavedPicturesAreListedNewestFirstAndKeptForTheNextStart) {
  EXPECT_FALSE(File().RecentMenu().menuAction()->isEnabled()) << "nothing to list yet";
  const QString a = SavedPicture(fOne, "a.svg");
  const QString b = SavedPicture(fOne, "b & c.svg");
  const QString c = SavedPicture(fTwo, "c.svg");
  for (const QString& path : {a, b, c}) File().OpenAfterAsking(path);
  // A single & in an action's text marks a shortcut letter, so the one in the file name has to be
  // doubled.
  EXPECT_EQ(RecentNames(), (QStringList{"c.svg", "b && c.svg", "a.svg"}));
  EXPECT_EQ(RecentItems()[0]->toolTip(), QDir::toNativeSeparators(fTwo.path()));
  EXPECT_EQ(RecentItems()[2]->toolTip(), QDir::toNativeSeparators(fOne.path()));
  EXPECT_TRUE(File().RecentMenu().menuAction()->isEnabled());

  // Opened again, a picture moves to the top; a save adds the picture it wrote.
  File().OpenAfterAsking(a);
  {
    ModalAnswers answers;
    answers.ChooseFile(QDir(fTwo.path()).filePath("saved.svg"));
    File().SaveAs();
    // Fails if the save dialog never came up to take its answer.
    EXPECT_EQ(answers.Pending(), 0u);
  }
  // Moved, not listed twice: c, b, a becomes a, c, b, and the save then goes on top.
  EXPECT_EQ(RecentNames(), (QStringList{"saved.svg", "a.svg", "c.svg", "b && c.svg"}));

  // The list is in the user's settings folder, and the next start lists it.
  const QString settings = qEnvironmentVariable("XDG_CONFIG_HOME") + "/plotwick/plotwick.conf";
  EXPECT_TRUE(QFileInfo::exists(settings)) << settings.toStdString();
  EXPECT_TRUE(settings.startsWith(QDir::homePath())) << "the tests' own home";
  Restart();
  EXPECT_EQ(RecentNames(), (QStringList{"saved.svg", "a.svg", "c.svg", "b && c.svg"}));
  EXPECT_EQ(Window().windowTitle(), "Plotwick[*]") << "a start opens nothing by itself";
}

TEST_F(WindowRecent, TheListKeepsTheTenNewest) {
  QStringList opened;
  for (int i = 0; i < 12; ++i) {
    opened.prepend(SavedPicture(fOne, QStringLiteral("p%1.svg").arg(i)));
    File().OpenAfterAsking(opened.first());
  }
  // The names run from p11 down to p0, so the cut drops p1 and p0 and leaves p2 last.
  opened.resize(10);
  EXPECT_EQ(File().Recent().Files(), opened);
  ASSERT_EQ(RecentItems().size(), 10);
  EXPECT_EQ(RecentItems().first()->text(), "p11.svg");
  EXPECT_EQ(RecentItems().last()->text(), "p2.svg");
}

TEST_F(WindowRecent, ChoosingAPictureAsksAboutUnsavedWorkAsOpenDoes) {
  const QString a = SavedPicture(fOne, "a.svg");
  const QString b = SavedPicture(fOne, "b.svg");
  File().OpenAfterAsking(a);
  File().OpenAfterAsking(b);
  DrawBlock();
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Cancel);
    RecentItems()[1]->trigger();  // a.svg
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(answers.Unexpected(), 0);
  }
  EXPECT_EQ(Window().windowTitle(), "b.svg[*] - Plotwick");
  // The shape read from b.svg and the block drawn on it.
  EXPECT_EQ(Form().Metas().size(), 2u) << "Cancel keeps the work";
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Discard);
    // Index 1 is still a.svg only because the cancelled try did not reorder the list.
    RecentItems()[1]->trigger();
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(answers.Unexpected(), 0);
  }
  EXPECT_EQ(Window().windowTitle(), "a.svg[*] - Plotwick");
  EXPECT_EQ(Form().Metas().size(), 1u);
  EXPECT_EQ(RecentNames(), (QStringList{"a.svg", "b.svg"}));
}

TEST_F(WindowRecent, AVanishedPictureIsTakenOffTheListWithAMessage) {
  const QString a = SavedPicture(fOne, "a.svg");
  const QString gone = SavedPicture(fOne, "gone.svg");
  File().OpenAfterAsking(gone);
  File().OpenAfterAsking(a);
  DrawBlock();
  // Removed only after it was opened, so the list still names it.
  ASSERT_TRUE(QFile::remove(gone));
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Ok);  // the message only: no question about the work
    RecentItems()[1]->trigger();
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(answers.Unexpected(), 0);
    ASSERT_EQ(answers.BoxTexts().size(), 1u);
    EXPECT_TRUE(answers.BoxTexts()[0].contains("gone.svg")) << answers.BoxTexts()[0].toStdString();
  }
  EXPECT_EQ(RecentNames(), QStringList{"a.svg"});
  EXPECT_EQ(Window().windowTitle(), "a.svg[*] - Plotwick");
  EXPECT_TRUE(Window().isWindowModified()) << "the open picture is left alone";
  // The new window reads the stored list, which shows that the removal was saved and not just
  // taken off the menu.
  Restart();
  EXPECT_EQ(RecentNames(), QStringList{"a.svg"});
}

TEST_F(WindowRecent, ClearListEmptiesItForGood) {
  File().OpenAfterAsking(SavedPicture(fOne, "a.svg"));
  ASSERT_NE(ClearListAction(), nullptr);
  // Also confirms that the last action, which ClearListAction relies on, is the right one.
  EXPECT_EQ(ClearListAction()->text(), "&Clear List");
  ClearListAction()->trigger();
  EXPECT_TRUE(RecentItems().isEmpty());
  EXPECT_FALSE(File().RecentMenu().menuAction()->isEnabled());
  Restart();
  EXPECT_TRUE(RecentItems().isEmpty());
}

TEST_F(WindowRecent, FileDialogsStartInTheFolderLastUsed) {
  const QString a = SavedPicture(fOne, "a.svg");
  {
    ModalAnswers answers;
    answers.ChooseFile(a);
    File().Open();
    answers.ChooseFile(QDir(fTwo.path()).filePath("copy.svg"));
    File().SaveAs();
    answers.CancelFileDialog();
    File().Open();
    EXPECT_EQ(answers.Pending(), 0u);
    // One entry for each dialog, in order: Open, Save As, Open. The second should start where
    // a.svg was opened, the third where copy.svg was saved.
    ASSERT_EQ(answers.FileDialogFolders().size(), 3u);
    EXPECT_EQ(answers.FileDialogFolders()[1], QDir(fOne.path()).absolutePath());
    EXPECT_EQ(answers.FileDialogFolders()[2], QDir(fTwo.path()).absolutePath());
  }
  Restart();
  {
    ModalAnswers answers;
    answers.CancelFileDialog();
    File().Open();
    ASSERT_EQ(answers.FileDialogFolders().size(), 1u);
    // The cancelled dialog before the restart must not have changed the stored folder.
    EXPECT_EQ(answers.FileDialogFolders()[0], QDir(fTwo.path()).absolutePath());
  }
}

// Before any dialog was used, and with a picture that has no folder of its own, the dialogs
// start in the user's pictures folder, else in the home folder; never in the folder the
// program was started from. The home is the test binary's temporary one.
TEST_F(WindowRecent, TheFirstDialogStartsInThePicturesFolderElseAtHome) {
  const QDir home(QDir::homePath());
  const QString userDirs =
      QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
          .filePath("user-dirs.dirs");
  ASSERT_TRUE(home.absolutePath().startsWith(QDir::tempPath())) << "never the real home";
  ASSERT_FALSE(QFileInfo::exists(home.filePath("Pictures")));
  const QString started = QDir::currentPath();
  QDir::setCurrent(fTwo.path());  // where the program was started from
  struct Case {
    const char* folder;    // made in the home folder; empty: none
    const char* userDirs;  // the XDG_PICTURES_DIR line of user-dirs.dirs; empty: no file
    const char* expected;  // relative to the home folder
  };
  const Case cases[] = {
      {"", "", "."},
      {"Pictures", "", "Pictures"},
      {"Bilder", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Bilder"},
      {"", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n", "."},  // named but not there
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.expected);
    if (*row.folder) {
      ASSERT_TRUE(home.mkpath(row.folder));
    }
    if (*row.userDirs) {
      QFile file(userDirs);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(row.userDirs);
    }
    const QString expected = QDir::cleanPath(home.filePath(row.expected));
    EXPECT_EQ(FirstDialogFolder(), expected);
    ModalAnswers answers;
    answers.CancelFileDialog();
    File().SaveAs();
    answers.CancelFileDialog();
    Window().File().ExportAction().trigger();
    answers.CancelFileDialog();
    File().Open();
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(answers.Unexpected(), 0);
    EXPECT_EQ(answers.FileDialogFolders(), (std::vector<QString>(3, expected)))
        << "Save As, Export and Open";
    if (*row.folder) {
      ASSERT_TRUE(home.rmdir(row.folder));
    }
    QFile::remove(userDirs);
  }

  // Once a dialog chose a file, the next one starts where that was.
  ASSERT_TRUE(home.mkpath("Pictures"));
  {
    ModalAnswers answers;
    answers.ChooseFile(QDir(fOne.path()).filePath("one.svg"));
    File().SaveAs();
    answers.CancelFileDialog();
    Window().File().ExportAction().trigger();
    ASSERT_EQ(answers.FileDialogFolders().size(), 2u);
    EXPECT_EQ(answers.FileDialogFolders()[0], home.filePath("Pictures"));
    EXPECT_EQ(answers.FileDialogFolders()[1], QDir(fOne.path()).absolutePath());
  }
  ASSERT_TRUE(home.rmdir("Pictures"));
  QDir::setCurrent(started);
}

// Settings that cannot be written (here their folder is a file) keep the list in memory for
// the run; nothing fails and nothing is written.
TEST(RecentFilesSettings, UnwritableSettingsKeepTheListInMemoryOnly) {
  QTemporaryDir home;
  const QString blocker = QDir(home.path()).filePath("plotwick");
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString settings = blocker + "/plotwick.conf";
  RecentFiles recent(settings);
  recent.Add(QDir(home.path()).filePath("a.svg"));
  recent.Add(QDir(home.path()).filePath("b.svg"));
  recent.Remove(QDir(home.path()).filePath("a.svg"));
  EXPECT_EQ(recent.Files(), QStringList{QDir(home.path()).filePath("b.svg")});
  // SetLastFolder is not called here, so the folder has to follow from the pictures added.
  EXPECT_EQ(recent.LastFolder(), QDir(home.path()).absolutePath());
  recent.Clear();
  EXPECT_TRUE(recent.Files().isEmpty());
  EXPECT_TRUE(QFileInfo(blocker).isFile()) << "nothing was written in its place";
}

// A settings file with the same path twice or more than ten gives a clean list.
TEST(RecentFilesSettings, ADamagedListIsCleanedOnReading) {
  QTemporaryDir home;
  const QString settings = QDir(home.path()).filePath("plotwick.conf");
  {
    // The inner block matters: QSettings writes its pending changes when destroyed, so the file is
    // complete before RecentFiles reads it.
    QSettings raw(settings, QSettings::IniFormat);
    QStringList files;
    // Gives 28 entries: paths 0 to 11, then 0 and 1 again, each followed by an empty string.
    for (int i = 0; i < 14; ++i) files << QStringLiteral("/p/%1.svg").arg(i % 12) << QString();
    raw.setValue("RecentFiles/Files", files);
  }
  const RecentFiles recent(settings);
  // Without repeats and empty entries 12 paths remain; the limit keeps the first ten, /p/0.svg to
  // /p/9.svg, in their stored order.
  ASSERT_EQ(recent.Files().size(), RecentFiles::kMostFiles);
  EXPECT_EQ(recent.Files().first(), "/p/0.svg");
  EXPECT_EQ(recent.Files().last(), "/p/9.svg");
}

}  // namespace
