#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <optional>

#include "picture/meta_list.h"
#include "platform/graphics/bitmap.h"

// Plotwick pictures on disk: SVG 1.1 documents that any SVG viewer shows as the editor does,
// whose shapes also carry their exact data in our own namespace (docs/FORMAT.md). Reading
// builds a new shape list and never touches the caller's; saving replaces the file only once
// the new one is complete. Needs Qt Core only, no display.

// Why a file could not be read or written: which file, where in it, and what is wrong.
struct PictureError {
  QString File;       // the name the caller gave: a path or a display name
  std::int64_t Line;  // 1-based line of the fault, or 0 when it concerns the whole file
  QString What;       // a sentence fragment that starts in lower case: "pw:left is missing"
  // "FILE:LINE: what" or "FILE: what", for a message box or stderr.
  QString Text() const;
};

// A read picture, or why there is none.
struct PictureReadResult {
  MetaList Metas;                     // painting order; empty when Error is set
  std::optional<PictureError> Error;  // set when the file was refused
  TPictureSize Size;                  // the picture's size
  bool Ok() const { return !Error.has_value(); }
};

// What a picture file may hold. Larger files are refused before they are parsed. The two
// agree: the most shapes, each written as long as a shape can be (265 bytes), take less than
// the most bytes, so that every picture the editor may hold saves to a file that opens again.
// The byte limit bounds the reader's time and memory on a hostile file, so the shape limit is
// the one that gives way: a million shapes is still far beyond a drawing made by hand.
constexpr std::int64_t kMaxPictureFileBytes = std::int64_t{256} * 1024 * 1024;
constexpr std::int64_t kMaxPictureShapes = 1'000'000;

// The namespace of the shape data, and the version of the format it names.
inline constexpr char kPictureNamespace[] = "urn:plotwick:picture:1";
inline constexpr char kPictureFormatVersion[] = "1";

// Reads the picture at `path`; the shapes paint on `image`.
PictureReadResult ReadPicture(const QString& path, TImage* image);
// Reads a picture from an open device (a file, a pipe, a buffer) until its end. `name` is
// how messages call it.
PictureReadResult ReadPicture(QIODevice& device, const QString& name, TImage* image);
// Reads a picture held in memory, as a fuzzer feeds it.
PictureReadResult ReadPicture(const QByteArray& bytes, const QString& name, TImage* image);

// Whether a written picture paints its surface under the shapes: a file does; shapes on the
// clipboard do not, so that another program gets the shapes alone, on nothing. The reader
// takes either.
enum class PictureSurface : std::uint8_t { kPainted, kNone };

// The picture, of `size` (valid), as the bytes of its file. Selection is not saved.
QByteArray WritePicture(const MetaList& metas, TPictureSize size = {},
                        PictureSurface surface = PictureSurface::kPainted);
// Saves the picture at `path` through a temporary file that replaces the old one only when
// it is complete: on failure the old file stays whole and the error says why.
std::optional<PictureError> SavePicture(const QString& path, const MetaList& metas,
                                        TPictureSize size = {});
