// Files made to hurt a reader: each is refused with its message, or read in bounded time and
// memory, and never loads anything from outside the file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "editor/picture_file.h"
#include "tests/files/picture_check.h"
#include "tests/files/random_picture.h"

namespace {

// Calls share one static image, so whatever one call leaves in it is still there for the next; the
// tests that use this helper judge only the returned result. The name passed here is the one that
// starts the messages.
PictureReadResult Read(const QByteArray& bytes) {
  static TImage image;
  return ReadPicture(bytes, QStringLiteral("hostile.svg"), &image);
}

const QByteArray kRoot =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:pw=\"urn:plotwick:picture:1\" pw:version=\"1\">";

TEST(HostileFiles, EntitiesAndDocumentTypesAreNeverExpandedOrLoaded) {
  QTemporaryDir dir;
  const QString secret = dir.filePath(QStringLiteral("secret.txt"));
  {
    // The inner block closes the file, and so flushes it, before any input that names it is read.
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("42");
  }
  // Each entity names the one before it ten times, so l9 would grow to 10^9 copies of "lol", about
  // 3 GB from less than 1 KB of input.
  QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY l0 \"lol\">\n";
  for (int i = 1; i < 10; ++i) {
    laughs += "<!ENTITY l" + QByteArray::number(i) + " \"";
    for (int j = 0; j < 10; ++j) laughs += "&l" + QByteArray::number(i - 1) + ";";
    laughs += "\">\n";
  }
  laughs += "]>\n" + kRoot + "<desc>&l9;</desc></svg>";
  const QByteArray external = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY x SYSTEM \"file://" +
                              secret.toUtf8() + "\">]>\n" + kRoot +
                              "<line pw:kind=\"line\" pw:left=\"&x;\"/></svg>";
  // Has no entity at all: the declaration by itself must be enough for the refusal.
  const QByteArray externalDtd =
      "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"file://" + secret.toUtf8() + "\">\n" + kRoot + "</svg>";
  const QByteArray undeclared = kRoot + "\n<line pw:kind=\"line\" pw:left=\"&x;\"/></svg>";
  for (const QByteArray& text : {laughs, external, externalDtd}) {
    const PictureReadResult read = Read(text);
    ASSERT_FALSE(read.Ok());
    // A bare refusal would prove little, since these inputs could also fail for some other reason;
    // the message ties it to the declaration.
    EXPECT_TRUE(read.Error->What.contains(QStringLiteral("document type declaration")))
        << read.Error->Text().toStdString();
  }
  const PictureReadResult read = Read(undeclared);
  ASSERT_FALSE(read.Ok());
  EXPECT_EQ(read.Error->Line, 2);
  EXPECT_TRUE(read.Error->What.contains(QStringLiteral("not declared"))) << read.Error->Text().toStdString();
}

TEST(HostileFiles, DeepNestingIsReadWithoutRecursion) {
  // A reader that called itself for each level would need 200,000 nested stack frames.
  const int depth = 200'000;
  QByteArray text = kRoot;
  for (int i = 0; i < depth; ++i) text += "<g>";
  for (int i = 0; i < depth; ++i) text += "</g>";
  text += "</svg>";
  const PictureReadResult nested = Read(text);
  ASSERT_TRUE(nested.Ok()) << nested.Error->Text().toStdString();
  EXPECT_TRUE(nested.Metas.empty());
  text.chop(6 + 4);  // one group and the root left open
  EXPECT_FALSE(Read(text).Ok());
}

TEST(HostileFiles, SparseFileOfTwoGibibytesIsRefusedUnread) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sparse.svg"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kRoot);
    // 2^31 bytes is one more than a signed 32-bit int can hold, hence the 64-bit shift; a size
    // narrowed to int would turn negative and slip under an upper limit.
    ASSERT_TRUE(file.resize(std::int64_t{2} << 30));
  }
  TImage image;
  const PictureReadResult read = ReadPicture(path, &image);
  ASSERT_FALSE(read.Ok());
  // The zero bytes after the root tag would fail as XML too, so only the exact text shows that the
  // size was the cause.
  EXPECT_EQ(read.Error->Text(), path + QStringLiteral(": is larger than 256 MiB, the most a picture may take"));
}

// A picture cut short anywhere is refused, never read as a part of itself.
TEST(HostileFiles, TruncatedAtEveryElementBoundaryIsRefused) {
  TImage image;
  const QByteArray whole = WritePicture(RandomPicture(9, 40, &image, false));
  // The loop stops before this offset, so even the longest cut, left(end), lacks the closing root
  // tag.
  const qsizetype end = whole.lastIndexOf("</svg>");
  int cuts = 0;
  for (qsizetype i = 0; i < end; ++i) {
    if (whole[i] != '<' && whole[i] != '>' && whole[i] != '"') continue;
    // Cuts just before and just after the sign: for a '<' at offset 10, left(10) leaves it out and
    // left(11) ends with it.
    for (const qsizetype at : {i, i + 1}) {
      const PictureReadResult read = Read(whole.left(at));
      ++cuts;
      ASSERT_FALSE(read.Ok()) << "read whole when cut at byte " << at;
      // Elements that were complete before the cut must not show up in a refused result.
      EXPECT_TRUE(read.Metas.empty());
      EXPECT_FALSE(read.Error->What.isEmpty());
    }
  }
  // Guards against a loop that passes because it found hardly anything to cut.
  EXPECT_GT(cuts, 40 * 4);
  EXPECT_TRUE(Read(whole).Ok());
  EXPECT_TRUE(Read(whole.left(end + 6)).Ok());  // the final line break is not needed
}

TEST(HostileFiles, AttributeFloodsAndHugeValuesAreRefusedQuickly) {
  QByteArray longNumber(1 << 20, '9');
  // The other attributes have plain values, so that the 1,048,576 nines are what gets refused.
  const PictureReadResult huge = Read(kRoot + "\n<line pw:kind=\"line\" pw:left=\"" + longNumber +
                                      "\" pw:top=\"0\" pw:right=\"0\" pw:bottom=\"0\" pw:outline=\"#000000\" pw:fill=\"#000000\"/></svg>");
  ASSERT_FALSE(huge.Ok());
  EXPECT_TRUE(huge.Error->What.contains(QStringLiteral("outside the range")));
  EXPECT_LT(huge.Error->What.size(), 200);  // the value is quoted only in part

  // The XML parser takes time in the square of an element's attribute count.
  QByteArray flood = kRoot + "\n<line";
  // The names a0 to a99999 all differ, because a repeated attribute is an XML error of its own and
  // could be refused for that instead.
  for (int i = 0; i < 100'000; ++i) flood += " a" + QByteArray::number(i) + "=\"1\"";
  flood += "/></svg>";
  const PictureReadResult refused = Read(flood);
  ASSERT_FALSE(refused.Ok());
  EXPECT_EQ(refused.Error->Text(),
            QStringLiteral("hostile.svg:2: has an element with more than 100 attributes, more than a "
                           "picture ever has"));

  // Signs in text, comments and quoted values are no attributes.
  QByteArray equals(5000, '=');
  // Each run of 5000 signs is far over the limit of 100. The lone apostrophes in the comment and
  // in the text would throw a count out of step if it took them for opening quotes.
  const QByteArray text = kRoot + "<!-- don't " + equals + " --><desc>" + equals + "</desc><desc title=\"" +
                          equals + "\">'</desc></svg>";
  const PictureReadResult read = Read(text);
  EXPECT_TRUE(read.Ok()) << read.Error->Text().toStdString();
}

}  // namespace
