// Saves on a disk that fails, made real in a helper process: a folder or file it may not
// write, a full disk (a limit on file size, which holds for root too) and a save killed at
// random moments. The file already there stays whole: after any failure or kill it is the old
// picture or the new one, byte for byte, never a mix or a stub.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "picture/file.h"
#include "tests/picture/picture_check.h"
#include "tests/picture/random_picture.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// The bytes of the random picture that the helper saves for SEED and COUNT.
QByteArray PictureBytes(std::uint32_t seed, int count) {
  TImage image;
  return WritePicture(RandomPicture(seed, count, &image, true));
}

QByteArray ReadFd(int fd) {
  QByteArray out;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  return out;
}

// The save helper as a child process. When `unprivileged` and run as root, the child takes the
// user nobody first, so that permission bits hold for it as they do for a person.
class SaveHelper {
 public:
  SaveHelper(const QString& path, std::uint32_t seed, int count, std::optional<std::uint64_t> limit,
             bool unprivileged) {
    std::vector<std::string> args = {SAVE_HELPER, path.toStdString(), std::to_string(seed),
                                     std::to_string(count)};
    if (limit) args.push_back(std::to_string(*limit));
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    fPid = fork();
    if (fPid == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      close(out[0]);
      close(err[0]);
      if (unprivileged && geteuid() == 0 &&
          (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
        _exit(3);
      }
      execv(argv[0], argv.data());
      _exit(4);
    }
    close(out[1]);
    close(err[1]);
    fOut = out[0];
    fErr = err[0];
  }
  ~SaveHelper() {
    if (fPid > 0 && fStatus < 0) {
      kill(fPid, SIGKILL);
      Wait();
    }
    close(fOut);
    close(fErr);
  }

  bool Started() const { return fPid > 0; }
  // Blocks until the picture is built and the save begins.
  bool Ready() {
    char line[6] = {};
    for (std::size_t got = 0; got < sizeof line;) {
      const ssize_t n = read(fOut, line + got, sizeof line - got);
      if (n <= 0) return false;
      got += static_cast<std::size_t>(n);
    }
    return std::string(line, 6) == "ready\n";
  }
  void Kill() { kill(fPid, SIGKILL); }
  // The wait status, once the child has ended.
  int Wait() {
    if (fStatus < 0) waitpid(fPid, &fStatus, 0);
    return fStatus;
  }
  QString Errors() { return QString::fromLocal8Bit(ReadFd(fErr)); }

 private:
  pid_t fPid = -1;
  int fOut = -1;
  int fErr = -1;
  int fStatus = -1;
};

// Files in `folder` besides `keep`: what a failed or killed save left behind.
QStringList Leftovers(const QString& folder, const QString& keep) {
  QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  files.removeAll(keep);
  return files;
}

// A folder or file that the helper may not write, or a disk that fills up at `Limit` bytes.
struct FailingSave {
  const char* Name;
  mode_t FolderMode;
  mode_t FileMode;
  bool Unprivileged;
  std::optional<std::uint64_t> Limit;  // the most bytes a file may take, as if the disk were full
  bool Saves;
  const char* Message;  // part of what the helper says, when it does not save
};

TEST(FailingDisk, SavesThatCannotCompleteLeaveTheOldFile) {
  const std::uint32_t seed = 2;
  const int count = 2000;
  const QByteArray old = PictureBytes(1, 10);
  const auto size = static_cast<std::uint64_t>(PictureBytes(seed, count).size());
  const std::vector<FailingSave> cases = {
      // The file itself may be written, but no new file made beside it.
      {"read-only folder", 0555, 0666, true, {}, false, "cannot be written: Permission denied"},
      {"read-only file", 0777, 0444, true, {}, false, "cannot be written: Existing file"},
      {"full disk at once", 0755, 0644, false, 0, false, "could not be written in full: "},
      {"full disk after 1 byte", 0755, 0644, false, 1, false, "could not be written in full: "},
      {"full disk after 4 KiB", 0755, 0644, false, 4096, false, "could not be written in full: "},
      {"full disk after 64 KiB", 0755, 0644, false, 65536, false, "could not be written in full: "},
      {"full disk a byte short", 0755, 0644, false, size - 1, false,
       "could not be written in full: "},
      {"just room enough", 0755, 0644, false, size, true, ""},
  };
  for (const FailingSave& c : cases) {
    SCOPED_TRACE(c.Name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    const QString folder = dir.filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/picture.svg");
    WriteAll(path, old);
    ASSERT_EQ(chmod(path.toLocal8Bit().constData(), c.FileMode), 0);
    ASSERT_EQ(chmod(folder.toLocal8Bit().constData(), c.FolderMode), 0);

    SaveHelper helper(path, seed, count, c.Limit, c.Unprivileged);
    ASSERT_TRUE(helper.Started());
    const int status = helper.Wait();
    const QString errors = helper.Errors();
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    if (c.Saves) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << errors.toStdString();
      EXPECT_EQ(ReadAll(path), PictureBytes(seed, count));
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 1) << errors.toStdString();
      EXPECT_TRUE(errors.startsWith(path + QStringLiteral(": "))) << errors.toStdString();
      EXPECT_TRUE(errors.contains(QString::fromLatin1(c.Message))) << errors.toStdString();
      EXPECT_EQ(ReadAll(path), old);
    }
    EXPECT_EQ(Leftovers(folder, QStringLiteral("picture.svg")), QStringList());
    chmod(folder.toLocal8Bit().constData(), 0755);
  }
}

// A helper saves a 100,000-shape picture over the other one and is killed at a random moment,
// run after run: the file is always one of the two pictures whole. PLOTWICK_KILL_RUNS sets
// how many runs, for a longer check by hand.
TEST(FailingDisk, SaveKilledAtAnyMomentLeavesOldOrNewPicture) {
  const int count = 100'000;
  const int runs = qEnvironmentVariableIntValue("PLOTWICK_KILL_RUNS") > 0
                       ? qEnvironmentVariableIntValue("PLOTWICK_KILL_RUNS")
                       : 40;
  const std::uint32_t killSeed = 20261215;
  const QByteArray pictures[2] = {PictureBytes(1, count), PictureBytes(2, count)};
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("picture.svg"));
  WriteAll(path, pictures[0]);

  // How long a save takes here, from the built picture to the replaced file.
  std::chrono::steady_clock::duration saveTime{};
  {
    SaveHelper helper(path, 2, count, {}, false);
    ASSERT_TRUE(helper.Ready());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(helper.Wait(), 0) << helper.Errors().toStdString();
    saveTime = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(ReadAll(path), pictures[1]);
  }

  std::mt19937 random(killSeed);
  std::uniform_int_distribution<std::int64_t> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count() * 5 / 4);
  int current = 1;
  int kept = 0;
  int replaced = 0;
  int leftovers = 0;
  for (int run = 0; run < runs; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run << " of kill seed " << killSeed);
    const int other = 1 - current;
    SaveHelper helper(path, static_cast<std::uint32_t>(other + 1), count, {}, false);
    ASSERT_TRUE(helper.Ready());
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    helper.Kill();
    helper.Wait();
    const QByteArray now = ReadAll(path);
    if (now == pictures[current]) {
      ++kept;
    } else {
      ASSERT_EQ(now.size(), pictures[other].size()) << "a stub or a mix is on disk";
      ASSERT_TRUE(now == pictures[other]) << "a mix is on disk";
      ++replaced;
      current = other;
    }
    const QStringList left = Leftovers(dir.path(), QStringLiteral("picture.svg"));
    leftovers += static_cast<int>(left.size());
    for (const QString& name : left) QFile::remove(dir.filePath(name));
  }
  std::printf(
      "kill seed %u: %d runs, save %lld ms; old picture kept %d times, new one whole %d times; "
      "%d temporary files left by killed saves\n",
      killSeed, runs,
      static_cast<long long>(
          std::chrono::duration_cast<std::chrono::milliseconds>(saveTime).count()),
      kept, replaced, leftovers);
  // Kills landed both before and after the new file took the old one's place.
  EXPECT_GT(kept, 0);
  EXPECT_GT(replaced, 0);
}

}  // namespace
