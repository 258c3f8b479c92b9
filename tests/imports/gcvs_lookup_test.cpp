#include "imports/gcvs_lookup.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "imports/gcvs_catalogue.h"
#include "core/spectral_code.h"
#include "support/program_state.h"
#include "support/star_directory.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/screen.h"
#include "ui/screen_text.h"
#include "ui/scripted_device.h"

namespace brelkin {
namespace {

using test::ScreenText;

const std::string CATALOGUE = std::string(BRELKIN_FIXTURES) + "/gcvs_sample.dat";

// A catalogue line with the fields at their columns (1-based); the rest blank.
struct LineField {
  int column;
  std::string text;
};
std::string CatalogueLine(const std::vector<LineField>& fields) {
  std::string line(150, ' ');
  for (const LineField& f : fields) line.replace(static_cast<std::size_t>(f.column - 1), f.text.size(), f.text);
  return line;
}

class GcvsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartProgramState();
    observerConfig.gcvsPath = CATALOGUE;
    test::MakeStarDirectory({"CYGRS"});
    starDirectory.current = starDirectory.At(2);
  }
  void TearDown() override { test::ResetProgramData(); }

  static GcvsSearchResult Search(const std::string& key, std::vector<std::string>* shown = nullptr) {
    std::ifstream in(CATALOGUE, std::ios::binary);
    return GcvsSearch(in, key, [shown](const std::string& c) {
      if (shown) shown->push_back(c);
    });
  }

  test::ScriptedDeviceScope dev;
};

// --- search keys ---

struct KeyCase {
  std::string input;
  std::string key;
};

TEST(GcvsKeyTest, TypedNamesGiveTheCatalogueKey) {
  const KeyCase cases[] = {
      {"r and", "R    AND"},    {"R And", "R    AND"},    {"rs cyg", "RS   CYG"},
      {"V335 Cyg", "V 335CYG"}, {"V1500 Cyg", "V1500CYG"}, {"V12 Cyg", "V  12CYG"},
      {"VW Cyg", "VW   CYG"},   {"mu Cep", "MU   CEP"},   {"V999 Sgr", "V 999SGR"},
      {"V1000 Sgr", "V1000SGR"},
      // Nothing that could match a line: no constellation, or too long a designation.
      {"RCYG", ""},             {"ABCDEF Cyg", "ABCDEFCYG"},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(GcvsKeyFromName(c.input), c.key) << c.input;
}

TEST(GcvsKeyTest, FileNamesGiveTheCatalogueKey) {
  const KeyCase cases[] = {
      {"CYGRS", "RS   CYG"},    {"CYGV335", "V 335CYG"}, {"CYGVW", "VW   CYG"},
      {"CYGV1500", "V1500CYG"}, {"CYGV12", "V  12CYG"},  {"CEPMU", "MU   CEP"},
      {"LEOR", "R    LEO"},     {"AB", "     AB "},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(GcvsKeyFromFileName(c.input), c.key) << c.input;
}

// The command and the new-file dialog must find the same star for the same
// numbered variable, whatever the number of digits.
TEST(GcvsKeyTest, NumberedVariablesGetTheSameKeyBothWays) {
  for (int n = 1; n <= 1500; n += (n < 20 ? 1 : 37)) {
    const std::string number = std::to_string(n);
    EXPECT_EQ(GcvsKeyFromName("V" + number + " Cyg"), GcvsKeyFromFileName("CYGV" + number)) << n;
  }
}

// --- reading catalogue lines ---

TEST(GcvsLineReaderTest, ReadsLinesOfAnyBytesCutTo180) {
  std::string data = std::string(200, 'x') + "\r\n";  // long line with CR LF
  data += "short\n";
  data += "\n";                                       // empty line
  data += std::string("a\0b\xff", 4) + "\r\n";        // any bytes
  data += std::string(180, 'y') + "\r\n";             // exactly the kept length
  data += "last";                                     // no LF at the end
  std::istringstream in(data);
  GcvsLineReader reader(in);
  std::vector<std::string> lines;
  std::string line;
  while (reader.Next(line)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], std::string(180, 'x'));
  EXPECT_EQ(lines[1], "short");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], std::string("a\0b\xff", 4));
  EXPECT_EQ(lines[4], std::string(180, 'y'));
  EXPECT_EQ(lines[5], "last");
  EXPECT_FALSE(reader.Next(line));
  EXPECT_EQ(line, "");
}

TEST(GcvsLineTest, ShortAndEmptyLinesReadAsBlanks) {
  EXPECT_EQ(GcvsColumns("", 8, 15), std::string(8, ' '));
  EXPECT_EQ(GcvsColumns("010001 R    AN", 8, 15), "R    AN ");
  EXPECT_EQ(GcvsLineKey("010001 R    AND 0024"), "R    AND");

  StarRecord star;
  star.name = "R AND";
  FillFromGcvsLine("010001 R    AND", star);
  EXPECT_EQ(star.starType, std::string(9, ' '));
  EXPECT_EQ(star.orderCode, std::string(7, ' ') + "*");
  EXPECT_EQ(star.period, 0);
  EXPECT_EQ(star.maxDate, DEFAULT_MAX_DATE);
  EXPECT_EQ(star.maxMag, 0);
  EXPECT_EQ(star.spectralCode, 0);
  EXPECT_EQ(star.name, "R AND");
}

// --- the search ---

TEST_F(GcvsTest, EarlyConstellationsAreFoundAfterAShortRead) {
  std::vector<std::string> shown;
  const GcvsSearchResult r = Search("R    AND", &shown);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.linesRead, 1);
  EXPECT_EQ(shown, std::vector<std::string>{"AND"});
}

TEST_F(GcvsTest, ProgressShowsEachConstellationOnce) {
  std::vector<std::string> shown;
  const GcvsSearchResult r = Search("V1500CYG", &shown);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(GcvsLineKey(r.line), "V1500CYG");
  EXPECT_EQ(shown, (std::vector<std::string>{"AND", "AQL", "CEP", "CRB", "CYG"}));
}

TEST_F(GcvsTest, SearchEndsAtTheFirstLaterConstellationLetter) {
  // The catalogue holds XX Cyg behind U Del, out of order: the search for it
  // stops at U Del, where the first letter has passed C.
  std::vector<std::string> shown;
  const GcvsSearchResult r = Search("XX   CYG", &shown);
  EXPECT_FALSE(r.found);
  EXPECT_TRUE(r.line.empty());
  EXPECT_EQ(r.linesRead, 12);
  EXPECT_EQ(shown.back(), "DEL");
}

TEST_F(GcvsTest, SearchReadsToTheEndForTheLastConstellation) {
  EXPECT_TRUE(Search("RR   TEL").found);
  const GcvsSearchResult r = Search("ZZ   VUL");
  EXPECT_FALSE(r.found);
  EXPECT_EQ(r.linesRead, 15);
}

// --- filling the star ---

struct FillCase {
  std::string key;
  std::string type;
  std::string orderCode;
  long double period;
  long double maxDate;
  int16_t maxMag, minMag;
  int16_t spectralCode;
  int16_t phaseMax, phaseDecline, phaseMin, phaseRise;
};

TEST_F(GcvsTest, LookupFillsTheCatalogueFields) {
  const FillCase cases[] = {
      // A Mira: rise duration 45 % gives 2, 90, 2, 106.
      {"R    AQL", "M        ", "1906+08*", 284.2L, 2460180.0L, 550, 1200, 66, 2, 90, 2, 106},
      // Eclipsing, duration 10 %: the eclipse is the minimum.
      {"U    CEP", "EA/SD    ", "0102+81*", 2.4930475L, 2461316.4833L, 675, 924, 18, 176, 2, 20, 2},
      // No epoch: the default one; no duration: 2, 98, 2, 98; carbon star: no code.
      {"RS   CYG", "SRA      ", "2013+38*", 417.39L, DEFAULT_MAX_DATE, 650, 950, 0, 2, 98, 2, 98},
      // Novae and symbiotic stars without a period.
      {"V 603AQL", "NA+EP    ", "1848+00*", -50, 2421755.0L, -50, 1204, 0, 2, 98, 2, 98},
      {"Z    AND", "ZAND     ", "2333+48*", -1, DEFAULT_MAX_DATE, 770, 1130, 63, 2, 98, 2, 98},
      {"S    AND", "SN I     ", "0042+41*", -10, 2409800.0L, 585, 1600, 0, 2, 98, 2, 98},
      {"RR   PIC", "NB       ", "0635-62*", -100, 2424289.0L, 100, 1230, 0, 2, 98, 2, 98},
      {"RR   TEL", "NC       ", "2004-55*", -200, 2431220.0L, 600, 1650, 0, 2, 98, 2, 98},
      // Any other type without a period keeps 0.
      {"R    CRB", "RCB      ", "1548+28*", 0, DEFAULT_MAX_DATE, 571, 1480, 0, 2, 98, 2, 98},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.key);
    currentStar = CurrentStar{};
    GcvsLookup(c.key, false);
    const StarRecord& s = currentStar.record;
    EXPECT_TRUE(currentStar.starChanged);
    EXPECT_EQ(s.starType, c.type);
    EXPECT_EQ(s.orderCode, c.orderCode);
    EXPECT_NEAR(static_cast<double>(s.period), static_cast<double>(c.period), 1e-9);
    EXPECT_NEAR(static_cast<double>(s.maxDate), static_cast<double>(c.maxDate), 1e-6);
    EXPECT_EQ(s.maxMag, c.maxMag);
    EXPECT_EQ(s.minMag, c.minMag);
    EXPECT_EQ(s.spectralCode, c.spectralCode);
    EXPECT_EQ(s.phaseMax, c.phaseMax);
    EXPECT_EQ(s.phaseDecline, c.phaseDecline);
    EXPECT_EQ(s.phaseMin, c.phaseMin);
    EXPECT_EQ(s.phaseRise, c.phaseRise);
  }
}

TEST(GcvsFillTest, TypeRulesOnSingleLines) {
  struct Case {
    std::string type, period, duration;
    long double wantPeriod;
    int16_t wantMax, wantDecline, wantMin, wantRise;
  };
  const Case cases[] = {
      {"M", "", "", 0, 2, 98, 2, 98},                // no nova: period stays 0
      {"NA", "", "45", -50, 2, 90, 2, 106},          // nova with a rise given
      {"NA", "0.1936209", "", 0.1936209L, 2, 98, 2, 98},  // a period beats the type
      {"EA", "2.87", "", 2.87L, 98, 2, 98, 2},        // eclipse without duration
      {"M", "300", "99", 300, 2, 198, 2, 0},          // phases beyond one cycle: no rise
      {"E", "1.5", "99", 1.5L, 0, 2, 198, 2},
      {"SRB", "50", "-5", 50, 2, 98, 2, 98},          // a negative duration counts as none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + "/" + c.period + "/" + c.duration);
    StarRecord star;
    star.chart = "AAVSO";
    star.distanceLy = 330;
    star.htmlFlag = true;
    FillFromGcvsLine(CatalogueLine({{8, "R    LEO"}, {65, c.type}, {117, c.period}, {136, c.duration}}), star);
    EXPECT_NEAR(static_cast<double>(star.period), static_cast<double>(c.wantPeriod), 1e-9);
    EXPECT_EQ(star.phaseMax, c.wantMax);
    EXPECT_EQ(star.phaseDecline, c.wantDecline);
    EXPECT_EQ(star.phaseMin, c.wantMin);
    EXPECT_EQ(star.phaseRise, c.wantRise);
    EXPECT_EQ(star.chart, "AAVSO");
    EXPECT_EQ(star.distanceLy, 330);
    EXPECT_TRUE(star.htmlFlag);
  }
}

TEST(GcvsFillTest, MagnitudesAreRoundedHundredths) {
  StarRecord star;
  // Halves go away from zero, also for the negative magnitudes of novae.
  FillFromGcvsLine(CatalogueLine({{75, " 12.346"}, {83, "-1.125"}, {141, "g2V"}}), star);
  EXPECT_EQ(star.maxMag, 1235);
  EXPECT_EQ(star.minMag, -113);
  EXPECT_EQ(star.spectralCode, SpectralCodeFromText("G2"));
}

TEST_F(GcvsTest, LookupLeavesNameChartDistanceAndEstimatesAlone) {
  StarRecord& s = currentStar.record;
  s.name = "mein Stern";
  s.chart = "BAV 1234";
  s.distanceLy = 1200;
  s.htmlFlag = true;
  currentStar.observations.Append(Observation{2450000, 850, 1, "x"});
  GcvsLookup("V 335CYG", false);
  EXPECT_EQ(s.period, 68);
  EXPECT_EQ(s.name, "mein Stern");
  EXPECT_EQ(s.chart, "BAV 1234");
  EXPECT_EQ(s.distanceLy, 1200);
  EXPECT_TRUE(s.htmlFlag);
  EXPECT_EQ(currentStar.observations.count(), 1);
}

TEST_F(GcvsTest, NothingChangesWhenTheStarOrTheCatalogueIsMissing) {
  currentStar.record.name = "R LEO";
  const StarRecord before = currentStar.record;
  for (const std::string key : {"R    LEO", "RS  CYG", ""}) {
    GcvsLookup(key, false);
    EXPECT_EQ(currentStar.record, before) << key;
  }
  observerConfig.gcvsPath = std::string(BRELKIN_FIXTURES) + "/kein_katalog.dat";
  GcvsLookup("R    AND", false);
  EXPECT_EQ(currentStar.record, before);
  EXPECT_FALSE(currentStar.starChanged);
}

// A catalogue path that names a device or a FIFO (the file replaced after the
// start) is not read: without an LF the search would never end.
TEST_F(GcvsTest, ACatalogueThatIsNoFileIsNotRead) {
  const std::string fifo = std::filesystem::temp_directory_path() / ("brelkin-gcvs-" + std::to_string(::getpid()));
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const StarRecord before = currentStar.record;
  for (const std::string& path : {std::string("/dev/zero"), fifo}) {
    observerConfig.gcvsPath = path;
    GcvsLookup("RS   CYG", false);
    EXPECT_EQ(currentStar.record, before) << path;
  }
  std::filesystem::remove(fifo);
  EXPECT_FALSE(currentStar.starChanged);
}

// --- the command ---

TEST_F(GcvsTest, CommandAsksForTheNameAndShowsTheSearch) {
  dev->Type("v1500 cyg").Push(KEY_ENTER);
  GcvsCommand();
  EXPECT_EQ(ScreenText(17, 1, 26), "    GCVS-Daten übernehmen ");
  EXPECT_EQ(ScreenText(19, 1, 33), "Sternname (z.B. R And): v1500 cyg");
  EXPECT_EQ(ScreenText(21, 1, 10), "Suche CYG ");
  EXPECT_EQ(currentStar.record.name, "v1500 cyg");
  EXPECT_EQ(currentStar.record.period, -50);
  EXPECT_EQ(currentStar.record.maxMag, 169);
  EXPECT_TRUE(currentStar.starChanged);
}

TEST_F(GcvsTest, CommandKeepsTheTypedNameWhenTheStarIsNotFound) {
  dev->Type("T Xyz").Push(KEY_ENTER);
  GcvsCommand();
  EXPECT_EQ(currentStar.record.name, "T Xyz");
  EXPECT_EQ(currentStar.record.period, 0);
  EXPECT_TRUE(currentStar.starChanged) << "the new name must reach the file";
}

TEST_F(GcvsTest, CommandDoesNothingWithoutCatalogueForTheSunOrOnAnEmptyLine) {
  currentStar.record.name = "R LEO";
  dev->Push(KEY_ENTER);
  GcvsCommand();  // empty line
  EXPECT_EQ(currentStar.record.name, "R LEO");
  EXPECT_FALSE(currentStar.starChanged);

  observerConfig.gcvsPath.clear();
  dev->Type("r and").Push(KEY_ENTER);
  GcvsCommand();
  EXPECT_EQ(dev->PendingEvents(), 6u) << "no prompt without a catalogue";

  observerConfig.gcvsPath = CATALOGUE;
  starDirectory.current = starDirectory.SunEntry();
  GcvsCommand();
  EXPECT_EQ(dev->PendingEvents(), 6u) << "the sun has no catalogue data";
  EXPECT_EQ(currentStar.record.name, "R LEO");
}

}  // namespace
}  // namespace brelkin
