// The picture's size in files: ours keep it, other programs' documents give their own, and
// the export paints at it.
#include <gtest/gtest.h>

#include <QString>

#include "picture/any_picture.h"
#include "picture/export.h"
#include "picture/file.h"
#include "picture/foreign_reader.h"

namespace {

MetaList TwoShapes(TImage* image) {
  MetaList metas;
  metas.push_back(MakeShape(TShapeKind::kFilledRectangle, image));
  metas.back()->SelStart(3000, 10);
  metas.back()->SelEnd(3100, 40);
  metas.back()->Colors(clBlack, clBlue);
  metas.push_back(MakeShape(TShapeKind::kLine, image));
  metas.back()->SelStart(-5, 2);
  metas.back()->SelEnd(5000, 60);
  return metas;
}

// A file of any size reads back at it, and names it in the root as viewers take it.
TEST(PictureSize, OurFilesKeepTheirSize) {
  TImage image;
  const MetaList metas = TwoShapes(&image);
  const TPictureSize sizes[] = {{376, 307}, {1, 1}, {4096, 4096}, {3200, 50}, {20, 4000}};
  for (const TPictureSize size : sizes) {
    const QByteArray bytes = WritePicture(metas, size);
    const QByteArray w = QByteArray::number(size.Width), h = QByteArray::number(size.Height);
    SCOPED_TRACE(w.toStdString() + " x " + h.toStdString());
    EXPECT_TRUE(bytes.contains("width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + ' ' +
                               h + '"'));
    EXPECT_TRUE(
        bytes.contains("<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#ff7f27\"/>"));
    const PictureReadResult read = ReadPicture(bytes, QStringLiteral("sized.svg"), &image);
    ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
    EXPECT_EQ(read.Size, size);
    EXPECT_EQ(WritePicture(read.Metas, read.Size), bytes);
  }
  // A new picture's size writes exactly what files of 376 x 307 always held.
  EXPECT_EQ(WritePicture(metas, {}), WritePicture(metas));
  // A line far out is cut back to just beyond the picture it is on, not a small one.
  EXPECT_NE(WritePicture(metas, {4096, 4096}), WritePicture(metas, {376, 307}));
}

// The root's width and height are the size; a file without them is of 376 x 307, as every
// file was before pictures had sizes. Anything but a whole number of pixels in range is
// refused, naming the attribute.
TEST(PictureSize, TheRootsSizeIsReadStrictly) {
  struct Case {
    const char* Attributes;
    bool Ok;
    TPictureSize Size;
  };
  const Case cases[] = {
      {R"(width="376" height="307")", true, {376, 307}},
      {"", true, {376, 307}},
      {R"(width="1" height="4096")", true, {1, 4096}},
      {R"(width="900")", true, {900, 307}},
      {R"(width="0" height="10")", false, {}},
      {R"(width="10" height="4097")", false, {}},
      {R"(width="10.5" height="10")", false, {}},
      {R"(width="10px" height="10")", false, {}},
      {R"(width="-3" height="10")", false, {}},
      {R"(width="+3" height="10")", false, {}},
      {R"(width="" height="10")", false, {}},
      {R"(width="10" height="99999999999999999999")", false, {}},
  };
  TImage image;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Attributes);
    const QByteArray file =
        QByteArray(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:pw=\"urn:plotwick:picture:1\" ") +
        c.Attributes + " pw:version=\"1\">\n<rect width=\"5\" height=\"5\"/>\n</svg>\n";
    const PictureReadResult read = ReadPicture(file, QStringLiteral("root.svg"), &image);
    ASSERT_EQ(read.Ok(), c.Ok);
    if (c.Ok) {
      EXPECT_EQ(read.Size, c.Size);
    } else {
      EXPECT_EQ(read.Error->Line, 1);
      EXPECT_TRUE(read.Error->What.contains(QStringLiteral("from 1 to 4096")))
          << read.Error->What.toStdString();
    }
  }
}

ForeignReadResult ReadForeign(const QByteArray& root, const QByteArray& body, TImage* image,
                              ForeignFit fit = ForeignFit::kOwnSize) {
  return ReadForeignPicture(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">" + body + "</svg>",
      QStringLiteral("other.svg"), image, fit);
}

// Another program's document opens at its own size, whole pixels rounded up, so that what it
// draws lies on the picture.
TEST(PictureSize, ForeignDocumentsGiveTheirOwnSize) {
  struct Case {
    const char* Root;
    TPictureSize Size;
  };
  const Case cases[] = {
      {R"(width="800" height="600")", {800, 600}},
      {R"(viewBox="0 0 1000.2 500")", {1001, 500}},
      {R"(width="210mm" height="297mm")", {794, 1123}},
      {R"(width="100" viewBox="0 0 50 200")", {100, 400}},
      {R"(width="300.0000001" height="2")", {300, 2}},
      {R"(width="0.25" height="0.5")", {1, 1}},
      {R"(width="4096" height="4096")", {4096, 4096}},
      {"", {376, 307}},
      {R"(width="100%" height="50%")", {376, 307}},
      {R"(width="640")", {640, 307}},
  };
  TImage image;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Root);
    const ForeignReadResult read =
        ReadForeign(c.Root, R"(<rect x="1" y="1" width="1" height="1"/>)", &image);
    ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
    EXPECT_EQ(read.Size, c.Size);
    EXPECT_EQ(read.Report.Scale, 1);
  }
  // An A4 page's far corner is on the picture: nothing lies outside.
  const ForeignReadResult page =
      ReadForeign(R"(width="210mm" height="297mm" viewBox="0 0 210 297")",
                  R"(<rect x="190" y="277" width="20" height="20"/>)", &image);
  ASSERT_TRUE(page.Ok());
  EXPECT_EQ(page.Report.Outside, 0);
  EXPECT_TRUE(page.Report.Exact());
  EXPECT_EQ(page.Metas.back()->fRight, 794);
  EXPECT_EQ(page.Metas.back()->fBottom, 1123);
}

// A document larger than the largest picture is scaled down to fit it, keeping its
// proportions, and the report says by how much.
TEST(PictureSize, AHugeForeignDocumentIsScaledDownToFit) {
  TImage image;
  const ForeignReadResult read =
      ReadForeign(R"(width="10000" height="5000")",
                  R"(<rect x="5000" y="2500" width="5000" height="2500"/>)", &image);
  ASSERT_TRUE(read.Ok());
  EXPECT_EQ(read.Size, (TPictureSize{4096, 2048}));
  EXPECT_DOUBLE_EQ(read.Report.Scale, 0.4096);
  const TMeta& shape = *read.Metas.front();
  EXPECT_EQ(shape.fLeft, 2048);
  EXPECT_EQ(shape.fTop, 1024);
  EXPECT_EQ(shape.fRight, 4096);
  EXPECT_EQ(shape.fBottom, 2048);
  EXPECT_EQ(read.Report.Outside, 0);
  EXPECT_FALSE(read.Report.Exact());
  const QString said = read.Report.Sentences().join(QLatin1Char(' '));
  EXPECT_TRUE(said.contains(QStringLiteral("10000 x 5000 pixels")) &&
              said.contains(QStringLiteral("41%")))
      << said.toStdString();

  const ForeignReadResult tall =
      ReadForeign(R"(viewBox="0 0 300 90000")", R"(<rect width="1" height="1"/>)", &image);
  ASSERT_TRUE(tall.Ok());
  EXPECT_EQ(tall.Size, (TPictureSize{14, 4096}));
}

// Pasted, the same documents keep the open picture's size and their shapes' places.
TEST(PictureSize, APastedForeignDocumentKeepsTheOpenPicturesSize) {
  TImage image;
  image.SetPictureSize({500, 400});
  const ForeignReadResult read = ReadForeign(R"(width="10000" height="5000")",
                                             R"(<rect x="5000" y="100" width="50" height="50"/>
                                                <rect x="10" y="10" width="5" height="5"/>)",
                                             &image, ForeignFit::kIntoImage);
  ASSERT_TRUE(read.Ok());
  EXPECT_EQ(read.Size, (TPictureSize{500, 400}));
  EXPECT_EQ(read.Report.Scale, 1);
  EXPECT_EQ(read.Metas.front()->fLeft, 5000);
  EXPECT_EQ(read.Report.Outside, 1);
  const AnyPictureResult any = ReadAnyPicture(
      QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9000\" height=\"10\">"
                 "<rect width=\"5\" height=\"5\"/></svg>"),
      QStringLiteral("clip"), &image, {}, ForeignFit::kIntoImage);
  ASSERT_TRUE(any.Ok());
  EXPECT_EQ(any.Size, (TPictureSize{500, 400}));
}

// The export is of the picture's size, every shape painted where it lies on it.
TEST(PictureSize, TheExportIsOfThePicturesSize) {
  TImage image;
  const MetaList metas = TwoShapes(&image);
  const QImage small = RenderPicture(metas);
  EXPECT_EQ(small.size(), QSize(376, 307));
  const QImage large = RenderPicture(metas, {3200, 100});
  ASSERT_EQ(large.size(), QSize(3200, 100));
  EXPECT_EQ(large.pixel(3050, 20), 0xFF0000FFu) << "the rectangle far out is painted";
  EXPECT_EQ(large.pixel(3150, 90), 0xFFFF7F27u);
  EXPECT_EQ(large.copy(0, 0, 376, 100), small.copy(0, 0, 376, 100));
  QByteArray png;
  ASSERT_FALSE(PicturePng(metas, QStringLiteral("png"), png, {3200, 100}).has_value());
  EXPECT_EQ(QImage::fromData(png).size(), QSize(3200, 100));
}

}  // namespace
