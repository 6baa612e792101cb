// The File menu on the real window: every item and key, the questions that guard unsaved
// work, refused files and failed saves, the title, the file named at start, a dropped file,
// and Copy Picture. Dialogs are the real ones, answered by a timer as a user would.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <csignal>

#include "app/edit_menu.h"
#include "app/file_menu.h"
#include "app/quit_on_signal.h"
#include "picture/export.h"
#include "tests/app/modal_answers.h"
#include "tests/app/window_fixture.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

// Runs the file commands on the real window through keys, drops, close requests and signals, then
// checks the picture, title, modified mark, undo history and files on disk. A test queues its
// replies in a ModalAnswers, triggers the command, and calls ExpectAllAnswered, which catches both
// a planned dialog that never came and one that was not planned. Files go to a temporary folder
// owned by the fixture. Blocks within a test build on each other: a picture left modified by one
// is often what makes the next one ask.
class WindowFile : public WindowTest {
 protected:
  // A key to the window, made active again first: the offscreen platform, unlike a window
  // manager, leaves no window active when a dialog closes.
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
    Window().activateWindow();
    // A failed ASSERT leaves just this helper: the key is not sent, but the calling test goes on.
    // The macro also needs the helper to return void.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    // The qualification matters, since this method hides the base one and a plain call would
    // recurse without end.
    WindowTest::Key(key, modifiers);
  }
  FileMenu& File() { return Window().File(); }
  QString PathOf(const QString& name) const { return fDir.filePath(name); }
  void ChooseTool(const TSpeedButton& button) { Click(At(Window().ViewOf(button), {12, 12})); }
  void DrawBlock(QPoint from, QPoint to) {
    ChooseTool(Form().SpeedButton6);
    Drag(from, to);
  }
  void DrawLine(QPoint from, QPoint to) {
    ChooseTool(Form().SpeedButton2);
    Drag(from, to);
  }
  // A saved picture of two shapes at `name`, made by another window's document.
  QString SavedPicture(const QString& name) {
    TForm1 other;
    PictureDocument document(other);
    // The handlers are called directly, as this form has no window. The tool is chosen before each
    // shape because finishing a shape puts the form back to select. The result is a hollow
    // rectangle from (30, 40) to (200, 150) and a filled ellipse in the box from (100, 100) to
    // (350, 290); tests below rely on these places and on the count of two.
    other.SpeedButton5.Click();
    other.Image1.OnMouseDown(&other.Image1, mbLeft, ssLeft, 30, 40);
    other.Image1.OnMouseUp(&other.Image1, mbLeft, 0, 200, 150);
    other.SpeedButton4.Click();
    other.Image1.OnMouseDown(&other.Image1, mbLeft, ssLeft, 100, 100);
    other.Image1.OnMouseUp(&other.Image1, mbLeft, 0, 350, 290);
    const QString path = PathOf(name);
    EXPECT_EQ(document.SaveAs(path), std::nullopt);
    return path;
  }
  QString BrokenPicture(const QString& name) {
    const QString path = PathOf(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The input ends inside the rect tag, so it is not well-formed XML. The QFile closes and
    // flushes itself on leaving this function, before a test opens the path.
    file.write("<svg xmlns='http://www.w3.org/2000/svg'>\n<rect x='1'\n");
    return path;
  }
  // The raster is what a repaint of everything gives, and the drawing area shows it.
  void ExpectShown(const char* when) {
    Settle();
    EXPECT_EQ(FirstDifference(ReferenceRaster(Form()), Form().Image1.Picture()), "") << when;
    const QImage shown = Screen().copy(Window().Image1View().geometry());
    const TBitmap& raster = Form().Image1.Picture();
    // Samples every seventh row and fifth column, about 3,300 points instead of 115,432 at 376 x
    // 307. Screen coordinates index the raster directly, so this holds only while the drawing area
    // has the raster's own size; a stretched window would need the mapping as well.
    for (int y = 0; y < shown.height(); y += 7)
      for (int x = 0; x < shown.width(); x += 5)
        ASSERT_EQ(shown.pixel(x, y), raster.Row(y)[x]) << when << " at " << x << ", " << y;
  }
  // The answers were all used and no other dialog showed.
  static void ExpectAllAnswered(const ModalAnswers& answers) {
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(answers.Unexpected(), 0);
  }
  static std::vector<QString> Titles(const QMenu& menu) {
    std::vector<QString> titles;
    for (const QAction* action : menu.actions())
      if (!action->isSeparator()) titles.push_back(action->text());
    return titles;
  }

  // Removed with its contents when the test ends. It belongs to the fixture and not to the window,
  // so files survive when a test destroys its window and sets up another.
  QTemporaryDir fDir;
};

TEST_F(WindowFile, FileMenuComesFirstWithItsItemsKeysAndTips) {
  const QList<QAction*> menus = Window().menuBar()->actions();
  ASSERT_EQ(menus.size(), 6);
  EXPECT_EQ(menus[0]->text(), "&File");
  EXPECT_EQ(Titles(File().Menu()),
            (std::vector<QString>{"&New", "&Open...", "Open &Recent", "&Save", "Save &As...",
                                  "&Export PNG...", "&Quit"}));
  const struct {
    QAction& action;
    QKeySequence key;
  } keys[] = {
      {File().NewAction(), QKeySequence(Qt::CTRL | Qt::Key_N)},
      {File().OpenAction(), QKeySequence(Qt::CTRL | Qt::Key_O)},
      {File().SaveAction(), QKeySequence(Qt::CTRL | Qt::Key_S)},
      {File().SaveAsAction(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {File().ExportAction(), QKeySequence(Qt::CTRL | Qt::Key_E)},
      {File().QuitAction(), QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {Window().Edit().CopyPictureAction(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
  };
  for (const auto& k : keys) {
    EXPECT_TRUE(k.action.shortcuts().contains(k.key)) << k.action.text().toStdString();
    EXPECT_FALSE(k.action.statusTip().isEmpty()) << k.action.text().toStdString();
  }
}

TEST_F(WindowFile, SaveAsNamesTheFileAddsTheSuffixAndSaveThenWritesWithoutAsking) {
  // windowTitle() returns the text with Qt's "[*]" placeholder still in it, whether or not the
  // picture is modified. That is why the modified mark is checked separately throughout.
  EXPECT_EQ(Window().windowTitle(), "Plotwick[*]");
  DrawBlock({20, 20}, {100, 90});
  ASSERT_TRUE(Window().isWindowModified());
  {
    ModalAnswers answers;
    // Replies are queued before the key is sent, because the dialogs it opens have come and gone
    // by the time Key returns. The name has no suffix, and the file expected below is drawing.svg.
    answers.ChooseFile(PathOf("drawing"));
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectAllAnswered(answers);
    ASSERT_EQ(answers.Titles().size(), 1u);
    EXPECT_EQ(answers.Titles()[0], "Save Picture As");
  }
  const QString path = PathOf("drawing.svg");
  ASSERT_TRUE(QFile::exists(path));
  EXPECT_EQ(Window().windowTitle(), "drawing.svg[*] - Plotwick");
  EXPECT_FALSE(Window().isWindowModified());
  EXPECT_TRUE(Window().Edit().UndoAction().isEnabled()) << "saving keeps the steps";

  DrawLine({30, 200}, {300, 250});
  EXPECT_TRUE(Window().isWindowModified());
  {
    ModalAnswers answers;  // none: the picture has its file
    Key(Qt::Key_S, Qt::ControlModifier);
    ExpectAllAnswered(answers);
  }
  EXPECT_FALSE(Window().isWindowModified());
  // A second form and document read the file back, so the count of two comes from the disk and not
  // from what the window still holds.
  TForm1 reread;
  PictureDocument document(reread);
  ASSERT_EQ(document.Open(path), std::nullopt);
  EXPECT_EQ(reread.Metas().size(), 2u);

  // Save of an untitled picture asks for a name, and a cancelled dialog saves nothing.
  Window().Document().New();
  // Makes the new, untitled picture modified, so that the checks after the cancelled dialog can
  // tell that neither the name nor the modified mark changed.
  DrawBlock({50, 50}, {60, 60});
  {
    ModalAnswers answers;
    answers.CancelFileDialog();
    Key(Qt::Key_S, Qt::ControlModifier);
    ExpectAllAnswered(answers);
  }
  EXPECT_EQ(Window().windowTitle(), "Plotwick[*]");
  EXPECT_TRUE(Window().isWindowModified());
}

TEST_F(WindowFile, ANameWithoutSuffixAsksBeforeReplacingTheFileWithTheSuffix) {
  const QString existing = SavedPicture("taken.svg");
  DrawBlock({20, 20}, {100, 90});
  {
    ModalAnswers answers;
    // There is no file called "taken", only "taken.svg", so the question has to be asked about the
    // name after the suffix is added.
    answers.ChooseFile(PathOf("taken"));
    answers.ClickInBox(QMessageBox::No);
    Key(Qt::Key_S, Qt::ControlModifier);
    ExpectAllAnswered(answers);
    ASSERT_EQ(answers.BoxTexts().size(), 1u);
    EXPECT_TRUE(answers.BoxTexts()[0].contains("taken.svg already exists"));
  }
  EXPECT_EQ(Window().windowTitle(), "Plotwick[*]");
  TForm1 reread;
  PictureDocument document(reread);
  ASSERT_EQ(document.Open(existing), std::nullopt);
  // The count tells which picture the file holds: two shapes from SavedPicture, or one block from
  // the window. After the Yes further down it must be one.
  EXPECT_EQ(reread.Metas().size(), 2u) << "the file was left alone";
  {
    ModalAnswers answers;
    answers.ChooseFile(PathOf("taken"));
    answers.ClickInBox(QMessageBox::Yes);
    Key(Qt::Key_S, Qt::ControlModifier);
    ExpectAllAnswered(answers);
  }
  EXPECT_EQ(Window().windowTitle(), "taken.svg[*] - Plotwick");
  ASSERT_EQ(document.Open(existing), std::nullopt);
  EXPECT_EQ(reread.Metas().size(), 1u);
}

TEST_F(WindowFile, OpenAsksAboutUnsavedWorkThenShowsThePictureAndUndoGoesOnFromThere) {
  const QString path = SavedPicture("two.svg");
  DrawBlock({20, 20}, {100, 90});
  {
    ModalAnswers answers;
    // The question about unsaved work comes before the file dialog, so a user who cancels it is
    // not made to pick a file. BoxTexts holds the question but not the file dialog, hence the size
    // of one below.
    answers.ClickInBox(QMessageBox::Discard);
    answers.ChooseFile(path);
    Key(Qt::Key_O, Qt::ControlModifier);
    ExpectAllAnswered(answers);
    ASSERT_EQ(answers.BoxTexts().size(), 1u);
    EXPECT_TRUE(answers.BoxTexts()[0].contains("the untitled picture"));
  }
  EXPECT_EQ(Window().windowTitle(), "two.svg[*] - Plotwick");
  EXPECT_FALSE(Window().isWindowModified());
  ASSERT_EQ(Form().Metas().size(), 2u);
  EXPECT_EQ(Form().Meta(), nullptr);
  EXPECT_FALSE(Window().Edit().UndoAction().isEnabled()) << "open clears the history";
  ExpectShown("after open");

  // Editing goes on, and undo comes back to the picture as opened.
  Click({60, 80});  // inside the hollow rectangle's box, off the filled ellipse
  // The rectangle starts at (30, 40) and the ellipse's box at (100, 100), so (60, 80) can select
  // only the rectangle.
  ASSERT_NE(Form().Meta(), nullptr);
  Key(Qt::Key_Delete);
  EXPECT_EQ(Form().Metas().size(), 1u);
  EXPECT_TRUE(Window().isWindowModified());
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Form().Metas().size(), 2u);
  // The modified mark must follow the place in the history and not merely record that an edit
  // happened: undoing the deletion returns to the picture as opened, so the mark goes.
  EXPECT_FALSE(Window().isWindowModified());
  ExpectShown("after undo");
}

TEST_F(WindowFile, ARefusedFileIsExplainedAndLeavesPictureHistoryAndTitle) {
  const QString mine = SavedPicture("mine.svg");
  Window().OpenAtStart(mine);
  DrawBlock({20, 20}, {100, 90});
  const std::size_t steps = Form().History().UndoCount();
  const QString broken = BrokenPicture("broken.svg");
  {
    ModalAnswers answers;
    // Discard gives leave to open another picture, but the work may go only once the new file has
    // been read. As this file is refused, the three shapes, two from mine.svg and the block, and
    // the undo steps must all still be there.
    answers.ClickInBox(QMessageBox::Discard);
    answers.ChooseFile(broken);
    answers.ClickInBox(QMessageBox::Ok);
    Key(Qt::Key_O, Qt::ControlModifier);
    ExpectAllAnswered(answers);
    ASSERT_EQ(answers.BoxTexts().size(), 2u);
    // The file and the line of the fault.
    EXPECT_TRUE(answers.BoxTexts()[1].contains(broken + ":"))
        << answers.BoxTexts()[1].toStdString();
  }
  EXPECT_EQ(Window().windowTitle(), "mine.svg[*] - Plotwick");
  EXPECT_TRUE(Window().isWindowModified());
  EXPECT_EQ(Form().Metas().size(), 3u);
  EXPECT_EQ(Form().History().UndoCount(), steps);
  ExpectShown("after the refused file");
}

TEST_F(WindowFile, AFailedSaveIsExplainedAndKeepsTheModifiedMarker) {
  // A missing file at start names the picture; its folder does not exist either.
  const QString path = PathOf("no-such-folder/drawing.svg");
  Window().OpenAtStart(path);
  EXPECT_EQ(Window().windowTitle(), "drawing.svg[*] - Plotwick");
  DrawBlock({20, 20}, {100, 90});
  {
    ModalAnswers answers;
    // The one reply is for the error message. A file dialog here would count as unexpected, since
    // the picture already has a path.
    answers.ClickInBox(QMessageBox::Ok);
    Key(Qt::Key_S, Qt::ControlModifier);
    ExpectAllAnswered(answers);
    ASSERT_EQ(answers.BoxTexts().size(), 1u);
    EXPECT_TRUE(answers.BoxTexts()[0].contains(path)) << answers.BoxTexts()[0].toStdString();
  }
  EXPECT_TRUE(Window().isWindowModified());
  EXPECT_EQ(Form().Metas().size(), 1u);
  // The path is kept after the failure, so the picture remains tied to the file that was named.
  EXPECT_EQ(Window().Document().FilePath(), path);

  // Answering Save to the question, a failing save keeps everything too.
  {
    ModalAnswers answers;
    // The first reply chooses Save, the second closes the message about the failure. New must then
    // be given up, or the shape would be lost although it was never written.
    answers.ClickInBox(QMessageBox::Save);
    answers.ClickInBox(QMessageBox::Ok);
    Key(Qt::Key_N, Qt::ControlModifier);
    ExpectAllAnswered(answers);
  }
  EXPECT_EQ(Form().Metas().size(), 1u);
  EXPECT_TRUE(Window().isWindowModified());
}

TEST_F(WindowFile, UnsavedWorkQuestionsCancelDiscardAndSave) {
  DrawBlock({20, 20}, {100, 90});
  // Cancel keeps everything.
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Cancel);
    Key(Qt::Key_N, Qt::ControlModifier);
    ExpectAllAnswered(answers);
  }
  EXPECT_EQ(Form().Metas().size(), 1u);
  EXPECT_TRUE(Window().Edit().UndoAction().isEnabled());
  // Save on an untitled picture asks for a name; cancelling that keeps everything.
  {
    ModalAnswers answers;
    // Choosing Save for an untitled picture leads to a second dialog, and cancelling that one must
    // stop New as well, just as Cancel in the question does.
    answers.ClickInBox(QMessageBox::Save);
    answers.CancelFileDialog();
    Key(Qt::Key_N, Qt::ControlModifier);
    ExpectAllAnswered(answers);
  }
  EXPECT_EQ(Form().Metas().size(), 1u);
  // Save with a name saves, then starts the new picture.
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Save);
    answers.ChooseFile(PathOf("kept.svg"));
    Key(Qt::Key_N, Qt::ControlModifier);
    ExpectAllAnswered(answers);
  }
  EXPECT_TRUE(QFile::exists(PathOf("kept.svg")));
  EXPECT_TRUE(Form().Metas().empty());
  EXPECT_EQ(Window().windowTitle(), "Plotwick[*]");
  EXPECT_FALSE(Window().Edit().UndoAction().isEnabled());
  ExpectShown("after new");
  // An unmodified picture asks nothing.
  {
    ModalAnswers answers;
    // With no replies queued, a question would show up in the unexpected count. The picture is
    // unmodified here because the previous step has just started it.
    Key(Qt::Key_N, Qt::ControlModifier);
    ExpectAllAnswered(answers);
  }
}

TEST_F(WindowFile, ClosingAsksOnlyForAPictureTiedToAFileButQuitAlwaysAsks) {
  DrawBlock({20, 20}, {100, 90});
  {
    ModalAnswers answers;  // an untitled picture closes as it always did
    EXPECT_TRUE(Window().close());
    ExpectAllAnswered(answers);
  }
  // Closing only hid the window; its picture is still there. It has to be visible again before Key
  // can make it active.
  Window().show();
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Cancel);
    Key(Qt::Key_Q, Qt::ControlModifier);
    ExpectAllAnswered(answers);
  }
  EXPECT_TRUE(Window().isVisible());

  // The file does not exist, so this ties the current picture to that name and leaves its shape
  // and its unsaved state alone. That is what makes the next close ask.
  Window().OpenAtStart(PathOf("named.svg"));
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Cancel);
    // close() returns false when the window refuses the close event, here because of the Cancel.
    EXPECT_FALSE(Window().close());
    ExpectAllAnswered(answers);
  }
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Form().Metas().size(), 1u);
  {
    ModalAnswers answers;  // Quit asks once, and closing then asks no more
    // One reply is enough for the whole way out: if closing asked again after Quit had asked, the
    // second question would be counted as unexpected.
    answers.ClickInBox(QMessageBox::Discard);
    Key(Qt::Key_Q, Qt::ControlModifier);
    ExpectAllAnswered(answers);
  }
  EXPECT_FALSE(Window().isVisible());
}

// A termination signal closes the window as its close box does: changes to a picture tied to
// a file are asked about first, and a Cancel keeps the program running with nothing lost.
TEST_F(WindowFile, ASignalAsksAboutWorkTiedToAFileAndCancelKeepsItRunning) {
  // Must exist before a signal is raised, since the default action of SIGTERM would end the test
  // process itself. It stays in place for both event loops below.
  QuitOnSignal quitOnSignal(Window());
  Window().OpenAtStart(PathOf("named.svg"));
  DrawBlock({20, 20}, {100, 90});
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Cancel);
    // A timer of zero fires once exec() is running, so the signal arrives inside the loop that has
    // to deal with it.
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    // The signal reaches the loop through its socket; the loop must still be running after it.
    QTimer::singleShot(1000, &Window(), [] { QCoreApplication::exit(5); });
    // The exit code tells who ended the loop: 5 comes from the timer above, so the loop was still
    // alive a second later, whereas a normal quit gives 0.
    EXPECT_EQ(QApplication::exec(), 5) << "the program went on after the Cancel";
    ExpectAllAnswered(answers);
  }
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Form().Metas().size(), 1u);
  EXPECT_TRUE(Window().isWindowModified());
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Discard);
    QTimer::singleShot(0, [] { ::raise(SIGINT); });
    // A fallback against hanging: if the signal does not end the loop within ten seconds, exec()
    // returns 7 and the check fails. The window is the timer's context, so destroying it drops the
    // timer.
    QTimer::singleShot(10000, &Window(), [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QApplication::exec(), 0) << "Discard lets the signal end the program";
    ExpectAllAnswered(answers);
  }
  EXPECT_FALSE(Window().isVisible());
}

TEST_F(WindowFile, AFileNamedAtStartOpensOrIsExplained) {
  const QString path = SavedPicture("start.svg");
  Window().OpenAtStart(path);
  EXPECT_EQ(Window().windowTitle(), "start.svg[*] - Plotwick");
  EXPECT_EQ(Form().Metas().size(), 2u);
  ExpectShown("opened at start");

  DestroyWindow();
  // Gives the test a fresh window, as a second start of the program would. References taken from
  // the old window or form must not be used after this.
  SetUp();
  const QString broken = BrokenPicture("bad.svg");
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Ok);
    Window().OpenAtStart(broken);
    ExpectAllAnswered(answers);
    ASSERT_EQ(answers.BoxTexts().size(), 1u);
    EXPECT_TRUE(answers.BoxTexts()[0].contains(broken));
  }
  // The picture stays untitled and so is not tied to the broken file; a Save would ask for a name
  // instead of writing over it.
  EXPECT_EQ(Window().windowTitle(), "Plotwick[*]");
  EXPECT_TRUE(Form().Metas().empty());

  // A file that does not exist yet is where the new picture is saved, without asking.
  DestroyWindow();
  SetUp();
  const QString fresh = PathOf("fresh.svg");
  Window().OpenAtStart(fresh);
  EXPECT_EQ(Window().windowTitle(), "fresh.svg[*] - Plotwick");
  // Taking a name is not a change: nothing has been drawn yet, so there is nothing to save.
  EXPECT_FALSE(Window().isWindowModified());
  DrawBlock({20, 20}, {100, 90});
  {
    ModalAnswers answers;
    Key(Qt::Key_S, Qt::ControlModifier);
    ExpectAllAnswered(answers);
  }
  EXPECT_TRUE(QFile::exists(fresh));
  EXPECT_FALSE(Window().isWindowModified());
}

TEST_F(WindowFile, ADroppedSvgFileOpensAfterTheQuestion) {
  const QString path = SavedPicture("dropped.svg");
  DrawBlock({20, 20}, {100, 90});
  const auto drop = [&](const QString& file) {
    // Lives on the stack because the events only point to it; sendEvent delivers at once, so it
    // outlasts both of them.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});
    // Over the drawing area, through the window's QWindow: Qt finds the widget that takes it.
    const QPoint at = Window().FormArea().mapTo(&Window(), QPoint(100, 100));
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window().windowHandle(), &enter);
    // As in a real drag, a refused enter is followed by no drop. The caller sees false, and the
    // block drawn above raises no question.
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window().windowHandle(), &dropped);
    Settle();
    return true;
  };
  {
    ModalAnswers answers;
    EXPECT_FALSE(drop(PathOf("picture.png"))) << "only SVG files are taken";
    ExpectAllAnswered(answers);
  }
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Discard);
    ASSERT_TRUE(drop(path));
    ExpectAllAnswered(answers);
  }
  EXPECT_EQ(Window().windowTitle(), "dropped.svg[*] - Plotwick");
  EXPECT_EQ(Form().Metas().size(), 2u);
  ExpectShown("after the drop");
}

TEST_F(WindowFile, CopyPictureAndExportGiveTheRasterWithNothingSelected) {
  DrawBlock({20, 20}, {100, 90});
  DrawLine({30, 200}, {300, 250});
  ASSERT_NE(Form().Meta(), nullptr) << "the line is selected, with its handles";
  // Emptied first, so that an image left by earlier use of the clipboard cannot pass for the copy.
  QGuiApplication::clipboard()->clear();
  Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const QImage copied = QGuiApplication::clipboard()->image();
  {
    ModalAnswers answers;
    answers.ChooseFile(PathOf("export"));
    Key(Qt::Key_E, Qt::ControlModifier);
    ExpectAllAnswered(answers);
  }
  const QImage exported(PathOf("export.png"));

  // Both images were taken while the line was selected. Deselecting it now leaves a raster without
  // handles to compare them with. The point lies inside the 376 x 307 raster but beyond the block
  // and the line, which ends at (300, 250).
  Click({360, 300});  // empty: nothing selected
  ASSERT_EQ(Form().Meta(), nullptr);
  Settle();
  const TBitmap& raster = Form().Image1.Picture();
  for (const QImage& image : {copied, exported}) {
    ASSERT_EQ(image.size(), QSize(376, 307));
    // Brings both images to one opaque format, whichever one the clipboard or the PNG loader
    // chose, so that the pixels compare as plain 32-bit values.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
      for (int x = 0; x < rgb.width(); ++x)
        ASSERT_EQ(rgb.pixel(x, y), raster.Row(y)[x]) << x << ", " << y;
  }
}

TEST_F(WindowFile, FileCommandsWaitWhileADragIsInProgress) {
  ChooseTool(Form().SpeedButton6);
  Press({20, 20});
  Move({80, 80});
  // The button is still held here, so the drag is open and the picture is half-way through a
  // change.
  for (QAction* action : File().Menu().actions()) {
    if (action->isSeparator()) continue;
    EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
  }
  {
    ModalAnswers answers;
    // The shortcut of a disabled action does nothing, so no question may appear. The release below
    // must still finish the drag and leave its one shape.
    Key(Qt::Key_N, Qt::ControlModifier);
    ExpectAllAnswered(answers);
  }
  Release({80, 80});
  EXPECT_EQ(Form().Metas().size(), 1u);
  for (QAction* action : File().Menu().actions()) {
    // Open Recent stays disabled while its list is empty.
    if (action->isSeparator() || action == File().RecentMenu().menuAction()) continue;
    EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
  }
}

}  // namespace
