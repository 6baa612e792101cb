// Feeds the reader of SVG from other programs any bytes. Every input must end in one of two
// ways: a refusal that says what is wrong and builds no shapes, or a picture that saves in our
// own format and reads back, through the strict reader, to the very same shapes. (Our own
// pictures are handed to the strict reader, which its own fuzzer covers.)

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "picture/any_picture.h"
#include "picture/foreign_reader.h"
#include "tests/picture/picture_check.h"

namespace {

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
    if (!read.Metas.empty() || !read.Ok()) Fail("our own picture read halfway", Describe(read.Metas));
    return 0;
  }
  if (!read.Ok()) {
    if (read.Error->What.trimmed().isEmpty()) Fail("a refusal without a message", {});
    if (read.Error->File != QStringLiteral("fuzz.svg")) Fail("a refusal that names another file", {});
    if (read.Error->Line < 0) Fail("a refusal at a negative line", {});
    if (!read.Metas.empty()) Fail("a refusal that still built shapes", Describe(read.Metas));
    return 0;
  }
  if (read.Metas.empty()) Fail("a picture without shapes taken", {});
  if (read.Report.Outside > static_cast<int>(read.Metas.size())) Fail("more shapes outside than taken", {});
  (void)read.Report.Sentences();
  for (const auto& m : read.Metas) {
    if (m->fImage != &image || m->fSelected) Fail("a shape not on the given image or selected", Describe(read.Metas));
  }
  const QByteArray saved = WritePicture(read.Metas);
  const AnyPictureResult again = ReadAnyPicture(saved, QStringLiteral("saved.svg"), &image);
  if (!again.Ok()) Fail("a saved picture that is refused", again.Error->Text().toStdString());
  if (again.Foreign) Fail("a saved picture taken as foreign", {});
  if (Describe(again.Metas) != Describe(read.Metas)) {
    Fail("a saved picture that reads back otherwise", Describe(read.Metas) + "---\n" + Describe(again.Metas));
  }
  return 0;
}
