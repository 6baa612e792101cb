// Feeds the reader of SVG from other programs any bytes. Every input must end in one of two
// ways: a refusal that says what is wrong and builds no shapes, or a picture that saves in our
// own format and reads back, through the strict reader, to the very same shapes. (Our own
// pictures are handed to the strict reader, which its own fuzzer covers.)

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "picture/file.h"
#include "picture/foreign_reader.h"
#include "tests/picture/picture_check.h"

namespace {

// The reader holds finite coordinates within a billion pixels; one more for the pixel a line
// shorter than a pixel reaches on to.
constexpr std::int32_t kFarthest = 1'000'000'001;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "Foreign picture check failed: %s\n%s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TImage image;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const ForeignReadResult read = ReadForeignPicture(bytes, QStringLiteral("fuzz.svg"), &image);
  if (read.Ours) {
    if (!read.Metas.empty() || !read.Ok())
      Fail("our own picture read halfway", Describe(read.Metas));
    return 0;
  }
  if (!read.Ok()) {
    if (read.Error->What.trimmed().isEmpty()) Fail("a refusal without a message", {});
    if (read.Error->File != QStringLiteral("fuzz.svg"))
      Fail("a refusal that names another file", {});
    if (read.Error->Line < 0) Fail("a refusal at a negative line", {});
    if (!read.Metas.empty()) Fail("a refusal that still built shapes", Describe(read.Metas));
    return 0;
  }
  if (read.Metas.empty()) Fail("a picture without shapes taken", {});
  if (read.Report.Outside > static_cast<int>(read.Metas.size()))
    Fail("more shapes outside than taken", {});
  (void)read.Report.Sentences();
  for (const auto& m : read.Metas) {
    if (m->fImage != &image || m->fSelected)
      Fail("a shape not on the given image or selected", Describe(read.Metas));
  }
  // Coordinates are rounded from finite numbers only, and those far away are held within
  // a billion pixels; anything else came from a number that overflowed.
  for (const auto& m : read.Metas) {
    for (const std::int32_t v : {m->fLeft, m->fTop, m->fRight, m->fBottom}) {
      if (v < -kFarthest || v > kFarthest) {
        Fail("a coordinate beyond the farthest one taken", Describe(read.Metas));
      }
    }
  }
  // What the editor would save: the strict reader, which has no approximation of its own,
  // must give back the very shapes, and the foreign reader must hand the file to it.
  const QByteArray saved = WritePicture(read.Metas);
  const PictureReadResult again = ReadPicture(saved, QStringLiteral("saved.svg"), &image);
  if (!again.Ok()) Fail("a saved picture that is refused", again.Error->Text().toStdString());
  if (Describe(again.Metas) != Describe(read.Metas)) {
    Fail("a saved picture that reads back otherwise",
         Describe(read.Metas) + "---\n" + Describe(again.Metas));
  }
  if (!ReadForeignPicture(saved, QStringLiteral("saved.svg"), &image).Ours) {
    Fail("a saved picture taken as foreign", {});
  }
  return 0;
}
