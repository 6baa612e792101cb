// Entries of the state folder named like a journal that are no journal of ours: a named pipe,
// a link to a device, a sparse file larger than any journal, a folder. None may make the
// start wait or read without end; each is set aside (not deleted) and said. The test binary
// has a short timeout of its own, and each test an alarm, since the fault is a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/form1.h"
#include "editor/recovery/journal.h"
#include "editor/recovery/journal_file.h"

namespace {

namespace fs = std::filesystem;

class SpecialJournals : public ::testing::Test {
 protected:
  void SetUp() override {
    ::alarm(20);  // a hang ends the binary rather than the test run
    std::string pattern = (fs::temp_directory_path() / "plotwick-special-XXXXXX").string();
    fFolder = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    ::alarm(0);
    fs::remove_all(fFolder);
  }
  std::string fFolder;
};

struct Entry {
  const char* what;
  void (*make)(const std::string& path);
  const char* why;  // part of the reason Read gives
};

const Entry kEntries[] = {
    {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     "not a regular file"},
    {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
     "symbolic link"},
    {"a sparse file of 64 GiB",
     [](const std::string& p) {
       std::ofstream(p) << "";
       ASSERT_EQ(::truncate(p.c_str(), off_t{64} << 30), 0);
     },
     "larger than any journal"},
    {"a folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
};

TEST_F(SpecialJournals, EachIsRefusedWithoutWaitingAndSetAsideWhole) {
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.what);
    const std::string path = fFolder + "/7-odd.journal";
    entry.make(path);
    std::vector<TOrphanJournal> found = FindOrphanJournals(fFolder);
    ASSERT_EQ(found.size(), 1u) << "offered, so that it is said and set aside";
    std::string bytes, why;
    EXPECT_FALSE(found[0].Read(bytes, &why));
    EXPECT_NE(why.find(entry.why), std::string::npos) << why;
    EXPECT_TRUE(bytes.empty());
    const std::string aside = found[0].SetAside();
    found.clear();
    std::error_code error;
    EXPECT_TRUE(fs::exists(fs::symlink_status(aside, error))) << "kept, not deleted";
    EXPECT_FALSE(fs::exists(fs::symlink_status(path, error)));
    EXPECT_TRUE(FindOrphanJournals(fFolder).empty()) << "not offered again";
    fs::remove_all(aside);
  }
  EXPECT_TRUE(fs::exists("/dev/zero")) << "a link's target is left alone";
}

// A link to a whole journal of ours is refused too: what the folder holds is read, not what
// it points at.
TEST_F(SpecialJournals, ALinkToARealJournalIsNotFollowed) {
  const std::string real = fFolder + "/elsewhere";
  {
    TForm1 form;
    struct Sink final : TJournalSink {
      bool Append(std::string_view b) override { return bytes += b, true; }
      bool Replace(std::string_view b) override { return bytes = b, true; }
      std::string bytes;
    } sink;
    TJournal journal(form.History(), sink, {});
    ASSERT_TRUE(journal.Start());
    std::ofstream(real) << sink.bytes;
  }
  fs::create_symlink(real, fFolder + "/8-link.journal");
  std::vector<TOrphanJournal> found = FindOrphanJournals(fFolder);
  ASSERT_EQ(found.size(), 1u);
  std::string bytes;
  EXPECT_FALSE(found[0].Read(bytes));
}

// A lock that is a named pipe is not waited on: its journal is passed over.
TEST_F(SpecialJournals, ALockThatIsAPipeIsPassedOver) {
  std::ofstream(fFolder + "/9-x.journal") << "whatever";
  ASSERT_EQ(::mkfifo((fFolder + "/9-x.lock").c_str(), 0600), 0);
  EXPECT_TRUE(FindOrphanJournals(fFolder).empty());
}

}  // namespace
