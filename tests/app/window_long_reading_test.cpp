// Long readings on the real window: opening a large picture, importing another program's large
// SVG and pasting many shapes show their progress once they take a while, and Cancel leaves the
// picture, its history and its title as they were.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <vector>

#include "app/edit_menu.h"
#include "app/shape_clipboard.h"
#include "picture/file.h"
#include "tests/app/modal_answers.h"
#include "tests/app/window_fixture.h"
#include "tests/picture/random_picture.h"

namespace {

// As many shapes as a reading of about a second on a fast machine: long enough for the dialog.
constexpr int kMany = 300'000;

class LongReading : public WindowTest {
 protected:
  // A key to the window, made active again first: the offscreen platform leaves no window
  // active when a dialog closes.
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    WindowTest::Key(key, modifiers);
  }
  // One filled rectangle drawn by hand: the picture a cancelled reading must leave alone.
  void DrawBlock() {
    Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
    Drag({20, 30}, {100, 90});
    Settle();
    ASSERT_EQ(Form().Metas().size(), 1u);
  }
  std::array<int, 4> CornersOfFirst() {
    const TMeta& s = *Form().Metas().front();
    return {s.fLeft, s.fTop, s.fRight, s.fBottom};
  }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = fDir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
  }

  // The next dialog must be the progress: its values are noted on every pass of the event
  // loop, and it is cancelled once it shows half the way done, unless `cancel` is false.
  void WatchProgress(ModalAnswers& answers, bool cancel) {
    answers.Answer([this, cancel](QWidget& shown) {
      auto* dialog = qobject_cast<QProgressDialog*>(&shown);
      if (dialog == nullptr) {
        fNotProgress = true;
        static_cast<QDialog&>(shown).reject();
        return;
      }
      fLabel = dialog->labelText();
      fMaximum = dialog->maximum();
      auto* poll = new QTimer(dialog);
      QObject::connect(poll, &QTimer::timeout, dialog, [this, dialog, cancel] {
        if (dialog->wasCanceled()) return;  // reset, it shows no value
        fSeen.push_back(dialog->value());
        if (cancel && dialog->value() >= dialog->maximum() / 2) dialog->cancel();
      });
      poll->start(0);
    });
  }
  void ExpectProgressShown(double reached) {
    EXPECT_FALSE(fNotProgress) << "another dialog showed";
    ASSERT_FALSE(fSeen.empty()) << "no progress showed";
    EXPECT_TRUE(std::is_sorted(fSeen.begin(), fSeen.end())) << "the progress went back";
    EXPECT_GE(fSeen.back(), fMaximum * reached);
  }

  QTemporaryDir fDir;
  std::vector<int> fSeen;
  int fMaximum = 0;
  QString fLabel;
  bool fNotProgress = false;
};

// Another program's SVG of `count` rectangles.
QByteArray ForeignSvg(int count) {
  QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='376' height='307'>\n";
  for (int i = 0; i < count; ++i) {
    svg += "<rect x='" + QByteArray::number(i % 300) + "' y='" + QByteArray::number(i % 250) +
           "' width='30' height='20' fill='#336699'/>\n";
  }
  return svg + "</svg>\n";
}

TEST_F(LongReading, CancelledOpenAndImportLeaveThePictureItsHistoryAndTitle) {
  TImage image;
  const struct {
    const char* Name;
    QString Path;
  } files[] = {
      {"ours.svg",
       Write(QStringLiteral("ours.svg"), WritePicture(RandomPicture(5, kMany, &image, true)))},
      {"theirs.svg", Write(QStringLiteral("theirs.svg"), ForeignSvg(kMany))},
  };
  DrawBlock();
  const std::array<int, 4> corners = CornersOfFirst();
  const std::size_t steps = Form().History().UndoCount();
  const QString title = Window().windowTitle();
  for (const auto& file : files) {
    fSeen.clear();
    {
      ModalAnswers answers;
      answers.ClickInBox(QMessageBox::Discard);
      answers.ChooseFile(file.Path);
      WatchProgress(answers, true);
      Key(Qt::Key_O, Qt::ControlModifier);
      EXPECT_EQ(answers.Pending(), 0u) << file.Name;
      EXPECT_EQ(answers.Unexpected(), 0) << file.Name << ": a message after Cancel";
    }
    ExpectProgressShown(0.5);
    EXPECT_TRUE(fLabel.contains(QString::fromLatin1(file.Name))) << fLabel.toStdString();
    ASSERT_EQ(Form().Metas().size(), 1u) << file.Name;
    EXPECT_EQ(CornersOfFirst(), corners);
    EXPECT_EQ(Form().History().UndoCount(), steps);
    EXPECT_EQ(Window().windowTitle(), title);
    EXPECT_TRUE(Window().isWindowModified());
  }
}

TEST_F(LongReading, ACancelledPasteAddsNoShapeAndNoStepAndAWholeOneAddsThemAll) {
  TImage image;
  QGuiApplication::clipboard()->setMimeData(ShapesMimeData(RandomPicture(6, kMany, &image, true)));
  Settle();
  DrawBlock();
  const std::size_t steps = Form().History().UndoCount();
  const QString undo = Window().Edit().UndoAction().text();
  {
    ModalAnswers answers;
    WatchProgress(answers, true);
    Key(Qt::Key_V, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(answers.Unexpected(), 0) << "a message after Cancel";
  }
  ExpectProgressShown(0.5);
  ASSERT_EQ(Form().Metas().size(), 1u);
  EXPECT_EQ(Form().History().UndoCount(), steps);
  EXPECT_EQ(Window().Edit().UndoAction().text(), undo);

  // Left to run, the dialog goes with the reading and the paste is one step.
  fSeen.clear();
  {
    ModalAnswers answers;
    WatchProgress(answers, false);
    Key(Qt::Key_V, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(answers.Unexpected(), 0);
  }
  ExpectProgressShown(0.9);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog stayed";
  EXPECT_EQ(Form().Metas().size(), std::size_t{kMany} + 1);
  EXPECT_EQ(Form().History().UndoCount(), steps + 1);
  EXPECT_EQ(Window().Edit().UndoAction().text(), "&Undo Paste");
}

}  // namespace
