// The picture file at its edges: every documented limit of the reader at exactly its value and
// one past it, the largest picture the editor may hold against the size limit, saves onto
// special files, long names, another user's file, and a save whose last step fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "picture/export.h"
#include "picture/file.h"
#include "picture/whole_file.h"
#include "tests/picture/random_picture.h"

namespace {

constexpr char kRoot[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:pw=\"urn:plotwick:picture:1\" "
    "pw:version=\"1\">\n";
constexpr char kShape[] =
    "<line pw:kind=\"line\" pw:left=\"0\" pw:top=\"0\" pw:right=\"9\" pw:bottom=\"0\" "
    "pw:outline=\"#000000\" pw:fill=\"#000000\"/>\n";

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// A picture streamed as it is read: the root, `shapes` lines, then `padding` bytes of comments
// before the end, so that files of hundreds of MiB need no memory of their own.
class StreamedPicture final : public QIODevice {
 public:
  StreamedPicture(std::int64_t shapes, std::int64_t padding) : fShapes(shapes), fPadding(padding) {
    open(QIODevice::ReadOnly);
  }
  bool isSequential() const override { return true; }
  static std::int64_t FixedBytes() { return std::strlen(kRoot) + 7; }  // and "</svg>\n"

 protected:
  qint64 readData(char* data, qint64 max) override {
    qint64 done = 0;
    while (done < max) {
      if (fPending.isEmpty()) {
        if (fStage == 0) {
          fPending = kRoot;
        } else if (fStage <= fShapes) {
          fPending = kShape;
        } else if (fPadding > 0) {
          // Comments of up to 1 MiB: "<!--" and "-->\n" around spaces.
          const std::int64_t size = std::min<std::int64_t>(fPadding, 1 << 20);
          fPending =
              size >= 8 ? "<!--" + QByteArray(size - 8, ' ') + "-->\n" : QByteArray(size, '\n');
          fPadding -= size;
          continue;
        } else if (fStage == fShapes + 1) {
          fPending = "</svg>\n";
        } else {
          break;
        }
        ++fStage;
      }
      const qint64 n = std::min<qint64>(max - done, fPending.size());
      std::memcpy(data + done, fPending.constData(), static_cast<std::size_t>(n));
      fPending.remove(0, n);
      done += n;
    }
    return done == 0 ? -1 : done;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  std::int64_t fShapes;
  std::int64_t fPadding;
  std::int64_t fStage = 0;
  QByteArray fPending;
};

// The bytes the writer spends on one shape at most: every kind, with corners from values
// that take the most digits and those whose visible attributes take the most (fractions,
// lines cut back, ellipses at full size).
qsizetype WorstShapeBytes() {
  const std::int32_t values[] = {
      INT32_MIN, INT32_MIN + 1, -1'000'000'001, -999'999'999,  -4097,         -1,       0, 1, 375,
      376,       4097,          999'999'999,    1'000'000'001, INT32_MAX - 1, INT32_MAX};
  TImage image;
  const qsizetype empty = WritePicture({}).size();
  qsizetype worst = 0;
  for (int kind = 0; kind < 5; ++kind)
    for (const std::int32_t left : values)
      for (const std::int32_t top : values)
        for (const std::int32_t right : values)
          for (const std::int32_t bottom : values) {
            MetaList one;
            one.push_back(MakeShape(static_cast<TShapeKind>(kind), &image));
            one[0]->SelStart(left, top);
            one[0]->SelEnd(right, bottom);
            worst = std::max(worst, WritePicture(one).size() - empty);
          }
  // Random corners anywhere, as a check that the values above reach the worst.
  const MetaList random = RandomPicture(5, 20'000, &image, false);
  for (const auto& shape : random) {
    MetaList one;
    one.push_back(CopyShape(*shape, &image));
    EXPECT_LE(WritePicture(one).size() - empty, worst);
  }
  return worst;
}

TEST(PictureLimits, TheLargestPictureTheEditorHoldsSavesUnderTheSizeLimit) {
  const qsizetype worst = WorstShapeBytes();
  const std::int64_t largest = WritePicture({}).size() + kMaxPictureShapes * std::int64_t{worst};
  RecordProperty("worst_shape_bytes", static_cast<int>(worst));
  std::printf("worst shape: %lld bytes; %lld shapes take at most %lld bytes of %lld\n",
              static_cast<long long>(worst), static_cast<long long>(kMaxPictureShapes),
              static_cast<long long>(largest), static_cast<long long>(kMaxPictureFileBytes));
  EXPECT_LE(largest, kMaxPictureFileBytes);
}

}  // namespace

namespace {

PictureReadResult Read(const QByteArray& bytes) {
  TImage image;
  return ReadPicture(bytes, QStringLiteral("edge.svg"), &image);
}

QByteArray Document(const QByteArray& inside) { return kRoot + inside + "</svg>\n"; }

QByteArray Attributes(int count) {
  QByteArray tag = "<g";
  for (int i = 0; i < count; ++i) tag += " a" + QByteArray::number(i) + "=\"\"";
  return Document(tag + "/>\n");
}

// The root and count - 1 elements inside it, each in the one before.
QByteArray Nested(int count) {
  return Document(QByteArray("<g>").repeated(count - 1) + QByteArray("</g>").repeated(count - 1));
}

// Namespaces declared around one element: the root's two and `count` - 2 on a child.
QByteArray Namespaces(int count) {
  QByteArray tag = "<g";
  for (int i = 2; i < count; ++i)
    tag += " xmlns:n" + QByteArray::number(i) + "=\"urn:n" + QByteArray::number(i) + "\"";
  return Document(tag + "/>\n");
}

constexpr qsizetype kRun = 16 * 1024 * 1024;

struct Limit {
  const char* What;
  std::function<QByteArray(qsizetype)> Make;  // a document at a given size of the limited thing
  qsizetype Value;                            // the documented limit
  const char* Refusal;                        // part of the message one past it
};

// Each limit that docs/FORMAT.md gives: a file at exactly the limit is read, one past it is
// refused with the limit's own message.
TEST(ReaderLimits, EachLimitHoldsAtItsValueAndRefusesOnePast) {
  const std::vector<Limit> limits = {
      {"attributes on one element", [](qsizetype n) { return Attributes(static_cast<int>(n)); },
       100, "more than 100 attributes"},
      {"depth", [](qsizetype n) { return Nested(static_cast<int>(n)); }, 1000,
       "more than 1000 deep"},
      {"namespaces around one element", [](qsizetype n) { return Namespaces(static_cast<int>(n)); },
       64, "more than 64 namespaces"},
      {"comment", [](qsizetype n) { return Document("<!--" + QByteArray(n, 'c') + "-->\n"); }, kRun,
       "longer than 16 MiB"},
      {"attribute value",
       [](qsizetype n) { return Document("<g a=\"" + QByteArray(n, 'v') + "\"/>\n"); }, kRun,
       "longer than 16 MiB"},
      {"text", [](qsizetype n) { return Document("<g>" + QByteArray(n, 't') + "</g>\n"); }, kRun,
       "longer than 16 MiB"},
  };
  for (const Limit& limit : limits) {
    SCOPED_TRACE(limit.What);
    const PictureReadResult at = Read(limit.Make(limit.Value));
    EXPECT_TRUE(at.Ok()) << at.Error->Text().toStdString();
    const PictureReadResult past = Read(limit.Make(limit.Value + 1));
    ASSERT_FALSE(past.Ok());
    EXPECT_TRUE(past.Error->What.contains(QString::fromLatin1(limit.Refusal)))
        << past.Error->Text().toStdString();
  }
}

TEST(ReaderLimits, ShapesAndBytesHoldAtTheirValueAndRefuseOnePast) {
  TImage image;
  {
    StreamedPicture at(kMaxPictureShapes, 0);
    const PictureReadResult read = ReadPicture(at, QStringLiteral("at.svg"), &image);
    ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
    EXPECT_EQ(static_cast<std::int64_t>(read.Metas.size()), kMaxPictureShapes);
  }
  {
    StreamedPicture past(kMaxPictureShapes + 1, 0);
    const PictureReadResult read = ReadPicture(past, QStringLiteral("past.svg"), &image);
    ASSERT_FALSE(read.Ok());
    EXPECT_TRUE(
        read.Error->What.contains(QStringLiteral("more than %1 shapes").arg(kMaxPictureShapes)));
  }
  const std::int64_t padding = kMaxPictureFileBytes - StreamedPicture::FixedBytes();
  {
    StreamedPicture at(0, padding);
    const PictureReadResult read = ReadPicture(at, QStringLiteral("at.svg"), &image);
    EXPECT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  }
  {
    // One byte more, as a file: refused before it is read (a sparse file takes no disk).
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("past.svg"));
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(kRoot);
      ASSERT_TRUE(file.resize(kMaxPictureFileBytes + 1));
    }
    const PictureReadResult read = ReadPicture(path, &image);
    ASSERT_FALSE(read.Ok());
    EXPECT_TRUE(read.Error->What.contains(QStringLiteral("larger than 256 MiB")));
  }
}

// After </svg> only the file's end may follow: markup left open there is ill-formed XML as
// it is everywhere else; complete comments and white space are passed over.
TEST(ReaderLimits, MarkupLeftOpenAfterTheRootIsRefused) {
  for (const char* tail : {"<!-- never closed", "<x", "<x a=\"1\"", "<?pi", "<"}) {
    SCOPED_TRACE(tail);
    const PictureReadResult read = Read(QByteArray(kRoot) + "</svg>\n" + tail);
    ASSERT_FALSE(read.Ok());
    EXPECT_TRUE(read.Error->What.contains(QStringLiteral("not well-formed XML")))
        << read.Error->Text().toStdString();
  }
  for (const char* tail : {"", "\n\n", "<!-- closed -->\n", "<?pi done?>\n"}) {
    SCOPED_TRACE(tail);
    const PictureReadResult read = Read(QByteArray(kRoot) + "</svg>\n" + tail);
    EXPECT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  }
}

}  // namespace

namespace {

MetaList SmallPicture(TImage& image) { return RandomPicture(3, 12, &image, true); }

// The names in `dir`, hidden ones too.
QStringList Entries(const QTemporaryDir& dir) {
  return QDir(dir.path())
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool IsFifo(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// A path that is there and is not a regular file is never replaced: a save refuses it, an
// export writes into it, a read refuses it at once instead of waiting on a pipe.
TEST(SpecialFiles, SaveRefusesExportWritesIntoReadRefuses) {
  QTemporaryDir dir;
  TImage image;
  const MetaList picture = SmallPicture(image);
  const QString fifo = dir.filePath(QStringLiteral("pipe.svg"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

  const auto saved = SavePicture(fifo, picture);
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE(saved->What.contains(QStringLiteral("not a regular file")))
      << saved->Text().toStdString();
  EXPECT_TRUE(IsFifo(fifo));

  const PictureReadResult read = ReadPicture(fifo, &image);
  ASSERT_FALSE(read.Ok());
  EXPECT_TRUE(read.Error->What.contains(QStringLiteral("not a regular file")));

  // The reader of the pipe gets the whole PNG.
  QByteArray received;
  std::thread reader([&] {
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY);
    char buffer[4096];
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
      received.append(buffer, n);
    if (fd >= 0) ::close(fd);
  });
  const auto exported = ExportPicturePng(fifo, picture);
  reader.join();
  EXPECT_FALSE(exported.has_value()) << exported->Text().toStdString();
  QByteArray png;
  ASSERT_FALSE(PicturePng(picture, QStringLiteral("png"), png).has_value());
  EXPECT_EQ(received, png);
  EXPECT_TRUE(IsFifo(fifo));
  EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("pipe.svg")}) << "nothing left beside it";
}

// A device that takes no bytes says so, and stays the device it was.
TEST(SpecialFiles, AFullDeviceSaysSoAndStaysADevice) {
  QTemporaryDir dir;
  const QString full = dir.filePath(QStringLiteral("full"));
  // The system's /dev/full, made here so that no failure could replace the real one.
  if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
  }
  TImage image;
  const auto exported = ExportPicturePng(full, SmallPicture(image));
  ASSERT_TRUE(exported.has_value());
  EXPECT_TRUE(exported->What.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
      << exported->Text().toStdString();
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(full).constData(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// A name of up to 255 bytes, the most a file system allows, saves and saves again: the
// temporary file's name does not grow with it.
TEST(SaveNames, NamesUpTo255BytesSaveAgainAndAgain) {
  QTemporaryDir dir;
  TImage image;
  const MetaList first = SmallPicture(image);
  const MetaList second = RandomPicture(4, 9, &image, true);
  for (int length = 249; length <= 255; ++length) {
    SCOPED_TRACE(length);
    const QString path =
        dir.filePath(QString(length - 4, QLatin1Char('n')) + QStringLiteral(".svg"));
    for (const MetaList* picture : {&first, &second}) {
      const auto error = SavePicture(path, *picture);
      ASSERT_FALSE(error.has_value()) << error->Text().toStdString();
      EXPECT_EQ(ReadAll(path), WritePicture(*picture));
    }
  }
  EXPECT_EQ(Entries(dir).size(), 7);
}

// Saved by root, another user's file stays that user's, with its mode.
TEST(SaveOwner, AnotherUsersFileKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  QTemporaryDir dir;
  TImage image;
  const QString path = dir.filePath(QStringLiteral("theirs.svg"));
  WriteAll(path, "old");
  const QByteArray native = QFile::encodeName(path);
  ASSERT_EQ(::chown(native.constData(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(native.constData(), 0640), 0);
  ASSERT_FALSE(SavePicture(path, SmallPicture(image)).has_value());
  struct stat info {};
  ASSERT_EQ(::stat(native.constData(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The save's last steps, the sync and the rename, failing: the error says so and the old
// file is as it was, with nothing beside it.
TEST(SaveLastStep, AFailingSyncOrRenameIsReportedAndKeepsTheOldFile) {
  for (const char* failing : {"sync", "rename"}) {
    SCOPED_TRACE(failing);
    QTemporaryDir dir;
    TImage image;
    const QString path = dir.filePath(QStringLiteral("kept.svg"));
    ASSERT_FALSE(SavePicture(path, SmallPicture(image)).has_value());
    const QByteArray old = ReadAll(path);
    std::vector<std::string> steps;
    SaveStepFault() = [&](std::string_view step) {
      steps.emplace_back(step);
      return step == failing ? EIO : 0;
    };
    const auto error = SavePicture(path, RandomPicture(8, 30, &image, true));
    SaveStepFault() = nullptr;
    ASSERT_TRUE(error.has_value()) << "the failure was reported as a success";
    EXPECT_TRUE(error->What.contains(QString::fromLocal8Bit(std::strerror(EIO))))
        << error->Text().toStdString();
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("kept.svg")});
    EXPECT_EQ(steps.back(), failing);
  }
}

}  // namespace
