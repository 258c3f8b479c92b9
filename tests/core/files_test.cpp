#include "core/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/temp_folder.h"
#include "platform/fs.h"
#include "support/working_directory.h"

namespace brelkin {
namespace {

namespace fs = std::filesystem;

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "Daten");
    fs::create_directories(dir_ / "leer");
    std::ofstream(dir_ / "Daten" / "Mira.stv") << "x";
    std::ofstream(dir_ / "BRELKIN.INF") << "x";
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  testing::TempFolder folder_{"files"};
  const fs::path dir_ = folder_.path();
  test::WorkingDirectoryScope cwd_;
};

TEST_F(Files, ProgramDirectoryKeepsItsCase) {
  const std::string dir = ProgramDirectory();
  EXPECT_EQ(fs::path(dir), fs::path(platform::ExecutablePath()).parent_path());
  EXPECT_NE(dir.back(), '/');
  EXPECT_TRUE(fs::exists(fs::path(dir) / "brelkin_tests"));
}

TEST_F(Files, FileExistsWithWildcardsInAnyCase) {
  struct Case {
    std::string name;
    bool exists;
  };
  const Case cases[] = {
      {Path("Daten/*.STV"), true},    {Path("Daten/MIRA.STV"), true},  {Path("Daten/mira.stv"), true},
      {Path("Daten/M?RA.*"), true},   {Path("Daten/*.txt"), false},    {Path("brelkin.inf"), true},
      {Path("Daten"), true},          {Path("leer/*.*"), false},       {Path("Daten/"), false},
      {Path("nirgends/*.*"), false},  {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExists(c.name), c.exists) << c.name;

  fs::current_path(dir_ / "Daten");
  EXPECT_TRUE(FileExists("*.stv"));
  EXPECT_FALSE(FileExists("*.inf"));
}

TEST_F(Files, DirectoryExistsAndChangeDirectory) {
  EXPECT_TRUE(DirectoryExists(Path("Daten")));
  EXPECT_TRUE(DirectoryExists(Path("Daten/")));
  EXPECT_TRUE(DirectoryExists(Path("leer")));  // an empty directory is still one
  EXPECT_FALSE(DirectoryExists(Path("BRELKIN.INF")));
  EXPECT_FALSE(DirectoryExists(Path("nirgends")));
  EXPECT_FALSE(DirectoryExists(""));

  ChangeDirectory(Path("Daten"));
  EXPECT_EQ(fs::current_path(), fs::canonical(dir_ / "Daten"));
  ChangeDirectory(Path("nirgends"));
  EXPECT_EQ(fs::current_path(), fs::canonical(dir_ / "Daten"));
  ChangeDirectory("");
  EXPECT_EQ(fs::current_path(), fs::canonical(dir_ / "Daten"));
}

}  // namespace
}  // namespace brelkin
