// The journals on disk: ownership through the lock, two programs at once, a program killed at
// random moments, and a state folder that cannot be used.
#include "editor/recovery/journal_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "editor/form1.h"
#include "editor/recovery/journal.h"
#include "tests/editor/journal_session.h"

namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "plotwick-journal-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path_); }
  const std::string& Path() const { return path_; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_))
      names.push_back(entry.path().filename());
    return names;
  }

 private:
  std::string path_;
};

// A child process that keeps a journal of `folder` and edits a picture; it tells the parent
// through `report` the number of each action once it is finished (its records written), and
// waits at the end until it is killed.
pid_t StartEditor(const std::string& folder, std::uint32_t seed, int actions, int report) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  std::string error;
  auto file = TJournalFile::Create(folder, error);
  if (!file) ::_exit(3);
  TForm1 form;
  std::string name;
  TJournal journal(form.History(), *file, {static_cast<std::uint64_t>(::getpid()), 0});
  journal.FileName = [&name] { return name; };
  if (!journal.Start()) ::_exit(4);
  const std::int32_t started = -1;
  if (::write(report, &started, sizeof started) != sizeof started) ::_exit(5);
  RandomSession(form, name, seed, actions, [&](int i) {
    const std::int32_t done = i;
    if (::write(report, &done, sizeof done) != sizeof done) ::_exit(5);
  });
  while (true) ::pause();
}

std::string Diff(const SessionState& a, const SessionState& b) {
  std::string out;
  for (std::size_t i = 0; i < std::min(a.Picture.size(), b.Picture.size()); ++i)
    if (!(a.Picture[i] == b.Picture[i]))
      out += " picture[" + std::to_string(i) + "] " + std::to_string(a.Picture[i].Corners[0]) +
             "," + std::to_string(a.Picture[i].Corners[1]) + " fore " +
             std::to_string(a.Picture[i].Fore) + " back " + std::to_string(a.Picture[i].Back) +
             " vs " + std::to_string(b.Picture[i].Corners[0]) + "," +
             std::to_string(b.Picture[i].Corners[1]) + " fore " +
             std::to_string(b.Picture[i].Fore) + " back " + std::to_string(b.Picture[i].Back);
  for (std::size_t i = 0; i < std::min(a.Steps.size(), b.Steps.size()); ++i)
    if (!(a.Steps[i] == b.Steps[i]))
      out += " step[" + std::to_string(i) + "] " + StepNameText(a.Steps[i].Name) + " vs " +
             StepNameText(b.Steps[i].Name);
  return out;
}

std::string Summary(const SessionState& s) {
  return std::to_string(s.Picture.size()) + " shapes, " + std::to_string(s.Steps.size()) +
         " steps (" + std::to_string(s.Done) + " done) from " + std::to_string(s.Base.size()) +
         " shapes, clean at " + (s.Clean ? std::to_string(*s.Clean) : std::string("none")) +
         ", name '" + s.Name + "'";
}

// The last number the child reported before the pipe ran dry; blocks for the first `atLeast`.
std::int32_t ReadReports(int fd, std::int32_t atLeast, std::int32_t last) {
  std::int32_t value = 0;
  while (last < atLeast && ::read(fd, &value, sizeof value) == sizeof value) last = value;
  return last;
}

// Programs killed at random moments: the journal each leaves behind restores the state after
// its last finished action (or the one it was finishing as it died, whose records were
// complete), with its whole undo history, and no journal of a running program is taken.
TEST(JournalFile, AProgramKilledAtAnyMomentLeavesItsLastFinishedAction) {
  // A new seed each time, printed; PLOTWICK_TEST_SEED repeats one.
  const char* given = std::getenv("PLOTWICK_TEST_SEED");
  const std::uint32_t base =
      given ? static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
  std::printf("seeds %u to %u (PLOTWICK_TEST_SEED=%u repeats them)\n", base, base + 39, base);
  constexpr int kRuns = 40;
  constexpr int kActions = 400;
  for (int run = 0; run < kRuns; ++run) {
    const std::uint32_t seed = base + static_cast<std::uint32_t>(run);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (run again with this seed to reproduce)");
    TempFolder folder;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = StartEditor(folder.Path(), seed, kActions, pipeFds[1]);
    ::close(pipeFds[1]);
    std::mt19937 random(seed);
    const std::int32_t killAfter =
        std::uniform_int_distribution<std::int32_t>(-1, kActions - 1)(random);
    std::int32_t last = ReadReports(pipeFds[0], killAfter, -2);
    // While it runs, its journal is its own.
    EXPECT_TRUE(FindOrphanJournals(folder.Path()).empty());
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the editor ended by itself: " << status;
    last = ReadReports(pipeFds[0], kActions, last);
    ::close(pipeFds[0]);
    ASSERT_GE(last, -1) << "the editor died before its journal started";

    // The same session again, here, gives the state after each action.
    std::vector<SessionState> states;
    {
      TForm1 form;
      std::string name;
      states.push_back(StateOf(form.Metas(), form.History(), name));
      RandomSession(form, name, seed, std::min(last + 2, kActions),
                    [&](int) { states.push_back(StateOf(form.Metas(), form.History(), name)); });
    }
    std::vector<TOrphanJournal> orphans = FindOrphanJournals(folder.Path());
    ASSERT_EQ(orphans.size(), 1u);
    std::string bytes;
    ASSERT_TRUE(orphans[0].Read(bytes));
    TScratchPicture scratch;
    const TReplayResult replay = ReplayJournal(bytes, scratch);
    ASSERT_EQ(replay.Status, TReplayResult::TStatus::kReplayed);
    const SessionState restored = StateOf(scratch, replay.FileName);
    const std::size_t finished = static_cast<std::size_t>(last + 1);
    const bool atLast = restored == states[finished];
    const bool atNext = finished + 1 < states.size() && restored == states[finished + 1];
    EXPECT_TRUE(atLast || atNext) << "killed after action " << last << " of " << kActions
                                  << "; restored " << Summary(restored) << ", expected "
                                  << Summary(states[finished]) << Diff(restored, states[finished]);
    // Undone all the way, the restored history is where the session's began.
    while (scratch.History().Undo()) {
    }
    std::vector<TShapeData> start;
    for (const auto& shape : scratch.Metas()) start.push_back(TShapeData::Of(*shape));
    EXPECT_EQ(start, restored.Base);
  }
}

// Two programs at once never see each other's journal; once one ends without removing its
// journal (killed), the other, or a third, finds it, and only one of them holds it at a time.
TEST(JournalFile, TwoProgramsAtOnceNeverTakeEachOthersJournal) {
  TempFolder folder;
  std::string error;
  auto mine = TJournalFile::Create(folder.Path(), error);
  ASSERT_TRUE(mine) << error;
  ASSERT_TRUE(mine->Append("mine"));

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t other = StartEditor(folder.Path(), 5, 20, pipeFds[1]);
  ::close(pipeFds[1]);
  EXPECT_EQ(ReadReports(pipeFds[0], 19, -2), 19);
  EXPECT_TRUE(FindOrphanJournals(folder.Path()).empty()) << "both programs are running";

  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);
  ::close(pipeFds[0]);
  std::vector<TOrphanJournal> found = FindOrphanJournals(folder.Path());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].Path(), mine->Path());
  // While this program holds it, another looking at the same time does not get it.
  EXPECT_TRUE(FindOrphanJournals(folder.Path()).empty());
  found.clear();
  EXPECT_EQ(FindOrphanJournals(folder.Path()).size(), 1u) << "let go, it is there again";
}

// A program that ends cleanly leaves nothing; one that keeps its journal leaves it for the
// next start, whole and on the disk.
TEST(JournalFile, RemoveLeavesNothingAndAKeptJournalIsFoundWhole) {
  TempFolder folder;
  std::string error;
  {
    auto file = TJournalFile::Create(folder.Path(), error);
    ASSERT_TRUE(file) << error;
    ASSERT_TRUE(file->Append("abc"));
    file->Remove();
  }
  EXPECT_TRUE(folder.Names().empty());

  std::string path;
  {
    auto file = TJournalFile::Create(folder.Path(), error);
    ASSERT_TRUE(file) << error;
    ASSERT_TRUE(file->Append("first "));
    ASSERT_TRUE(file->Replace("all of it "));
    ASSERT_TRUE(file->Append("and more"));
    file->Sync();
    path = file->Path();
  }
  std::vector<TOrphanJournal> found = FindOrphanJournals(folder.Path());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Path(), path);
  std::string bytes;
  ASSERT_TRUE(found[0].Read(bytes));
  EXPECT_EQ(bytes, "all of it and more");

  // Set aside (unreadable), it stays but is not offered again.
  const std::string aside = found[0].SetAside();
  found.clear();
  EXPECT_TRUE(fs::exists(aside));
  EXPECT_TRUE(FindOrphanJournals(folder.Path()).empty());
}

// A state folder that cannot be made or written says what and where, and nothing is left.
TEST(JournalFile, AnUnusableFolderIsExplained) {
  TempFolder folder;
  const std::string file = folder.Path() + "/a-file";
  std::ofstream(file) << "not a folder";
  std::string error;
  EXPECT_FALSE(TJournalFile::Create(file + "/plotwick", error));
  EXPECT_NE(error.find(file), std::string::npos) << error;
  EXPECT_FALSE(TJournalFile::Create("", error));
  EXPECT_FALSE(error.empty());
}

// A disk that fills up (a file-size limit on a child process): the journal stops at its first
// failed write and says so once, the editing goes on, and what the journal holds replays to a
// state the session had.
TEST(JournalFile, AFullDiskStopsTheJournalOnceAndTheEditingGoesOn) {
  TempFolder folder;
  constexpr int kShapes = 2000;
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16384, 16384};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    auto file = TJournalFile::Create(folder.Path(), error);
    if (!file) ::_exit(10);
    TForm1 form;
    TJournal journal(form.History(), *file, {});
    int failures = 0;
    journal.OnFailure = [&failures] { ++failures; };
    if (!journal.Start()) ::_exit(11);
    for (int i = 0; i < kShapes; ++i) driver::Create(form, form.SpeedButton6, i % 300, 5, 40, 40);
    if (failures != 1 || !journal.Failed()) ::_exit(12);
    if (form.Metas().size() != kShapes || form.History().UndoCount() != kShapes) ::_exit(13);
    if (file->Error().find(file->Path()) == std::string::npos) ::_exit(14);
    journal.Detach();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0) << "10: no journal, 11: no start, 12: not one failure, "
                                       "13: the editing stopped, 14: the error names no file";
  std::vector<TOrphanJournal> left = FindOrphanJournals(folder.Path());
  ASSERT_EQ(left.size(), 1u);
  std::string bytes;
  ASSERT_TRUE(left[0].Read(bytes));
  EXPECT_LE(bytes.size(), 16384u);
  TScratchPicture scratch;
  ASSERT_EQ(ReplayJournal(bytes, scratch).Status, TReplayResult::TStatus::kReplayed);
  const std::size_t kept = scratch.Metas().size();
  EXPECT_GT(kept, 10u);
  EXPECT_LT(kept, static_cast<std::size_t>(kShapes));
  for (std::size_t i = 0; i < kept; ++i)
    EXPECT_EQ(scratch.Metas()[i]->fLeft, static_cast<std::int32_t>(i % 300)) << i;
  EXPECT_EQ(scratch.History().UndoCount(), kept);
}

TEST(JournalFile, TheFolderFollowsXdgStateHomeAndTheSwitchTurnsItOff) {
  const std::string savedState = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("XDG_STATE_HOME", "/somewhere/state", 1);
  EXPECT_EQ(RecoveryFolder(), "/somewhere/state/plotwick");
  ::setenv("XDG_STATE_HOME", "relative", 1);
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(RecoveryFolder(), "/home/someone/.local/state/plotwick");
  ::unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(RecoveryFolder(), "/home/someone/.local/state/plotwick");
  for (const auto& [value, off] :
       {std::pair{"1", true}, {"yes", true}, {"0", false}, {"", false}}) {
    ::setenv("PLOTWICK_NO_RECOVERY", value, 1);
    EXPECT_EQ(RecoveryTurnedOff(), off) << value;
  }
  ::unsetenv("PLOTWICK_NO_RECOVERY");
  EXPECT_FALSE(RecoveryTurnedOff());
  if (savedState.empty())
    ::unsetenv("XDG_STATE_HOME");
  else
    ::setenv("XDG_STATE_HOME", savedState.c_str(), 1);
  ::setenv("HOME", savedHome.c_str(), 1);
}

// Watches the sync calls a journal file makes: which file each was for (by inode), and
// whether the journal's own name held that file at that moment.
struct SyncWatch {
  struct Call {
    ino_t file = 0;
    off_t size = 0;
    bool journalNamedIt = false;
  };
  std::string journalPath;
  std::mutex mutex;
  std::vector<Call> calls;
  std::atomic<int> count{0};
  TJournalFile::TSyncCall Hook() {
    return [this](int fd) {
      struct stat file {
      }, named{};
      ::fstat(fd, &file);
      const std::lock_guard lock(mutex);
      const bool named_ = !journalPath.empty() && ::stat(journalPath.c_str(), &named) == 0 &&
                          named.st_ino == file.st_ino;
      calls.push_back({file.st_ino, file.st_size, named_});
      ++count;
      return ::fdatasync(fd);
    };
  }
};

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The thread of its own syncs every write, without being asked; Sync waits for it.
TEST(JournalFile, TheSyncThreadPutsEachWriteOnTheDisk) {
  TempFolder folder;
  SyncWatch watch;
  std::string error;
  auto file = TJournalFile::Create(folder.Path(), error, watch.Hook());
  ASSERT_TRUE(file) << error;
  ASSERT_TRUE(file->Append("first"));
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (watch.count == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_GT(watch.count.load(), 0) << "nothing synced by itself";
  {
    const std::lock_guard lock(watch.mutex);
    EXPECT_EQ(watch.calls.front().file, InodeOf(file->Path()));
  }
  const int before = watch.count;
  ASSERT_TRUE(file->Append(" second"));
  file->Sync();
  ASSERT_GT(watch.count.load(), before) << "Sync returned before the write was synced";
  const std::lock_guard lock(watch.mutex);
  EXPECT_EQ(watch.calls.back().file, InodeOf(file->Path()));
  EXPECT_EQ(watch.calls.back().size, 12) << "synced after both writes";
}

// A rewrite is on the disk, whole, before it takes the journal's name: at no moment does the
// name hold a rewrite that a power cut could leave empty.
TEST(JournalFile, ARewriteIsSyncedBeforeItTakesTheName) {
  TempFolder folder;
  SyncWatch watch;
  std::string error;
  auto file = TJournalFile::Create(folder.Path(), error, watch.Hook());
  ASSERT_TRUE(file) << error;
  ASSERT_TRUE(file->Append("old"));
  file->Sync();
  {
    const std::lock_guard lock(watch.mutex);
    watch.journalPath = file->Path();
    watch.calls.clear();
  }
  const std::string all(5000, 'n');
  ASSERT_TRUE(file->Replace(all));
  const ino_t now = InodeOf(file->Path());
  const std::lock_guard lock(watch.mutex);
  const auto call = std::find_if(watch.calls.begin(), watch.calls.end(),
                                 [now](const SyncWatch::Call& c) { return c.file == now; });
  ASSERT_NE(call, watch.calls.end()) << "the rewrite was never synced";
  EXPECT_FALSE(call->journalNamedIt) << "synced only after it took the name";
  EXPECT_EQ(call->size, static_cast<off_t>(all.size()));
}

}  // namespace
