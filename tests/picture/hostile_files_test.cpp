// Files made to hurt a reader: each is refused with its message, or read in bounded time and
// memory, and never loads anything from outside the file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "picture/file.h"
#include "tests/picture/picture_check.h"
#include "tests/picture/random_picture.h"

namespace {

PictureReadResult Read(const QByteArray& bytes) {
  static TImage image;
  return ReadPicture(bytes, QStringLiteral("hostile.svg"), &image);
}

const QByteArray kRoot =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:pw=\"urn:plotwick:picture:1\" "
    "pw:version=\"1\">";

TEST(HostileFiles, EntitiesAndDocumentTypesAreNeverExpandedOrLoaded) {
  QTemporaryDir dir;
  const QString secret = dir.filePath(QStringLiteral("secret.txt"));
  {
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("42");
  }
  QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY l0 \"lol\">\n";
  for (int i = 1; i < 10; ++i) {
    laughs += "<!ENTITY l" + QByteArray::number(i) + " \"";
    for (int j = 0; j < 10; ++j) laughs += "&l" + QByteArray::number(i - 1) + ";";
    laughs += "\">\n";
  }
  laughs += "]>\n" + kRoot + "<desc>&l9;</desc></svg>";
  const QByteArray external =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY x SYSTEM \"file://" + secret.toUtf8() +
      "\">]>\n" + kRoot + "<line pw:kind=\"line\" pw:left=\"&x;\"/></svg>";
  const QByteArray externalDtd = "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"file://" +
                                 secret.toUtf8() + "\">\n" + kRoot + "</svg>";
  const QByteArray undeclared = kRoot + "\n<line pw:kind=\"line\" pw:left=\"&x;\"/></svg>";
  for (const QByteArray& text : {laughs, external, externalDtd}) {
    const PictureReadResult read = Read(text);
    ASSERT_FALSE(read.Ok());
    EXPECT_TRUE(read.Error->What.contains(QStringLiteral("document type declaration")))
        << read.Error->Text().toStdString();
  }
  const PictureReadResult read = Read(undeclared);
  ASSERT_FALSE(read.Ok());
  EXPECT_EQ(read.Error->Line, 2);
  EXPECT_TRUE(read.Error->What.contains(QStringLiteral("not declared")))
      << read.Error->Text().toStdString();
}

// The XML parser keeps every open element; nesting is bounded so that a file of nothing but
// opening tags cannot take gigabytes.
TEST(HostileFiles, DeepNestingIsBounded) {
  const auto nested = [](int depth, bool closed) {
    QByteArray text = kRoot + "\n";
    for (int i = 1; i < depth; ++i) text += "<g>";
    if (!closed) return text;
    for (int i = 1; i < depth; ++i) text += "</g>";
    return text + "</svg>";
  };
  const PictureReadResult deepest = Read(nested(1000, true));
  ASSERT_TRUE(deepest.Ok()) << deepest.Error->Text().toStdString();
  EXPECT_TRUE(deepest.Metas.empty());
  for (const int depth : {1001, 200'000}) {
    for (const bool closed : {true, false}) {
      const PictureReadResult read = Read(nested(depth, closed));
      ASSERT_FALSE(read.Ok());
      EXPECT_EQ(read.Error->Text(),
                QStringLiteral("hostile.svg:2: nests elements more than 1000 deep"));
    }
  }
}

// The parser looks each namespace up through all those declared around it, so declarations
// that pile up in nested elements would make every later element slower.
TEST(HostileFiles, NamespacesPiledUpInNestedElementsAreRefused) {
  const auto declaring = [](int count) {
    QByteArray tag = "<g";
    for (int i = 0; i < count; ++i) tag += " xmlns:n" + QByteArray::number(i) + "=\"urn:n\"";
    return tag + ">";
  };
  // The root declares two; 62 more in scope at once are still read.
  const PictureReadResult most = Read(kRoot + declaring(31) + declaring(31) + "<g/></g></g></svg>");
  ASSERT_TRUE(most.Ok()) << most.Error->Text().toStdString();
  const PictureReadResult siblings =
      Read(kRoot + declaring(62) + "</g>" + declaring(62) + "</g></svg>");
  ASSERT_TRUE(siblings.Ok()) << siblings.Error->Text().toStdString();

  QByteArray pile = kRoot;
  for (int i = 0; i < 900; ++i) pile += "\n" + declaring(90);
  for (int i = 0; i < 100'000; ++i) pile += "<g/>";
  const PictureReadResult read = Read(pile);
  ASSERT_FALSE(read.Ok());
  EXPECT_EQ(read.Error->Text(),
            QStringLiteral("hostile.svg:2: declares more than 64 namespaces in one place"));
  EXPECT_FALSE(Read(kRoot + declaring(31) + declaring(32) + "</g></g></svg>").Ok());
}

TEST(HostileFiles, SparseFileOfTwoGibibytesIsRefusedUnread) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sparse.svg"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kRoot);
    ASSERT_TRUE(file.resize(std::int64_t{2} << 30));
  }
  TImage image;
  const PictureReadResult read = ReadPicture(path, &image);
  ASSERT_FALSE(read.Ok());
  EXPECT_EQ(read.Error->Text(),
            path + QStringLiteral(": is larger than 256 MiB, the most a picture may take"));
}

// A picture cut short anywhere is refused, never read as a part of itself.
TEST(HostileFiles, TruncatedAtEveryElementBoundaryIsRefused) {
  TImage image;
  const QByteArray whole = WritePicture(RandomPicture(9, 40, &image, false));
  const qsizetype end = whole.lastIndexOf("</svg>");
  int cuts = 0;
  for (qsizetype i = 0; i < end; ++i) {
    if (whole[i] != '<' && whole[i] != '>' && whole[i] != '"') continue;
    for (const qsizetype at : {i, i + 1}) {
      const PictureReadResult read = Read(whole.left(at));
      ++cuts;
      ASSERT_FALSE(read.Ok()) << "read whole when cut at byte " << at;
      EXPECT_TRUE(read.Metas.empty());
      EXPECT_FALSE(read.Error->What.isEmpty());
    }
  }
  EXPECT_GT(cuts, 40 * 4);
  EXPECT_TRUE(Read(whole).Ok());
  EXPECT_TRUE(Read(whole.left(end + 6)).Ok());  // the final line break is not needed
}

TEST(HostileFiles, AttributeFloodsAndHugeValuesAreRefusedQuickly) {
  QByteArray longNumber(1 << 20, '9');
  const PictureReadResult huge = Read(kRoot + "\n<line pw:kind=\"line\" pw:left=\"" + longNumber +
                                      "\" pw:top=\"0\" pw:right=\"0\" pw:bottom=\"0\" "
                                      "pw:outline=\"#000000\" pw:fill=\"#000000\"/></svg>");
  ASSERT_FALSE(huge.Ok());
  EXPECT_TRUE(huge.Error->What.contains(QStringLiteral("outside the range")));
  EXPECT_LT(huge.Error->What.size(), 200);  // the value is quoted only in part

  // The XML parser takes time in the square of an element's attribute count.
  QByteArray flood = kRoot + "\n<line";
  for (int i = 0; i < 100'000; ++i) flood += " a" + QByteArray::number(i) + "=\"1\"";
  flood += "/></svg>";
  const PictureReadResult refused = Read(flood);
  ASSERT_FALSE(refused.Ok());
  EXPECT_EQ(
      refused.Error->Text(),
      QStringLiteral("hostile.svg:2: has an element with more than 100 attributes, more than a "
                     "picture ever has"));

  // Signs in text, comments and quoted values are no attributes.
  QByteArray equals(5000, '=');
  const QByteArray text = kRoot + "<!-- don't " + equals + " --><desc>" + equals +
                          "</desc><desc title=\"" + equals + "\">'</desc></svg>";
  const PictureReadResult read = Read(text);
  EXPECT_TRUE(read.Ok()) << read.Error->Text().toStdString();
}

// Markup in which '>' and quotes do not end or start anything: whatever it holds, the tag
// after it is counted as the parser reads it, and its own content counts nothing.
TEST(HostileFiles, AttributesAreCountedThroughCommentsCDataAndInstructions) {
  QByteArray flood = "<line";
  for (int i = 0; i < 20'000; ++i) flood += " a" + QByteArray::number(i) + "=\"1\"";
  flood += "/>";
  const QByteArray equals(300, '=');
  const QByteArray cover[] = {
      "<!-- > <x y=\" -->",
      "<!-- > <x y=' -->",
      "<!-- -> --->",
      "<![CDATA[ > <x y=\" ]]>",
      "<![CDATA[ ]] > ]]]>",
      "<?pi > <x y=\" ?>",
      "<?pi ? > <x y=' ?"
      "?>",
      "<desc>\" > ' \"</desc>",
      "<desc a='\"' b=\"'>\"/>",
  };
  for (const QByteArray& markup : cover) {
    SCOPED_TRACE(markup.toStdString());
    const PictureReadResult hidden = Read(kRoot + "\n" + markup + "\n" + flood + "</svg>");
    ASSERT_FALSE(hidden.Ok());
    EXPECT_EQ(hidden.Error->Text(),
              QStringLiteral("hostile.svg:3: has an element with more than 100 attributes, more "
                             "than a picture ever has"));
    const QByteArray inside = markup.startsWith("<desc")
                                  ? markup
                                  : markup.left(markup.size() - 3) + equals + markup.right(3);
    const PictureReadResult read = Read(kRoot + inside + "<desc x=\"1\"/></svg>");
    EXPECT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  }
}

// The parser holds a token whole, in several copies, so no one token may be very long.
TEST(HostileFiles, OverlongTextsValuesAndCommentsAreRefused) {
  const QByteArray run(17 << 20, 'a');
  const QByteArray files[] = {
      kRoot + "\n<desc>" + run + "</desc></svg>", kRoot + "\n<desc title=\"" + run + "\"/></svg>",
      kRoot + "\n<!--" + run + "--></svg>",       kRoot + "\n<![CDATA[" + run + "]]></svg>",
      kRoot + "\n<?pi " + run + "?></svg>",
  };
  for (const QByteArray& text : files) {
    SCOPED_TRACE(text.left(120).toStdString());
    const PictureReadResult read = Read(text);
    ASSERT_FALSE(read.Ok());
    EXPECT_EQ(read.Error->Text(),
              QStringLiteral("hostile.svg:2: has a text, value, name or comment longer "
                             "than 16 MiB, more than a picture ever holds"));
  }
  const PictureReadResult most =
      Read(kRoot + "<desc title=\"" + QByteArray((16 << 20) - 1, 'a') + "\"/></svg>");
  EXPECT_TRUE(most.Ok()) << most.Error->Text().toStdString();
}

// Declarations are refused where they begin, before the parser reads a document type's
// internal subset, which it would do whole and in time that grows faster than its size.
TEST(HostileFiles, DeclarationsAreRefusedBeforeTheParserReadsThem) {
  QByteArray attlist = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ATTLIST svg";
  for (int i = 0; i < 100'000; ++i) attlist += " a" + QByteArray::number(i) + " CDATA \"x\"";
  attlist += ">]>\n" + kRoot + "</svg>";
  for (const QByteArray& text :
       {attlist, kRoot + "\n<!ELEMENT svg ANY></svg>", "\n<!DOCTYPE svg>" + kRoot + "</svg>"}) {
    const PictureReadResult read = Read(text);
    ASSERT_FALSE(read.Ok());
    EXPECT_EQ(
        read.Error->Text(),
        QStringLiteral("hostile.svg:2: has a document type declaration (<!DOCTYPE>) or another "
                       "<!...> declaration, which a picture never has"));
  }
}

// The reader takes UTF-8 alone, the one encoding its look-ahead understands.
TEST(HostileFiles, OtherEncodingsAreRefused) {
  const QByteArray picture = "<?xml version=\"1.0\"?>\n" + kRoot + "</svg>";
  const QString text = QString::fromUtf8(picture);
  QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  const QByteArray nul = kRoot + QByteArray("<desc>a\0b</desc></svg>", 22);
  for (const QByteArray& bytes : {"\xFF\xFE" + utf16, utf16, nul}) {
    const PictureReadResult read = Read(bytes);
    ASSERT_FALSE(read.Ok());
    EXPECT_EQ(read.Error->What,
              QStringLiteral("holds a NUL byte, so it is no UTF-8 text as a picture is"));
  }
  QByteArray latin1 = picture;
  latin1.replace("?>", " encoding=\"ISO-8859-1\"?>");
  const PictureReadResult read = Read(latin1);
  ASSERT_FALSE(read.Ok());
  EXPECT_EQ(
      read.Error->Text(),
      QStringLiteral("hostile.svg:1: declares the encoding \"ISO-8859-1\"; a picture is UTF-8"));
  QByteArray utf8 = picture;
  utf8.replace("?>", " encoding=\"utf-8\"?>");
  EXPECT_TRUE(Read("\xEF\xBB\xBF" + utf8).Ok());  // with a byte order mark, too
}

}  // namespace
