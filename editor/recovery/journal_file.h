#pragma once

#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "editor/recovery/journal.h"

// The recovery journals on disk, with POSIX calls only. Each running program keeps its journal
// in the state folder as NAME.journal beside NAME.lock, a file it holds an flock on for as
// long as it runs: a journal whose lock can be taken belongs to a program that is gone, and
// the program that takes the lock is then the only one to restore or remove it.

// $XDG_STATE_HOME/plotwick, or ~/.local/state/plotwick when that is not set (or not absolute).
// Empty when neither it nor HOME is known.
std::string RecoveryFolder();
// Whether PLOTWICK_NO_RECOVERY asks for no journal and no restore (set, and neither empty nor
// "0"): for kiosks and tests.
bool RecoveryTurnedOff();

// This program's journal. Each record is written with write() as it comes, so it is in the
// system's hands before the next event is handled and survives the program being killed; a
// thread of its own then syncs it to the disk (fdatasync), within moments, so that a power
// cut loses at most the last second or two. A rewrite goes to a new file that replaces the
// journal atomically once it is on the disk.
class TJournalFile final : public TJournalSink {
 public:
  // How a file's data is put on the disk: fdatasync, unless a test watches the calls.
  using TSyncCall = std::function<int(int fd)>;
  // Makes the folder if needed, then the lock and an empty journal in it. Null, with `error`
  // saying what failed and where, when it cannot. `sync` puts written data on the disk
  // (fdatasync when none is given); it is called from the syncing thread too.
  static std::unique_ptr<TJournalFile> Create(const std::string& folder, std::string& error,
                                              TSyncCall sync = {});
  // Syncs what was written and closes the journal; it stays on disk unless Remove ran.
  ~TJournalFile() override;

  bool Append(std::string_view bytes) override;
  bool Replace(std::string_view bytes) override;
  // Deletes the journal and its lock: the program ends with nothing left unsaved.
  void Remove();
  // Waits until everything written so far is on the disk.
  void Sync();

  const std::string& Path() const { return fPath; }
  // What the last failed call failed at, with the file and the reason.
  const std::string& Error() const { return fError; }

 private:
  struct TFile;
  TJournalFile(std::string folder, std::string base, int lockFd, std::shared_ptr<TFile> file,
               TSyncCall sync);
  void SyncLoop();
  void Wake();

  std::string fFolder;
  std::string fPath;
  std::string fLockPath;
  int fLockFd = -1;
  std::string fError;
  bool fRemoved = false;
  TSyncCall fSyncCall;

  std::mutex fMutex;
  std::condition_variable fWake;
  std::condition_variable fSynced;
  std::shared_ptr<TFile> fFile;  // the journal open for writing; swapped by Replace
  std::uint64_t fWritten = 0;    // writes made, counted
  std::uint64_t fOnDisk = 0;     // writes known to be on the disk
  bool fStop = false;
  std::thread fSyncer;
};

// The journal of a program that is no longer running, held (its lock taken) so that no other
// program starting at the same time takes it too. Letting it go releases the lock.
class TOrphanJournal final {
 public:
  TOrphanJournal(std::string path, int lockFd, std::time_t modified);
  TOrphanJournal(TOrphanJournal&& other) noexcept;
  TOrphanJournal& operator=(TOrphanJournal&& other) noexcept;
  ~TOrphanJournal();

  const std::string& Path() const { return fPath; }
  // When it was last written to: the time of the last recorded action.
  std::time_t Modified() const { return fModified; }
  // Its bytes; false, with `why` (when given) saying why, when it could not be read or is no
  // journal this program could have written: anything but a regular file (a pipe, a device,
  // a folder, a symbolic link, none of which is followed or waited on), or a file larger
  // than a journal ever grows (TJournal::kMaxBytes).
  bool Read(std::string& bytes, std::string* why = nullptr) const;
  // Deletes it and its lock.
  void Remove();
  // Renames it to NAME.unreadable, where it is kept but no longer offered, and drops its lock.
  // Returns the new path.
  std::string SetAside();

 private:
  std::string LockPath() const;
  std::string fPath;
  int fLockFd = -1;
  std::time_t fModified = 0;
};

// The journals in `folder` whose programs are gone, newest first, each held. Entries named
// like a journal that are no regular file are among them (Read refuses them, so that they are
// set aside and said); none is opened to find that out.

std::vector<TOrphanJournal> FindOrphanJournals(const std::string& folder);
