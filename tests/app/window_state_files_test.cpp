// The settings and state files at start when they are not what this program writes: named
// pipes, links to devices, sparse files larger than any of ours, folders, files cut at any
// byte. The start must neither wait nor read without end; what cannot be read is set aside,
// kept, and said. A hang is the fault, so the binary has a short timeout and each test an
// alarm. Also an imported picture left unsaved comes back under its name.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "app/file_menu.h"
#include "app/recent_files.h"
#include "app/recovery.h"
#include "tests/app/modal_answers.h"
#include "tests/app/window_fixture.h"

namespace {

void MakeFifo(const QString& path) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

void MakeSparse(const QString& path, qint64 size) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(size));
}

class StateFiles : public WindowTest {
 protected:
  void SetUp() override {
    ::alarm(30);
    WindowTest::SetUp();
  }
  void TearDown() override {
    fRecovery.reset();
    WindowTest::TearDown();
    ::alarm(0);
  }
  QString State() const { return fDir.filePath("state"); }
  Recovery& MakeRecovery() {
    fRecovery = std::make_unique<Recovery>(Window(), QFile::encodeName(State()).toStdString());
    return *fRecovery;
  }
  QTemporaryDir fDir;
  std::unique_ptr<Recovery> fRecovery;
};

// Every kind of entry named like a journal that is none: one message names each, set aside.
TEST_F(StateFiles, SpecialJournalsAreSetAsideAndSaidWithoutWaiting) {
  ASSERT_TRUE(QDir().mkpath(State()));
  MakeFifo(State() + "/1-pipe.journal");
  ASSERT_TRUE(QFile::link("/dev/zero", State() + "/2-zero.journal"));
  MakeSparse(State() + "/3-huge.journal", qint64{64} << 30);
  ASSERT_TRUE(QDir().mkpath(State() + "/4-folder.journal"));
  ModalAnswers answers;
  answers.ClickInBox(QMessageBox::Ok);
  EXPECT_FALSE(MakeRecovery().Start({}));
  EXPECT_EQ(answers.Pending(), 0u);
  EXPECT_EQ(answers.Unexpected(), 0);
  ASSERT_EQ(answers.BoxTexts().size(), 1u);
  const QString text = answers.BoxTexts()[0];
  EXPECT_TRUE(text.contains("could not be read")) << text.toStdString();
  for (const char* name : {"1-pipe", "2-zero", "3-huge", "4-folder"}) {
    EXPECT_TRUE(text.contains(QString(name) + ".unreadable")) << name << ": " << text.toStdString();
    const QFileInfo aside(State() + "/" + name + ".unreadable");
    EXPECT_TRUE(aside.exists() || aside.isSymLink()) << name << " kept";
  }
  EXPECT_TRUE(QFileInfo(State() + "/3-huge.unreadable").size() == (qint64{64} << 30));
  EXPECT_TRUE(fRecovery->IsOn()) << "this program's own journal goes on";
  fRecovery->End();
}

// The user's settings file a named pipe (and, another time, a link to a device, a huge sparse
// file, or a pipe where QSettings keeps its lock): the window starts, the file is set aside
// whole, and the list starts afresh and is kept again.
TEST_F(StateFiles, ASpecialSettingsFileIsSetAsideAndTheWindowStarts) {
  const QString settings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           "/plotwick/plotwick.conf";
  struct Case {
    const char* what;
    QString path;
    std::function<void(const QString&)> make;
  };
  const Case cases[] = {
      {"a named pipe", settings, MakeFifo},
      {"a link to /dev/zero", settings,
       [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); }},
      {"a sparse file of 64 GiB", settings,
       [](const QString& p) { MakeSparse(p, qint64{64} << 30); }},
      {"a pipe as its lock", settings + ".lock", MakeFifo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DestroyWindow();
    QFile::remove(settings);
    QFile::remove(settings + ".unreadable");
    QFile::remove(settings + ".lock.unreadable");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).path()));
    c.make(c.path);
    WindowTest::SetUp();  // the next start
    RecentFiles& recent = Window().File().Recent();
    EXPECT_TRUE(recent.Files().isEmpty());
    EXPECT_TRUE(recent.Problem().contains(c.path)) << recent.Problem().toStdString();
    const QFileInfo aside(c.path + ".unreadable");
    EXPECT_TRUE(aside.exists() || aside.isSymLink()) << "kept";
    {
      // Said once over the window, naming the file; a second ask says nothing more.
      ModalAnswers answers;
      answers.ClickInBox(QMessageBox::Ok);
      EXPECT_TRUE(Window().File().TellSettingsProblem());
      EXPECT_FALSE(Window().File().TellSettingsProblem());
      EXPECT_EQ(answers.Unexpected(), 0);
      ASSERT_EQ(answers.BoxTexts().size(), 1u);
      EXPECT_TRUE(answers.BoxTexts()[0].contains(c.path)) << answers.BoxTexts()[0].toStdString();
    }
    recent.Add(fDir.filePath("a.svg"));
    EXPECT_TRUE(QFileInfo(settings).isFile()) << "written afresh";
    EXPECT_EQ(RecentFiles(settings).Files(), QStringList{fDir.filePath("a.svg")});
    QFile::remove(c.path + ".unreadable");
  }
  DestroyWindow();
  WindowTest::SetUp();  // a start with the settings written afresh: nothing to say
  EXPECT_TRUE(Window().File().Recent().Problem().isEmpty());
  EXPECT_FALSE(Window().File().TellSettingsProblem());
  Window().File().Recent().Clear();
}

// A settings file cut at every byte reads without fault: the list is the first of the names
// in order, the last perhaps cut, and the folder is the one written or none.
TEST(StateSettings, ASettingsFileCutAtEveryByteReadsAPrefix) {
  ::alarm(30);
  QTemporaryDir dir;
  const QString whole = dir.filePath("whole.conf");
  QStringList names;
  {
    RecentFiles recent(whole);
    for (int i = 0; i < RecentFiles::kMostFiles; ++i) {
      names.prepend(QStringLiteral("/pictures/f\u00e4rg %1 \"q\".svg").arg(i));
      recent.Add(names.front());
    }
  }
  QFile file(whole);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_GT(bytes.size(), 200);
  ASSERT_EQ(RecentFiles(whole).Files(), names);
  const QString cut = dir.filePath("cut.conf");
  for (qsizetype at = 0; at <= bytes.size(); ++at) {
    {
      QFile out(cut);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
      out.write(bytes.left(at));
    }
    const RecentFiles recent(cut);
    const QStringList& files = recent.Files();
    ASSERT_LE(files.size(), RecentFiles::kMostFiles) << at;
    EXPECT_TRUE(recent.Problem().isEmpty());
    for (qsizetype i = 0; i < files.size(); ++i) {
      // Every whole name in its place; a cut one only as the last.
      if (files[i] == names[i]) continue;
      EXPECT_EQ(i, files.size() - 1) << "cut at " << at << ": " << files[i].toStdString();
    }
    EXPECT_TRUE(recent.LastFolder().isEmpty() ||
                QStringLiteral("/pictures").startsWith(recent.LastFolder()))
        << at << ": " << recent.LastFolder().toStdString();
  }
  ::alarm(0);
}

// An imported picture, unmodified, left by the close box: it is unsaved work (it is in no
// file of ours), kept, offered at the next start and restored under the name it came from.
TEST_F(StateFiles, AnImportedPictureIsKeptAndComesBackUnderItsName) {
  const QString chart = fDir.filePath("chart.svg");
  {
    QFile file(chart);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "<svg xmlns='http://www.w3.org/2000/svg' width='376' height='307'>"
        "<rect x='20' y='20' width='100' height='50' fill='red'/></svg>");
  }
  MakeRecovery().Start(chart);
  Settle();
  ASSERT_EQ(Window().windowTitle(), "chart (imported)[*] - Plotwick");
  ASSERT_FALSE(Window().isWindowModified());
  {
    ModalAnswers answers;  // none: the picture is untitled
    ASSERT_TRUE(Window().close());
    EXPECT_EQ(answers.Unexpected(), 0);
  }
  fRecovery->End();
  fRecovery.reset();
  EXPECT_EQ(QDir(State()).entryList({"*.journal"}, QDir::Files).size(), 1)
      << "kept as unsaved work";

  DestroyWindow();
  WindowTest::SetUp();
  {
    ModalAnswers answers;
    answers.PressKey(Qt::Key_Return);
    EXPECT_TRUE(MakeRecovery().Start({}));
    EXPECT_EQ(answers.Unexpected(), 0);
  }
  Settle();
  EXPECT_EQ(Window().Document().ImportedFrom(), chart);
  EXPECT_FALSE(Window().Document().HasFile());
  EXPECT_EQ(Window().windowTitle(), "chart (imported)[*] - Plotwick");
  EXPECT_EQ(Form().Metas().size(), 1u);
  fRecovery->End();
}

}  // namespace
