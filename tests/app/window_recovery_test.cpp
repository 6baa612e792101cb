// Recovery on the real window: the restore question at start, what Restore and Discard do,
// several journals, the file named at start, unreadable journals, an unusable state folder,
// and which ends keep the journal. Journals are left behind as a killed program leaves them.
#include <sys/stat.h>
#include <utime.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/file_menu.h"
#include "app/recovery.h"
#include "editor/recovery/journal.h"
#include "editor/recovery/journal_file.h"
#include "tests/app/modal_answers.h"
#include "tests/app/window_fixture.h"
#include "tests/editor/form1_driver.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

std::vector<TShapeData> PictureOf(const TForm1& form) {
  std::vector<TShapeData> picture;
  for (const auto& shape : form.Metas()) picture.push_back(TShapeData::Of(*shape));
  return picture;
}

// What a session left in its journal.
struct LeftJournal {
  std::string Path;
  std::vector<TShapeData> Picture;
  std::size_t Steps = 0;
};

class WindowRecovery : public WindowTest {
 protected:
  void TearDown() override {
    fRecovery.reset();
    WindowTest::TearDown();
  }
  std::string Folder() const { return QFile::encodeName(fDir.filePath("state")).toStdString(); }
  QString PathOf(const QString& name) const { return fDir.filePath(name); }

  // The journal a program leaves when it is killed after `session`, which may name the
  // picture; last changed `age` seconds ago.
  LeftJournal LeaveJournal(const std::function<void(TForm1&, std::string&)>& session, int age = 0) {
    std::string error;
    auto file = TJournalFile::Create(Folder(), error);
    EXPECT_TRUE(file) << error;
    TForm1 form;
    std::string name;
    TJournal journal(form.History(), *file, {1, 0});
    journal.FileName = [&name] { return name; };
    EXPECT_TRUE(journal.Start());
    session(form, name);
    journal.Detach();
    LeftJournal left{file->Path(), PictureOf(form), form.History().UndoCount()};
    file.reset();  // its lock goes with it, as with a killed program
    if (age) {
      const utimbuf times{std::time(nullptr) - age, std::time(nullptr) - age};
      ::utime(left.Path.c_str(), &times);
    }
    return left;
  }
  static void TwoShapesAndAMove(TForm1& form, std::string&) {
    driver::Create(form, form.SpeedButton6, 20, 20, 120, 90);
    driver::Create(form, form.SpeedButton2, 30, 200, 300, 250);
    driver::Drag(form, 300, 250, 340, 280);
  }
  Recovery& MakeRecovery() {
    fRecovery = std::make_unique<Recovery>(Window(), Folder());
    return *fRecovery;
  }
  static void ExpectAllAnswered(const ModalAnswers& answers) {
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(answers.Unexpected(), 0);
  }
  void ExpectShown(const char* when) {
    Settle();
    EXPECT_EQ(FirstDifference(ReferenceRaster(Form()), Form().Image1.Picture()), "") << when;
  }

  QTemporaryDir fDir;
  std::unique_ptr<Recovery> fRecovery;
};

// The user's check: a killed program's untitled drawing comes back with Enter, marked as
// modified, and Ctrl+Z undoes its last action, then the rest, back to where it began.
TEST_F(WindowRecovery, EnterRestoresTheUntitledPictureWithItsUndoHistory) {
  const LeftJournal left = LeaveJournal(TwoShapesAndAMove);
  {
    ModalAnswers answers;
    answers.PressKey(Qt::Key_Return);
    EXPECT_TRUE(MakeRecovery().Start({}));
    ExpectAllAnswered(answers);
    ASSERT_EQ(answers.BoxTexts().size(), 1u);
    EXPECT_TRUE(answers.BoxTexts()[0].startsWith(
        "Plotwick closed without saving an untitled picture.\nIts last change was made on "))
        << answers.BoxTexts()[0].toStdString();
  }
  EXPECT_EQ(PictureOf(Form()), left.Picture);
  EXPECT_EQ(Window().windowTitle(), "Plotwick[*]");
  EXPECT_TRUE(Window().isWindowModified());
  ExpectShown("restored");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(left.Path))) << "taken over by this program";
  ASSERT_TRUE(fRecovery->File());
  EXPECT_TRUE(QFile::exists(QString::fromStdString(fRecovery->File()->Path())));

  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(TShapeData::Of(*Form().Metas().back()).Corners,
            (std::array<std::int32_t, 4>{30, 200, 300, 250}))
      << "the move undone";
  for (std::size_t i = 1; i < left.Steps; ++i) Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Form().Metas().empty());
  EXPECT_FALSE(Form().History().CanUndo());
  EXPECT_FALSE(Window().isWindowModified()) << "the session began with an empty picture";
  ExpectShown("undone");
}

TEST_F(WindowRecovery, DiscardDeletesTheJournalAndStartsEmpty) {
  const LeftJournal left = LeaveJournal(TwoShapesAndAMove);
  ModalAnswers answers;
  answers.ClickInBox(QMessageBox::Discard);
  EXPECT_FALSE(MakeRecovery().Start({}));
  ExpectAllAnswered(answers);
  EXPECT_TRUE(Form().Metas().empty());
  EXPECT_FALSE(Window().isWindowModified());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(left.Path)));
  EXPECT_TRUE(fRecovery->IsOn());
}

// Escape, like the close box, decides later: nothing is restored or deleted, and the next
// start asks again. The question is the window's own, centred over it wherever it is, and
// says what each button does.
TEST_F(WindowRecovery, EscapeDecidesLaterAndTheQuestionIsCentredOverTheWindow) {
  const LeftJournal left = LeaveJournal(TwoShapesAndAMove);
  const QRect room = Window().screen()->availableGeometry();
  Window().move(room.right() - Window().frameGeometry().width() - 20, room.top() + 30);
  Settle();
  const QPoint centre = Window().frameGeometry().center();
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(testing::Message() << "start " << start);
    ModalAnswers answers;
    answers.Answer([&](QWidget& dialog) {
      EXPECT_EQ(dialog.parentWidget(), &Window());
      EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
      const QPoint off = dialog.frameGeometry().center() - centre;
      EXPECT_LE(std::abs(off.x()), 2) << "centred across the window";
      EXPECT_LE(std::abs(off.y()), 2) << "centred down the window";
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Ignore));
      ASSERT_NE(box->button(QMessageBox::Ignore), nullptr);
      EXPECT_EQ(box->button(QMessageBox::Ignore)->text(), "Decide &Later");
      EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
      for (const char* told : {"Restore brings the picture back", "Discard deletes",
                               "Decide Later keeps it and asks again"})
        EXPECT_TRUE(box->informativeText().contains(told)) << told;
      QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_FALSE(MakeRecovery().Start({}));
    ExpectAllAnswered(answers);
    EXPECT_TRUE(Form().Metas().empty()) << "nothing restored";
    EXPECT_TRUE(QFile::exists(QString::fromStdString(left.Path))) << "the journal is kept";
    fRecovery->End();
    fRecovery.reset();
  }
  // Asked a third time, Restore still brings it back whole.
  ModalAnswers answers;
  answers.ClickInBox(QMessageBox::Yes);
  EXPECT_TRUE(MakeRecovery().Start({}));
  ExpectAllAnswered(answers);
  EXPECT_EQ(PictureOf(Form()), left.Picture);
}

// Newest first, one question each; once one is restored, the others wait for the next start.
TEST_F(WindowRecovery, SeveralJournalsAreOfferedNewestFirst) {
  const auto named = [](const char* file) {
    return [file](TForm1& form, std::string& name) {
      driver::Create(form, form.SpeedButton6, 20, 20, 120, 90);
      name = file;
      form.History().MarkClean();
      driver::Create(form, form.SpeedButton5, 50, 50, 150, 120);
    };
  };
  const LeftJournal oldest = LeaveJournal(named("/tmp/oldest.svg"), 300);
  const LeftJournal older = LeaveJournal(named("/tmp/older.svg"), 200);
  const LeftJournal newer = LeaveJournal(named("/tmp/newer.svg"), 100);
  ModalAnswers answers;
  answers.ClickInBox(QMessageBox::Discard);
  answers.ClickInBox(QMessageBox::Yes);
  EXPECT_TRUE(MakeRecovery().Start({}));
  ExpectAllAnswered(answers);
  ASSERT_EQ(answers.BoxTexts().size(), 2u);
  EXPECT_TRUE(answers.BoxTexts()[0].startsWith(
      QString::fromUtf8("Plotwick closed without saving “newer.svg”.")))
      << answers.BoxTexts()[0].toStdString();
  EXPECT_TRUE(answers.BoxTexts()[1].startsWith(
      QString::fromUtf8("Plotwick closed without saving “older.svg”.")))
      << answers.BoxTexts()[1].toStdString();
  EXPECT_EQ(Window().windowTitle(), "older.svg[*] - Plotwick");
  EXPECT_TRUE(Window().isWindowModified());
  EXPECT_EQ(Window().Document().FilePath(), "/tmp/older.svg");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(newer.Path)));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(older.Path)));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(oldest.Path))) << "kept for the next start";
}

// Started with FILE, the question comes first; FILE then opens as usual unless it is the
// restored picture, and opening it asks about the restored, unsaved work.
TEST_F(WindowRecovery, TheQuestionComesBeforeTheFileNamedAtStart) {
  const std::string file = QFile::encodeName(PathOf("drawing.svg")).toStdString();
  {
    PictureDocument document(Form());
    driver::Create(Form(), Form().SpeedButton6, 10, 10, 50, 50);
    ASSERT_EQ(document.SaveAs(PathOf("drawing.svg")), std::nullopt);
  }
  const auto session = [&file](TForm1& form, std::string& name) {
    driver::Create(form, form.SpeedButton6, 20, 20, 120, 90);
    name = file;
    form.History().MarkClean();
    driver::Create(form, form.SpeedButton5, 50, 50, 150, 120);
  };
  const LeftJournal same = LeaveJournal(session);
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Yes);
    MakeRecovery().Start(PathOf("drawing.svg"));
    ExpectAllAnswered(answers);
  }
  EXPECT_EQ(PictureOf(Form()), same.Picture) << "the restored picture, not the file's";
  EXPECT_TRUE(Window().isWindowModified());
  fRecovery->End();
  fRecovery.reset();

  const LeftJournal other = LeaveJournal(TwoShapesAndAMove);
  Form().ReplaceMetas({});
  ModalAnswers answers;
  answers.ClickInBox(QMessageBox::Yes);
  answers.ClickInBox(QMessageBox::Cancel);  // the unsaved-work question before opening FILE
  MakeRecovery().Start(PathOf("drawing.svg"));
  ExpectAllAnswered(answers);
  ASSERT_EQ(answers.BoxTexts().size(), 2u);
  EXPECT_TRUE(answers.BoxTexts()[1].contains("before opening another picture"));
  EXPECT_EQ(PictureOf(Form()), other.Picture);
}

// A journal that cannot be read is kept under a name of its own and said so once; one with
// nothing unsaved goes without a word.
TEST_F(WindowRecovery, UnreadableJournalsAreKeptAndSaidOnceAndSavedOnesGoSilently) {
  QDir().mkpath(QString::fromStdString(Folder()));
  const QString broken = QString::fromStdString(Folder()) + "/1-broken.journal";
  {
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(200, 'x'));
  }
  const LeftJournal saved = LeaveJournal([](TForm1& form, std::string& name) {
    driver::Create(form, form.SpeedButton6, 20, 20, 120, 90);
    name = "/tmp/saved.svg";
    form.History().MarkClean();
  });
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Ok);
    EXPECT_FALSE(MakeRecovery().Start({}));
    ExpectAllAnswered(answers);
    ASSERT_EQ(answers.BoxTexts().size(), 1u);
    EXPECT_TRUE(answers.BoxTexts()[0].contains("could not be read"));
    EXPECT_TRUE(answers.BoxTexts()[0].contains("1-broken.unreadable"));
  }
  EXPECT_FALSE(QFile::exists(broken));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Folder()) + "/1-broken.unreadable"));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(saved.Path)));
  EXPECT_TRUE(Form().Metas().empty());
  fRecovery.reset();

  ModalAnswers again;
  MakeRecovery().Start({});
  EXPECT_EQ(again.Unexpected(), 0) << "said once only";
}

// A state folder that cannot be used: the program runs on, says once that recovery is off,
// and saves to files as always.
TEST_F(WindowRecovery, AnUnusableStateFolderTurnsRecoveryOffWithOneMessage) {
  {
    QFile file(PathOf("state"));  // a file where the folder should be
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ModalAnswers answers;
  answers.ClickInBox(QMessageBox::Ok);
  MakeRecovery().Start({});
  ExpectAllAnswered(answers);
  ASSERT_EQ(answers.BoxTexts().size(), 1u);
  EXPECT_TRUE(answers.BoxTexts()[0].startsWith("Recovery is off"));
  EXPECT_TRUE(answers.BoxTexts()[0].contains(PathOf("state")))
      << answers.BoxTexts()[0].toStdString();
  EXPECT_FALSE(fRecovery->IsOn());
  driver::Create(Form(), Form().SpeedButton6, 20, 20, 120, 90);
  Settle();
  EXPECT_EQ(Window().Document().SaveAs(PathOf("works.svg")), std::nullopt);
  EXPECT_TRUE(QFile::exists(PathOf("works.svg")));
  fRecovery->End();
}

// Quit or a saved picture ends cleanly and leaves nothing; the close box on an untitled,
// modified picture asks nothing and keeps the journal, which the next start offers back.
TEST_F(WindowRecovery, CleanEndsRemoveTheJournalAndTheCloseBoxKeepsIt) {
  const auto journals = [this] {
    return QDir(QString::fromStdString(Folder())).entryList({"*.journal"}, QDir::Files);
  };
  MakeRecovery().Start({});
  driver::Create(Form(), Form().SpeedButton6, 20, 20, 120, 90);
  Settle();
  {
    ModalAnswers answers;  // none: the close box asks nothing for an untitled picture
    ASSERT_TRUE(Window().close());
    EXPECT_EQ(answers.Unexpected(), 0);
  }
  fRecovery->End();
  EXPECT_EQ(journals().size(), 1) << "kept for the next start";

  // Quit with Discard: the work was given up.
  fRecovery.reset();
  Window().show();
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Yes);
    MakeRecovery().Start({});
    ExpectAllAnswered(answers);
  }
  EXPECT_EQ(Form().Metas().size(), 1u);
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Discard);
    Window().File().QuitAction().trigger();
    ExpectAllAnswered(answers);
  }
  EXPECT_FALSE(Window().isVisible());
  fRecovery->End();
  EXPECT_TRUE(journals().isEmpty());
  EXPECT_TRUE(QDir(QString::fromStdString(Folder())).isEmpty()) << "nothing of its own left";

  // Saved, then closed: nothing left either.
  fRecovery.reset();
  Window().show();
  MakeRecovery().Start({});
  driver::Create(Form(), Form().SpeedButton6, 30, 30, 90, 90);
  ASSERT_EQ(Window().Document().SaveAs(PathOf("kept.svg")), std::nullopt);
  ASSERT_TRUE(Window().close());
  fRecovery->End();
  EXPECT_TRUE(QDir(QString::fromStdString(Folder())).isEmpty());
}

// The window records the selection after each action it handles (a band drawn with the
// pointer, a shift click, Ctrl+A, a move of the selection), and a restore selects it again
// with the topmost shape current.
TEST_F(WindowRecovery, ARestoredSessionHasItsSelection) {
  MakeRecovery().Start({});
  for (int i = 0; i < 4; ++i)
    driver::Create(Form(), Form().SpeedButton6, 10 + 60 * i, 10, 50 + 60 * i, 50);
  const auto image = [this](int x, int y) { return At(Window().Image1View(), {x, y}); };
  const auto recorded = [this] {
    QFile file(QString::fromStdString(fRecovery->File()->Path()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    TScratchPicture scratch;
    return ReplayJournal(
               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), scratch)
        .Selection;
  };
  Drag(image(5, 5), image(115, 60));  // a band round the first two
  Settle();
  EXPECT_EQ(Form().SelectedIndexes(), (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(recorded(), Form().SelectedIndexes()) << "after a band";
  Press(image(200, 30), Qt::LeftButton, Qt::ShiftModifier);
  Release(image(200, 30), Qt::LeftButton, Qt::ShiftModifier);
  Settle();
  EXPECT_EQ(recorded(), (std::vector<std::size_t>{0, 1, 3})) << "after a shift click";
  Drag(image(30, 30), image(40, 100));  // all three move
  Settle();
  EXPECT_EQ(recorded(), (std::vector<std::size_t>{0, 1, 3})) << "after a move";
  Key(Qt::Key_A, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(recorded(), (std::vector<std::size_t>{0, 1, 2, 3})) << "after Select All";
  Click(image(30, 80));  // the first, moved
  Settle();
  const std::vector<std::size_t> last{0};
  ASSERT_EQ(Form().SelectedIndexes(), last);
  const std::vector<TShapeData> picture = PictureOf(Form());

  // Left as a killed program leaves it, and offered back to a window with another selection.
  fRecovery.reset();
  Key(Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(Form().SelectedIndexes().size(), 4u);
  ModalAnswers answers;
  answers.ClickInBox(QMessageBox::Yes);
  EXPECT_TRUE(MakeRecovery().Start({}));
  ExpectAllAnswered(answers);
  EXPECT_EQ(PictureOf(Form()), picture);
  EXPECT_EQ(Form().SelectedIndexes(), last);
  EXPECT_EQ(Form().Meta(), Form().Metas()[0].get());
  ExpectShown("restored with its selection");
  // This program's journal holds it from the start.
  EXPECT_EQ(recorded(), last);
}

}  // namespace
