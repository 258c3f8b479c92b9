// Replacing many files at once: new contents only after the commit, old
// files untouched by a batch that is dropped, links and permissions kept,
// nothing left beside the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/temp_folder.h"
#include "platform/file_batch.h"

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

}  // namespace
}  // namespace brelkin::platform
