#include "core/spectral_code.h"
#include "sheet/star_sheet.h"

#include <gtest/gtest.h>

#include "sheet_fixture.h"

namespace brelkin {
namespace {

class StarSheetTest : public test::SheetTest {
 protected:
  // Chi Cygni with three estimates: a visual one, a fainter-than one and
  // three merged unknown-kind ones.
  static void MakeTypicalStar() {
    StarRecord& s = currentStar.record;
    s.name = "CHI CYG";
    s.orderCode = "CYG 1234";
    s.starType = "M";
    s.chart = "AAVSO 1950+32";
    s.period = 408.05L;
    s.maxDate = DateTextToJD("03.08.1997,20.30");
    s.maxMag = 330;
    s.minMag = 1420;
    s.phaseMax = 20;
    s.phaseDecline = 80;
    s.phaseMin = 10;
    s.phaseRise = 90;
    s.spectralCode = 68;
    s.distanceLy = 346;
    s.htmlFlag = true;
    AddObservation("01.08.1997,21.00", 520, KIND_VISUAL, "gut");
    AddObservation("02.08.1997,22.15", 11120, KIND_UNKNOWN);
    AddObservation("03.08.1997,20.30", 1239, 2 * MERGE_STEP, "VSNET-Import");
  }

  // Columns 1-40 of rows 2..14: the catalogue half with the separator.
  static std::vector<std::string> LeftHalf() {
    std::vector<std::string> rows;
    for (int row = 2; row <= 14; ++row) rows.push_back(Now(row, 1, 40));
    return rows;
  }
  static std::string Padded(const std::string& s, std::size_t width = 39) {
    return s + std::string(width - s.size(), ' ');
  }
};

TEST_F(StarSheetTest, TypicalStar) {
  MakeTypicalStar();
  DrawStarSheet();
  const std::vector<std::string> expected = {
      Padded("               CHI CYG") + "|",
      Padded("Helligkeit: 3.30 bis 14.20") + "|",
      Padded("Periode: 408.0500000 d") + "|",
      Padded("Phasen: Maximum= 10.0") + "|",
      Padded("        Abstieg= 40.0") + "|",
      Padded("        Minimum= 5.0") + "|",
      Padded("        Anstieg= 45.0") + "|",
      Padded("Maximum-Datum: 03.08.1997, 20.30h MEZ") + "|",
      Padded("Spektralklasse: M7 | Entf.:  346.0 Lj") + "|",
      Padded("Typ: M") + "|",
      Padded("Ordnung: CYG 1234") + "|",
      Padded("Karte: AAVSO 1950+32               HTML") + "|",
      std::string(39, '-') + "+",
  };
  EXPECT_EQ(LeftHalf(), expected);
  EXPECT_EQ(Now(1), std::string(80, ' '));
  for (int row = 15; row <= 25; ++row) EXPECT_EQ(Now(row, 1, 41), std::string(39, ' ') + "| ") << row;

  // The list half.
  EXPECT_EQ(Now(2, 41), "         Beobachtungen (3, vis=1)       ");
  EXPECT_EQ(Now(3, 41), "    Datum            mag    Art   Bem.  ");
  EXPECT_EQ(Now(4, 41), "01.08.1997, 21.00h   +5.2   vis. gut    ");
  EXPECT_EQ(Now(5, 41), "02.08.1997, 22.15h  <+11.2  ?" + std::string(11, ' '));
  EXPECT_EQ(Now(6, 41), "03.08.1997, 20.30h   +12.3  ?/3  VSNET  ");
  EXPECT_EQ(Now(7, 41), std::string(40, ' '));
  EXPECT_EQ(test::AttrAt(1, 3), 0x07);
}

TEST_F(StarSheetTest, PeriodZeroShowsPhasesButNoDateAndSpectrum) {
  MakeTypicalStar();
  currentStar.record.period = 0;
  DrawStarSheet();
  const std::vector<std::string> expected = {
      Padded("               CHI CYG") + "|",
      Padded("Helligkeit: 3.30 bis 14.20") + "|",
      Padded("Periode:  0.0000000 d") + "|",
      Padded("Phasen: Maximum= 10.0") + "|",
      Padded("        Abstieg= 40.0") + "|",
      Padded("        Minimum= 5.0") + "|",
      Padded("        Anstieg= 45.0") + "|",
      Padded("Typ: M") + "|",
      Padded("Ordnung: CYG 1234") + "|",
      Padded("Karte: AAVSO 1950+32               HTML") + "|",
      Padded("") + "|",
      Padded("") + "|",
      std::string(39, '-') + "+",
  };
  EXPECT_EQ(LeftHalf(), expected);
}

TEST_F(StarSheetTest, NovaShowsItsDeclineInsteadOfPhases) {
  StarRecord& s = currentStar.record;
  s.name = "NOVA CYG 1992";
  s.period = -12.5L;
  s.maxDate = DateTextToJD("19.02.1992,12.00");
  s.maxMag = 430;
  s.minMag = 1800;
  s.starType = "NA";
  DrawStarSheet();
  const std::vector<std::string> expected = {
      Padded("            NOVA CYG 1992") + "|",
      Padded("Helligkeit: 4.30 bis 18.00") + "|",
      Padded("Nova") + "|",
      Padded("Abstieg um 3mag in 12.5000 d") + "|",
      Padded("Maximum-Datum: 19.02.1992, 12.00h MEZ") + "|",
      Padded("Spektralklasse:    | Entf.: unbekannt") + "|",
      Padded("Typ: NA") + "|",
      Padded("Ordnung: ") + "|",
      Padded("Karte: ") + "|",
      Padded("") + "|",
      Padded("") + "|",
      Padded("") + "|",
      std::string(39, '-') + "+",
  };
  EXPECT_EQ(LeftHalf(), expected);
}

TEST_F(StarSheetTest, NoStarLoaded) {
  MakeNewCurrent();
  ClearStar();
  currentStar.observations.viewTop = 0;
  DrawStarSheet();
  const std::vector<std::string> expected = {
      Padded("") + "|",
      Padded("Helligkeit: 0.00 bis 0.00") + "|",
      Padded("Periode:  0.0000000 d") + "|",
      Padded("Phasen: Maximum= 1.0") + "|",
      Padded("        Abstieg= 49.0") + "|",
      Padded("        Minimum= 1.0") + "|",
      Padded("        Anstieg= 49.0") + "|",
      Padded("Typ: ") + "|",
      Padded("Ordnung: ") + "|",
      Padded("Karte: ") + "|",
      Padded("") + "|",
      Padded("") + "|",
      std::string(39, '-') + "+",
  };
  EXPECT_EQ(LeftHalf(), expected);
  EXPECT_EQ(Now(2, 41), "         Beobachtungen (0, vis=0)       ");
  EXPECT_EQ(Now(3, 41), "    Datum            mag    Art   Bem.  ");
  for (int row = 4; row <= 25; ++row) EXPECT_EQ(Now(row, 41), std::string(40, ' ')) << row;
  EXPECT_EQ(currentStar.observations.viewTop, 0);
}

TEST_F(StarSheetTest, NameIsCentredAndCut) {
  struct Case {
    std::string name;
    int column;
    std::string shown;
  };
  const std::string longName(45, 'N');
  for (const Case& c : {Case{"R LEO", 17, "R LEO"}, Case{"ABCDEFGHIJ", 14, "ABCDEFGHIJ"},
                        Case{longName, 1, std::string(39, 'N')}, Case{std::string(36, 'X'), 1, std::string(36, 'X')},
                        Case{std::string(34, 'Y'), 2, std::string(34, 'Y')}}) {
    currentStar.record.name = c.name;
    DrawStarSheet();
    const std::string row = Now(2, 1, 39);
    EXPECT_EQ(row.find_first_not_of(' ') + 1, static_cast<std::size_t>(c.column)) << c.name;
    EXPECT_EQ(row.substr(c.column - 1, c.shown.size()), c.shown) << c.name;
    EXPECT_EQ(row.find_last_not_of(' ') + 1, c.column - 1 + c.shown.size()) << c.name;
    EXPECT_EQ(Now(2, 40, 1), "|");
  }
}

TEST_F(StarSheetTest, LongTypeContinuesOnASecondLine) {
  currentStar.record.starType = "SRA+ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghi";  // 49 characters
  currentStar.record.orderCode = "AND";
  DrawStarSheet();
  // Period 0: Typ on row 9, its continuation (from character 40) on row 10.
  EXPECT_EQ(Now(9, 1, 39), "Typ: SRA+ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  EXPECT_EQ(Now(10), "      9abcdefghi" + std::string(23, ' ') + "|" + std::string(40, ' '));
  EXPECT_EQ(Now(11, 1, 12), "Ordnung: AND");
  EXPECT_EQ(Now(12, 1, 7), "Karte: ");
}

TEST_F(StarSheetTest, DistanceLine) {
  currentStar.record.period = 100;
  struct Case {
    long double distance;
    const char* line;
  };
  for (const Case& c : {Case{0, "Spektralklasse:    | Entf.: unbekannt  "},
                        Case{32.616L, "Spektralklasse:    | Entf.:   32.6 Lj  "},
                        Case{123456.7L, "Spektralklasse:    | Entf.: 123456.7 Lj"}}) {
    currentStar.record.distanceLy = c.distance;
    DrawStarSheet();
    EXPECT_EQ(Now(10, 1, 39), c.line);
  }
}

TEST_F(StarSheetTest, HtmlFlagAndChartColumn) {
  currentStar.record.chart = "12345678901234";
  DrawStarSheet();
  EXPECT_EQ(Now(11, 1, 40), "Karte: 12345678901234                  |");
  currentStar.record.htmlFlag = true;
  DrawStarSheet();
  EXPECT_EQ(Now(11, 1, 40), "Karte: 12345678901234              HTML|");
}

TEST_F(StarSheetTest, SpectralCodes) {
  struct Case {
    std::string text;
    int16_t code;
    std::string shown;
  };
  for (const Case& c : {Case{"G2", 43, "G2"}, Case{"k5", 56, "K5"}, Case{"X1", 0, "  "}, Case{"O0", 1, "O0"},
                        Case{"M9", 70, "M9"}, Case{"b3V", 14, "B3"}, Case{"", 0, "  "}, Case{"G", 41, "G0"},
                        Case{"Gx", 41, "G0"}}) {
    EXPECT_EQ(SpectralCodeFromText(c.text), c.code) << c.text;
    EXPECT_EQ(SpectralCodeText(c.code), c.shown) << c.text;
  }
  // Codes no entry makes (a damaged file) show no class.
  EXPECT_EQ(SpectralCodeText(71), "??");
  EXPECT_EQ(SpectralCodeText(-3), "??");
}

TEST_F(StarSheetTest, SunShowsTheSunspotListInstead) {
  MakeTypicalStar();
  MakeSunCurrent();
  DrawStarSheet();
  EXPECT_EQ(Now(2, 37, 5), "Sonne");
  EXPECT_NE(Now(14, 1, 40), std::string(39, '-') + "+");
  EXPECT_EQ(Now(3, 1, 40).find("Helligkeit"), std::string::npos);
}

TEST_F(StarSheetTest, DateFollowsTheDisplayMode) {
  MakeTypicalStar();
  settings.dateDisplayMode = 2;
  DrawStarSheet();
  EXPECT_EQ(Now(9, 1, 39), Padded("Maximum-Datum: 2450664.354 MEZ"));
  EXPECT_EQ(Now(4, 41, 18), "2450662.375       ");
}

}  // namespace
}  // namespace brelkin
