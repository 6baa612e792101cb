// SVG files from other programs on the real window: a drop or the file named at start opens
// one as an untitled import named after it, with one message of what it lost, and Save then
// asks for a name instead of writing over it.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "tests/app/modal_answers.h"
#include "tests/app/window_fixture.h"

namespace {

// Drives the window's import path end to end: a test writes an SVG into a temporary folder, hands
// it over by synthetic drag events or OpenAtStart, then checks the dialogs, title and shapes that
// result. Dialog answers are set up before the step that opens the dialog, and each ModalAnswers
// lives in its own block so one step's answers cannot serve the next. The first test carries one
// document through import, cancelled save and completed save; the second shows that a refused file
// leaves the open picture alone.
class WindowImport : public WindowTest {
 protected:
  // The local QFile closes on return, which flushes the bytes, so the path handed back names a
  // complete file.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = fDir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // Both events only point at mime, so it has to outlive them. They go to the window handle, hence
  // the mapping from form area to window coordinates. A failed ASSERT leaves only this function,
  // not the calling test.
  void Drop(const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = Window().FormArea().mapTo(&Window(), QPoint(100, 100));
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window().windowHandle(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window().windowHandle(), &dropped);
    Settle();
  }
  // An earlier dialog may have taken the activation, and Qt runs a window's shortcuts only while
  // that window is active.
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    WindowTest::Key(key, modifiers);
  }
  // A leftover answer means an expected dialog never came.
  static void ExpectAllAnswered(const ModalAnswers& answers) {
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(answers.Unexpected(), 0);
  }

  QTemporaryDir fDir;
};

// On this 376 by 307 picture the first rect has a 3 wide outline, the second starts at x 500, past
// the right edge, and the text and curve have no counterpart.
const QByteArray kChart =
    "<svg xmlns='http://www.w3.org/2000/svg' width='376' height='307'>"
    "<rect x='20' y='20' width='100' height='50' fill='#1f77b4' stroke='black' stroke-width='3'/>"
    "<rect x='500' y='20' width='10' height='10'/>"
    "<text x='5' y='5'>title</text><path d='M0 0 C 10 10 20 10 30 0' stroke='red'/></svg>";

TEST_F(WindowImport, ADroppedForeignFileOpensWithOneMessageAndSaveAsksForAName) {
  const QString chart = Write(QStringLiteral("chart.svg"), kChart);
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Ok);
    Drop(chart);
    ExpectAllAnswered(answers);
    ASSERT_EQ(answers.BoxTexts().size(), 1u);
    const QString& text = answers.BoxTexts()[0];
    EXPECT_TRUE(text.contains(QStringLiteral("chart.svg"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Approximated: 1 outline of another width")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(
        QStringLiteral("1 curved, turned or wide-outlined figure, drawn as 7 rectangles")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Left out: 1 text."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 shape lies outside the picture.")))
        << text.toStdString();
  }
  EXPECT_EQ(Window().windowTitle(), "chart (imported)[*] - Plotwick");
  EXPECT_FALSE(Window().isWindowModified());
  // Two shapes, the curve's 7 rectangles and its outline's 6 lines.
  ASSERT_EQ(Form().Metas().size(), 15u);

  // Save asks for a name, starting in the folder of the file it came from; cancelled, the
  // foreign file is as it was.
  {
    ModalAnswers answers;
    answers.CancelFileDialog();
    Key(Qt::Key_S, Qt::ControlModifier);
    ExpectAllAnswered(answers);
  }
  QFile original(chart);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(original.readAll(), kChart);
  const QString copy = fDir.filePath(QStringLiteral("copy.svg"));
  {
    ModalAnswers answers;
    answers.ChooseFile(copy);
    Key(Qt::Key_S, Qt::ControlModifier);
    ExpectAllAnswered(answers);
  }
  EXPECT_EQ(Window().windowTitle(), "copy.svg[*] - Plotwick");
  EXPECT_TRUE(QFile::exists(copy));
}

TEST_F(WindowImport, AForeignFileTakenExactlyOpensWithoutAMessage) {
  const QString plain = Write(QStringLiteral("plain.svg"),
                              "<svg xmlns='http://www.w3.org/2000/svg' width='376' height='307'>"
                              "<rect x='20' y='20' width='100' height='50' fill='red'/></svg>");
  {
    ModalAnswers answers;
    Window().OpenAtStart(plain);
    ExpectAllAnswered(answers);
  }
  EXPECT_EQ(Window().windowTitle(), "plain (imported)[*] - Plotwick");
  EXPECT_EQ(Form().Metas().size(), 1u);

  // Nothing to take: refused as a broken file is, and the picture stays.
  const QString words = Write(QStringLiteral("words.svg"),
                              "<svg xmlns='http://www.w3.org/2000/svg'><text>hi</text></svg>");
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Ok);
    Drop(words);
    ExpectAllAnswered(answers);
    ASSERT_EQ(answers.BoxTexts().size(), 1u);
    EXPECT_TRUE(answers.BoxTexts()[0].contains(QStringLiteral("holds no shape")))
        << answers.BoxTexts()[0].toStdString();
  }
  EXPECT_EQ(Window().windowTitle(), "plain (imported)[*] - Plotwick");
  EXPECT_EQ(Form().Metas().size(), 1u);
}

}  // namespace
