#include "platform/fs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/temp_folder.h"
#include "platform/file_batch.h"
#include "support/working_directory.h"

namespace brelkin::platform {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards; the working directory is
// restored as well.
class Fs : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Touch(const std::string& name, const std::string& content = "x") const {
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const {
    std::string data;
    EXPECT_TRUE(ReadWholeFile(Path(name), data));
    return data;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::TempFolder folder_{"fs"};
  const fs::path dir_ = folder_.path();
  test::WorkingDirectoryScope cwd_;
};

TEST(FsPattern, DosWildcardsWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"MIRA.STV", "*.STV", true},   {"mira.stv", "*.STV", true},    {"Mira.Stv", "*.stv", true},
      {"MIRA.STVX", "*.STV", false}, {"MIRA.ST", "*.STV", false},    {"README", "*.*", true},
      {"a.b.c", "*.*", true},        {"MIRA", "MIRA.*", true},       {"MIRA.STV", "MIRA.*", true},
      {"MIRAX", "MIRA.*", false},    {"R_CAS.STV", "R?CAS.STV", true}, {"RCAS.STV", "R?CAS.STV", false},
      {"brelkin.inf", "BRELKIN.INF", true}, {"BRELKIN.INF", "BRELKIN.IN", false},
      {"x", "*", true},              {"", "?", false},               {"abc", "a*c*", true},
      {"ab", "a*b*c", false},        {"\x84.stv", "\x84.STV", true},
      // A "*" in the name itself does not stop the pattern's "*" (found by fuzzing the scan).
      {"*CYG1.stv", "*.STV", true},  {"a*b.STV", "*.STV", true},    {"**", "*", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST_F(Fs, ListDirectoryMatchesAnyCase) {
  Touch("A.STV");
  Touch("b.stv");
  Touch("c.txt");
  fs::create_directory(dir_ / "Sub.Stv");
  std::vector<std::string> found;
  for (const DirEntry& e : ListDirectory(dir_.string(), "*.STV")) {
    found.push_back(e.name);
    EXPECT_EQ(e.isDirectory, e.name == "Sub.Stv") << e.name;
  }
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"A.STV", "Sub.Stv", "b.stv"}));
  EXPECT_EQ(ListDirectory(dir_.string(), "*.*").size(), 4u);  // no "." or ".."
  EXPECT_TRUE(ListDirectory(Path("missing"), "*.*").empty());

  fs::current_path(dir_);
  EXPECT_EQ(ListDirectory("", "C.TXT").size(), 1u);
}

TEST_F(Fs, ResolveCaseFindsTheStoredName) {
  Touch("Mira.STV");
  Touch("ab.stv");
  Touch("AB.STV");
  EXPECT_EQ(ResolveCase(Path("Mira.STV")), Path("Mira.STV"));
  EXPECT_EQ(ResolveCase(Path("MIRA.STV")), Path("Mira.STV"));
  EXPECT_EQ(ResolveCase(Path("mira.stv")), Path("Mira.STV"));
  EXPECT_EQ(ResolveCase(Path("Ab.Stv")), Path("AB.STV"));  // the first in byte order
  EXPECT_EQ(ResolveCase(Path("ab.stv")), Path("ab.stv"));  // an exact match wins
  EXPECT_EQ(ResolveCase(Path("NEW.STV")), Path("NEW.STV"));
  EXPECT_EQ(ResolveCase(Path("missing/x.stv")), Path("missing/x.stv"));
  EXPECT_EQ(ResolveCase(""), "");

  fs::current_path(dir_);
  EXPECT_EQ(ResolveCase("MIRA.stv"), "Mira.STV");
}

TEST_F(Fs, WriteFileAtomicReplacesAndKeepsPermissions) {
  const std::string file = Path("MIRA.STV");
  ASSERT_TRUE(WriteFileAtomic(file, "first\r\n"));
  EXPECT_EQ(Read("MIRA.STV"), "first\r\n");

  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string binary("a\0b\xff", 4);
  ASSERT_TRUE(WriteFileAtomic(file, binary));
  EXPECT_EQ(Read("MIRA.STV"), binary);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  ASSERT_TRUE(WriteFileAtomic(file, ""));
  EXPECT_EQ(Read("MIRA.STV"), "");
  EXPECT_EQ(Names(), (std::vector<std::string>{"MIRA.STV"}));  // no temporary file left
}

TEST_F(Fs, WriteFileAtomicFollowsSymbolicLinks) {
  Touch("real.stv", "old");
  fs::create_symlink(dir_ / "real.stv", dir_ / "LINK.STV");
  ASSERT_TRUE(WriteFileAtomic(Path("LINK.STV"), "new"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "LINK.STV"));
  EXPECT_EQ(Read("real.stv"), "new");
}

TEST_F(Fs, WriteFileAtomicFailsWithoutHarm) {
  EXPECT_FALSE(WriteFileAtomic(Path("missing/X.STV"), "data"));
  EXPECT_FALSE(WriteFileAtomic("", "data"));
  fs::create_directory(dir_ / "D.STV");
  EXPECT_FALSE(WriteFileAtomic(Path("D.STV"), "data"));
  EXPECT_TRUE(fs::is_directory(dir_ / "D.STV"));

  Touch("OLD.STV", "kept");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  const bool privileged = std::ofstream(dir_ / "probe").good();
  if (!privileged) {
    EXPECT_FALSE(WriteFileAtomic(Path("OLD.STV"), "lost?"));
    EXPECT_EQ(Read("OLD.STV"), "kept");
  }
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
  fs::remove(dir_ / "probe");
  EXPECT_EQ(Names(), (std::vector<std::string>{"D.STV", "OLD.STV"}));
}

TEST_F(Fs, TemporaryFilesOfKilledRunsAreRemoved) {
  // Process 1 always runs; no process has a number as large as 999999999.
  const std::string running = ".CEPU.STV.brelkin-1-aB3xY9";
  const std::string killed = ".CEPU.STV.brelkin-999999999-aB3xY9";
  const std::string killedSun = ".SONNE.STV.brelkin-999999998-Zz0000";
  Touch(running);
  Touch(killed);
  Touch(killedSun);
  Touch("CEPU.STV");
  // Names that only look alike, and things that are not plain files.
  const std::string lookAlikes[] = {
      ".CEPU.STV.aB3xY9",                    // no program mark
      "CEPU.STV.brelkin-999999999-aB3xY9",   // not hidden
      ".CEPU.STV.brelkin-999999999-aB3xY",   // five random characters
      ".CEPU.STV.brelkin-999999999-aB3xY9~", // something after them
      ".CEPU.STV.brelkin--aB3xY9",           // no process number
      "..brelkin-999999999-aB3xY9",          // no file name
  };
  for (const std::string& name : lookAlikes) Touch(name);
  fs::create_directory(dir_ / ".D.STV.brelkin-999999999-aB3xY9");
  fs::create_symlink(dir_ / "CEPU.STV", dir_ / ".L.STV.brelkin-999999999-aB3xY9");

  EXPECT_EQ(RemoveLeftoverTempFiles(dir_.string()), 2);
  std::vector<std::string> expected(std::begin(lookAlikes), std::end(lookAlikes));
  expected.insert(expected.end(), {running, "CEPU.STV", ".D.STV.brelkin-999999999-aB3xY9",
                                   ".L.STV.brelkin-999999999-aB3xY9"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(RemoveLeftoverTempFiles(Path("fehlt")), 0);
}

TEST_F(Fs, TemporaryFilesAreNamedAsTheStartUpLooksForThem) {
  // A staged replace has its temporary file beside the file; had the run been
  // killed now, the next start would remove it.
  FileReplaceBatch batch;
  ASSERT_TRUE(batch.Stage(Path("A.STV"), "neu"));
  const std::vector<std::string> names = Names();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].rfind(".A.STV.brelkin-", 0), 0u) << names[0];
  EXPECT_EQ(RemoveLeftoverTempFiles(dir_.string()), 1);
  EXPECT_EQ(batch.Commit(), (std::vector<bool>{false}));
  EXPECT_TRUE(Names().empty());
}

TEST_F(Fs, ReadWholeFile) {
  const std::string content("line 1\r\nline\0 2\x1a", 16);
  Touch("F.TXT", content);
  std::string data = "stale";
  EXPECT_TRUE(ReadWholeFile(Path("F.TXT"), data));
  EXPECT_EQ(data, content);
  EXPECT_FALSE(ReadWholeFile(Path("missing.txt"), data));
  EXPECT_EQ(data, "");
  EXPECT_FALSE(ReadWholeFile(dir_.string(), data));
}

// Outside data is read only from regular files of a sane size: a device or
// FIFO never hangs the program or fills its memory.
TEST_F(Fs, ReadRegularFileRefusesWhatIsNoFile) {
  Touch("F.TXT", "line 1\r\n");
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir_ / "zero.dat");
  const struct {
    std::string path;
    std::size_t bound;
    ReadStatus status;
  } cases[] = {
      {Path("F.TXT"), 100, ReadStatus::Read},
      {Path("F.TXT"), 8, ReadStatus::Read},
      {Path("F.TXT"), 7, ReadStatus::TooLarge},
      {Path("missing.txt"), 100, ReadStatus::Missing},
      {Path("F.TXT/x"), 100, ReadStatus::Missing},
      {dir_.string(), 100, ReadStatus::NotRegular},
      {Path("pipe"), 100, ReadStatus::NotRegular},
      {"/dev/zero", 100, ReadStatus::NotRegular},
      {Path("zero.dat"), 100, ReadStatus::NotRegular},
  };
  for (const auto& c : cases) {
    std::string data = "stale";
    EXPECT_EQ(ReadRegularFile(c.path, c.bound, data), c.status) << c.path << " " << c.bound;
    EXPECT_EQ(data, c.status == ReadStatus::Read ? "line 1\r\n" : "") << c.path;
  }
  EXPECT_TRUE(IsRegularFile(Path("F.TXT")));
  EXPECT_FALSE(IsRegularFile(Path("pipe")));
  EXPECT_FALSE(IsRegularFile(Path("zero.dat")));
  EXPECT_FALSE(IsRegularFile(dir_.string()));
  EXPECT_FALSE(IsRegularFile(""));
}

TEST_F(Fs, ProcessPaths) {
  const std::string exe = ExecutablePath();
  EXPECT_EQ(exe.front(), '/');
  EXPECT_EQ(fs::path(exe).filename(), "brelkin_tests");
  EXPECT_TRUE(fs::exists(exe));

  EXPECT_TRUE(SetWorkingDirectory(dir_.string()));
  EXPECT_EQ(fs::path(WorkingDirectory()), fs::canonical(dir_));
  EXPECT_FALSE(SetWorkingDirectory(Path("missing")));
  EXPECT_FALSE(SetWorkingDirectory(""));
  EXPECT_EQ(fs::path(WorkingDirectory()), fs::canonical(dir_));

  EXPECT_TRUE(IsDirectory(dir_.string()));
  Touch("f");
  EXPECT_FALSE(IsDirectory(Path("f")));
  EXPECT_FALSE(IsDirectory(Path("missing")));
  EXPECT_FALSE(IsDirectory(""));
}

}  // namespace
}  // namespace brelkin::platform
