/*
 * Wraps POSIX calls so that failures come back as errno values, with 0 for success, and
 * descriptors are closed by their owner.
 */
#include "platform/files/posix_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace posix_file {

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // An interrupted write took no bytes, so the same remainder is tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

std::string RandomName(std::size_t count) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  // Both bounds are inclusive and sizeof counts the closing null: 37 - 2 = 35, the last character.
  std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
  std::string name;
  name.reserve(count);
  for (std::size_t i = 0; i < count; ++i) name.push_back(kLetters[pick(device)]);
  return name;
}

int SyncFolder(const std::string& folder) {
  TDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Open()) return errno;
  if (::fsync(fd.Get()) != 0) return errno;
  // Closed explicitly because the destructor would drop the error.
  return fd.Close();
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/a" gives "/", where substr would give an empty string; "a/b" gives "a".
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

TDescriptor::~TDescriptor() {
  if (fFd >= 0) ::close(fFd);
}

TDescriptor& TDescriptor::operator=(TDescriptor&& other) noexcept {
  if (this != &other) {
    if (fFd >= 0) ::close(fFd);
    fFd = other.Release();
  }
  return *this;
}

int TDescriptor::Close() {
  if (fFd < 0) return 0;
  const int result = ::close(fFd);
  // Forgotten even when close fails, so the destructor can't close a reused number.
  fFd = -1;
  return result == 0 ? 0 : errno;
}

}  // namespace posix_file
