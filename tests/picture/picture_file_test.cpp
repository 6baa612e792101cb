// Saving and reading pictures: exact round trips, refusals that say file, line and what, and
// saves that fail without harming the file already there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "picture/export.h"
#include "picture/file.h"
#include "tests/picture/picture_check.h"
#include "tests/picture/random_picture.h"

namespace {

// A file that cannot be opened reads as an empty array, the same as an empty file, so a result of
// nothing does not show which of the two it was.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Describe marks a selected shape, while a file read back gives shapes without the mark. The
// expected side of the round trip is therefore built with CopyShape, whose copies have to come
// without the selection for the two texts to match.
MetaList Unselected(const MetaList& metas, TImage* image) {
  MetaList copies;
  for (const auto& m : metas) copies.push_back(CopyShape(*m, image));
  return copies;
}

// Each seed gives another list of 400 shapes, and odd and even seeds pass a different last
// argument to RandomPicture. One shape is selected by index, seed 5 taking picture[5], to show
// that a selection neither reaches the file nor is cleared by saving. The list is const, but its
// elements are pointers, so the shape itself can still be changed.
TEST(PictureFile, RandomPicturesComeBackExactly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    TImage image;
    const MetaList picture = RandomPicture(seed, 400, &image, seed % 2 == 0);
    picture[seed % picture.size()]->fSelected = true;
    // The name is the same for every seed, so from the second seed on the save replaces an
    // existing file instead of creating one.
    const QString path = dir.filePath(QStringLiteral("random.svg"));
    ASSERT_FALSE(SavePicture(path, picture).has_value());
    EXPECT_TRUE(picture[seed % picture.size()]->fSelected) << "saving changed the picture";

    // A second image, apart from the one the shapes were made on, lets the fImage check below
    // prove that the reader ties shapes to the image it was handed.
    TImage other;
    const PictureReadResult read = ReadPicture(path, &other);
    ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
    EXPECT_EQ(Describe(read.Metas), Describe(Unselected(picture, &image)));
    for (const auto& m : read.Metas) EXPECT_EQ(m->fImage, &other);
    // One side has a selected shape and the other has none, so equality also needs rendering to
    // leave the selection out.
    EXPECT_EQ(RenderPicture(read.Metas), RenderPicture(picture));
    // Saving what was read gives the same bytes: nothing is lost or added on the way.
    EXPECT_EQ(WritePicture(read.Metas), ReadAll(path));
  }
}

TEST(PictureFile, EmptyPictureAndEveryExtremeCorner) {
  TImage image;
  MetaList picture;
  const PictureReadResult empty =
      ReadPicture(WritePicture(picture), QStringLiteral("e.svg"), &image);
  ASSERT_TRUE(empty.Ok());
  EXPECT_TRUE(empty.Metas.empty());

  // Both ends of the int32 range, values around zero and an ordinary one. All 25 pairs for each of
  // the five kinds give 125 shapes.
  const std::int32_t values[] = {INT32_MIN, -1, 0, 375, INT32_MAX};
  for (int kind = 0; kind < 5; ++kind) {
    for (std::int32_t a : values) {
      for (std::int32_t b : values) {
        auto shape = MakeShape(static_cast<TShapeKind>(kind), &image);
        // The second corner is the first with its coordinates swapped. With a = INT32_MIN and b =
        // INT32_MAX the shape spans 4294967295 each way, more than an int32 difference can hold;
        // with a equal to b both corners are one point.
        shape->SelStart(a, b);
        shape->SelEnd(b, a);
        shape->Colors(0xFFFFFF, 0x000001);
        picture.push_back(std::move(shape));
      }
    }
  }
  const PictureReadResult read =
      ReadPicture(WritePicture(picture), QStringLiteral("x.svg"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  EXPECT_EQ(Describe(read.Metas), Describe(picture));
}

// The start of every broken file below, up to its first shape.
const char kHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:pw=\"urn:plotwick:picture:1\" "
    "pw:version=\"1\">\n";
const char kGoodRect[] =
    "<rect pw:kind=\"filled-rectangle\" pw:left=\"1\" pw:top=\"2\" pw:right=\"3\" "
    "pw:bottom=\"4\" pw:outline=\"#000000\" pw:fill=\"#ffffff\"/>\n";

// The line break at the end belongs to the count: what follows a shape is one line further down.
std::string Shape(const std::string& element, const std::string& attributes) {
  return "<" + element + " " + attributes + "/>\n";
}

// Gives a valid line shape with the first match of `replace` swapped for `with`. The quotes in
// "\"3\"" pin it to the whole value of pw:right, and "#000000" finds the outline. An empty
// `replace` matches at 0 and changes nothing, so Line("", "") is the valid shape. Text that is not
// found also leaves the shape valid, and the test then fails because the file is read without an
// error.
std::string Line(const std::string& replace, const std::string& with) {
  std::string attrs =
      "pw:kind=\"line\" pw:left=\"1\" pw:top=\"2\" pw:right=\"3\" pw:bottom=\"4\" "
      "pw:outline=\"#000000\" pw:fill=\"#ffffff\"";
  const auto at = attrs.find(replace);
  if (at != std::string::npos) attrs.replace(at, replace.size(), with);
  return Shape("line", attrs);
}

// Bytes that are not UTF-8 are found as the XML parser decodes its input, ahead of the line
// it has reached, so their line is only roughly right.
constexpr std::int64_t kAnyLine = -1;

// What is looked for inside the message, not compared with all of it, so the wording around it may
// change without touching the table.
struct BrokenFile {
  const char* Name;
  std::string Content;
  std::int64_t Line;  // where the message points; 0 for the whole file, or kAnyLine
  const char* What;   // part of the message
};

std::vector<BrokenFile> BrokenFiles() {
  const std::string head = kHead;
  // Most entries put one fault right after this prefix, hence the many 4s. An entry with a line
  // break of its own before the fault, such as "<g>\n" or "</svg>\n", expects 5.
  const std::string good = head + kGoodRect;
  return {
      {"empty", "", 1, "ends before the picture is complete"},
      {"not xml", "hello", 1, "not well-formed XML"},
      {"html", "<html><body/></html>", 1, "root element is <html>"},
      {"svg of another program",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>", 1,
       "no version attribute"},
      {"newer version",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:pw=\"urn:plotwick:picture:1\" "
       "pw:version=\"2\"/>",
       1, "format version \"2\""},
      {"truncated", good, 4, "ends before the picture is complete"},
      {"truncated inside a tag", good + "<line pw:kind=\"li", 4, "ends before"},
      {"doctype",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY a \"b\">]>\n" + head.substr(22) + "</svg>",
       2, "document type declaration"},
      {"undeclared entity", good + "<desc>&x;</desc></svg>", 4, "not well-formed XML"},
      {"missing coordinate", good + Line("pw:top=\"2\" ", "") + "</svg>", 4, "without pw:top"},
      {"missing kind", good + Shape("line", "pw:left=\"1\"") + "</svg>", 4, "without pw:kind"},
      {"unknown kind", good + Line("\"line\"", "\"circle\"") + "</svg>", 4,
       "pw:kind \"circle\", which is none of"},
      {"kind on the wrong element", good + Shape("rect", "pw:kind=\"line\"") + "</svg>", 4,
       "line drawn as <rect>"},
      {"decimal coordinate", good + Line("\"3\"", "\"3.5\"") + "</svg>", 4,
       "pw:right \"3.5\", which is not a whole number"},
      {"exponent", good + Line("\"3\"", "\"1e3\"") + "</svg>", 4, "not a whole number"},
      {"plus sign", good + Line("\"3\"", "\"+3\"") + "</svg>", 4, "not a whole number"},
      {"spaces", good + Line("\"3\"", "\" 3\"") + "</svg>", 4, "not a whole number"},
      {"NaN", good + Line("\"3\"", "\"NaN\"") + "</svg>", 4, "not a whole number"},
      {"empty number", good + Line("\"3\"", "\"\"") + "</svg>", 4, "not a whole number"},
      {"past int32", good + Line("\"3\"", "\"2147483648\"") + "</svg>", 4, "outside the range"},
      {"below int32", good + Line("\"4\"", "\"-2147483649\"") + "</svg>", 4, "outside the range"},
      {"far past int32", good + Line("\"4\"", "\"99999999999999999999999999\"") + "</svg>", 4,
       "outside the range"},
      {"short colour", good + Line("#000000", "#000") + "</svg>", 4, "not a colour"},
      {"named colour", good + Line("#ffffff", "white") + "</svg>", 4, "pw:fill \"white\""},
      {"bad hex", good + Line("#000000", "#00000g") + "</svg>", 4, "pw:outline \"#00000g\""},
      {"unknown attribute", good + Line("pw:fill", "pw:colour=\"#000000\" pw:fill") + "</svg>", 4,
       "unknown shape attribute pw:colour"},
      {"duplicate attribute", good + Line("pw:top=\"2\"", "pw:top=\"2\" pw:top=\"5\"") + "</svg>",
       4, "not well-formed XML"},
      {"shape inside a group", good + "<g>\n" + Line("", "") + "</g></svg>", 5,
       "inside another element"},
      {"element of our namespace", good + "<pw:shape/></svg>", 4, "element <pw:shape>"},
      {"content after the picture", good + "</svg>\n<svg/>", 5, "not well-formed XML"},
      // Our writer ends a file at </svg>: a comment or tag left open after it is damage.
      {"comment left open after the picture", good + "</svg>\n<!-- cut", 5, "ends inside markup"},
      {"tag left open after the picture", good + "</svg>\n<g", 5, "ends inside markup"},
      {"invalid UTF-8", good + "<desc>\xC3\x28\xFF</desc></svg>", kAnyLine, "not well-formed XML"},
  };
}

// All files are read with the image of a picture already in use. A refused read must hand back no
// shapes, not even the good one ahead of the fault, and must leave that picture and its raster
// alone.
TEST(PictureFile, BrokenFilesAreRefusedWithFileLineAndWhat) {
  TImage image;
  MetaList picture = RandomPicture(7, 20, &image, true);
  // Drawing first puts something on the raster, so that a reader which cleared it or drew on it
  // would show in the last comparison.
  for (const auto& m : picture) m->Draw(false);
  const std::string before = Describe(picture);
  const TBitmap raster = image.Picture();
  for (const BrokenFile& broken : BrokenFiles()) {
    SCOPED_TRACE(broken.Name);
    const PictureReadResult read = ReadPicture(QByteArray::fromStdString(broken.Content),
                                               QStringLiteral("broken.svg"), &image);
    ASSERT_FALSE(read.Ok());
    EXPECT_TRUE(read.Metas.empty());
    EXPECT_EQ(read.Error->File, QStringLiteral("broken.svg"));
    // For kAnyLine neither the line nor the prefix built from it is checked; the file name and the
    // message still are.
    if (broken.Line != kAnyLine) {
      EXPECT_EQ(read.Error->Line, broken.Line) << read.Error->Text().toStdString();
      // A message reads "file:line: what", or "file: what" when the line is 0 and the whole file
      // is meant.
      EXPECT_TRUE(read.Error->Text().startsWith(
          broken.Line > 0 ? QStringLiteral("broken.svg:%1: ").arg(broken.Line)
                          : QStringLiteral("broken.svg: ")));
    }
    EXPECT_TRUE(read.Error->What.contains(QString::fromUtf8(broken.What)))
        << read.Error->Text().toStdString();
  }
  EXPECT_EQ(Describe(picture), before);
  EXPECT_TRUE(image.Picture() == raster);
}

// The second <rect> has no pw: attributes, so it is passed over without an error and only the
// first counts as a shape. Foreign elements, comments, instructions and the escaped ampersand must
// not stop the reader either.
TEST(PictureFile, WhatOtherProgramsAddIsIgnored) {
  const std::string text = std::string(kHead) +
                           "<!-- a comment --><?pi data?><title>A &amp; B</title>\n"
                           "<metadata><x:y xmlns:x=\"urn:other\" x:z=\"1\"/></metadata>\n" +
                           kGoodRect + "<rect x=\"0\" width=\"5\" height=\"5\"/></svg>\n";
  TImage image;
  const PictureReadResult read =
      ReadPicture(QByteArray::fromStdString(text), QStringLiteral("o.svg"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  ASSERT_EQ(read.Metas.size(), 1u);
  // Kind 4, the corners 1 2 and 3 4, then the outline and fill in hex without leading zeros, so
  // #000000 shows as 0.
  EXPECT_EQ(Describe(read.Metas), "4 1 2 3 4 0 ffffff\n");
}

TEST(PictureFile, FilesFolderAndMissingFile) {
  QTemporaryDir dir;
  TImage image;
  const PictureReadResult folder = ReadPicture(dir.path(), &image);
  ASSERT_FALSE(folder.Ok());
  // No line number stands between path and text, since nothing in a file was reached.
  EXPECT_EQ(folder.Error->Text(), dir.path() + QStringLiteral(": is a folder, not a picture"));
  const QString missing = dir.filePath(QStringLiteral("missing.svg"));
  const PictureReadResult none = ReadPicture(missing, &image);
  ASSERT_FALSE(none.Ok());
  EXPECT_TRUE(none.Error->Text().startsWith(missing + QStringLiteral(": cannot be opened")));
}

TEST(PictureFile, FileOverTheSizeLimitIsRefusedUnread) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("huge.svg"));
  {
    // The file object lives only in this block, so its data is flushed and the file closed before
    // ReadPicture opens the path.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kHead);
    // One byte over is the smallest size that must be refused.
    ASSERT_TRUE(file.resize(kMaxPictureFileBytes + 1));  // sparse: takes no disk
  }
  TImage image;
  const PictureReadResult read = ReadPicture(path, &image);
  ASSERT_FALSE(read.Ok());
  EXPECT_EQ(read.Error->Line, 0);
  EXPECT_TRUE(read.Error->What.contains(QStringLiteral("larger than 256 MiB")));
}

// A stream of the picture's head, then `count` minimal shapes, and its end, made as it is
// read, so that a file of millions of shapes needs no memory of its own.
class GeneratedPicture final : public QIODevice {
 public:
  // The device opens itself, as QIODevice gives out no data before it is open.
  explicit GeneratedPicture(std::int64_t count) : fCount(count) { open(QIODevice::ReadOnly); }
  // A sequential device has no total size to ask for, so the reader has to meet the shape limit
  // while it reads.
  bool isSequential() const override { return true; }

 protected:
  // Fills the buffer piece by piece: stage 0 is the head, stages 1 to fCount are the shapes and
  // fCount + 1 is the closing tag. With fCount = 2 the pieces are head, shape, shape, end, after
  // which fStage stays at 4.
  qint64 readData(char* data, qint64 max) override {
    qint64 done = 0;
    while (done < max) {
      if (fPending.isEmpty()) {
        if (fStage == 0)
          fPending =
              "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:p=\"urn:plotwick:picture:1\" "
              "p:version=\"1\">";
        else if (fStage <= fCount)
          fPending =
              "<line p:kind=\"line\" p:left=\"0\" p:top=\"0\" p:right=\"9\" p:bottom=\"0\" "
              "p:outline=\"#000000\" p:fill=\"#000000\"/>";
        else if (fStage == fCount + 1)
          fPending = "</svg>";
        else
          break;
        ++fStage;
      }
      // A piece may be longer than the room left. The rest stays in fPending for the next call,
      // and fStage moves on only when a new piece is taken.
      const qint64 n = std::min<qint64>(max - done, fPending.size());
      std::memcpy(data + done, fPending.constData(), static_cast<std::size_t>(n));
      fPending.remove(0, n);
      done += n;
    }
    // The call that delivers the last bytes returns their count; the next one finds nothing and
    // returns -1, which is how a sequential device reports its end.
    return done == 0 && fStage > fCount + 1 ? -1 : done;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  std::int64_t fCount;
  // The next piece to produce, not the one being copied out.
  std::int64_t fStage = 0;
  QByteArray fPending;
};

TEST(PictureFile, TooManyShapesAreRefused) {
  TImage image;
  // One shape more than allowed is the smallest count that must be refused.
  GeneratedPicture overLimit(kMaxPictureShapes + 1);
  const PictureReadResult over = ReadPicture(overLimit, QStringLiteral("over.svg"), &image);
  ASSERT_FALSE(over.Ok());
  EXPECT_TRUE(
      over.Error->What.contains(QStringLiteral("more than %1 shapes").arg(kMaxPictureShapes)))
      << over.Error->Text().toStdString();
}

// Saves that cannot happen say why and where, and leave what was on disk as it was.
TEST(PictureFile, FailedSavesLeaveTheOldFileWhole) {
  QTemporaryDir dir;
  TImage image;
  const MetaList picture = RandomPicture(3, 50, &image, true);

  const QString plain = dir.filePath(QStringLiteral("plain"));
  // Creates an empty ordinary file. The path below then uses it as if it were a folder, so no file
  // can be made there.
  ASSERT_TRUE(QFile(plain).open(QIODevice::WriteOnly));
  const QString underFile = plain + QStringLiteral("/picture.svg");
  const auto notFolder = SavePicture(underFile, picture);
  ASSERT_TRUE(notFolder.has_value());
  EXPECT_TRUE(notFolder->Text().startsWith(underFile + QStringLiteral(": cannot be written: ")))
      << notFolder->Text().toStdString();

  const QString folder = dir.filePath(QStringLiteral("folder.svg"));
  // Here the folder has the very name the picture should get, so the save must fail without
  // replacing it.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.svg")));
  const auto isFolder = SavePicture(folder, picture);
  ASSERT_TRUE(isFolder.has_value());
  EXPECT_TRUE(isFolder->Text().startsWith(folder + QStringLiteral(": ")))
      << isFolder->Text().toStdString();
  EXPECT_TRUE(QFileInfo(folder).isDir());

  // A full disk, made by a limit on file size that holds for root too.
  const QString path = dir.filePath(QStringLiteral("kept.svg"));
  // This small picture is saved before the limit is set; its bytes are what must survive both
  // failures below.
  ASSERT_FALSE(SavePicture(path, RandomPicture(4, 5, &image, true)).has_value());
  const QByteArray old = ReadAll(path);
  // With shapes about as long as kGoodRect, 5000 of them take several hundred thousand bytes, far
  // past the limit of 65536.
  const MetaList big = RandomPicture(5, 5000, &image, true);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Once it is ignored
  // the write itself fails, and the code under test sees an error as it would on a full disk.
  signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered. With the hard limit untouched, a process without privileges
  // can raise it again.
  small.rlim_cur = 64 * 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  const auto full = SavePicture(path, big);
  // Restored ahead of the checks, because a failed ASSERT leaves the function at once and the
  // limit would then hold for the rest of the run.
  setrlimit(RLIMIT_FSIZE, &saved);
  ASSERT_TRUE(full.has_value());
  EXPECT_TRUE(full->Text().startsWith(path + QStringLiteral(": could not be ")))
      << full->Text().toStdString();
  EXPECT_EQ(ReadAll(path), old);
  // The failed save must leave no partial file beside the old one. folder.svg is not listed, as
  // QDir::Files leaves folders out.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            QStringList({QStringLiteral("kept.svg"), QStringLiteral("plain")}));

  // A PNG is compressed and might fit into 64 KiB, so the export gets a limit that its first
  // hundred bytes use up.
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  const auto exportFull = ExportPicturePng(path, big);
  setrlimit(RLIMIT_FSIZE, &saved);
  ASSERT_TRUE(exportFull.has_value());
  EXPECT_TRUE(exportFull->Text().startsWith(path + QStringLiteral(": could not be ")))
      << exportFull->Text().toStdString();
  EXPECT_EQ(ReadAll(path), old);
}

// The example in the format's documentation is what Plotwick writes for its picture.
TEST(PictureFile, DocumentedExampleIsWhatIsWritten) {
  const QByteArray doc = ReadAll(QStringLiteral(PLOTWICK_SOURCE_DIR "/docs/FORMAT.md"));
  // The 7 skips the opening fence and its line break. If the fence is missing, indexOf gives -1
  // and start becomes 6, which the first ASSERT_GT catches; a missing closing fence makes end -1,
  // which the second one catches.
  const qsizetype start = doc.indexOf("```xml\n") + 7;
  const qsizetype end = doc.indexOf("```", start);
  ASSERT_GT(start, 6);
  ASSERT_GT(end, start);
  const QByteArray example = doc.mid(start, end - start);
  TImage image;
  const PictureReadResult read = ReadPicture(example, QStringLiteral("FORMAT.md"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  EXPECT_EQ(Describe(read.Metas),
            "4 30 24 10 10 800000 ffff\n1 40 12 121 70 80 ffffff\n0 200 150 5 290 0 ffffff\n");
  // Compared byte for byte, so spacing, attribute order and the last line break in the document
  // have to match the writer too.
  EXPECT_EQ(WritePicture(read.Metas), example);
}

TEST(PictureExport, ShowsThePictureWithNothingSelected) {
  TImage image;
  MetaList picture;
  auto rect = MakeShape(TShapeKind::kFilledRectangle, &image);
  // Drawn from the lower right corner to the upper left, so rendering has to cope with corners in
  // reverse order.
  rect->SelStart(30, 24);
  rect->SelEnd(10, 10);
  rect->Colors(clBlue, clRed);
  rect->fSelected = true;
  picture.push_back(std::move(rect));

  const QImage shown = RenderPicture(picture);
  EXPECT_TRUE(picture[0]->fSelected);
  EXPECT_EQ(shown.size(), QSize(376, 307));
  EXPECT_FALSE(shown.hasAlphaChannel());
  EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 127, 39));
  EXPECT_EQ(shown.pixel(10, 10), qRgb(0, 0, 255));  // a handle square would be black here
  // The right and bottom edges are exclusive: for corners 10,10 and 30,24 the outline's last pixel
  // is 29,23, and 30,24 is background again.
  EXPECT_EQ(shown.pixel(29, 23), qRgb(0, 0, 255));
  EXPECT_EQ(shown.pixel(20, 17), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(30, 24), qRgb(255, 127, 39));
  // Just outside the corner, where nothing but the background may show.
  EXPECT_EQ(shown.pixel(8, 8), qRgb(255, 127, 39));

  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("p.png"));
  ASSERT_FALSE(ExportPicturePng(png, picture).has_value());
  const QImage loaded(png);
  EXPECT_EQ(loaded.format(), QImage::Format_RGB32);  // an RGB PNG, no alpha
  // Comparing the loaded image with the rendered one shows that the export also leaves the
  // selection out and loses no pixel.
  EXPECT_EQ(loaded, shown);
}

}  // namespace
