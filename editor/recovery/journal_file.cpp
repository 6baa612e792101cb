#include "editor/recovery/journal_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

#include "platform/files/posix_file.h"

namespace {

constexpr std::string_view kJournalSuffix = ".journal";

std::string Failure(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Makes `folder` and the folders above it that are missing, for this user only.
bool MakeFolders(const std::string& folder, std::string& error) {
  for (std::size_t slash = 1; slash != std::string::npos;) {
    slash = folder.find('/', slash + 1);
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = Failure("cannot make the folder", part);
      return false;
    }
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    if (errno == 0) errno = ENOTDIR;
    error = Failure("cannot use the folder", folder);
    return false;
  }
  return true;
}

}  // namespace

std::string RecoveryFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::string(state) + "/plotwick";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/state/plotwick";
  return {};
}

bool RecoveryTurnedOff() {
  const char* off = std::getenv("PLOTWICK_NO_RECOVERY");
  return off && off[0] != '\0' && std::strcmp(off, "0") != 0;
}

struct TJournalFile::TFile {
  explicit TFile(int descriptor) : guard(descriptor), fd(descriptor) {}
  posix_file::TDescriptor guard;
  int fd;
};

namespace {

// Writes bytes whole; false, with errno set, when the file takes no more.
bool WriteAll(int fd, std::string_view bytes) {
  const int error = posix_file::WriteAll(fd, bytes);
  errno = error;
  return error == 0;
}

}  // namespace

std::unique_ptr<TJournalFile> TJournalFile::Create(const std::string& folder, std::string& error,
                                                   TSyncCall sync) {
  if (!sync) sync = [](int fd) { return ::fdatasync(fd); };
  if (folder.empty()) {
    error = "neither XDG_STATE_HOME nor HOME names a folder for it";
    return nullptr;
  }
  if (!MakeFolders(folder, error)) return nullptr;
  const std::string base = folder + "/" + std::to_string(static_cast<long>(::getpid())) + "-" +
                           posix_file::RandomName(16);
  const std::string lockPath = base + ".lock";
  // The lock is held before the journal exists, so that a journal is never seen unowned.
  const int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (lockFd < 0) {
    error = Failure("cannot make the lock", lockPath);
    return nullptr;
  }
  if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    error = Failure("cannot lock", lockPath);
    ::close(lockFd);
    ::unlink(lockPath.c_str());
    return nullptr;
  }
  const std::string path = base + std::string(kJournalSuffix);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = Failure("cannot make the journal", path);
    ::unlink(lockPath.c_str());
    ::close(lockFd);
    return nullptr;
  }
  return std::unique_ptr<TJournalFile>(
      new TJournalFile(folder, base, lockFd, std::make_shared<TFile>(fd), std::move(sync)));
}

TJournalFile::TJournalFile(std::string folder, std::string base, int lockFd,
                           std::shared_ptr<TFile> file, TSyncCall sync)
    : fFolder(std::move(folder)),
      fPath(base + std::string(kJournalSuffix)),
      fLockPath(base + ".lock"),
      fLockFd(lockFd),
      fSyncCall(std::move(sync)),
      fFile(std::move(file)),
      fSyncer([this] { SyncLoop(); }) {}

TJournalFile::~TJournalFile() {
  if (!fRemoved) Sync();
  {
    const std::lock_guard lock(fMutex);
    fStop = true;
  }
  fWake.notify_all();
  fSyncer.join();
  fFile.reset();
  if (fLockFd >= 0) ::close(fLockFd);
}

void TJournalFile::SyncLoop() {
  std::unique_lock lock(fMutex);
  while (true) {
    fWake.wait(lock, [this] { return fStop || fWritten > fOnDisk; });
    if (fWritten <= fOnDisk) return;  // stopping, nothing left to sync
    const std::uint64_t target = fWritten;
    const std::shared_ptr<TFile> file = fFile;
    lock.unlock();
    fSyncCall(file->fd);
    lock.lock();
    fOnDisk = std::max(fOnDisk, target);
    fSynced.notify_all();
  }
}

void TJournalFile::Wake() {
  {
    const std::lock_guard lock(fMutex);
    ++fWritten;
  }
  fWake.notify_one();
}

bool TJournalFile::Append(std::string_view bytes) {
  // Only this thread changes fFile, so it is read here without the lock.
  if (fRemoved || !WriteAll(fFile->fd, bytes)) {
    fError = Failure("cannot write to", fPath);
    return false;
  }
  Wake();
  return true;
}

bool TJournalFile::Replace(std::string_view bytes) {
  if (fRemoved) return false;
  const std::string fresh = fPath + ".new";
  const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    fError = Failure("cannot make", fresh);
    return false;
  }
  auto file = std::make_shared<TFile>(fd);
  // On the disk before it takes the journal's name, so that no moment has neither whole.
  if (!WriteAll(fd, bytes) || fSyncCall(fd) != 0) {
    fError = Failure("cannot write to", fresh);
    ::unlink(fresh.c_str());
    return false;
  }
  if (::rename(fresh.c_str(), fPath.c_str()) != 0) {
    fError = Failure("cannot replace", fPath);
    ::unlink(fresh.c_str());
    return false;
  }
  posix_file::SyncFolder(fFolder);
  {
    const std::lock_guard lock(fMutex);
    fFile = std::move(file);
  }
  return true;
}

void TJournalFile::Sync() {
  std::unique_lock lock(fMutex);
  const std::uint64_t target = fWritten;
  fWake.notify_one();
  fSynced.wait(lock, [&] { return fOnDisk >= target; });
}

void TJournalFile::Remove() {
  if (fRemoved) return;
  fRemoved = true;
  ::unlink(fPath.c_str());
  ::unlink(fLockPath.c_str());
}

TOrphanJournal::TOrphanJournal(std::string path, int lockFd, std::time_t modified)
    : fPath(std::move(path)), fLockFd(lockFd), fModified(modified) {}

TOrphanJournal::TOrphanJournal(TOrphanJournal&& other) noexcept
    : fPath(std::move(other.fPath)),
      fLockFd(std::exchange(other.fLockFd, -1)),
      fModified(other.fModified) {}

TOrphanJournal& TOrphanJournal::operator=(TOrphanJournal&& other) noexcept {
  if (this == &other) return *this;
  if (fLockFd >= 0) ::close(fLockFd);
  fPath = std::move(other.fPath);
  fLockFd = std::exchange(other.fLockFd, -1);
  fModified = other.fModified;
  return *this;
}

TOrphanJournal::~TOrphanJournal() {
  if (fLockFd >= 0) ::close(fLockFd);
}

std::string TOrphanJournal::LockPath() const {
  return fPath.substr(0, fPath.size() - kJournalSuffix.size()) + ".lock";
}

bool TOrphanJournal::Read(std::string& bytes, std::string* why) const {
  const auto refuse = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  bytes.clear();
  // Not blocking on a pipe and not following a link: what is there is looked at, not opened
  // into, so that no entry can make the start wait or read forever.
  const int fd = ::open(fPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP) return refuse("a symbolic link, not a journal");
    return refuse(std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return refuse("not a regular file");
  }
  if (static_cast<std::uint64_t>(info.st_size) > TJournal::kMaxBytes) {
    ::close(fd);
    return refuse("larger than any journal");
  }
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  bool ok = true;
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
    // It may still be growing (a program writing it that lost its lock): read no further.
    if (bytes.size() > TJournal::kMaxBytes) {
      ::close(fd);
      bytes.clear();
      return refuse("larger than any journal");
    }
  }
  ::close(fd);
  if (!ok) {
    bytes.clear();
    return refuse(std::strerror(errno));
  }
  return true;
}

void TOrphanJournal::Remove() {
  // A rewrite its program was making when it died.
  ::unlink((fPath + ".new").c_str());
  ::unlink(fPath.c_str());
  ::unlink(LockPath().c_str());
}

std::string TOrphanJournal::SetAside() {
  const std::string aside = fPath.substr(0, fPath.size() - kJournalSuffix.size()) + ".unreadable";
  ::rename(fPath.c_str(), aside.c_str());
  ::unlink((fPath + ".new").c_str());
  ::unlink(LockPath().c_str());
  return aside;
}

std::vector<TOrphanJournal> FindOrphanJournals(const std::string& folder) {
  std::vector<TOrphanJournal> found;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return found;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (EndsWith(name, kJournalSuffix)) names.push_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    const std::string lockPath = path.substr(0, path.size() - kJournalSuffix.size()) + ".lock";
    // A journal without its lock lost its program between the two being removed, or before.
    // The lock is never a pipe waited on nor a link followed; one that is no regular file was
    // not made by a program of ours, and its journal is left alone.
    const int lockFd =
        ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lockFd < 0) continue;
    struct stat lockInfo {};
    if (::fstat(lockFd, &lockInfo) != 0 || !S_ISREG(lockInfo.st_mode) ||
        ::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
      ::close(lockFd);  // its program is running
      continue;
    }
    // The entry itself, not what a link names: lstat opens nothing.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      // Its program removed it as it ended, after the folder was listed.
      ::unlink(lockPath.c_str());
      ::close(lockFd);
      continue;
    }
    found.emplace_back(path, lockFd, info.st_mtime);
  }
  std::stable_sort(
      found.begin(), found.end(),
      [](const TOrphanJournal& a, const TOrphanJournal& b) { return a.Modified() > b.Modified(); });
  return found;
}
