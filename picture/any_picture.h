#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

#include "picture/foreign_reader.h"

// Any SVG document as a picture: one of our own files through the strict reader, which reads
// it exactly or refuses it (a broken file of ours is never taken as foreign), and any other
// SVG through the foreign reader, which takes what maps onto our shapes and reports the rest.
struct AnyPictureResult {
  MetaList Metas;                     // painting order; empty when Error is set
  std::optional<PictureError> Error;  // the document was refused
  bool Foreign = false;               // read by the foreign reader
  ForeignReport Report;               // what a foreign document lost; exact for our own
  bool Cancelled = false;             // the progress stopped it (Error is set, with no text)
  TPictureSize Size;                  // the picture's size
  bool Ok() const { return !Error.has_value(); }
};

// Told, as the reading goes on, how many bytes of the document's `total` were read; returning
// false stops the reading, which then gives no shapes and Cancelled.
using ReadProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

AnyPictureResult ReadAnyPicture(const QString& path, TImage* image,
                                const ReadProgress& progress = {});
// `fit` says which size a foreign document's shapes are for; ours always read their own.
AnyPictureResult ReadAnyPicture(const QByteArray& bytes, const QString& name, TImage* image,
                                const ReadProgress& progress = {},
                                ForeignFit fit = ForeignFit::kOwnSize);
