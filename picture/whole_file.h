#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>

#include "picture/file.h"

// What a save or an export does with a path that exists and is not a regular file (a device,
// a named pipe, a socket): it is never replaced by a file.
enum class SpecialFile {
  kRefuse,     // a picture is saved only to a regular file
  kWriteInto,  // an export writes its bytes into it, as into a pipe or /dev/stdout
};

// Puts `bytes` at `path` through a temporary file in the same folder, which replaces the old
// file only once every byte is on disk and checked there; otherwise the old file stays. The
// new file keeps the old one's mode, and its owner and group where the system allows. A
// symbolic link is kept: its target is replaced.
std::optional<PictureError> SaveWholeFile(const QString& path, const QByteArray& bytes,
                                          SpecialFile special = SpecialFile::kRefuse);

// Writes `bytes` to the open descriptor `fd` (standard output...); `name` is how messages
// call it.
std::optional<PictureError> WriteAllTo(int fd, const QString& name, const QByteArray& bytes);

// Whether `a` and `b` name one and the same file that exists (through links too).
bool SameFile(const QString& a, const QString& b);

// For tests of a failing disk: called before each of a save's last steps, "sync" (the new
// file's bytes to the disk) and "rename" (the new file takes the old one's place); a non-zero
// errno that it returns makes that step fail with it. Empty in the program.
std::function<int(std::string_view step)>& SaveStepFault();
