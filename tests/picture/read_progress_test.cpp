// Reading with progress: the reader tells how many bytes it has read as it goes, and stops
// when the progress says so, with no shapes: our own pictures and other programs' SVG, from a
// file and from bytes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

#include "picture/any_picture.h"
#include "picture/file.h"
#include "tests/picture/random_picture.h"

namespace {

constexpr int kShapes = 20000;

// Another program's SVG of kShapes rectangles.
QByteArray ForeignSvg() {
  QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='376' height='307'>\n";
  for (int i = 0; i < kShapes; ++i) {
    svg += "<rect x='" + QByteArray::number(i % 300) + "' y='" + QByteArray::number(i % 250) +
           "' width='30' height='20' fill='#336699'/>\n";
  }
  return svg + "</svg>\n";
}

struct Source {
  const char* Name;
  bool Foreign;
  bool FromFile;
};

TEST(ReadProgress, TellsTheBytesReadAndStopsWhenToldWithNoShapes) {
  TImage image;
  const QByteArray ours = WritePicture(RandomPicture(7, kShapes, &image, true));
  const QByteArray foreign = ForeignSvg();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const Source source :
       {Source{"ours from a file", false, true}, Source{"ours from bytes", false, false},
        Source{"foreign from a file", true, true}, Source{"foreign from bytes", true, false}}) {
    const QByteArray& bytes = source.Foreign ? foreign : ours;
    const QString path = dir.filePath(source.Foreign ? "foreign.svg" : "ours.svg");
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      ASSERT_EQ(file.write(bytes), bytes.size());
    }
    const auto read = [&](const ReadProgress& progress) {
      return source.FromFile ? ReadAnyPicture(path, &image, progress)
                             : ReadAnyPicture(bytes, QStringLiteral("bytes"), &image, progress);
    };

    // To the end: reports all along, of the document's size.
    std::vector<std::int64_t> done;
    const AnyPictureResult whole = read([&](std::int64_t at, std::int64_t total) {
      EXPECT_EQ(total, bytes.size()) << source.Name;
      done.push_back(at);
      return true;
    });
    ASSERT_TRUE(whole.Ok()) << source.Name << ": " << whole.Error->Text().toStdString();
    EXPECT_FALSE(whole.Cancelled);
    EXPECT_EQ(whole.Metas.size(), std::size_t{kShapes}) << source.Name;
    EXPECT_EQ(whole.Foreign, source.Foreign);
    ASSERT_GT(done.size(), 3u) << source.Name << ": too few reports to show the way";
    EXPECT_GT(done.back(), bytes.size() * 3 / 4) << source.Name;

    // Stopped halfway, or at once: no shapes, and it says it was stopped.
    for (const std::int64_t stopAt : {std::int64_t{bytes.size() / 2}, std::int64_t{0}}) {
      int after = 0;
      const AnyPictureResult stopped = read([&](std::int64_t at, std::int64_t) {
        if (at < stopAt) return true;
        ++after;
        return false;
      });
      EXPECT_TRUE(stopped.Cancelled) << source.Name << " at " << stopAt;
      EXPECT_FALSE(stopped.Ok());
      EXPECT_TRUE(stopped.Metas.empty());
      EXPECT_EQ(after, 1) << "asked again after it said stop";
    }
  }
}

}  // namespace
