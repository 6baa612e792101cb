#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "picture/file.h"

// The picture as it shows with nothing selected, painted afresh on a new surface: no frame,
// no handles. The caller's shapes are only read. An RGB image of the surface's size.
QImage RenderPicture(const MetaList& metas);

// Writes RenderPicture as an RGB PNG, replacing the file at `path` only once it is complete.
std::optional<PictureError> ExportPicturePng(const QString& path, const MetaList& metas);
