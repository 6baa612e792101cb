// Feeds the picture reader any bytes. Every input must end in one of two ways: a refusal that
// says what is wrong and builds no shapes, or a picture that saves and reads back to the very
// same shapes, as the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "picture/file.h"
#include "tests/picture/picture_check.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "Picture check failed: %s\n%s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TImage image;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const PictureReadResult read = ReadPicture(bytes, QStringLiteral("fuzz.svg"), &image);
  if (!read.Ok()) {
    if (read.Error->What.trimmed().isEmpty()) Fail("a refusal without a message", {});
    if (read.Error->File != QStringLiteral("fuzz.svg"))
      Fail("a refusal that names another file", {});
    if (read.Error->Line < 0) Fail("a refusal at a negative line", {});
    if (!read.Metas.empty()) Fail("a refusal that still built shapes", Describe(read.Metas));
    return 0;
  }
  for (const auto& m : read.Metas) {
    if (m->fImage != &image || m->fSelected)
      Fail("a shape not on the given image or selected", Describe(read.Metas));
  }
  if (!read.Size.Valid()) Fail("a picture read at a size out of range", {});
  const QByteArray saved = WritePicture(read.Metas, read.Size);
  const PictureReadResult again = ReadPicture(saved, QStringLiteral("saved.svg"), &image);
  if (!again.Ok()) Fail("a saved picture that is refused", again.Error->Text().toStdString());
  if (!(again.Size == read.Size)) Fail("a saved picture that reads back at another size", {});
  if (Describe(again.Metas) != Describe(read.Metas)) {
    Fail("a saved picture that reads back otherwise",
         Describe(read.Metas) + "---\n" + Describe(again.Metas));
  }
  if (WritePicture(again.Metas, again.Size) != saved)
    Fail("a picture that saves to other bytes the second time", {});
  return 0;
}
