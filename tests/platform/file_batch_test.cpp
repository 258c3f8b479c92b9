// Replacing many files at once: new contents only after the commit, old
// files untouched by a batch that is dropped, links and permissions kept,
// nothing left beside the files; the flushes that make the replace durable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/temp_folder.h"
#include "platform/disk_flush.h"
#include "platform/file_batch.h"
#include "platform/fs.h"
#include "support/working_directory.h"

namespace brelkin::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

int EntriesIn(const TempFolder& folder) {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(folder.str())) {
    (void)entry;
    ++n;
  }
  return n;
}

TEST(FileReplaceBatch, FilesChangeOnlyWhenCommitted) {
  TempFolder folder("batch");
  folder.Write("A.STV", "alt A");
  {
    FileReplaceBatch batch;
    ASSERT_TRUE(batch.Stage(folder.PathOf("A.STV"), "neu A"));
    ASSERT_TRUE(batch.Stage(folder.PathOf("B.STV"), "neu B"));
    EXPECT_EQ(batch.size(), 2u);
    EXPECT_EQ(folder.Read("A.STV"), "alt A");
    EXPECT_FALSE(folder.Exists("B.STV"));
    EXPECT_EQ(batch.Commit(), (std::vector<bool>{true, true}));
    EXPECT_EQ(batch.size(), 0u);
  }
  EXPECT_EQ(folder.Read("A.STV"), "neu A");
  EXPECT_EQ(folder.Read("B.STV"), "neu B");
  EXPECT_EQ(EntriesIn(folder), 2);

  {
    FileReplaceBatch dropped;
    ASSERT_TRUE(dropped.Stage(folder.PathOf("A.STV"), "verworfen"));
  }
  EXPECT_EQ(folder.Read("A.STV"), "neu A");
  EXPECT_EQ(EntriesIn(folder), 2);
}

TEST(FileReplaceBatch, KeepsLinksAndPermissionsAndRefusesFolders) {
  TempFolder folder("batch");
  folder.Write("ZIEL.STV", "alt");
  fs::permissions(folder.PathOf("ZIEL.STV"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(folder.PathOf("ZIEL.STV"), folder.PathOf("LINK.STV"));
  fs::create_directory(folder.PathOf("ORDNER.STV"));

  FileReplaceBatch batch;
  ASSERT_TRUE(batch.Stage(folder.PathOf("LINK.STV"), "neu"));
  EXPECT_FALSE(batch.Stage(folder.PathOf("ORDNER.STV"), "nein"));
  EXPECT_EQ(batch.Commit(), (std::vector<bool>{true}));

  EXPECT_TRUE(fs::is_symlink(folder.PathOf("LINK.STV")));
  EXPECT_EQ(folder.Read("ZIEL.STV"), "neu");
  EXPECT_EQ(fs::status(folder.PathOf("ZIEL.STV")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(fs::is_directory(folder.PathOf("ORDNER.STV")));
  EXPECT_EQ(EntriesIn(folder), 3);
}

TEST(FileReplaceBatch, AFileThatCannotBeStagedLeavesTheOthers) {
  TempFolder folder("batch");
  FileReplaceBatch batch;
  EXPECT_FALSE(batch.Stage(folder.PathOf("fehlt/A.STV"), "x"));
  EXPECT_TRUE(batch.Stage(folder.PathOf("B.STV"), "y"));
  EXPECT_EQ(batch.Commit(), (std::vector<bool>{true}));
  EXPECT_EQ(folder.Read("B.STV"), "y");
}


// The flushes a replace makes, with what each found on the disk when it ran.
class FlushRecorder {
 public:
  struct Call {
    std::string kind;  // "fs", "file" or "dir"
    std::string path;
    bool ok;
    std::string targetSeen;  // contents of the watched file at the call
    bool operator==(const Call&) const = default;
  };

  // Watches `target`; each flush runs the system's call, or fails where
  // `failing` names its kind.
  FlushRecorder(std::string target, std::string failing = "") : target_(std::move(target)) {
    const DiskFlush system = SystemDiskFlush();
    const auto record = [this, failing](const std::string& kind, const std::function<bool(const std::string&)>& real) {
      return [this, kind, real, failing](const std::string& path) {
        const bool ok = kind != failing && real(path);
        std::ifstream in(target_, std::ios::binary);
        calls.push_back({kind, path, ok, std::string(std::istreambuf_iterator<char>(in), {})});
        return ok;
      };
    };
    ActiveDiskFlush() = {record("fs", system.fileSystem), record("file", system.file), record("dir", system.directory)};
  }
  ~FlushRecorder() { ActiveDiskFlush() = SystemDiskFlush(); }

  std::vector<Call> calls;

 private:
  std::string target_;
};

// The program works inside its data directory: its files are bare names.
class ReplaceInWorkingDirectory : public ::testing::Test {
 protected:
  ReplaceInWorkingDirectory() { fs::current_path(folder_.path()); }
  brelkin::test::WorkingDirectoryScope cwd_;
  TempFolder folder_{"flush"};
};

TEST_F(ReplaceInWorkingDirectory, BareNamesFlushTheWorkingDirectoryOnceBeforeAndOnceAfterTheRenames) {
  folder_.Write("A.STV", "alt A");
  FlushRecorder recorder(folder_.PathOf("A.STV"));
  FileReplaceBatch batch;
  ASSERT_TRUE(batch.Stage("A.STV", "neu A"));
  ASSERT_TRUE(batch.Stage("B.STV", "neu B"));
  EXPECT_EQ(batch.Commit(), (std::vector<bool>{true, true}));
  EXPECT_TRUE(batch.flushed());
  // One flush of the file system while the old contents are still in place,
  // no flush per file, one flush of the directory after the renames.
  EXPECT_EQ(recorder.calls, (std::vector<FlushRecorder::Call>{{"fs", ".", true, "alt A"}, {"dir", ".", true, "neu A"}}));
  EXPECT_EQ(EntriesIn(folder_), 2);
}

TEST_F(ReplaceInWorkingDirectory, SingleReplaceOfABareNameFlushesTheWorkingDirectory) {
  folder_.Write("A.STV", "alt");
  FlushRecorder recorder(folder_.PathOf("A.STV"));
  EXPECT_TRUE(WriteFileAtomic("A.STV", "neu"));
  EXPECT_EQ(recorder.calls, (std::vector<FlushRecorder::Call>{{"dir", ".", true, "neu"}}));
}

TEST_F(ReplaceInWorkingDirectory, FilesInTwoDirectoriesFlushEachDirectory) {
  fs::create_directory("sub");
  FlushRecorder recorder(folder_.PathOf("A.STV"));
  FileReplaceBatch batch;
  ASSERT_TRUE(batch.Stage("A.STV", "a"));
  ASSERT_TRUE(batch.Stage("sub/B.STV", "b"));
  ASSERT_TRUE(batch.Stage("C.STV", "c"));
  EXPECT_EQ(batch.Commit(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(recorder.calls, (std::vector<FlushRecorder::Call>{{"fs", ".", true, ""},
                                                              {"fs", "sub", true, ""},
                                                              {"dir", ".", true, "a"},
                                                              {"dir", "sub", true, "a"}}));
}

TEST_F(ReplaceInWorkingDirectory, FailedFlushesAreReported) {
  // The directory flush fails: the files are replaced, the failure is told.
  {
    folder_.Write("A.STV", "alt");
    FlushRecorder recorder(folder_.PathOf("A.STV"), "dir");
    FileReplaceBatch batch;
    ASSERT_TRUE(batch.Stage("A.STV", "neu"));
    EXPECT_EQ(batch.Commit(), (std::vector<bool>{true}));
    EXPECT_FALSE(batch.flushed());
    EXPECT_FALSE(WriteFileAtomic("A.STV", "neuer"));
  }
  // The file system refuses its flush: each file goes on its own.
  {
    folder_.Write("A.STV", "alt");
    FlushRecorder recorder(folder_.PathOf("A.STV"), "fs");
    FileReplaceBatch batch;
    ASSERT_TRUE(batch.Stage("A.STV", "neu"));
    EXPECT_EQ(batch.Commit(), (std::vector<bool>{true}));
    EXPECT_TRUE(batch.flushed());
    ASSERT_EQ(recorder.calls.size(), 3u);
    EXPECT_EQ(recorder.calls[1].kind, "file");
    EXPECT_EQ(recorder.calls[1].targetSeen, "alt");
    EXPECT_EQ(recorder.calls[2], (FlushRecorder::Call{"dir", ".", true, "neu"}));
  }
  // Neither can be flushed: the old file stays and nothing is left beside it.
  {
    folder_.Write("A.STV", "alt");
    FlushRecorder recorder(folder_.PathOf("A.STV"), "fs");
    ActiveDiskFlush().file = [](const std::string&) { return false; };
    FileReplaceBatch batch;
    ASSERT_TRUE(batch.Stage("A.STV", "neu"));
    EXPECT_EQ(batch.Commit(), (std::vector<bool>{false}));
    EXPECT_EQ(folder_.Read("A.STV"), "alt");
  }
  EXPECT_EQ(EntriesIn(folder_), 1);
}

}  // namespace
// A run killed among the renames of a batch: the next start makes the rest
// of them, so that the batch's files are all new, and leaves nothing behind.
TEST_F(ReplaceInWorkingDirectory, RenamesAKillInterruptedAreCompletedAtTheNextStart) {
  for (const char* name : {"A.STV", "B.STV", "C.STV"}) folder_.Write(name, std::string("alt ") + name);
  TempFolder killed("killed");
  // The disk as a kill right after the first rename leaves it: the list of
  // the renames and the staged files are there before any rename.
  ActiveDiskFlush().fileSystem = [&](const std::string&) {
    for (const auto& entry : fs::directory_iterator(folder_.str())) {
      fs::copy_file(entry.path(), killed.path() / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(killed.str())) {
      if (entry.path().filename().string().rfind(".A.STV.", 0) == 0) fs::rename(entry.path(), killed.path() / "A.STV");
    }
    return true;
  };
  FileReplaceBatch batch;
  for (const char* name : {"A.STV", "B.STV", "C.STV"}) ASSERT_TRUE(batch.Stage(name, std::string("neu ") + name));
  EXPECT_EQ(batch.Commit(), (std::vector<bool>{true, true, true}));
  ActiveDiskFlush() = SystemDiskFlush();
  EXPECT_EQ(EntriesIn(folder_), 3) << "the list goes once the renames are done";
  EXPECT_EQ(EntriesIn(killed), 6) << "three files, two staged ones and the list";

  EXPECT_EQ(CompleteInterruptedRenames(killed.str()), 2);
  for (const char* name : {"A.STV", "B.STV", "C.STV"}) EXPECT_EQ(killed.Read(name), std::string("neu ") + name);
  EXPECT_EQ(EntriesIn(killed), 3);
}

// Lists that must not lead to a rename: one cut short (the run was killed
// while writing it, before any rename), one naming a file elsewhere, and one
// of a run still going. The temporary file of the first two is then an
// ordinary leftover.
TEST_F(ReplaceInWorkingDirectory, RenameListsCutShortForeignOrInUseAreNotFollowed) {
  const std::string gone = "999999999";  // beyond the largest process number
  const std::string temp = ".A.STV.brelkin-" + gone + "-abcdef";
  const std::string whole = std::string("brelkin renames\n") + temp + '\0' + "A.STV" + '\0' + "end\n";
  const struct {
    const char* what;
    std::string list;
    std::string owner;
    bool listStays;
  } cases[] = {
      {"cut short", whole.substr(0, whole.size() - 3), gone, false},
      {"a file elsewhere", std::string("brelkin renames\n") + temp + '\0' + "../A.STV" + '\0' + "end\n", gone, false},
      {"a run still going", whole, "1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder_.Write("A.STV", "alt");
    folder_.Write(temp, "neu");
    const std::string listName = ".brelkin-renames-" + c.owner;
    folder_.Write(listName, c.list);
    EXPECT_EQ(CompleteInterruptedRenames("."), 0);
    EXPECT_EQ(folder_.Read("A.STV"), "alt");
    EXPECT_EQ(folder_.Exists(listName), c.listStays);
    EXPECT_EQ(RemoveLeftoverTempFiles("."), 1);
    fs::remove(listName);
  }
  // The whole list of a run that is gone is followed.
  folder_.Write(temp, "neu");
  folder_.Write(".brelkin-renames-" + gone, whole);
  EXPECT_EQ(CompleteInterruptedRenames("."), 1);
  EXPECT_EQ(folder_.Read("A.STV"), "neu");
  EXPECT_EQ(EntriesIn(folder_), 1);
}

}  // namespace brelkin::platform
