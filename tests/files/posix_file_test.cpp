// The POSIX file steps shared by the picture's save and the recovery journal.
#include "platform/files/posix_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

namespace {

using posix_file::TDescriptor;

TEST(PosixFile, WriteAllGoesOnAfterShortWritesAndNamesTheFailure) {
  // A pipe takes at most its buffer at a time, so 1 MiB arrives in many short writes.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  TDescriptor reader(ends[0]);
  TDescriptor writer(ends[1]);
  const std::string bytes(1 << 20, 'x');
  std::string received;
  // The pipe holds far less than 1 MiB, so WriteAll would block for good unless another thread
  // emptied it meanwhile.
  std::thread drain([&] {
    char chunk[4096];
    for (ssize_t n; (n = ::read(reader.Get(), chunk, sizeof chunk)) > 0;) received.append(chunk, n);
  });
  EXPECT_EQ(posix_file::WriteAll(writer.Get(), bytes), 0);
  // Must come before the join: the drain's read returns 0 only once no write end is open, so
  // joining first would wait forever.
  EXPECT_EQ(writer.Close(), 0);
  drain.join();
  EXPECT_EQ(received, bytes);

  // Linux's /dev/full opens normally but fails every write with ENOSPC, which gives a full disk
  // without filling one.
  TDescriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
  ASSERT_TRUE(full.Open());
  EXPECT_EQ(posix_file::WriteAll(full.Get(), "picture"), ENOSPC);

  // A pipe whose reader is gone: the failure is the pipe's, not a hang.
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  TDescriptor orphan(ends[1]);
  struct sigaction ignore {
  }, old{};
  // By default SIGPIPE would end the test process before write could return EPIPE; the old
  // handling is put back afterwards.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  EXPECT_EQ(posix_file::WriteAll(orphan.Get(), "picture"), EPIPE);
  ::sigaction(SIGPIPE, &old, nullptr);
}

TEST(PosixFile, RandomNamesAreLettersAndDigitsOfTheLengthAskedAndDiffer) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string name = posix_file::RandomName(12);
    ASSERT_EQ(name.size(), 12u);
    for (const char c : name) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << name;
    seen.insert(name);
  }
  // The set drops duplicates, so 100 entries mean that no name came twice.
  EXPECT_EQ(seen.size(), 100u);
  EXPECT_EQ(posix_file::RandomName(0), "");
}

TEST(PosixFile, FolderOfAPath) {
  // The folder is what precedes the last slash, so "/home/a/" gives "/home/a"; no slash gives ".",
  // and a slash only at the start stays "/".
  const struct {
    const char* Path;
    const char* Folder;
  } cases[] = {{"picture.svg", "."},
               {"/picture.svg", "/"},
               {"/home/a/picture.svg", "/home/a"},
               {"a/b.svg", "a"},
               {"/home/a/", "/home/a"}};
  for (const auto& c : cases) EXPECT_EQ(posix_file::FolderOf(c.Path), c.Folder) << c.Path;
}

TEST(PosixFile, SyncFolderSyncsFoldersAndNamesWhatIsNotOne) {
  // A writable array, since mkdtemp replaces the six X's in place.
  char folder[] = "/tmp/plotwick-posix-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  EXPECT_EQ(posix_file::SyncFolder(folder), 0);
  const std::string file = std::string(folder) + "/file";
  TDescriptor made(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
  ASSERT_TRUE(made.Open());
  EXPECT_EQ(posix_file::SyncFolder(file), ENOTDIR);
  EXPECT_EQ(posix_file::SyncFolder(std::string(folder) + "/missing"), ENOENT);
  ::unlink(file.c_str());
  ::rmdir(folder);
}

TEST(PosixFile, ADescriptorIsClosedOnceWhereverItEnds) {
  const int raw = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(raw, 0);
  {
    TDescriptor first(raw);
    TDescriptor second(std::move(first));
    EXPECT_FALSE(first.Open());
    EXPECT_EQ(second.Get(), raw);
    // F_GETFD changes nothing and fails with EBADF on a closed number, so it shows whether the
    // descriptor is still open.
    EXPECT_NE(::fcntl(raw, F_GETFD), -1);
  }
  EXPECT_EQ(::fcntl(raw, F_GETFD), -1);
  EXPECT_EQ(errno, EBADF);

  const int kept = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  {
    TDescriptor guard(kept);
    EXPECT_EQ(guard.Release(), kept);
  }
  // After Release the guard's destructor leaves the descriptor open, so it can be handed to a new
  // owner below.
  EXPECT_NE(::fcntl(kept, F_GETFD), -1);
  TDescriptor closing(kept);
  EXPECT_EQ(closing.Close(), 0);
  EXPECT_EQ(closing.Close(), 0);  // once only
  EXPECT_EQ(::fcntl(kept, F_GETFD), -1);
}

}  // namespace
