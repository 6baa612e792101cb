// The picture as a document: its name and title, opening and saving through the form, and
// that a refused file or a failed save changes nothing.
#include "editor/document/document.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <string>
#include <typeinfo>

#include "editor/form1.h"
#include "tests/editor/form1_driver.h"

namespace {

// Members are built in declaration order and destroyed in reverse: document is bound to form, so
// form must stay declared before it, and the folder outlives both.
class DocumentTest : public testing::Test {
 protected:
  // Only composes a path inside the temporary folder and creates nothing, so a test can also name
  // a file that is not there.
  QString PathOf(const QString& name) const { return fDir.filePath(name); }
  // Two shapes drawn with the pointer.
  void Draw() {
    // The line is drawn second, so it ends up on top and is the current shape when Draw returns.
    driver::Create(form, form.SpeedButton6, 10, 10, 120, 90);
    driver::Create(form, form.SpeedButton2, 40, 200, 300, 60);
  }
  // A failed assertion here returns from this helper alone, and the calling test goes on. The
  // bytes may still be buffered when their count is checked; the destructor of file flushes and
  // closes, so the content is on disk once the helper has returned.
  static void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  QTemporaryDir fDir;
  TForm1 form;
  PictureDocument document{form};
};

// The "[*]" in a title is Qt's placeholder for the modified mark: a window shows an asterisk there
// while it is flagged as modified. Titles therefore carry it whether or not the picture has
// changed.
TEST_F(DocumentTest, AnUntitledPictureIsTitledByTheProgramAlone) {
  EXPECT_FALSE(document.HasFile());
  EXPECT_EQ(document.Title(), "Plotwick[*]");
  EXPECT_EQ(document.DisplayName(), "the untitled picture");
  EXPECT_FALSE(document.AsksBeforeLeaving());
  Draw();
  // Leaving and closing are separate questions. Two unsaved shapes are enough for the first, while
  // the second also depends on the picture having a file.
  EXPECT_TRUE(document.AsksBeforeLeaving());
  EXPECT_FALSE(document.AsksBeforeClosing()) << "an untitled picture always closed at once";
}

TEST_F(DocumentTest, SavingNamesThePictureAndMovesTheCleanPoint) {
  Draw();
  const QString path = PathOf("drawing.svg");
  // SaveAs and Open return an optional error, so std::nullopt means success.
  ASSERT_EQ(document.SaveAs(path), std::nullopt);
  EXPECT_EQ(document.FilePath(), path);
  EXPECT_EQ(document.Title(), "drawing.svg[*] - Plotwick");
  EXPECT_FALSE(document.IsModified());
  EXPECT_TRUE(form.History().CanUndo()) << "saving keeps the steps";

  // The clean point stays where the save put it in the history. One undo steps away from it and
  // makes the picture modified; the redo returns to it, and the picture counts as saved again
  // without another save.
  form.Undo();
  EXPECT_TRUE(document.AsksBeforeLeaving());
  EXPECT_TRUE(document.AsksBeforeClosing()) << "a picture tied to a file asks when closed";
  form.Redo();
  EXPECT_FALSE(document.IsModified());
}

TEST_F(DocumentTest, OpeningASavedPictureGivesEveryShapeBackWithAFreshHistory) {
  Draw();
  // A right click in the fourth cell of the top row sets the background colour. It reaches only
  // the current shape, the line, so the two saved shapes differ in colour and a mix-up on reading
  // would show.
  form.ColorGrid.MouseDown(mbRight, 3 * TColorGrid::kCellWidth + 5, 5);
  form.ColorGrid.MouseUp(mbRight);
  const QString path = PathOf("shapes.svg");
  ASSERT_EQ(document.SaveAs(path), std::nullopt);

  TForm1 other;
  PictureDocument reopened(other);
  ASSERT_EQ(reopened.Open(path), std::nullopt);
  EXPECT_EQ(reopened.FilePath(), path);
  EXPECT_FALSE(reopened.IsModified());
  EXPECT_FALSE(other.History().CanUndo());
  // Must be fatal: the loop below indexes both lists by the same i.
  ASSERT_EQ(other.Metas().size(), form.Metas().size());
  for (std::size_t i = 0; i < form.Metas().size(); ++i) {
    const TMeta& a = *form.Metas()[i];
    const TMeta& b = *other.Metas()[i];
    // typeid of a dereferenced polymorphic object gives its dynamic type, so a rectangle read back
    // as an ellipse fails here even with equal corners.
    EXPECT_EQ(typeid(a), typeid(b)) << i;
    // The outer parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ((std::array{a.fLeft, a.fTop, a.fRight, a.fBottom}),
              (std::array{b.fLeft, b.fTop, b.fRight, b.fBottom}))
        << i;
    EXPECT_EQ(a.fForeColor, b.fForeColor) << i;
    EXPECT_EQ(a.fBackColor, b.fBackColor) << i;
    // The line was selected when the file was written, yet nothing is selected after opening.
    EXPECT_FALSE(b.fSelected) << i;
  }
}

TEST_F(DocumentTest, ARefusedFileChangesNothing) {
  Draw();
  const QString mine = PathOf("mine.svg");
  ASSERT_EQ(document.SaveAs(mine), std::nullopt);
  // A third shape after the save makes the picture modified, so the refused file has a file name,
  // an unsaved shape and undo steps to leave alone.
  driver::Create(form, form.SpeedButton5, 200, 200, 250, 250);
  const TMeta* top = form.Metas().back().get();
  const std::size_t steps = form.History().UndoCount();

  const QString broken = PathOf("broken.svg");
  // The text ends inside the rect tag, so it is not well-formed XML and the error can point at a
  // line.
  WriteFile(broken, "<svg xmlns='http://www.w3.org/2000/svg'>\n<rect width='3'\n");
  const auto error = document.Open(broken);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->File, broken);
  EXPECT_GT(error->Line, 0);
  EXPECT_FALSE(error->What.isEmpty());

  EXPECT_EQ(document.FilePath(), mine);
  EXPECT_EQ(form.Metas().size(), 3u);
  // Compares addresses, not contents: the very same shape object must still be there, not an equal
  // one rebuilt after the failure.
  EXPECT_EQ(form.Metas().back().get(), top);
  EXPECT_EQ(form.History().UndoCount(), steps);
  EXPECT_TRUE(document.IsModified());

  EXPECT_TRUE(document.Open(PathOf("missing.svg")).has_value());
  EXPECT_EQ(form.Metas().size(), 3u);
}

TEST_F(DocumentTest, AFailedSaveKeepsTheNameAndTheModifiedState) {
  Draw();
  const QString mine = PathOf("mine.svg");
  ASSERT_EQ(document.SaveAs(mine), std::nullopt);
  // Reads the file in a lambda called at once. EXPECT_TRUE is needed because the ASSERT macros
  // return without a value, which a lambda returning QByteArray cannot do.
  const QByteArray saved = [&] {
    QFile file(mine);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }();
  driver::Create(form, form.SpeedButton5, 200, 200, 250, 250);
  ASSERT_TRUE(document.IsModified());

  // A folder where the file would go, and a folder that does not exist.
  ASSERT_TRUE(QDir(fDir.path()).mkdir("taken.svg"));
  // Both failures run against the same document, so the second also shows that the first left it
  // usable.
  for (const QString& path : {PathOf("taken.svg"), PathOf("no/such/folder.svg")}) {
    const auto error = document.SaveAs(path);
    ASSERT_TRUE(error.has_value()) << path.toStdString();
    EXPECT_FALSE(error->What.isEmpty());
    EXPECT_EQ(document.FilePath(), mine);
    EXPECT_TRUE(document.IsModified());
  }
  QFile file(mine);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), saved) << "the file on disk is as it was";
}

TEST_F(DocumentTest, NewForgetsTheFileAndThePicture) {
  Draw();
  ASSERT_EQ(document.SaveAs(PathOf("a.svg")), std::nullopt);
  // Runs on a saved, unmodified picture; the shapes, the history and the file name must all go
  // together.
  document.New();
  EXPECT_FALSE(document.HasFile());
  EXPECT_EQ(document.Title(), "Plotwick[*]");
  EXPECT_TRUE(form.Metas().empty());
  EXPECT_FALSE(form.History().CanUndo());
  EXPECT_FALSE(document.IsModified());
}

// The size is saved with the picture and comes back on opening; New gives the size of a new
// picture, and a foreign document its own.
TEST_F(DocumentTest, ThePictureSizeIsSavedAndOpened) {
  Draw();
  // The width is far above the new picture's 376, so a size that was not restored cannot pass for
  // the saved one.
  ASSERT_TRUE(form.SetPictureSize({1200, 90}));
  const QString path = PathOf(QStringLiteral("wide.svg"));
  ASSERT_FALSE(document.SaveAs(path).has_value());
  document.New();
  EXPECT_EQ(form.PictureSize(), TPictureSize{});
  EXPECT_EQ(form.Image1.Picture().Width(), 376);
  ASSERT_FALSE(document.Open(path).has_value());
  EXPECT_EQ(form.PictureSize(), (TPictureSize{1200, 90}));
  EXPECT_EQ(form.Image1.Picture().Width(), 1200);
  EXPECT_EQ(form.Metas().size(), 2u);
  EXPECT_FALSE(form.History().CanUndo()) << "opened, not resized";

  const QString other = PathOf(QStringLiteral("other.svg"));
  // The size comes from the width and height attributes. The rectangle spans 1900 to 1950 across,
  // so it lies inside the 2000 wide picture.
  WriteFile(
      other,
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="1000"><rect x="1900" y="900" width="50" height="50"/></svg>)");
  ASSERT_FALSE(document.Open(other).has_value());
  EXPECT_EQ(form.PictureSize(), (TPictureSize{2000, 1000}));
}

// Only a final ".svg" counts, in either case, and the given spelling is kept. Another ending stays
// and gets the suffix after it, as in "drawing.xml.svg"; a trailing dot is reused, so "pic."
// becomes "pic.svg" and not "pic..svg". A dot in a folder name does not count, and an empty name
// stays empty.
TEST(PictureDocumentSuffix, AddsTheSuffixToEveryNameThatDoesNotEndInIt) {
  const struct {
    const char* given;
    const char* expected;
  } cases[] = {
      {"/tmp/drawing", "/tmp/drawing.svg"},
      {"/tmp/drawing.svg", "/tmp/drawing.svg"},
      {"/tmp/drawing.SVG", "/tmp/drawing.SVG"},
      {"/tmp/drawing.xml", "/tmp/drawing.xml.svg"},
      {"/tmp/plan v1.2", "/tmp/plan v1.2.svg"},
      {"/tmp/my.drawing", "/tmp/my.drawing.svg"},
      {"/tmp/pic.", "/tmp/pic.svg"},
      {"/tmp/.svg", "/tmp/.svg"},
      {"/tmp/my.folder/drawing", "/tmp/my.folder/drawing.svg"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PictureDocument::WithSuffix(c.given, "svg"), c.expected) << c.given;
}

// An SVG from another program opens untitled, named after its file, so that Save asks for a
// name; our own file is never overwritten with our copy of theirs without the user choosing.
TEST_F(DocumentTest, AForeignFileOpensAsAnUntitledImportNamedAfterIt) {
  Draw();
  const QString mine = PathOf("mine.svg");
  // Gives the document a file of its own first, so that opening the foreign one has a name to
  // drop.
  ASSERT_EQ(document.SaveAs(mine), std::nullopt);
  const QString theirs = PathOf("chart.svg");
  const QByteArray foreign =
      "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
      "<rect x='10' y='10' width='20' height='20' fill='red'/><text>label</text></svg>";
  WriteFile(theirs, foreign);
  ASSERT_EQ(document.Open(theirs), std::nullopt);
  EXPECT_FALSE(document.HasFile());
  EXPECT_EQ(document.ImportedFrom(), theirs);
  EXPECT_EQ(document.Title(), "chart (imported)[*] - Plotwick");
  EXPECT_EQ(document.DisplayName(), "chart (imported)");
  EXPECT_FALSE(document.IsModified());
  // The text element has no shape here: it is left out and counted once in the report, while the
  // rectangle becomes the single shape.
  EXPECT_EQ(document.Imported().Count(ForeignReport::LeftOut::Text), 1);
  ASSERT_EQ(form.Metas().size(), 1u);
  EXPECT_EQ(form.Metas()[0]->fLeft, 10);
  EXPECT_FALSE(form.History().CanUndo());

  const QString copy = PathOf("copy.svg");
  // Saving ends the import: the picture takes the new file's name, and their file must keep its
  // bytes.
  ASSERT_EQ(document.SaveAs(copy), std::nullopt);
  EXPECT_EQ(document.Title(), "copy.svg[*] - Plotwick");
  EXPECT_TRUE(document.ImportedFrom().isEmpty());
  QFile original(theirs);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(original.readAll(), foreign);

  // Our own file again: titled by its file, nothing imported.
  ASSERT_EQ(document.Open(mine), std::nullopt);
  EXPECT_EQ(document.FilePath(), mine);
  EXPECT_TRUE(document.ImportedFrom().isEmpty());
  EXPECT_TRUE(document.Imported().Exact());
}

}  // namespace

namespace {

// A file whose name is not UTF-8, held by its descriptor as the command line holds it, opens,
// saves back to that very file, and is titled by its name rather than the descriptor's number.
TEST_F(DocumentTest, AFileHeldByItsDescriptorIsTitledAndSavedByItsName) {
  // These hide the fixture's members of the same names, so the test works on an empty picture of
  // its own.
  TForm1 form;
  PictureDocument document(form);
  ASSERT_EQ(document.SaveAs(PathOf("plain.svg")), std::nullopt);
  // Built as bytes because the lone byte 0xE9 before a dot is not valid UTF-8. The escape ends at
  // the dot, which is no hexadecimal digit.
  const QByteArray raw = QFile::encodeName(fDir.path()) + "/caf\xe9.svg";
  ASSERT_EQ(::rename(QFile::encodeName(PathOf("plain.svg")).constData(), raw.constData()), 0);
  // O_PATH yields a descriptor that only refers to the file and cannot read or write it; opening
  // its /proc/self/fd entry reaches the file itself. It must stay open until the last use of held.
  const int fd = ::open(raw.constData(), O_PATH | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const QString held = QStringLiteral("/proc/self/fd/%1").arg(fd);
  ASSERT_EQ(document.Open(held), std::nullopt);
  // Checks only the text around the undecodable byte, leaving open how that byte is shown.
  EXPECT_TRUE(document.Title().startsWith(QStringLiteral("caf"))) << document.Title().toStdString();
  EXPECT_TRUE(document.Title().endsWith(QStringLiteral(".svg[*] - Plotwick")));
  ASSERT_EQ(document.SaveAs(held), std::nullopt);
  // Qt lists no name that is not UTF-8; the system does.
  int entries = 0;
  if (DIR* folder = ::opendir(QFile::encodeName(fDir.path()).constData())) {
    while (const dirent* entry = ::readdir(folder)) {
      const std::string name = entry->d_name;
      // Adds one for each entry but the folder itself and its parent. A save under any second name
      // would make the count 2.
      entries += name != "." && name != "..";
    }
    ::closedir(folder);
  }
  EXPECT_EQ(entries, 1) << "saved beside it";
  QFile kept(held);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), WritePicture(form.Metas()));
  ::close(fd);
}

}  // namespace
