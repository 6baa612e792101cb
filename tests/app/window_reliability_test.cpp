// Ways to lose work that a careful or a hostile user could find, on the real window: signals
// while the unsaved-work question is open, an edit still open while the grid's button is held,
// a gesture whose release a menu or a dialog takes, the shape limit, export onto the picture's
// own file, and file names that Qt or the dialogs would read otherwise.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <csignal>

#include "app/edit_menu.h"
#include "app/file_menu.h"
#include "app/quit_on_signal.h"
#include "picture/file.h"
#include "tests/app/modal_answers.h"
#include "tests/app/window_fixture.h"

namespace {

class WindowReliability : public WindowTest {
 protected:
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    WindowTest::Key(key, modifiers);
  }
  QString PathOf(const QString& name) const { return fDir.filePath(name); }
  void ChooseTool(const TSpeedButton& button) { Click(At(Window().ViewOf(button), {12, 12})); }
  QPoint Cell(int cell) { return At(Window().GridView(), {cell * 24 + 12, 12}); }
  // A filled rectangle from (40, 40) to (140, 120), made and selected.
  void DrawSelectedBlock() {
    ChooseTool(Form().SpeedButton6);
    Drag({40, 40}, {140, 120});
    ASSERT_NE(Form().Meta(), nullptr);
  }
  // The picture saved as `name` and tied to it, unmodified.
  QString SavedAs(const QString& name) {
    const QString path = PathOf(name);
    EXPECT_EQ(Window().Document().SaveAs(path), std::nullopt);
    EXPECT_FALSE(Window().isWindowModified());
    return path;
  }
  static void ExpectAllAnswered(const ModalAnswers& answers) {
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(answers.Unexpected(), 0);
  }
  // Raises `signal` and lets the event loop that runs now see it.
  static void RaiseAndWait(int signal) {
    ::raise(signal);
    QTest::qWait(200);
  }

  QTemporaryDir fDir;
};

// A second signal while the question that the first one asked is open does nothing more:
// the answer decides, and Cancel keeps the program running with its work.
TEST_F(WindowReliability, ASecondSignalWhileTheQuestionIsOpenDoesNothingMore) {
  QuitOnSignal quitOnSignal(Window());
  DrawSelectedBlock();
  SavedAs(QStringLiteral("named.svg"));
  Drag({90, 80}, {120, 100});  // moved: unsaved work
  ASSERT_TRUE(Window().isWindowModified());
  for (const int second : {SIGTERM, SIGINT, SIGHUP}) {
    ModalAnswers answers;
    int boxes = 0;
    answers.Answer([&](QWidget& box) {
      RaiseAndWait(second);
      const QWidgetList windows = QApplication::topLevelWidgets();
      boxes = static_cast<int>(std::count_if(windows.begin(), windows.end(), [](const QWidget* w) {
        return qobject_cast<const QMessageBox*>(w) && w->isVisible();
      }));
      qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Cancel)->click();
    });
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QTimer::singleShot(1500, &Window(), [] { QCoreApplication::exit(5); });
    EXPECT_EQ(QApplication::exec(), 5) << "the program ended while its question was open";
    ExpectAllAnswered(answers);
    EXPECT_EQ(boxes, 1) << "a second question was stacked";
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(Window().isWindowModified());
  }
}

// A signal during the question of New or Quit stacks no second question.
TEST_F(WindowReliability, ASignalDuringTheQuestionOfACommandStacksNoSecondOne) {
  QuitOnSignal quitOnSignal(Window());
  DrawSelectedBlock();
  SavedAs(QStringLiteral("named.svg"));
  Drag({90, 80}, {120, 100});
  for (const int key : {Qt::Key_N, Qt::Key_Q}) {
    ModalAnswers answers;
    answers.Answer([](QWidget& box) {
      RaiseAndWait(SIGTERM);
      qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Cancel)->click();
    });
    Key(key, Qt::ControlModifier);
    ExpectAllAnswered(answers);
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Form().Metas().size(), 1u);
    EXPECT_TRUE(Window().isWindowModified());
  }
}

// A colour change with the grid's button still held is a change like any other: the marker
// shows it, closing asks about it, and a save in that moment is the clean point, so that
// undoing afterwards shows the picture as modified.
TEST_F(WindowReliability, AColourChangeWhileTheGridIsHeldCountsAtOnce) {
  DrawSelectedBlock();
  const QString path = SavedAs(QStringLiteral("held.svg"));
  Press(Cell(9));
  EXPECT_TRUE(Window().isWindowModified()) << "no marker while the grid is held";
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Cancel);
    EXPECT_FALSE(Window().close()) << "the close box left without asking";
    ExpectAllAnswered(answers);
  }
  // The box took the grid's release; press again and save while it is held.
  Press(Cell(10));
  ASSERT_TRUE(Form().ColorGrid.Holding());
  ASSERT_TRUE(Window().File().Save());
  EXPECT_FALSE(Window().isWindowModified()) << "saved, yet marked modified";
  Release(Cell(10));
  EXPECT_FALSE(Window().isWindowModified());
  Key(Qt::Key_Z, Qt::ControlModifier);
  TForm1 saved;
  PictureDocument file(saved);
  ASSERT_EQ(file.Open(path), std::nullopt);
  ASSERT_EQ(saved.Metas().size(), 1u);
  ASSERT_NE(saved.Metas()[0]->fForeColor, Form().Metas()[0]->fForeColor);
  EXPECT_TRUE(Window().isWindowModified()) << "the picture differs from its file";
}

// A handle drag whose release a menu takes ends when the menu opens, as if released where the
// pointer last was: the drag is its step, the commands are enabled, and the shape does not
// follow the pointer afterwards.
TEST_F(WindowReliability, ADragEndsWhenAMenuTakesItsRelease) {
  DrawSelectedBlock();
  Press({90, 80});  // inside: a move
  Move({100, 90});
  ASSERT_TRUE(Form().History().Busy());
  Key(Qt::Key_E, Qt::AltModifier);
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr) << "Alt+E opened no menu";
  EXPECT_EQ(Form().MetaMove(), -1);
  EXPECT_TRUE(Window().Edit().UndoAction().isEnabled());
  EXPECT_EQ(Window().Edit().UndoAction().text(), "&Undo Move");
  EXPECT_TRUE(Window().File().SaveAction().isEnabled());
  const std::int32_t left = Form().Metas()[0]->fLeft;
  const std::int32_t top = Form().Metas()[0]->fTop;
  Release({100, 90});  // the menu's
  menu->close();
  Settle();
  Move({200, 200});
  Move({250, 220});
  EXPECT_EQ(Form().Metas()[0]->fLeft, left) << "the shape follows a pointer with no button";
  EXPECT_EQ(Form().Metas()[0]->fTop, top);
}

// A sweep of the grid whose release a box takes ends when the box opens: the next click on
// the grid is a click, not the end of the old press.
TEST_F(WindowReliability, AGridSweepEndsWhenABoxTakesItsRelease) {
  DrawSelectedBlock();
  Press(Cell(3));
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Ok);
    QMessageBox::information(&Window(), QStringLiteral("Plotwick"), QStringLiteral("A box"));
    ExpectAllAnswered(answers);
  }
  Release(Cell(3));
  EXPECT_FALSE(Form().ColorGrid.Holding());
  EXPECT_EQ(Window().Edit().UndoAction().text(), "&Undo Recolour");
  Click(Cell(7));
  EXPECT_EQ(Form().ColorGrid.ForegroundIndex(), 7) << "the grid swallowed the click";
  EXPECT_EQ(Form().Metas()[0]->fForeColor, kGridColors[7]);
}

// A picture that holds as many shapes as a file may hold takes no more: a drawing is refused
// with a message, so that the picture always saves and opens again.
TEST_F(WindowReliability, APictureAtTheShapeLimitTakesNoMore) {
  MetaList full;
  full.reserve(static_cast<std::size_t>(kMaxPictureShapes));
  for (std::int64_t i = 0; i < kMaxPictureShapes; ++i) {
    auto line = MakeShape(TShapeKind::kLine, &Form().Image1);
    line->SelStart(300, 300);
    line->SelEnd(301, 300);
    full.push_back(std::move(line));
  }
  Form().ReplaceMetas(std::move(full));
  Settle();
  ChooseTool(Form().SpeedButton6);
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Ok);
    Drag({40, 40}, {140, 120});
    QTest::qWait(100);
    ExpectAllAnswered(answers);
    ASSERT_EQ(answers.BoxTexts().size(), 1u);
    EXPECT_TRUE(answers.BoxTexts()[0].contains(QStringLiteral("1,000,000 shapes")))
        << answers.BoxTexts()[0].toStdString();
  }
  EXPECT_EQ(static_cast<std::int64_t>(Form().Metas().size()), kMaxPictureShapes);
  EXPECT_FALSE(Window().isWindowModified());
}

// Export PNG onto the picture's own file is refused; the file stays the picture.
TEST_F(WindowReliability, ExportOntoThePicturesOwnFileIsRefused) {
  DrawSelectedBlock();
  const QString path = SavedAs(QStringLiteral("drawing.png"));  // an SVG picture, whatever its name
  QFile before(path);
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  const QByteArray bytes = before.readAll();
  {
    ModalAnswers answers;
    answers.ChooseFile(PathOf(QStringLiteral("drawing")));  // ".png" is added
    answers.ClickInBox(QMessageBox::Yes);                   // "replace drawing.png?"
    answers.ClickInBox(QMessageBox::Ok);
    Key(Qt::Key_E, Qt::ControlModifier);
    ExpectAllAnswered(answers);
    ASSERT_EQ(answers.BoxTexts().size(), 2u);
    EXPECT_TRUE(answers.BoxTexts()[1].contains(QStringLiteral("picture's own file")));
  }
  QFile after(path);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), bytes);
  EXPECT_FALSE(Window().isWindowModified());
}

// Save As gives every name the ".svg" the Open dialog and drops look for, and a name with Qt's
// marker placeholder in it shows as it is in the title.
TEST_F(WindowReliability, SaveAsNamesEndInSvgAndTitlesShowTheNameAsItIs) {
  DrawSelectedBlock();
  const struct {
    const char* chosen;
    const char* saved;
  } names[] = {
      {"plan v1.2", "plan v1.2.svg"}, {"my.drawing", "my.drawing.svg"}, {"pic.", "pic.svg"}};
  for (const auto& name : names) {
    ModalAnswers answers;
    answers.ChooseFile(PathOf(QString::fromUtf8(name.chosen)));
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectAllAnswered(answers);
    EXPECT_EQ(Window().Document().FilePath(), PathOf(QString::fromUtf8(name.saved)));
    EXPECT_TRUE(QFile::exists(PathOf(QString::fromUtf8(name.saved))));
  }
  Window().OpenAtStart(PathOf(QStringLiteral("a[*]b.svg")));
  EXPECT_EQ(Window().windowHandle()->title(), "a[*]b.svg - Plotwick");
  Drag({90, 80}, {120, 100});
  ASSERT_TRUE(Window().isWindowModified());
  EXPECT_EQ(Window().windowHandle()->title(), "a[*]b.svg* - Plotwick");
}

}  // namespace
