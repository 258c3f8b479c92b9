// The VSNET integration in the running program, on the demo's VSNET file
// (vsnet.dat: every line layout and date form for the demo stars, an alias
// for V1500 Cyg, unknown stars and comment lines).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brelkin::e2e {
namespace {

const char* const kDemoStars[] = {"CEPMU.STV", "CEPU.STV", "CYG1500.STV", "LEOR.STV", "LYRRR.STV", "SONNE.STV"};

std::map<std::string, std::string> DemoFiles(const Sandbox& box) {
  std::map<std::string, std::string> files;
  for (const char* name : kDemoStars) files[name] = box.DataFile(name);
  return files;
}

// The estimates a file holds beyond the first `before`.
std::vector<FileObservation> Added(const Sandbox& box, const std::string& file, std::size_t before) {
  const std::vector<FileObservation> all = FileObservations(box.DataLines(file));
  if (all.size() < before) return {};
  return std::vector<FileObservation>(all.begin() + static_cast<long>(before), all.end());
}

// "0,6" days typed with a decimal comma merge as "0.6" does.
TEST(VsnetE2e, WindowTakesADecimalComma) {
  Sandbox point;
  Sandbox comma;
  EXPECT_CLEAN_RUN(point.Start("Ctrl+V Enter Ctrl+Enter \"0.6\" Enter Enter"));
  EXPECT_CLEAN_RUN(comma.Start("Ctrl+V Enter Ctrl+Enter \"0,6\" Enter Enter"));
  Sandbox none;
  EXPECT_CLEAN_RUN(none.Start("Ctrl+V Enter Ctrl+Enter \"0\" Enter Enter"));
  EXPECT_EQ(DemoFiles(comma), DemoFiles(point));
  EXPECT_NE(DemoFiles(comma), DemoFiles(none)) << "the window makes a difference on the demo file";
}

TEST(VsnetE2e, TheDemoFileGoesIntoEveryDemoStarAndTheLoadedStarIsReloaded) {
  Sandbox box;
  const std::map<std::string, std::string> before = DemoFiles(box);
  const Outcome run = box.Start(
      "Ctrl+L \"LEO\" Enter #dump "  // 0: R Leo loaded
      "Ctrl+V #dump "                // 1: the dialog with the configured file
      "Enter #dump "                 // 2: the window field
      "Enter #dump "                 // 3: the run's summary
      "Enter #dump");                // 4: back on the sheet
  EXPECT_CLEAN_RUN(run);
  ASSERT_GE(run.dumps.size(), 5u);

  EXPECT_TRUE(run.Dump(0).Contains("Beobachtungen (386, vis=384)")) << run.Dump(0).Show();
  const Screen& dialog = run.Dump(1);
  const int top = dialog.RowOf("VSNET-Daten integrieren");
  ASSERT_GT(top, 0) << dialog.Show();
  EXPECT_EQ(dialog.At(21, top + 1, 13), "║VSNET-File: "_cp);
  EXPECT_EQ(dialog.At(34, top + 1, 1), "/") << "the configured path, made absolute";
  EXPECT_EQ(dialog.Attr(34, top + 1), ATTR_DIALOG_TEXT);
  EXPECT_EQ(run.Dump(2).At(22, top + 2, 32), "Mittelwertbildung über Tage: 0.6"_cp) << run.Dump(2).Show();

  EXPECT_TRUE(run.Dump(3).Contains("Fertig: ")) << run.Dump(3).Show();

  // The loaded star shows its two new estimates at once.
  const Screen& sheet = run.Dump(4);
  EXPECT_TRUE(sheet.Contains("Beobachtungen (388, vis=384)")) << sheet.Show();
  EXPECT_FALSE(sheet.Contains("VSNET-Daten"));

  // Five lines for R Leo: the four of 10 and 11 December merge into the
  // first (0.6 days), the one of 10.2 December stays apart.
  EXPECT_EQ(Added(box, "LEOR.STV", 386),
            (std::vector<FileObservation>{{" 2.46138465833333E+0006", "960", "0", ""},
                                          {" 2.46138534833333E+0006", "967", "96", ""}}));
  // Two Julian Days 0.018 apart merge; the fainter-than estimate of the same
  // evening is dropped by the seen one.
  EXPECT_EQ(Added(box, "LYRRR.STV", 22),
            (std::vector<FileObservation>{{" 2.46138631200000E+0006", "795", "32", ""}}));
  // "[9.0" near a seen estimate is dropped; 9.8 and 9.85 December merge.
  EXPECT_EQ(Added(box, "CEPU.STV", 20),
            (std::vector<FileObservation>{{" 2.46138425833333E+0006", "690", "32", ""},
                                          {" 2.46138520833333E+0006", "690", "0", ""}}));
  EXPECT_EQ(Added(box, "CEPMU.STV", 30),
            (std::vector<FileObservation>{{" 2.46138325833333E+0006", "400", "0", ""},
                                          {" 2.46138425833333E+0006", "410", "0", ""}}));
  // Found through the alias V1500 CYG.
  EXPECT_EQ(Added(box, "CYG1500.STV", 41),
            (std::vector<FileObservation>{{" 2.46138025833333E+0006", "11500", "0", ""}}));

  // The files keep their data and every estimate they held before.
  for (const char* name : {"CEPMU.STV", "CEPU.STV", "CYG1500.STV", "LEOR.STV", "LYRRR.STV"}) {
    const std::vector<std::string> old = CrLfLines(before.at(name));
    const std::vector<std::string> now = box.DataLines(name);
    ASSERT_GE(now.size(), old.size()) << name;
    EXPECT_TRUE(std::equal(old.begin(), old.begin() + STAR_HEADER_LINES - 1, now.begin())) << name;
    const std::vector<FileObservation> oldEstimates = FileObservations(old);
    const std::vector<FileObservation> nowEstimates = FileObservations(now);
    EXPECT_TRUE(std::equal(oldEstimates.begin(), oldEstimates.end(), nowEstimates.begin())) << name;
  }
  EXPECT_EQ(box.DataFile("SONNE.STV"), before.at("SONNE.STV"));
  // Nothing is left beside the star files.
  for (const auto& entry : fs::directory_iterator(box.Data())) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
}

TEST(VsnetE2e, WindowZeroKeepsEveryEstimateApart) {
  Sandbox box;
  const Outcome run = box.Start("Ctrl+V Enter Ctrl+Enter Enter #dump");
  EXPECT_CLEAN_RUN(run);
  EXPECT_EQ(Added(box, "LEOR.STV", 386).size(), 5u);
  EXPECT_EQ(Added(box, "LYRRR.STV", 22).size(), 3u);
  EXPECT_EQ(Added(box, "CEPU.STV", 20).size(), 4u);
}

TEST(VsnetE2e, EscInTheWindowFieldOrAMissingFileChangeNothing) {
  Sandbox box;
  const std::map<std::string, std::string> before = DemoFiles(box);
  const Outcome run = box.Start("Ctrl+V Enter Esc #dump Ctrl+V Ctrl+Enter \"fehlt.dat\" Enter Enter #dump");
  EXPECT_CLEAN_RUN(run);
  ASSERT_GE(run.dumps.size(), 2u);
  EXPECT_FALSE(run.Dump(0).Contains("VSNET-Daten")) << run.Dump(0).Show();
  EXPECT_FALSE(run.Dump(1).Contains("VSNET-Daten")) << run.Dump(1).Show();
  EXPECT_EQ(DemoFiles(box), before);
}

}  // namespace
}  // namespace brelkin::e2e
