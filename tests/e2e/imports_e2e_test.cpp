// The catalogue lookup and the new star file in the running program, on the
// demo's catalogue (gcvs.dat) and its AFOEV extract for R Cyg.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brelkin::e2e {
namespace {

TEST(ImportsE2e, NewStarFromTheCatalogueAndTheArchiveFile) {
  Sandbox box;
  const std::string before = box.DataFile("LEOR.STV");
  const Outcome run = box.Start(
      "Ctrl+L Enter "
      "\"leor\" Enter #dump "                   // 0: an existing star's file is refused
      "\" \" Ctrl+Enter \"cygr.stv\" Enter "    // asked again
      "\"j\" \"j\" Enter Enter Del \"1\" Enter "  // catalogue; archive with daily means
      "\"afoev_rcyg.dat\" #dump Enter #dump "   // 1: the dialog filled in, 2: the sheet
      "Ctrl+S Ctrl+L #dump");                   // 3: the picker with the new star
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 5u);  // and the one when the keys run out

  const Screen& refused = run.Dump(0);
  EXPECT_TRUE(refused.Contains("Den Stern LEOR gibt es schon.")) << refused.Show();
  EXPECT_TRUE(refused.Contains("Bitte mit \"Laden\" wählen."_cp));

  const Screen& dialog = run.Dump(1);
  EXPECT_TRUE(dialog.Contains("Neue Datei")) << dialog.Show();
  EXPECT_TRUE(dialog.Contains("Name ? CYGR        "));
  EXPECT_TRUE(dialog.Contains("GCVS-Daten integrieren (j/n) ?j"));
  EXPECT_TRUE(dialog.Contains(" Startzeile: 0 "));
  EXPECT_TRUE(dialog.Contains(" Endzeile  : 100000 "));
  EXPECT_TRUE(dialog.Contains(" Tagesmittel: 1 "));
  EXPECT_TRUE(dialog.Contains(" AFOEV-File: afoev_rcyg.dat"));

  const Screen& sheet = run.Dump(2);
  EXPECT_EQ(sheet.Trimmed(2), std::string(16, ' ') + "CYGR                   |         Beobachtungen (260, vis=0)")
      << sheet.Show();
  EXPECT_EQ(sheet.At(1, 3, 39), "Helligkeit: 6.10 bis 14.40             ");
  EXPECT_EQ(sheet.At(1, 4, 39), "Periode: 426.4500000 d                 ");
  EXPECT_EQ(sheet.At(1, 10, 39), "Spektralklasse:    | Entf.: unbekannt  ");
  EXPECT_EQ(sheet.At(1, 12, 39), "Ordnung: 1936+50*                      ");

  // The picker lists the new star by plain character order.
  const Screen& picker = run.Dump(3);
  EXPECT_EQ(picker.At(3, 8, 8), "CYG1500 ") << picker.Show();
  EXPECT_EQ(picker.At(3, 9, 6), " CYGR ") << "highlighted: it is the current star";
  EXPECT_EQ(picker.At(3, 10, 5), "LEOR ");

  EXPECT_EQ(box.DataFile("LEOR.STV"), before);
  const std::vector<std::string> lines = box.DataLines("CYGR.STV");
  ASSERT_GE(lines.size(), STAR_HEADER_LINES);
  const std::vector<std::string> header(lines.begin(), lines.begin() + STAR_HEADER_LINES);
  EXPECT_EQ(header, (std::vector<std::string>{"CYGR", "1936+50*", "", "M        ", " 4.26450000000000E+0002",
                                              " 2.46030000000000E+0006", "610", "1440", "2", "70", "2", "126",
                                              "0", " 0.00000000000000E+0000", "0", "260"}));
  const std::vector<FileObservation> estimates = FileObservations(lines);
  ASSERT_EQ(estimates.size(), 260u);
  EXPECT_EQ(estimates.front(), (FileObservation{" 2.45958000000000E+0006", "1110", "0", ""}));
  EXPECT_EQ(estimates.back(), (FileObservation{" 2.46137000000000E+0006", "1320", "0", ""}));
}

TEST(ImportsE2e, CatalogueLookupOfALoadedStar) {
  Sandbox box;
  const Outcome run = box.Start("Ctrl+L \"L\" Enter Alt+G \"r leo\" #dump Enter #dump Ctrl+S");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 3u);  // and the one when the keys run out

  const Screen& prompt = run.Dump(0);
  EXPECT_EQ(prompt.At(1, 17, 40), "    GCVS-Daten übernehmen              |"_cp) << prompt.Show();
  EXPECT_EQ(prompt.At(1, 19, 29), "Sternname (z.B. R And): r leo");

  const Screen& sheet = run.Dump(1);
  EXPECT_EQ(sheet.At(1, 3, 39), "Helligkeit: 4.40 bis 11.30             ") << sheet.Show();
  EXPECT_EQ(sheet.At(1, 5, 39), "Phasen: Maximum= 1.0                   ");
  EXPECT_EQ(sheet.At(1, 6, 39), "        Abstieg= 43.0                  ");
  EXPECT_EQ(sheet.At(1, 8, 39), "        Anstieg= 55.0                  ");
  EXPECT_EQ(sheet.At(1, 10, 39), "Spektralklasse: M6 | Entf.:  330.0 Lj  ");

  const std::vector<std::string> lines = box.DataLines("LEOR.STV");
  ASSERT_GE(lines.size(), STAR_HEADER_LINES);
  EXPECT_EQ(lines[0], "r leo");
  EXPECT_EQ(lines[2], "AAVSO 094211") << "the chart is not catalogue data";
  EXPECT_EQ(lines[6], "440");
  EXPECT_EQ(lines[7], "1130");
  EXPECT_EQ(lines[15], "386") << "the estimates stay";
}

}  // namespace
}  // namespace brelkin
