#include "core/stardirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/temp_folder.h"

namespace brelkin {
namespace {

std::vector<std::string> Names(const StarDirectory& dir) {
  std::vector<std::string> names;
  for (int i = 0; i < dir.size(); ++i) names.push_back(dir.At(i)->name);
  return names;
}

TEST(StarDirectoryScan, CatalogueOrderWhateverTheCaseAndEnumeration) {
  const std::vector<std::string> files = {"CYGRR.STV", "aqlr.stv", "CygR.Stv", "CYGAA.STV",
                                          "Sonne.stv", "CYG1500.STV", "notes.txt"};
  // Several creation orders, so that the file system hands the names out in
  // different orders.
  for (int rotation = 0; rotation < 3; ++rotation) {
    testing::TempFolder folder("stardir");
    for (std::size_t i = 0; i < files.size(); ++i) folder.Write(files[(i + rotation * 2) % files.size()], "");
    StarDirectory dir;
    ScanStarDirectory(dir, folder.str());
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"<neu>", "Sonne", "AQLR", "CYGR", "CYGRR", "CYGAA", "CYG1500"}));
    EXPECT_EQ(dir.current, dir.NewEntry());
    EXPECT_EQ(dir.At(2)->fileName, "aqlr.stv");
    EXPECT_EQ(dir.At(3)->fileName, "CygR.Stv");
    EXPECT_TRUE(dir.NewEntry()->fileName.empty());
    EXPECT_EQ(dir.PathOf("X.STV"), folder.PathOf("X.STV"));
  }
}

TEST(StarDirectoryScan, NamesAndBuckets) {
  testing::TempFolder folder("stardir");
  for (const char* name : {"ZZZR.STV", "1ABC.STV", "VERYLONGNAME123.STV", "and.b.stv", "SONNE.STV", ".stv"}) {
    folder.Write(name, "");
  }
  std::filesystem::create_directory(folder.PathOf("SUBDR.STV"));
  StarDirectory dir;
  ScanStarDirectory(dir, folder.str());
  // Names are cut at the first "." and to 12 characters; a name not
  // starting with a letter comes after "Z"; a folder counts like a file.
  EXPECT_EQ(Names(dir),
            (std::vector<std::string>{"<neu>", "Sonne", "AND", "SUBDR", "VERYLONGNAME", "ZZZR", "1ABC"}));
  EXPECT_EQ(dir.At(2)->fileName, "and.b.stv");

  // A second scan leaves the directory as it is.
  folder.Write("AQLR.STV", "");
  ScanStarDirectory(dir, folder.str());
  EXPECT_EQ(dir.size(), 7);
}

TEST(StarDirectoryScan, EmptyFolderHasTheFixedEntries) {
  testing::TempFolder folder("stardir");
  StarDirectory dir;
  ScanStarDirectory(dir, folder.str());
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"<neu>", "Sonne"}));
  EXPECT_TRUE(dir.IsSun(dir.At(1)));
  EXPECT_FALSE(dir.IsSun(dir.At(0)));
  EXPECT_EQ(dir.At(2), nullptr);
  EXPECT_EQ(dir.At(-1), nullptr);
}

TEST(StarDirectoryScan, NewEntryGoesInByPlainOrder) {
  testing::TempFolder folder("stardir");
  for (const char* name : {"ANDR.STV", "CRBS.STV", "CRBRR.STV", "CYGR.STV"}) folder.Write(name, "");
  StarDirectory dir;
  ScanStarDirectory(dir, folder.str());
  ASSERT_EQ(Names(dir), (std::vector<std::string>{"<neu>", "Sonne", "ANDR", "CRBS", "CRBRR", "CYGR"}));
  StarDirectoryEntry* added = dir.LinkNewEntry("CRBR");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"<neu>", "Sonne", "ANDR", "CRBR", "CRBS", "CRBRR", "CYGR"}));
  EXPECT_EQ(dir.PositionOf(added), 3);
  EXPECT_TRUE(added->fileName.empty());
  dir.LinkNewEntry("ZZZZ");
  EXPECT_EQ(dir.At(dir.size() - 1)->name, "ZZZZ");
  StarDirectoryEntry outside;
  EXPECT_EQ(dir.PositionOf(&outside), -1);
}

TEST(DesignationKeys, Table) {
  const struct {
    const char* name;
    int32_t key;
  } cases[] = {
      {"CYGR", 0},     {"CYGV", 4},      {"CYGZ", 8},        {"CYGRR", 10},     {"CYGRS", 11},
      {"CYGRZ", 18},   {"CYGSS", 20},    {"CYGZZ", 90},      {"CYGAA", 100},    {"CYGBC", 131},
      {"CYGQZ", 589},  {"CYG335", 1335}, {"CYG1500", 2500},  {"CYG0001", 1001}, {"CYGV1500", 200000 + 128 * '0' + '0'},
      {"CYG", 200000}, {"CYGA", 200000}, {"CYGABC", 200000}, {"CYGABCDEF", 200000 + 128 * 'D' + 'E'},
  };
  for (const auto& c : cases) EXPECT_EQ(DesignationKey(c.name), c.key) << c.name;
}

TEST(DesignationKeys, SortsAfter) {
  const struct {
    const char* existing;
    const char* added;
    bool after;
  } cases[] = {
      {"CYGR", "AQLR", true},        {"AQLR", "CYGR", false},     {"CYGRR", "CYGR", true},
      {"CYGR", "CYGRR", false},      {"CYGR", "CYGR", false},     {"CYGAA", "CYGZZ", true},
      {"CYG335", "CYGAA", true},     {"CYG1500", "CYG335", false},  // numbers of different lengths: no order
      {"CYG335", "CYG1500", false},  {"CYG999", "CYG1000", false}, {"CYGV1500", "CYG335", true},
  };
  for (const auto& c : cases) EXPECT_EQ(SortsAfter(c.existing, c.added), c.after) << c.existing << " " << c.added;
}

}  // namespace
}  // namespace brelkin
