#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "picture/file.h"

// The picture as it shows with nothing selected, painted afresh on a new surface: no frame,
// no handles. The caller's shapes are only read. An RGB image of the picture's `size`.
QImage RenderPicture(const MetaList& metas, TPictureSize size = {});

// RenderPicture as the bytes of an RGB PNG file, into `png`; `name` is how a message calls it.
std::optional<PictureError> PicturePng(const MetaList& metas, const QString& name, QByteArray& png,
                                       TPictureSize size = {});

// Writes RenderPicture as an RGB PNG, replacing the file at `path` only once it is complete.
// A path that is there and is not a regular file (a pipe, /dev/stdout, a device) is written
// into, never replaced.
std::optional<PictureError> ExportPicturePng(const QString& path, const MetaList& metas,
                                             TPictureSize size = {});
