#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>

#include "picture/file.h"
#include "picture/foreign_report.h"

// SVG documents from other programs: the shapes in them that map onto ours (docs/FORMAT.md,
// "SVG from other programs"), placed where rsvg-convert paints them at the document's natural
// size, one CSS pixel to one pixel of the picture. What cannot be matched exactly is
// approximated, what has no shape of ours is left out, and the report says so by kind. The
// reader has the limits and refusals of the strict one, and also loads no DTD, expands no
// entity and follows no reference outside the document. Needs Qt Core and Gui (colour names),
// no display.

struct ForeignReadResult {
  MetaList Metas;                     // painting order; empty when Error is set or Ours is
  std::optional<PictureError> Error;  // the document was refused
  ForeignReport Report;
  // The document is one of our own pictures (its root has our version attribute): it was not
  // read, and is for the strict reader.
  bool Ours = false;
  // The picture's size (see ForeignFit).
  TPictureSize Size;
  bool Ok() const { return !Error.has_value(); }
};

// Which picture the shapes are for: one of the document's own size (its width and height, or
// its viewBox at one pixel per user unit, rounded up to whole pixels; a document larger than
// the largest picture scaled down to fit it, as the report says), or the image given, at its
// size and with no scaling (a paste).
enum class ForeignFit : std::uint8_t { kOwnSize, kIntoImage };

// Reads a foreign document from `device` until its end. A document that gives no shape at
// all is refused, saying what it held that was left out.
ForeignReadResult ReadForeignPicture(QIODevice& device, const QString& name, TImage* image,
                                     ForeignFit fit = ForeignFit::kOwnSize);
ForeignReadResult ReadForeignPicture(const QByteArray& bytes, const QString& name, TImage* image,
                                     ForeignFit fit = ForeignFit::kOwnSize);
