// The catalogue in the GCVS 5.1 layout ("gcvs5.txt"), beside the same stars
// in the old layout: the same star data from both, the same early end of the
// search, and files that mix the layouts line by line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/stardata.h"
#include "core/spectral_code.h"
#include "imports/gcvs_catalogue.h"
#include "imports/gcvs_layout.h"
#include "imports/gcvs_lookup.h"
#include "core/stardirectory.h"
#include "support/program_state.h"
#include "support/star_directory.h"
#include "ui/keyboard.h"
#include "ui/screen_text.h"
#include "ui/scripted_device.h"

namespace brelkin {
namespace {

const std::string GCVS5 = std::string(BRELKIN_FIXTURES) + "/gcvs5_extract.txt";
const std::string OLD = std::string(BRELKIN_FIXTURES) + "/gcvs5_extract_old.dat";

// The keys of every star of the two extracts, in file order.
const char* const KEYS[] = {"R    AND", "Z    AND", "V 603AQL", "U    CEP", "DEL  CEP", "BET  CEP", "MU   CEP",
                            "RS   CYG", "V 407CYG", "V1500CYG", "RR   LYR", "BET  PER", "RR   TEL"};

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  GcvsLineReader reader(in);
  std::vector<std::string> lines;
  std::string line;
  while (reader.Next(line)) lines.push_back(line);
  return lines;
}

struct Searched {
  GcvsSearchResult result;
  std::vector<std::string> shown;  // the constellations the progress display showed
};

Searched SearchIn(const std::string& text, const std::string& key) {
  std::istringstream in(text);
  Searched s;
  s.result = GcvsSearch(in, key, [&s](const std::string& c) { s.shown.push_back(c); });
  return s;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Old lines and GCVS 5.1 lines taking turns, the star order kept.
std::string MixedCatalogue(bool startWithOld) {
  const std::vector<std::string> old = Lines(OLD), gcvs5 = Lines(GCVS5);
  std::string text;
  for (std::size_t i = 0; i < old.size(); ++i) text += ((i % 2 == 0) == startWithOld ? old[i] : gcvs5[i]) + "\r\n";
  return text;
}

class Gcvs5Test : public ::testing::Test {
 protected:
  void SetUp() override { test::StartProgramState(); }
  void TearDown() override { test::ResetProgramData(); }

  // The star data the lookup gives from the catalogue at `path`.
  static StarRecord LookedUp(const std::string& path, const std::string& key) {
    currentStar = CurrentStar{};
    observerConfig.gcvsPath = path;
    GcvsLookup(key, false);
    EXPECT_TRUE(currentStar.starChanged) << key << " in " << path;
    return currentStar.record;
  }
};

TEST_F(Gcvs5Test, TheExtractsHoldTheSameStarsInTheTwoLayouts) {
  const std::vector<std::string> old = Lines(OLD), gcvs5 = Lines(GCVS5);
  ASSERT_EQ(old.size(), std::size(KEYS));
  ASSERT_EQ(gcvs5.size(), std::size(KEYS));
  for (std::size_t i = 0; i < gcvs5.size(); ++i) {
    EXPECT_FALSE(IsGcvs5Line(old[i])) << old[i];
    EXPECT_TRUE(IsGcvs5Line(gcvs5[i])) << gcvs5[i];
    EXPECT_EQ(GcvsLineKey(old[i]), KEYS[i]);
    EXPECT_EQ(GcvsLineKey(gcvs5[i]), KEYS[i]) << gcvs5[i].substr(0, 20);
    EXPECT_EQ(GcvsConstellation(gcvs5[i]), GcvsConstellation(old[i]));
  }
}

TEST_F(Gcvs5Test, BothLayoutsGiveTheSameStarData) {
  for (const char* key : KEYS) {
    SCOPED_TRACE(key);
    const StarRecord fromOld = LookedUp(OLD, key);
    const StarRecord fromGcvs5 = LookedUp(GCVS5, key);
    EXPECT_EQ(fromGcvs5, fromOld);
    EXPECT_EQ(fromGcvs5.maxDate, fromOld.maxDate) << "the epoch to the last bit";
  }
}

// What the GCVS 5.1 lines give, field by field, for the kinds of stars the
// extract holds; the old layout is checked against the same values above.
TEST_F(Gcvs5Test, Gcvs5LinesFillEveryField) {
  struct Case {
    const char* key;
    std::string type, orderCode;
    long double period, maxDate;
    int16_t maxMag, minMag;
    const char* spectrum;
    int16_t phaseMax, phaseDecline, phaseMin, phaseRise;
  };
  const Case cases[] = {
      // A Mira: rise 38 % of the period; the epoch is JD - 2400000 in the file.
      {"R    AND", "M        ", "0024+38*", 409.2L, 2453820.0L, 580, 1520, "", 2, 76, 2, 120},
      // Eclipsing with its duration: the eclipse is the minimum.
      {"U    CEP", "EA/SD    ", "0102+81*", 2.4930475L, 2461316.4833L, 675, 924, "B7", 176, 2, 20, 2},
      // A Cepheid with decimals in the epoch.
      {"DEL  CEP", "DCEP     ", "2229+58*", 5.366249L, 2436075.445L, 348, 437, "F5", 2, 50, 2, 146},
      // The minimum given as an amplitude "(0.04)" below a maximum of 3.16.
      {"BET  CEP", "BCEP     ", "2128+70*", 0.1904844L, 2441957.811L, 316, 320, "B1", 2, 98, 2, 98},
      // A "mu." designation; the period marked uncertain ":".
      {"MU   CEP", "SRC      ", "2143+58*", 730, DEFAULT_MAX_DATE, 343, 510, "M2", 2, 98, 2, 98},
      // No period: a symbiotic type; uncertain maximum, a limit "<" on the minimum.
      {"V 407CYG", "ZAND+M:  ", "2102+45*", -1, DEFAULT_MAX_DATE, 1140, 1700, "M6", 2, 98, 2, 98},
      // A nova: no period, the outburst as epoch; negative maximum; southern.
      {"V 603AQL", "NA+EP    ", "1848+00*", -50, 2421755.0L, -50, 1204, "", 2, 98, 2, 98},
      {"RR   TEL", "NC       ", "2004-55*", -200, 2431220.0L, 600, 1650, "", 2, 98, 2, 98},
      // The duration marked uncertain ("14 :") counts as given.
      {"BET  PER", "EA/SD    ", "0308+40*", 2.8673043L, 2445641.5135L, 209, 330, "B8", 168, 2, 28, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const StarRecord s = LookedUp(GCVS5, c.key);
    EXPECT_EQ(s.starType, c.type);
    EXPECT_EQ(s.orderCode, c.orderCode);
    EXPECT_EQ(s.period, c.period);
    EXPECT_EQ(s.maxDate, c.maxDate);
    EXPECT_EQ(s.maxMag, c.maxMag);
    EXPECT_EQ(s.minMag, c.minMag);
    EXPECT_EQ(s.spectralCode, SpectralCodeFromText(c.spectrum));
    EXPECT_EQ(std::vector<int>({s.phaseMax, s.phaseDecline, s.phaseMin, s.phaseRise}),
              std::vector<int>({c.phaseMax, c.phaseDecline, c.phaseMin, c.phaseRise}));
  }
}

// Designations as GCVS 5.1 writes them, and the key each answers to.
TEST(Gcvs5LineTest, DesignationsGiveTheOldLayoutsKey) {
  struct Case {
    std::string designation;  // columns 9-17
    std::string key;
  };
  const Case cases[] = {
      {"R     And", "R    AND"}, {"V0335 Cyg", "V 335CYG"}, {"V0012 Cyg", "V  12CYG"}, {"V0001 Sgr", "V   1SGR"},
      {"V1500 Cyg", "V1500CYG"}, {"V4743 Sgr", "V4743SGR"}, {"alf   Ori", "ALF  ORI"}, {"nu.   Cep", "NU   CEP"},
      {"ksi   Cet", "KSI  CET"}, {"R     CrB", "R    CRB"},
      // All six columns filled: longer than any key, so no key matches.
      {"V10001Sgr", "V10001SGR"},
  };
  for (const Case& c : cases) {
    std::string line(236, ' ');
    line[7] = line[19] = '|';
    line.replace(8, c.designation.size(), c.designation);
    EXPECT_EQ(GcvsLineKey(line), c.key) << c.designation;
    EXPECT_EQ(GcvsLineHasKey(line, c.key), c.key.size() == 8) << c.designation;
  }
}

TEST(Gcvs5LineTest, TypesKeepTheirTenthCharacterAndShortLinesReadAsBlanks) {
  const std::vector<std::string> lines = Lines(GCVS5);
  std::string line = lines.front();
  line.replace(41, 10, "EA/DM+BCEP");
  StarRecord star;
  FillFromGcvsLine(line, star);
  EXPECT_EQ(star.starType, "EA/DM+BCEP");

  // Cut behind the designation: every field blank, as in a short old line.
  star = StarRecord{};
  star.name = "R AND";
  FillFromGcvsLine(lines.front().substr(0, 20), star);
  EXPECT_EQ(star.starType, std::string(9, ' '));
  EXPECT_EQ(star.orderCode, std::string(7, ' ') + "*");
  EXPECT_EQ(star.period, 0);
  EXPECT_EQ(star.maxDate, DEFAULT_MAX_DATE);
  EXPECT_EQ(star.maxMag, 0);
  EXPECT_EQ(star.name, "R AND");
}

// The menu command on the current catalogue: the typed name, the progress
// display in capitals as for the old layout, the data.
TEST_F(Gcvs5Test, TheCommandFindsAStarOfTheGcvs5File) {
  test::ScriptedDeviceScope dev;
  test::MakeStarDirectory({"CEPMU"});
  starDirectory.current = starDirectory.At(2);
  observerConfig.gcvsPath = GCVS5;
  dev->Type("mu Cep").Push(KEY_ENTER);
  GcvsCommand();
  EXPECT_EQ(test::ScreenText(21, 1, 10), "Suche CEP ");
  EXPECT_EQ(currentStar.record.name, "mu Cep");
  EXPECT_EQ(currentStar.record.starType, "SRC      ");
  EXPECT_EQ(currentStar.record.minMag, 510);
}

// --- the search ---

struct EarlyEnd {
  const char* key;
  int linesRead;           // up to and with the first line past the key's letter
  const char* lastShown;
};
// Dra and Cas are not in the extracts; Leo's letter is, in Lyr.
const EarlyEnd EARLY_ENDS[] = {{"R    DRA", 11, "LYR"}, {"R    CAS", 11, "LYR"}, {"R    LEO", 12, "PER"},
                               {"ZZ   VUL", 13, "TEL"}};

TEST(Gcvs5SearchTest, AMissingConstellationEndsTheSearchAlikeInBothLayouts) {
  for (const std::string& path : {OLD, GCVS5}) {
    const std::string text = FileText(path);
    for (const EarlyEnd& e : EARLY_ENDS) {
      SCOPED_TRACE(path + " " + e.key);
      const Searched s = SearchIn(text, e.key);
      EXPECT_FALSE(s.result.found);
      EXPECT_EQ(s.result.linesRead, e.linesRead);
      EXPECT_EQ(s.shown.back(), e.lastShown);
    }
    const Searched cyg = SearchIn(text, "V1500CYG");
    EXPECT_TRUE(cyg.result.found);
    EXPECT_EQ(cyg.result.linesRead, 10);
    EXPECT_EQ(cyg.shown, (std::vector<std::string>{"AND", "AQL", "CEP", "CYG"}));
  }
}

TEST_F(Gcvs5Test, AFileMixingTheLayoutsIsReadLineByLine) {
  for (const bool startWithOld : {true, false}) {
    SCOPED_TRACE(startWithOld ? "old first" : "GCVS 5.1 first");
    const std::string text = MixedCatalogue(startWithOld);
    for (const char* key : KEYS) {
      const Searched s = SearchIn(text, key);
      ASSERT_TRUE(s.result.found) << key;
      StarRecord star;
      FillFromGcvsLine(s.result.line, star);
      EXPECT_EQ(star, LookedUp(OLD, key)) << key;
    }
    for (const EarlyEnd& e : EARLY_ENDS) {
      const Searched s = SearchIn(text, e.key);
      EXPECT_FALSE(s.result.found) << e.key;
      EXPECT_EQ(s.result.linesRead, e.linesRead) << e.key;
    }
    // Each constellation shown once, whichever layout its lines are in.
    EXPECT_EQ(SearchIn(text, "RR   TEL").shown,
              (std::vector<std::string>{"AND", "AQL", "CEP", "CYG", "LYR", "PER", "TEL"}));
  }
}

}  // namespace
}  // namespace brelkin
