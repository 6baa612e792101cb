#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "picture/file.h"

// Puts `bytes` at `path` through a temporary file in the same folder, which replaces the old
// file only once every byte is on disk and checked there; otherwise the old file stays.
std::optional<PictureError> SaveWholeFile(const QString& path, const QByteArray& bytes);
