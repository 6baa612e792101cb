#pragma once

#include <string>
#include <string_view>

// The few POSIX file steps that the picture's save and the recovery journal share, so that
// both write, name and sync their files the same way.
namespace posix_file {

// Writes all of `bytes` to `fd`, going on after short writes and interruptions. 0, or the
// errno of the failure; a write that takes nothing and says nothing more is a full disk
// (ENOSPC), never a reason to try again for ever.
int WriteAll(int fd, std::string_view bytes);

// `count` random letters and digits, for the name of a file made beside others.
std::string RandomName(std::size_t count);

// Syncs the folder's own entries to the disk, so that a file made, renamed or removed in it
// survives a power cut. 0, or the errno of the failure.
int SyncFolder(const std::string& folder);

// The folder a path lies in ("." for a bare name, "/" for a file at the root).
std::string FolderOf(const std::string& path);

// Owns an open file descriptor and closes it once.
class TDescriptor {
 public:
  explicit TDescriptor(int fd = -1) : fFd(fd) {}
  ~TDescriptor();
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  TDescriptor(TDescriptor&& other) noexcept : fFd(other.Release()) {}
  TDescriptor& operator=(TDescriptor&& other) noexcept;

  int Get() const { return fFd; }
  bool Open() const { return fFd >= 0; }
  // Closes now; 0 or the errno of a failed close (NFS reports a failed write there).
  int Close();
  // Gives the descriptor up without closing it.
  int Release() {
    const int fd = fFd;
    fFd = -1;
    return fd;
  }

 private:
  int fFd;
};

}  // namespace posix_file
