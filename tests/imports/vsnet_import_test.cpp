// The VSNET integration: each line layout and date form against a small
// directory, the merging of close estimates, the import into star files,
// the command with its dialog and the reload of the current star, and the
// indexed import against the literal one on generated data.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/config.h"
#include "platform/cp437.h"
#include "core/datetime.h"
#include "core/settings.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/starfile.h"
#include "core/texts.h"
#include "core/temp_folder.h"
#include "imports/vsnet_command.h"
#include "imports/observation_file.h"
#include "imports/vsnet_import.h"
#include "platform/disk_flush.h"
#include "imports/vsnet_index.h"
#include "imports/vsnet_line.h"
#include "imports/vsnet_reference.h"
#include "platform/clock.h"
#include "support/program_state.h"
#include "support/line_ends.h"
#include "ui/keyboard.h"
#include "ui/keycodes.h"
#include "ui/line_editor.h"
#include "ui/screen.h"
#include "ui/scripted_device.h"

namespace brelkin {
namespace {

using testing::TempFolder;

// 12.05.1997, 0 h UT.
constexpr long double JD_1997_05_12 = 2450580.5L;

void AddEntry(StarDirectory& dir, const std::string& name) {
  dir.Append(std::make_unique<StarDirectoryEntry>(StarDirectoryEntry{name, ""}));
}

// A directory in memory: "<neu>", "Sonne", then the names in this order.
void BuildDirectory(StarDirectory& dir, const std::vector<std::string>& names) {
  dir.Clear();
  AddEntry(dir, "<neu>");
  AddEntry(dir, "Sonne");
  for (const std::string& name : names) AddEntry(dir, name);
  dir.current = dir.NewEntry();
}

class VsnetLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings = Settings{};
    settings.timeZone = 0;  // UT: the dates of the lines are the Julian Days
    BuildDirectory(dir_, {"AQLR", "CETOMI", "CYGR", "CYGRS", "CYGN75", "CYG1500", "PEG"});
  }
  void TearDown() override { settings = Settings{}; }

  // The star name ("" for none) and estimate the line gives on `today`.
  std::string Import(const std::string& raw, const std::string& today, Observation& obs,
                     const std::vector<AliasEntry>& aliases = {}) {
    std::string line = raw;
    if (!NormaliseVsnetLine(line, aliases)) return "";
    const VsnetStarIndex index(dir_);
    const VsnetStarIndex::Found found = index.Find(line, today, obs);
    if (found.match != VsnetMatch::Estimate) return "";
    return dir_.At(found.position)->name;
  }

  StarDirectory dir_;
};

struct LineCase {
  const char* line;
  const char* star;  // "" when the line is not imported
  long double jd;
  int mag;
};

TEST_F(VsnetLineTest, EveryLayoutDateFormAndMagnitude) {
  const LineCase cases[] = {
      // Name first, date in full, comma for point, mixed case.
      {"RS Cyg 19970512,891 11,2 Xyz", "CYGRS", JD_1997_05_12 + 0.891L, 1120},
      // Date first.
      {"19970512.891 rs cyg 11.2 Xyz", "CYGRS", JD_1997_05_12 + 0.891L, 1120},
      // A date in front must reach beyond column 11 to be taken as one.
      {"19970512 RS CYG 11.2", "", 0, 0},
      {"19970512.891 CYG RS 11.2", "CYGRS", JD_1997_05_12 + 0.891L, 1120},
      // Day first, completed with this month.
      {"12.891 CYGRS 112 XYZ", "CYGRS", JD_1997_05_12 + 0.891L, 1120},
      {"2.5 CYGRS 9,8", "CYGRS", 2450570.5L + 0.5L, 980},
      // Name first, every date form.
      {"CYGRS 970512.891 11.2", "CYGRS", JD_1997_05_12 + 0.891L, 1120},
      {"CYGRS 050512.891 11.2", "CYGRS", 2453502.5L + 0.891L, 1120},
      {"CYGRS 2450581.391 11.2", "CYGRS", 2450581.391L, 1120},
      {"CYGRS 0512.891 11.2", "CYGRS", JD_1997_05_12 + 0.891L, 1120},
      {"CYGRS 12.891 11.2", "CYGRS", JD_1997_05_12 + 0.891L, 1120},
      {"CYG RS 2.5 11.2", "CYGRS", 2450570.5L + 0.5L, 1120},
      // Magnitudes.
      {"RS CYG 19970512.891 <12.4", "CYGRS", JD_1997_05_12 + 0.891L, 11240},
      {"RS CYG 19970512.891 [12.4", "CYGRS", JD_1997_05_12 + 0.891L, 11240},
      {"RS CYG 19970512.891 124", "CYGRS", JD_1997_05_12 + 0.891L, 1240},
      {"RS CYG 19970512.891 9.8", "CYGRS", JD_1997_05_12 + 0.891L, 980},
      {"RS CYG 19970512.891 20", "CYGRS", JD_1997_05_12 + 0.891L, 2000},
      {"RS CYG 19970512.891 0.5", "", 0, 0},
      {"RS CYG 19970512.891 XYZ", "", 0, 0},
      {"RS CYG 19970512.891", "", 0, 0},
      // In tenths from 2001 on; what would then reach 100 magnitudes is not
      // taken as a fainter-than estimate.
      {"RS CYG 19970512.891 21", "CYGRS", JD_1997_05_12 + 0.891L, 210},
      {"RS CYG 19970512.891 1234", "", 0, 0},
      {"RS CYG 19970512.891 9E-5", "", 0, 0},
      // Dates that fit no form.
      {"CYGRS 19970.512 11.2", "", 0, 0},
      {"CYGRS 19970512 11.2", "", 0, 0},
      {"CYGRS 1450581.391 11.2", "", 0, 0},
      {"CYGRS 19890512.5 11.2", "", 0, 0},
      {"CYGRS 35.5 11.2", "", 0, 0},
      {"CYGRS 970112.8E891 124", "", 0, 0},
      {"CYGRS 0112.8E30 124", "", 0, 0},
      // Comment lines and the position prefix.
      {"% RS CYG 19970512.891 11.2", "", 0, 0},
      {"  %RS CYG 19970512.891 11.2", "", 0, 0},
      {"RS CYG 19970512.891 11.2 %", "CYGRS", JD_1997_05_12 + 0.891L, 1120},
      {"0214-03 OMI CET 19970512.891 3.4", "CETOMI", JD_1997_05_12 + 0.891L, 340},
      {"0214+03 OMI CET 19970512.891 3,4", "CETOMI", JD_1997_05_12 + 0.891L, 340},
      // Novae, both forms (dates before 1990 are not taken).
      {"NOVA 1975 CYG 19750830.5 2.0", "", 0, 0},
      {"NOVA 1975 CYG 19970512.891 12.0", "CYGN75", JD_1997_05_12 + 0.891L, 1200},
      {"N CYG 75 19970512.891 12.0", "CYGN75", JD_1997_05_12 + 0.891L, 1200},
      {"nova 1975 cyg 19970512.891 12.0", "CYGN75", JD_1997_05_12 + 0.891L, 1200},
      // An unknown star; a name that is only part of another one.
      {"SS CYG 19970512.891 11.2", "", 0, 0},
      {"R CYGX 19970512.891 11.2", "CYGR", JD_1997_05_12 + 0.891L, 1120},
      // The first star whose name occurs does not fit (no magnitude behind
      // R AQL); the later one does.
      {"19970512.891 R AQL CYGRS 11.2", "CYGRS", JD_1997_05_12 + 0.891L, 1120},
      // A name of three characters.
      {"PEG 19970512.891 5.0", "PEG", JD_1997_05_12 + 0.891L, 500},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    Observation obs;
    const std::string star = Import(c.line, "20.05.1997", obs);
    EXPECT_EQ(star, c.star);
    if (star.empty()) continue;
    EXPECT_NEAR(static_cast<double>(obs.jd - c.jd), 0.0, 1e-7);
    EXPECT_EQ(obs.mag, c.mag);
    EXPECT_EQ(obs.kind, KIND_UNKNOWN);
    EXPECT_EQ(obs.remark, "");
  }
}

struct CompletionCase {
  const char* today;
  const char* line;
  long double jd;
};

TEST_F(VsnetLineTest, ShortDatesAreCompletedFromToday) {
  const CompletionCase cases[] = {
      // Up to a day ahead of today it is this month, further ahead last month.
      {"15.03.2026", "CYGRS 16.0 11.2", 2461115.5L},
      {"15.03.2026", "CYGRS 16.5 11.2", 2461087.5L + 0.5L},
      {"15.03.2026", "16.0 CYGRS 11.2", 2461115.5L},
      {"15.03.2026", "16.5 CYGRS 11.2", 2461087.5L + 0.5L},
      // In January last month is December of the year before.
      {"10.01.2026", "CYGRS 25.0 11.2", 2461034.5L},
      {"10.01.2026", "25.0 CYGRS 11.2", 2461034.5L},
      // Month and day: a December date read on 1 January is last year's.
      {"01.01.2026", "CYGRS 1231.5 11.2", 2461040.5L + 0.5L},
      {"02.01.2026", "CYGRS 1231.5 11.2", 2461405.5L + 0.5L},
  };
  for (const CompletionCase& c : cases) {
    SCOPED_TRACE(std::string(c.today) + " " + c.line);
    Observation obs;
    ASSERT_EQ(Import(c.line, c.today, obs), "CYGRS");
    EXPECT_NEAR(static_cast<double>(obs.jd - c.jd), 0.0, 1e-7);
  }
}

TEST_F(VsnetLineTest, DatesAreLocalTimeExceptJulianDays) {
  settings.timeZone = 1;  // MEZ: one hour ahead of UT
  Observation obs;
  ASSERT_EQ(Import("RS CYG 19970512.5 11.2", "20.05.1997", obs), "CYGRS");
  EXPECT_NEAR(static_cast<double>(obs.jd - (JD_1997_05_12 + 0.5L - 1.0L / 24)), 0.0, 1e-7);
  ASSERT_EQ(Import("RS CYG 2450581.391 11.2", "20.05.1997", obs), "CYGRS");
  EXPECT_NEAR(static_cast<double>(obs.jd - 2450581.391L), 0.0, 1e-9);
}

TEST_F(VsnetLineTest, AliasesRewriteNamesNewestFirst) {
  // Entries are held newest line first, as the configuration reads them.
  const std::vector<AliasEntry> aliases = {{"CYG1500", "V1500 CYG"}, {"RS CYG", "RS CYGNI"}};
  Observation obs;
  EXPECT_EQ(Import("V1500 Cyg 19970512.891 11.2", "20.05.1997", obs, aliases), "CYG1500");
  EXPECT_EQ(Import("rs cygni 19970512.891 11.2", "20.05.1997", obs, aliases), "CYGRS");
  EXPECT_EQ(Import("V1500 Cyg 19970512.891 11.2", "20.05.1997", obs), "");

  // The first alias rewrites what the second then finds.
  const std::vector<AliasEntry> chained = {{"CYGRS", "XYZ"}, {"XYZ", "WHATEVER"}};
  std::string line = "whatever 19970512.891 11.2";
  ASSERT_TRUE(NormaliseVsnetLine(line, chained));
  EXPECT_EQ(line, " XYZ 19970512.891 11.2");
  const std::vector<AliasEntry> ordered = {{"XYZ", "WHATEVER"}, {"CYGRS", "XYZ"}};
  line = "whatever 19970512.891 11.2";
  ASSERT_TRUE(NormaliseVsnetLine(line, ordered));
  EXPECT_EQ(line, " CYGRS 19970512.891 11.2");
}

TEST(VsnetNormalise, StandardForm) {
  const struct {
    const char* raw;
    const char* normalised;
  } cases[] = {
      {"rs cyg 19970512,891 11,2 äb", " RS CYG 19970512.891 11.2 äB"},
      {"0214-03 OMI CET 1.5 3.4", " OMI CET 1.5 3.4"},
      {"0214-3X OMI CET", " 0214-3X OMI CET"},  // not a position prefix
      {"NOVA 1975 CYG", " N75 CYG"},
      {"NOVA 2100 CYG", " N2100 CYG"},
      {"NOVA CYG 1975", " NCYG 1975"},
      {"N CYG 75 1.5 3.4", " CYGN75 1.5 3.4"},
      {"N Cyg 75", " CYGN75"},
      {"N CY 75", " N CY 75"},
      {"", " "},
  };
  for (const auto& c : cases) {
    std::string line = c.raw;
    ASSERT_TRUE(NormaliseVsnetLine(line, {})) << c.raw;
    EXPECT_EQ(line, c.normalised) << c.raw;
  }
  for (const char* comment : {"%", "%RS CYG", " %", "   %x", "abc%"}) {
    std::string line = comment;
    EXPECT_FALSE(NormaliseVsnetLine(line, {})) << comment;
  }
  std::string fifth = "    %";
  EXPECT_TRUE(NormaliseVsnetLine(fifth, {}));
}

TEST(VsnetNormalise, LinesStayWithinTheirLength) {
  std::string line(255, 'x');
  ASSERT_TRUE(NormaliseVsnetLine(line, {{std::string(30, 'Y'), "X"}}));
  EXPECT_LE(line.size(), 255u);
  Observation obs;
  // Completing the date pushes the magnitude at the end out of the line.
  std::string dated = " CYGRS 1.5" + std::string(244, ' ') + "1";
  ASSERT_EQ(dated.size(), 255u);
  EXPECT_EQ(MatchVsnetLine(dated, "CYGRS", "20.05.1997", obs), VsnetMatch::None);
}

// --- Import into star files ---

// A star file with the given estimates.
std::string StarFileWith(const std::string& name, const std::vector<Observation>& estimates) {
  StarRecord record;
  record.name = name;
  ObservationList list;
  for (const Observation& obs : estimates) list.Append(obs);
  return FormatStarFile(record, list);
}

std::vector<Observation> EstimatesOf(const TempFolder& folder, const std::string& file) {
  StarRecord record;
  ObservationList list;
  LoadStarFile(folder.PathOf(file), record, list);
  return std::vector<Observation>(list.begin(), list.end());
}

class VsnetImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartProgramState();
    settings.timeZone = 0;
  }
  void TearDown() override { test::ResetProgramData(); }

  VsnetImportOutcome Run(const std::string& data, long double window, const VsnetImportHooks& hooks = {}) {
    StarDirectory dir;
    ScanStarDirectory(dir, folder_.str());
    return ImportVsnetData(data, dir, {}, window, "20.05.1997", nullptr, hooks);
  }

  TempFolder folder_{"vsnet"};
};

TEST_F(VsnetImportTest, CloseEstimatesMergeWithinTheWindow) {
  const std::string lines =
      "RS CYG 19970512.2 11.0\r\n"
      "RS CYG 19970512.7 11.5\r\n";
  folder_.Write("CYGRS.STV", StarFileWith("RS Cyg", {}));
  Run(lines, 0.6L);
  std::vector<Observation> merged = EstimatesOf(folder_, "CYGRS.STV");
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].mag, 1125);
  EXPECT_EQ(merged[0].kind, MERGE_STEP);  // one further estimate, kind unknown
  EXPECT_NEAR(static_cast<double>(merged[0].jd - (JD_1997_05_12 + 0.2L)), 0.0, 1e-9);

  folder_.Write("CYGRS.STV", StarFileWith("RS Cyg", {}));
  Run(lines, 0);
  EXPECT_EQ(EstimatesOf(folder_, "CYGRS.STV").size(), 2u);

  // Estimates of a known kind never take others in.
  folder_.Write("CYGRS.STV", StarFileWith("RS Cyg", {{JD_1997_05_12 + 0.3L, 1000, KIND_VISUAL, "eigene"}}));
  Run("RS CYG 19970512.4 11.0\r\n", 0.6L);
  EXPECT_EQ(EstimatesOf(folder_, "CYGRS.STV").size(), 2u);
}

TEST_F(VsnetImportTest, EachStarTakesItsLinesInOrderAndRepeatsCount) {
  folder_.Write("CYGRS.STV", StarFileWith("RS Cyg", {{JD_1997_05_12 - 10, 900, KIND_VISUAL, "alt"}}));
  folder_.Write("CETOMI.STV", StarFileWith("Mira", {}));
  folder_.Write("LEOR.STV", StarFileWith("R Leo", {}));
  const std::string lines =
      "% comment\n"
      "RS CYG 19970512.891 11.2 XYZ\n"
      "OMI CET 19970501.5 3.4\n"
      "SS CYG 19970512.891 11.2\n"
      "RS CYG 19970512.891 11.2 XYZ\n"
      "RS CYG 19970511.0 <12.0\n";
  int64_t lastRead = -1;
  std::vector<std::string> shown;
  std::vector<std::pair<int, int>> writes;
  VsnetImportHooks hooks;
  hooks.estimate = [&](const StarDirectoryEntry& entry, const Observation&) { shown.push_back(entry.name); };
  hooks.reading = [&](int64_t read, int64_t) { lastRead = read; };
  hooks.writing = [&](int done, int total) { writes.emplace_back(done, total); };
  const std::string leoBefore = folder_.Read("LEOR.STV");

  const VsnetImportOutcome outcome = Run(lines, 0, hooks);
  EXPECT_EQ(outcome.linesRead, 6);
  EXPECT_EQ(outcome.estimatesTaken, 4);
  EXPECT_EQ(outcome.starsWritten, 2);
  EXPECT_FALSE(outcome.Problems());
  EXPECT_EQ(lastRead, 6);
  EXPECT_EQ(shown, (std::vector<std::string>{"CYGRS", "CETOMI", "CYGRS", "CYGRS"}));
  EXPECT_EQ(writes, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));

  const std::vector<Observation> rs = EstimatesOf(folder_, "CYGRS.STV");
  ASSERT_EQ(rs.size(), 4u);
  EXPECT_EQ(rs[0].remark, "alt");
  EXPECT_EQ(rs[1].mag, 11200);  // <12.0 on the 11th
  EXPECT_EQ(rs[2].mag, 1120);
  EXPECT_EQ(rs[3].mag, 1120);
  EXPECT_EQ(EstimatesOf(folder_, "CETOMI.STV").size(), 1u);
  EXPECT_EQ(folder_.Read("LEOR.STV"), leoBefore);
  // Nothing but the star files is left in the folder.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.str())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 3);
}

TEST_F(VsnetImportTest, AFullStarTakesWhatFitsAndSaysSo) {
  std::vector<Observation> many;
  for (int i = 0; i < MAX_OBSERVATIONS - 2; ++i) {
    many.push_back({2400000.0L + i * 0.5L, static_cast<int16_t>(800 + i % 100), KIND_VISUAL, ""});
  }
  folder_.Write("CYGRS.STV", StarFileWith("RS Cyg", many));
  const std::string lines =
      "RS CYG 19970512.1 11.0\n"
      "RS CYG 19970513.1 11.0\n"
      "RS CYG 19970514.1 11.0\n"
      "RS CYG 19970513.3 11.4\n"  // merges into the 13th: no room needed
      "RS CYG 19970515.1 11.0\n";
  const VsnetImportOutcome outcome = Run(lines, 0.5L);
  ASSERT_EQ(outcome.full.size(), 1u);
  EXPECT_EQ(outcome.full[0].fileName, "CYGRS.STV");
  EXPECT_EQ(outcome.full[0].estimates, 2);
  const std::vector<Observation> stored = EstimatesOf(folder_, "CYGRS.STV");
  ASSERT_EQ(stored.size(), static_cast<std::size_t>(MAX_OBSERVATIONS));
  EXPECT_EQ(stored.back().mag, 1120);
  EXPECT_EQ(stored.back().kind, MERGE_STEP);
}

TEST_F(VsnetImportTest, AFileThatCannotBeLoadedWholeIsLeftAlone) {
  std::string big = StarFileWith("RS Cyg", {});
  // Announce and hold more estimates than a star can take.
  const std::size_t countLine = big.rfind("0\r\n");
  big = big.substr(0, countLine) + "32770\r\n";
  for (int i = 0; i < 32770; ++i) big += " 2.44000000000000E+0006\r\n800\r\n1\r\n\r\n";
  folder_.Write("CYGRS.STV", big);
  folder_.Write("CETOMI.STV", StarFileWith("Mira", {}));
  const VsnetImportOutcome outcome = Run("RS CYG 19970512.1 11.0\nOMI CET 19970512.1 3.0\n", 0);
  ASSERT_EQ(outcome.notLoaded.size(), 1u);
  EXPECT_EQ(outcome.notLoaded[0].fileName, "CYGRS.STV");
  EXPECT_EQ(folder_.Read("CYGRS.STV"), big);
  EXPECT_EQ(EstimatesOf(folder_, "CETOMI.STV").size(), 1u);
}

// Files from old editors on both sides: CR-only VSNET lines are read one by
// one, and a CR-only star file ending in a line of blanks and the DOS
// end-of-file mark takes its estimate without gaining one dated 0.
TEST_F(VsnetImportTest, OldLineEndsAndTrailingBlanks) {
  const std::string star = StarFileWith("RS Cyg", {{JD_1997_05_12 - 10, 900, KIND_VISUAL, "alt"}});
  folder_.Write("CYGRS.STV", test::WithLineEnds(star, "\r") + "   \r\x1a");
  const VsnetImportOutcome outcome = Run("RS CYG 19970512.891 11.2\rRS CYG 19970513.5 11.4\r", 0);
  EXPECT_EQ(outcome.linesRead, 2);
  EXPECT_TRUE(outcome.notLoaded.empty());
  const std::vector<Observation> estimates = EstimatesOf(folder_, "CYGRS.STV");
  ASSERT_EQ(estimates.size(), 3u);
  for (const Observation& obs : estimates) EXPECT_GT(obs.jd, JD_1997_05_12 - 11);
  EXPECT_EQ(estimates[2].mag, 1140);
}

// A star file with a date that is no number takes its estimates; the import
// names it, as the date is written back as 0.
TEST_F(VsnetImportTest, FilesWithDatesThatAreNoNumberAreNamed) {
  std::string star = StarFileWith("RS Cyg", {{JD_1997_05_12 - 10, 900, KIND_VISUAL, "alt"}});
  star.replace(star.find(RealFileText(JD_1997_05_12 - 10)), 23, "NaN");
  folder_.Write("CYGRS.STV", star);
  folder_.Write("CETOMI.STV", StarFileWith("Mira", {}));
  const VsnetImportOutcome outcome = Run("RS CYG 19970512.891 11.2\nOMI CET 19970512.1 3.0\n", 0);
  ASSERT_EQ(outcome.noNumbers.size(), 1u);
  EXPECT_EQ(outcome.noNumbers[0].fileName, "CYGRS.STV");
  EXPECT_TRUE(outcome.Problems());
  EXPECT_EQ(EstimatesOf(folder_, "CYGRS.STV").size(), 2u);
}

// --- The indexed import against the literal one ---

// Generated star files and VSNET lines: every layout and date form, close
// dates for merges at the edges of the window, repeats, aliases, novae,
// comments, unknown stars and names that share their spellings.
struct Generated {
  std::map<std::string, std::string> files;
  std::string data;
  std::vector<AliasEntry> aliases;
};

// A star file as other programs and old editors leave it: with `form` 1 LF
// line ends and some estimates written by hand (a short date, a padded
// magnitude, a tab in a remark, a remark too long); 2 CR line ends and a
// Ctrl+Z at the end; 3 LF line ends, hand-written estimates and a Ctrl+Z.
// The import must write the same file as loading, adding and saving one
// estimate at a time does.
std::string InOldForm(const std::string& text, int form, std::mt19937& rng) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  if (form & 1) {
    for (std::size_t n = 16; n + 3 < lines.size(); n += 4) {
      switch (rng() % 5) {
        case 0:
          lines[n] = RealText(FileTextToReal(lines[n]), 0, 4);
          break;
        case 1:
          lines[n + 1] = "  " + lines[n + 1];
          break;
        case 2:
          lines[n + 3] = "a\tb";
          break;
        case 3:
          lines[n + 3] = "a remark of more than fifteen characters";
          break;
        default:
          break;
      }
    }
  }
  const std::string end = (form & 1) ? "\n" : "\r";
  std::string out;
  for (const std::string& line : lines) out += line + end;
  if (form & 2) out += "\x1A";
  return out;
}

Generated Generate(unsigned seed, int lineCount) {
  std::mt19937 rng(seed);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  struct Star {
    std::string file;
    std::vector<std::string> spellings;
  };
  const std::vector<Star> stars = {
      {"CYGRS", {"RS CYG", "CYG RS", "CYGRS", "rs cyg", "Rs Cyg"}},
      {"CYGR", {"R CYG", "CYGR", "CYG R"}},
      {"CYGRR", {"RR CYG", "CYGRR"}},
      {"AQLR", {"R AQL", "AQLR"}},
      {"CETOMI", {"OMI CET", "CETOMI", "0214-03 OMI CET"}},
      {"CYGN75", {"NOVA 1975 CYG", "N CYG 75", "CYGN75"}},
      {"CYG1500", {"V1500 CYG", "CYG1500", "1500 CYG"}},
      {"LEOR", {"R LEO", "LEOR", "r leo"}},
      {"CEPMU", {"MU CEP", "CEPMU"}},
      {"CEPU", {"U CEP", "CEPU"}},
      {"SGR12345A", {"SGR12345A", "12345 SGR", "SGR 12345"}},
      {"SGR12345B", {"SGR12345B", "12345 SGR"}},
      {"PEG", {"PEG"}},
      {"ORIU", {"U ORI", "ORIU"}},
  };
  Generated g;
  g.aliases = {{"CYG1500", "V1500 CYG"}, {"CEPU", "U CEPHEI"}};
  const long double base = 2461370.5L;  // 26.11.2026, 0 h UT
  for (const Star& star : stars) {
    if (star.file == "PEG" && seed % 2 == 0) continue;  // a line for a star without a file
    std::vector<Observation> existing;
    const int n = pick(12);
    for (int i = 0; i < n; ++i) {
      Observation obs;
      obs.jd = base + pick(16) + pick(10) / 10.0L + (pick(4) == 0 ? pick(1000) / 1000.0L : 0);
      obs.mag = static_cast<int16_t>(700 + pick(600) + (pick(6) == 0 ? FAINTER_OFFSET : 0));
      obs.kind = static_cast<int16_t>(pick(3) == 0 ? KIND_VISUAL : KIND_UNKNOWN + MERGE_STEP * pick(2));
      obs.remark = pick(3) == 0 ? "gut" : "";
      existing.push_back(obs);
    }
    std::sort(existing.begin(), existing.end(), [](const Observation& a, const Observation& b) { return a.jd < b.jd; });
    g.files[star.file + ".STV"] = StarFileWith(star.file, existing);
    if (const int form = pick(8); form < 4 && form > 0) {
      g.files[star.file + ".STV"] = InOldForm(g.files[star.file + ".STV"], form, rng);
    }
  }

  std::vector<std::string> lines;
  for (int i = 0; i < lineCount; ++i) {
    if (pick(10) == 0 && !lines.empty()) {  // a repeated line
      lines.push_back(lines[static_cast<std::size_t>(pick(static_cast<int>(lines.size())))]);
      continue;
    }
    const int kind = pick(40);
    if (kind == 0) {
      lines.push_back("% VSNET-CHAT " + std::to_string(i));
      continue;
    }
    if (kind == 1) {
      lines.push_back("SS CYG 20261201.5 11.2 ABC");
      continue;
    }
    if (kind == 2) {
      lines.push_back(std::string(static_cast<std::size_t>(pick(20)), "x 1.,<[%"[pick(8)]));
      continue;
    }
    const Star& star = stars[static_cast<std::size_t>(pick(static_cast<int>(stars.size())))];
    std::string name = star.spellings[static_cast<std::size_t>(pick(static_cast<int>(star.spellings.size())))];
    if (star.file == "CEPU" && pick(4) == 0) name = "U Cephei";
    // A day between 26.11. and 12.12.2026, in tenths of a day.
    const int day = pick(17);
    const int tenth = pick(10);
    const int dayOfMonth = 26 + day <= 30 ? 26 + day : day - 4;
    const int month = 26 + day <= 30 ? 11 : 12;
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    const std::string fraction = "." + std::to_string(tenth) + (pick(3) == 0 ? std::to_string(pick(100)) : "");
    std::string date;
    switch (pick(7)) {
      case 0:
        date = "2026" + two(month) + two(dayOfMonth) + fraction;
        break;
      case 1:
        date = "26" + two(month) + two(dayOfMonth) + fraction;
        break;
      case 2:
        date = two(month) + two(dayOfMonth) + fraction;
        break;
      case 3:
        date = std::to_string(dayOfMonth) + fraction;
        break;
      case 4:
        date = std::to_string(2461370 + day) + "." + std::to_string(tenth + 5 > 9 ? tenth - 5 : tenth + 5);
        break;
      case 5:
        date = two(dayOfMonth) + fraction;
        break;
      default:
        date = "2026" + two(month) + two(dayOfMonth) + fraction;
        std::replace(date.begin(), date.end(), '.', ',');
        break;
    }
    const char* mags[] = {"11.2", "112", "<11.2", "[11.2", "9,8", "9.8", "8", "0.5", "1234", "12.34", "<9"};
    const std::string mag = mags[pick(11)];
    const std::string tail = pick(2) == 0 ? " XYZ" : "";
    switch (pick(4)) {
      case 0:  // date first
        if (date.size() >= 8 && date[0] == '2' && date[1] == '0' && date.find(',') == std::string::npos) {
          lines.push_back(date + " " + name + " " + mag + tail);
          break;
        }
        [[fallthrough]];
      case 1:  // day first
        if (pick(2) == 0) {
          lines.push_back(std::to_string(dayOfMonth) + fraction + " " + name + " " + mag + tail);
          break;
        }
        [[fallthrough]];
      default:  // name first
        lines.push_back(name + " " + date + " " + mag + tail);
        break;
    }
  }
  for (const std::string& line : lines) g.data += line + (pick(2) == 0 ? "\r\n" : "\n");
  return g;
}

// "" when the texts are equal, else the line where they first differ.
std::string FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const std::size_t line = static_cast<std::size_t>(std::count(a.begin(), a.begin() + static_cast<long>(at), '\n'));
  const std::size_t start = a.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t from = start == std::string::npos ? 0 : start + 1;
  return "line " + std::to_string(line + 1) + ": '" + a.substr(from, 40) + "' against '" + b.substr(from, 40) + "'";
}

class VsnetReferenceTest : public VsnetImportTest,
                           public ::testing::WithParamInterface<std::tuple<unsigned, long double>> {};

TEST_P(VsnetReferenceTest, IndexedImportWritesTheSameFilesAsTheLiteralOne) {
  const auto [seed, window] = GetParam();
  ASSERT_TRUE(platform::FixClock("2026-12-12T20:00:00"));
  settings.timeZone = 1;
  const Generated g = Generate(seed, 1500);
  TempFolder literal("vsnet-literal");
  for (const auto& [name, content] : g.files) {
    literal.Write(name, content);
    folder_.Write(name, content);
  }
  // The literal import runs through the program's directory and current star.
  ScanStarDirectory(starDirectory, literal.str());
  const test::VsnetReferenceOutcome expected = test::ImportVsnetReference(g.data, g.aliases, window, TodayText());

  StarDirectory dir;
  ScanStarDirectory(dir, folder_.str());
  const VsnetImportOutcome outcome = ImportVsnetData(g.data, dir, g.aliases, window, TodayText(), nullptr, {});
  platform::UnfixClock();

  EXPECT_EQ(outcome.linesRead, expected.linesRead);
  EXPECT_EQ(outcome.estimatesTaken, expected.estimatesTaken);
  EXPECT_GT(outcome.estimatesTaken, 500);
  int merged = 0;
  for (const auto& [name, content] : g.files) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FirstDifference(folder_.Read(name), literal.Read(name)), "");
    for (const Observation& obs : EstimatesOf(folder_, name)) merged += MergedCount(obs.kind) > 1 ? 1 : 0;
  }
  if (window > 0) {
    EXPECT_GT(merged, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(SeedsAndWindows, VsnetReferenceTest,
                         ::testing::Values(std::make_tuple(1u, 0.0L), std::make_tuple(2u, 0.6L),
                                           std::make_tuple(3u, 0.6L), std::make_tuple(4u, 1.0L),
                                           std::make_tuple(5u, 0.1L), std::make_tuple(6u, 2.5L)));

TEST_F(VsnetImportTest, IndexFindsTheStarTheLinearSearchFinds) {
  // Names that are parts of one another and share their spellings.
  BuildDirectory(starDirectory, {"AQLR", "CYGR", "CYGRS", "CYGRSX", "CYG12345A", "CYG12345B", "YGRS", "GRS",
                                 "CYG", "RS", "S", "CYGS"});
  const VsnetStarIndex index(starDirectory);
  std::mt19937 rng(7);
  const std::string pieces[] = {"CYG", "RS", " ", " ", "R", "S", "12345", "A", "B", "AQL", "19970512.5",
                                "12.5", "2450581.5", "11.2", "<9", "X", "0512.5", "Y", "G"};
  for (int i = 0; i < 20000; ++i) {
    std::string line;
    const int parts = 2 + static_cast<int>(rng() % 9);
    for (int p = 0; p < parts; ++p) line += pieces[rng() % std::size(pieces)];
    ASSERT_TRUE(NormaliseVsnetLine(line, {}));
    Observation fast;
    Observation slow;
    const VsnetStarIndex::Found a = index.Find(line, "20.05.1997", fast);
    const VsnetStarIndex::Found b = test::FindVsnetStarLinear(starDirectory, line, "20.05.1997", slow);
    ASSERT_EQ(a.position, b.position) << "'" << line << "'";
    ASSERT_EQ(a.match, b.match) << "'" << line << "'";
    if (a.match == VsnetMatch::Estimate) {
      ASSERT_EQ(fast, slow) << "'" << line << "'";
    }
  }
}

// --- The command ---

class VsnetCommandTest : public VsnetImportTest {
 protected:
  void SetUp() override {
    VsnetImportTest::SetUp();
    ASSERT_TRUE(platform::FixClock("1997-05-20T20:00:00"));
    folder_.Write("CYGRS.STV", StarFileWith("RS Cyg", {{JD_1997_05_12 - 5, 950, KIND_VISUAL, "eigene"}}));
    folder_.Write("CETOMI.STV", StarFileWith("Mira", {}));
    folder_.Write("vsnet.dat",
                  "RS CYG 19970512.891 11.2 XYZ\r\n"
                  "OMI CET 19970501.5 <3.4\r\n");
    observerConfig.vsnetPath = folder_.PathOf("vsnet.dat");
    ScanStarDirectory(starDirectory, folder_.str());
  }

  void MakeCurrent(const std::string& name) {
    for (int p = 0; p < starDirectory.size(); ++p) {
      if (starDirectory.At(p)->name == name) starDirectory.current = starDirectory.At(p);
    }
    ClearStar();
    ReadStarFile();
    currentStar.starChanged = false;
  }

  std::string Seen(int row) const { return Cp437ToUtf8(dev->RowText(row)); }

  test::ScriptedDeviceScope dev;
};

TEST_F(VsnetCommandTest, ImportsAndReloadsTheCurrentStar) {
  MakeCurrent("CYGRS");
  dev->Push({KEY_ENTER, KEY_ENTER, ' '});
  ImportVsnetFile();

  EXPECT_EQ(EstimatesOf(folder_, "CYGRS.STV").size(), 2u);
  ASSERT_EQ(EstimatesOf(folder_, "CETOMI.STV").size(), 1u);
  EXPECT_EQ(EstimatesOf(folder_, "CETOMI.STV")[0].mag, 10340);
  EXPECT_EQ(starDirectory.current->name, "CYGRS");
  ASSERT_EQ(currentStar.observations.count(), 2);
  EXPECT_EQ(currentStar.observations.At(2)->mag, 1120);
  EXPECT_FALSE(currentStar.starChanged);

  // The box as it was last shown: the estimates taken and the progress.
  bool titleSeen = false;
  for (int row = 1; row <= SCREEN_ROWS; ++row) titleSeen |= Seen(row).find(VSNET_BOX_TITLE) != std::string::npos;
  EXPECT_TRUE(titleSeen);
  std::string shown;
  for (int row = 1; row <= SCREEN_ROWS; ++row) shown += Seen(row) + "\n";
  EXPECT_NE(shown.find("CYGRS     12.05.1997, 21.23h   11.20"), std::string::npos) << shown;
  EXPECT_NE(shown.find("CETOMI    01.05.1997, 12.00h  <3.40"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Fertig: 2 Beob. in 2 Dateien"), std::string::npos) << shown;
}

TEST_F(VsnetCommandTest, EscInTheWindowFieldOrAMissingFileDoNothing) {
  MakeCurrent("CYGRS");
  const std::string before = folder_.Read("CYGRS.STV");
  dev->Push({KEY_ENTER, KEY_ESC});
  ImportVsnetFile();
  EXPECT_EQ(folder_.Read("CYGRS.STV"), before);

  observerConfig.vsnetPath = folder_.PathOf("fehlt.dat");
  dev->Push({KEY_ENTER, KEY_ENTER});
  EXPECT_THROW(ImportVsnetFile(), platform::KeysExhausted);  // the box says why
  std::string shown;
  for (int row = 1; row <= SCREEN_ROWS; ++row) shown += Seen(row) + "\n";
  EXPECT_NE(shown.find("Datei nicht gefunden:"), std::string::npos) << shown;
  EXPECT_EQ(folder_.Read("CYGRS.STV"), before);
  EXPECT_TRUE(dev->ScriptEmpty());
  EXPECT_EQ(currentStar.observations.count(), 1);
}

// A device, a FIFO or a file far too large named in the dialog is refused
// with a message, without waiting on it or reading it into memory.
TEST_F(VsnetCommandTest, WhatIsNoFileIsRefusedWithAMessage) {
  MakeCurrent("CYGRS");
  const std::string before = folder_.Read("CYGRS.STV");
  ASSERT_EQ(::mkfifo(folder_.PathOf("pipe").c_str(), 0600), 0);
  folder_.Write("huge.dat", "RS CYG 19970512.891 11.2\r\n");
  std::filesystem::resize_file(folder_.PathOf("huge.dat"), MAX_OBSERVATION_FILE_BYTES + 1);  // sparse
  const struct {
    std::string path;
    const char* message;
  } cases[] = {{"/dev/zero", "Keine gewöhnliche Datei:"},
               {folder_.PathOf("pipe"), "Keine gewöhnliche Datei:"},
               {folder_.str(), "Keine gewöhnliche Datei:"},
               {folder_.PathOf("huge.dat"), "Datei größer als 512 MB:"}};
  for (const auto& c : cases) {
    observerConfig.vsnetPath = c.path;
    dev->Push({KEY_ENTER, KEY_ENTER});
    EXPECT_THROW(ImportVsnetFile(), platform::KeysExhausted);  // the box waits for a key
    std::string shown;
    for (int row = 1; row <= SCREEN_ROWS; ++row) shown += Seen(row) + "\n";
    EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
    EXPECT_EQ(folder_.Read("CYGRS.STV"), before);
  }
}

TEST_F(VsnetCommandTest, TheTypedWindowDecidesMerging) {
  folder_.Write("vsnet.dat",
                "RS CYG 19970512.2 11.0\r\n"
                "RS CYG 19970512.7 11.5\r\n");
  MakeCurrent("CETOMI");
  // Ctrl+Enter empties the window field: no merging.
  dev->Push({KEY_ENTER, KEY_CTRL_ENTER, KEY_ENTER, ' '});
  ImportVsnetFile();
  EXPECT_EQ(EstimatesOf(folder_, "CYGRS.STV").size(), 3u);

  folder_.Write("CYGRS.STV", StarFileWith("RS Cyg", {}));
  dev->Push({KEY_ENTER, KEY_ENTER, ' '});
  ImportVsnetFile();
  EXPECT_EQ(EstimatesOf(folder_, "CYGRS.STV").size(), 1u);
}

TEST_F(VsnetCommandTest, ChangesNotSavedStayInMemoryWithTheNewEstimates) {
  MakeCurrent("CYGRS");
  currentStar.record.chart = "AAVSO neu";
  currentStar.starChanged = true;
  dev->Push('n').Push({KEY_ENTER, KEY_ENTER, ' '});
  ImportVsnetFile();

  // The file has the estimate, not the unsaved chart.
  StarRecord record;
  ObservationList list;
  LoadStarFile(folder_.PathOf("CYGRS.STV"), record, list);
  EXPECT_EQ(record.chart, "");
  EXPECT_EQ(list.count(), 2);
  // Memory keeps the chart and has the estimate too.
  EXPECT_EQ(currentStar.record.chart, "AAVSO neu");
  EXPECT_EQ(currentStar.observations.count(), 2);
  EXPECT_TRUE(currentStar.starChanged);
}

TEST_F(VsnetCommandTest, ChangesSavedFirstAreInTheFileAndReloaded) {
  MakeCurrent("CYGRS");
  currentStar.record.chart = "AAVSO neu";
  currentStar.starChanged = true;
  dev->Push('j').Push({KEY_ENTER, KEY_ENTER, ' '});
  ImportVsnetFile();

  StarRecord record;
  ObservationList list;
  LoadStarFile(folder_.PathOf("CYGRS.STV"), record, list);
  EXPECT_EQ(record.chart, "AAVSO neu");
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(currentStar.record.chart, "AAVSO neu");
  EXPECT_EQ(currentStar.observations.count(), 2);
  EXPECT_FALSE(currentStar.starChanged);
}

TEST_F(VsnetCommandTest, NoStarOrTheSunCurrentStayAsTheyAre) {
  starDirectory.current = starDirectory.NewEntry();
  currentStar.record.name = "Neuer Stern";
  currentStar.starChanged = true;
  dev->Push('n').Push({KEY_ENTER, KEY_ENTER, ' '});
  ImportVsnetFile();
  EXPECT_EQ(currentStar.record.name, "Neuer Stern");
  EXPECT_TRUE(starDirectory.IsNew(starDirectory.current));
  EXPECT_EQ(EstimatesOf(folder_, "CYGRS.STV").size(), 2u);

  folder_.Write("SONNE.STV", "1\r\n 2.45058050000000E+0006\r\n3\r\n12\r\n1\r\n1\r\nRefraktor\r\n");
  starDirectory.current = starDirectory.SunEntry();
  ClearStar();
  currentStar.starChanged = false;
  dev->Push({KEY_ENTER, KEY_ENTER, ' '});
  ImportVsnetFile();
  EXPECT_TRUE(starDirectory.IsSun(starDirectory.current));
  EXPECT_EQ(currentStar.sun.recordCount(), 1);
}

TEST_F(VsnetCommandTest, AFullStarIsReported) {
  std::vector<Observation> many;
  for (int i = 0; i < MAX_OBSERVATIONS; ++i) many.push_back({2440000.0L + i, 800, KIND_VISUAL, ""});
  folder_.Write("CYGRS.STV", StarFileWith("RS Cyg", many));
  MakeCurrent("CETOMI");
  dev->Push({KEY_ENTER, KEY_ENTER, ' ', KEY_ENTER});
  ImportVsnetFile();
  std::string shown;
  for (int row = 1; row <= SCREEN_ROWS; ++row) shown += Seen(row) + "\n";
  EXPECT_NE(shown.find("Warnung!"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Kein Platz für weitere Beobachtungen,"), std::string::npos) << shown;
  EXPECT_NE(shown.find("CYGRS.STV: 1 Beob."), std::string::npos) << shown;
  EXPECT_TRUE(dev->ScriptEmpty());
  EXPECT_EQ(EstimatesOf(folder_, "CYGRS.STV").size(), static_cast<std::size_t>(MAX_OBSERVATIONS));
}

TEST_F(VsnetCommandTest, RenamesThatCannotBeFlushedAreReported) {
  MakeCurrent("CETOMI");
  platform::ActiveDiskFlush().directory = [](const std::string&) { return false; };
  dev->Push({KEY_ENTER, KEY_ENTER, ' ', KEY_ENTER});
  ImportVsnetFile();
  platform::ActiveDiskFlush() = platform::SystemDiskFlush();
  std::string shown;
  for (int row = 1; row <= SCREEN_ROWS; ++row) shown += Seen(row) + "\n";
  EXPECT_NE(shown.find("Fehler!"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Geschrieben, aber das Dateisystem hat"), std::string::npos) << shown;
  EXPECT_TRUE(dev->ScriptEmpty());
  // The files hold the estimates all the same.
  EXPECT_EQ(EstimatesOf(folder_, "CYGRS.STV").size(), 2u);
}

}  // namespace
}  // namespace brelkin
