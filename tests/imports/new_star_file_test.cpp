/*
 * Tests the AFOEV archive import and the new-star command. The reader tests feed fixture text
 * straight to ParseAfoevLine and ReadAfoevData and compare the resulting lists by date and
 * magnitude. The NewStarFileTest fixture works on shared program state. SetUp points the catalogue
 * at a GCVS fixture and builds a star directory in a temporary folder, and TearDown resets that
 * state. Each test queues keys on the scripted device before calling the command. When a message
 * box waits for a key the script no longer holds, the command throws KeysExhausted, and the test
 * then reads the box from the screen rows.
 */
#include "imports/new_star_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config.h"
#include "platform/cp437.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/starfile.h"
#include "core/temp_folder.h"
#include "imports/afoev_file.h"
#include "imports/import_commands.h"
#include "support/line_ends.h"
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

// All fixture paths are built on the folder given by the BRELKIN_FIXTURES macro.
const std::string FIXTURES = BRELKIN_FIXTURES;
const std::string AFOEV_SAMPLE = FIXTURES + "/afoev_sample.dat";

// Holds only date and magnitude, so kind and remark are checked separately where a test needs
// them.
struct Estimate {
  long double jd;
  int16_t mag;
};

// Keeps the list's iteration order, so a comparison also checks the order of the estimates.
std::vector<Estimate> Estimates(const ObservationList& list) {
  std::vector<Estimate> out;
  for (const Observation& o : list) out.push_back({o.jd, o.mag});
  return out;
}

// The size ASSERT returns from this function on a mismatch before any index is read. Dates pass
// through double, hence the 1e-6 day tolerance; magnitudes must match exactly.
void ExpectEstimates(const ObservationList& list, const std::vector<Estimate>& want) {
  const std::vector<Estimate> got = Estimates(list);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(got[i].jd), static_cast<double>(want[i].jd), 1e-6) << i;
    EXPECT_EQ(got[i].mag, want[i].mag) << i;
  }
}

// Binary mode keeps CR and Ctrl+Z bytes, so the reader sees the file exactly as stored.
std::string ReadFixture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// --- the archive file ---

TEST(AfoevLineTest, ColumnsOfALine) {
  struct Case {
    std::string line;
    std::optional<AfoevEstimate> want;
  };
  // In "   50663.35  123" columns 4-11 give the date 50663.35 and columns 13-16 give 123 tenths. A
  // '<' or CR in column 13, a zero or blank brightness, or a missing date rejects the line.
  const Case cases[] = {
      {"   50663.35  123 ABC", AfoevEstimate{50663.35L, 123}},
      {"xyz50663.35x 123", AfoevEstimate{50663.35L, 123}},      // columns 1-3 and 12 are not read
      {"   50663.35  123\r", AfoevEstimate{50663.35L, 123}},     // CR beyond column 16
      {"   50666.20  14", AfoevEstimate{50666.20L, 14}},         // column 16 beyond the end: blank
      {"   50662.40 <125 ABC", std::nullopt},                     // fainter-than estimate
      {"   50664.10      ABC", std::nullopt},                     // no brightness
      {"   50664.10  000", std::nullopt},
      {"   50666.20 ", std::nullopt},
      {"   50666.20 \r", std::nullopt},                           // CR in column 13
      {"             123", std::nullopt},                         // no date
      {"Header: R CYG afoev", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<AfoevEstimate> got = ParseAfoevLine(c.line);
    // Stops this case before dereferencing an empty optional.
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (!got) continue;
    EXPECT_NEAR(static_cast<double>(got->date), static_cast<double>(c.want->date), 1e-9);
    EXPECT_EQ(got->tenths, c.want->tenths);
  }
}

TEST(AfoevReadTest, EveryAcceptedLineBecomesAnEstimate) {
  ObservationList list;
  // The list already holds one estimate, so the expected list shows that reading replaces the old
  // contents.
  list.Append(Observation{2440000, 500, 1, "alt"});  // replaced by the file's estimates
  const AfoevReadResult r = ReadAfoevData(ReadFixture(AFOEV_SAMPLE), AfoevReadOptions{}, list);
  // Counts every line read, including the four that give no estimate.
  EXPECT_EQ(r.linesRead, 10);
  EXPECT_FALSE(r.memoryFull);
  // Each estimate is the file date plus 2400000 with tenths times ten: 50660.40 and 118 become
  // 2450660.40 and 1180.
  ExpectEstimates(list, {{2450660.40L, 1180},
                         {2450661.40L, 1200},
                         {2450663.35L, 1230},
                         {2450663.80L, 1250},
                         {2450665.50L, 1300},
                         {2450667.25L, 1330}});  // the last line has no LF
  for (const Observation& o : list) {
    EXPECT_EQ(o.kind, KIND_UNKNOWN);
    EXPECT_EQ(o.remark, "");
  }
}

TEST(AfoevReadTest, StartLineSkipsAndEndLineCounts) {
  // Start line 2, end line 3: the third to fifth lines are read; the fourth
  // is a fainter-than estimate.
  ObservationList list;
  // The options are start line, end line and averaging window; a window of 0 keeps every estimate
  // on its own.
  const AfoevReadResult r = ReadAfoevData(ReadFixture(AFOEV_SAMPLE), {2, 3, 0}, list);
  EXPECT_EQ(r.linesRead, 3);
  ExpectEstimates(list, {{2450661.40L, 1200}, {2450663.35L, 1230}});

  // A start line beyond the file reads nothing and still empties the list left by the read above.
  ReadAfoevData(ReadFixture(AFOEV_SAMPLE), {20, 100000, 0}, list);
  EXPECT_TRUE(list.empty()) << "skipping past the end";
  // An end line of 0 reads no line at all.
  ReadAfoevData(ReadFixture(AFOEV_SAMPLE), {0, 0, 0}, list);
  EXPECT_TRUE(list.empty());
}

// The sample with CR-only, CR LF and doubled CR line ends, and with a DOS
// end-of-file mark behind it, reads the same estimates and counts the same
// lines for the start and end line.
TEST(AfoevReadTest, EveryLineEndAndTheEofMark) {
  const std::string sample = ReadFixture(AFOEV_SAMPLE);
  // The first three convert the LF sample's line ends; the fourth adds CR LF and Ctrl+Z after the
  // last line.
  for (const std::string& data : {test::WithLineEnds(sample, "\r"), test::WithLineEnds(sample, "\r\n"),
                                  test::WithLineEnds(sample, "\r\r\n"), sample + "\r\n\x1a"}) {
    SCOPED_TRACE(::testing::PrintToString(data));
    ObservationList list;
    ReadAfoevData(data, AfoevReadOptions{}, list);
    EXPECT_EQ(list.count(), 6);
    const AfoevReadResult r = ReadAfoevData(data, {2, 3, 0}, list);
    EXPECT_EQ(r.linesRead, 3);
    ExpectEstimates(list, {{2450661.40L, 1200}, {2450663.35L, 1230}});
  }
}

// With a window of 1, 2450663.35 and 2450663.80 share the interval starting at 2450663.0, and (123
// + 125) / 2 = 124 tenths gives 1240. A negative window behaves like 0.
TEST(AfoevReadTest, DailyMeans) {
  const std::string two = "   50663.35  123\n   50663.80  125\n";
  struct Case {
    std::string data;
    long double window;
    std::vector<Estimate> want;
  };
  const Case cases[] = {
      {two, 0, {{2450663.35L, 1230}, {2450663.80L, 1250}}},
      {two, 1, {{2450663.0L, 1240}}},  // (123 + 125) div 2 x 10
      {two, -1, {{2450663.35L, 1230}, {2450663.80L, 1250}}},
      // The mean is cut toward zero; a lone estimate moves to its interval's start.
      {"   50663.10  120\n   50663.20  121\n   50663.30  121\n   50664.50  130\n", 1,
       {{2450663.0L, 1200}, {2450664.0L, 1300}}},
      // Intervals start at multiples of the window.
      {"   50661.90  100\n   50662.10  110\n   50665.00  120\n", 5, {{2450660.0L, 1050}, {2450665.0L, 1200}}},
      // A line of an earlier interval (a file out of order) is not folded into
      // the open group.
      {"   50663.35  123\n   50664.20  130\n   50663.50  125\n", 1,
       {{2450663.0L, 1230}, {2450664.0L, 1300}, {2450663.0L, 1250}}},
      // Lines that are skipped do not close a group.
      {"   50663.35  123\n   50663.40 <130\n   50663.80  125\n", 1, {{2450663.0L, 1240}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data + " window " + std::to_string(static_cast<double>(c.window)));
    ObservationList list;
    ReadAfoevData(c.data, {0, 100000, c.window}, list);
    ExpectEstimates(list, c.want);
  }
}

TEST(AfoevReadTest, StopsWhenTheMemoryReserveIsReached) {
  std::string data;
  // Every line is a valid estimate, so only the memory reserve can end the read.
  for (int i = 0; i < 33000; ++i) data += "   " + std::to_string(50000 + i) + ".50  100\n";
  ObservationList list;
  const AfoevReadResult r = ReadAfoevData(data, {0, 100000, 0}, list);
  EXPECT_TRUE(r.memoryFull);
  const int32_t n = list.count();
  // After n estimates the free budget has reached the reserve, while after n - 1 it was still
  // above it, so the reader stops at the first estimate that reaches the reserve.
  EXPECT_LE(HEAP_BUDGET - OBSERVATION_BYTES * n, AFOEV_MEMORY_RESERVE);
  EXPECT_GT(HEAP_BUDGET - OBSERVATION_BYTES * (n - 1), AFOEV_MEMORY_RESERVE);
}

// --- names ---

TEST(NewFileNameTest, EntryAndStarNames) {
  // The typed name is upper-cased and cut at the dot; a name that is only an extension leaves
  // nothing.
  EXPECT_EQ(NewFileEntryName("cygrs.s"), "CYGRS");
  EXPECT_EQ(NewFileEntryName("cygv335"), "CYGV335");
  EXPECT_EQ(NewFileEntryName(".stv"), "");
  // The first three characters are the constellation and the rest moves to the front: "CYGV1500"
  // gives "V1500 CYG".
  EXPECT_EQ(StarNameFromFileName("CYGRS"), "RS CYG");
  EXPECT_EQ(StarNameFromFileName("CYGV1500"), "V1500 CYG");
  // With no characters after the constellation part, the result begins with the blank.
  EXPECT_EQ(StarNameFromFileName("AB"), " AB");
}

class NewStarFileTest : public ::testing::Test {
 protected:
  // Program state is started before the catalogue path and directory are set, because TearDown
  // resets all of them for the next test.
  void SetUp() override {
    test::StartProgramState();
    observerConfig.gcvsPath = FIXTURES + "/gcvs_sample.dat";
    MakeDirectory({"ANDR", "AQLR", "CYGU", "CRBS"});
  }
  // The star directory and current star are globals, so each test must leave them reset.
  void TearDown() override { test::ResetProgramData(); }

  // "<neu>", "Sonne" and the names given, in that order; "<neu>" current.
  void MakeDirectory(const std::vector<std::string>& names) { test::MakeStarDirectory(names, folder_.str()); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int p = 0; p < starDirectory.size(); ++p) names.push_back(starDirectory.At(p)->name);
    return names;
  }
  // The command gives up by leaving the "<neu>" entry current.
  static bool GaveUp() { return starDirectory.IsNew(starDirectory.current); }

  // The name typed and answered up to the AFOEV file's name.
  void TypeUpToAfoevFile(const std::string& name, char gcvs = 'j') {
    // The last "j" answers the question whether an AFOEV file is to be read. The dialog then
    // offers start line, end line, window and file name.
    dev->Type(name).Push(KEY_ENTER).Type(std::string(1, gcvs)).Type("j");
  }

  testing::TempFolder folder_{"newstar"};
  // The scripted device replaces keyboard and screen while the fixture lives.
  test::ScriptedDeviceScope dev;
};

TEST_F(NewStarFileTest, UnsafeOrTakenNamesAreRefused) {
  // Written in lower case, yet "LEOR" is refused: an existing file blocks the name whatever its
  // case.
  folder_.Write("leor.stv", "R LEO\r\n");
  // Replaces the directory built in SetUp, so AQLR is taken by an entry that has no file.
  MakeDirectory({"ANDR", "AQLR"});
  const char* refused[] = {"", "CYG/RS", "CYG RS", "-CYG", "ABCDEFGHI", "SONNE", "LEOR", "AQLR",
                           "\x8E" "RI", "CYG*", "CYG?", "CYG\\R"};
  for (const char* name : refused) EXPECT_FALSE(NewFileNameProblem(name).empty()) << name;
  // Plus, underscore, minus and digits are allowed; an empty problem list means the name is
  // accepted.
  const char* taken[] = {"CYGRS", "CYGV1500", "SGR+1", "CEP_X", "AQL-N", "1234"};
  for (const char* name : taken) EXPECT_EQ(NewFileNameProblem(name), std::vector<std::string>{}) << name;

  // The message names the file with its spelling on disk.
  EXPECT_EQ(NewFileNameProblem("LEOR").front(), "Die Datei leor.stv gibt es schon.");
  EXPECT_EQ(NewFileNameProblem("CYG/RS").front(), "Ungültiger Dateiname: \"CYG/RS\""_cp);
}

TEST_F(NewStarFileTest, GivingUpAtTheName) {
  const std::string before = ScreenText(12);
  // Esc and an empty Enter both give up. The directory keeps its six entries: "<neu>", "Sonne" and
  // the four from SetUp.
  for (KeyCode way : {KEY_ESC, KEY_ENTER}) {
    dev->Push(way);
    NewStarFile();
    EXPECT_TRUE(GaveUp());
    EXPECT_EQ(starDirectory.size(), 6);
    EXPECT_EQ(ScreenText(12), before) << "the box is closed";
  }
  // Esc also gives up when a refused name is still in the field.
  dev->Type("cyg/rs").Push(KEY_ENTER).Push(' ').Push(KEY_ESC);
  NewStarFile();
  EXPECT_TRUE(GaveUp());
  EXPECT_EQ(starDirectory.size(), 6);
}

TEST_F(NewStarFileTest, ARefusedNameIsAskedForAgain) {
  dev->Type("../x").Push(KEY_ENTER);
  // The refusal message is still open when the script runs out of keys.
  EXPECT_THROW(NewStarFile(), platform::KeysExhausted);  // the message waits for a key
  EXPECT_NE(ScreenText(11).find("Ungültiger Dateiname: \"\""), std::string::npos) << ScreenText(11);
  EXPECT_NE(ScreenText(12).find("Erlaubt sind bis zu 8 Buchstaben,"), std::string::npos);

  // The command was broken off by the exception, so the new entry is made current again before the
  // next run.
  starDirectory.current = starDirectory.NewEntry();
  dev->Type("cyg:rs").Push(KEY_ENTER).Push(' ');          // refused, message closed
  dev->Push(KEY_CTRL_ENTER).Type("cygrs").Push(KEY_ENTER);  // asked again
  // These answer the catalogue question and the AFOEV question.
  dev->Type("n").Type("n");
  NewStarFile();
  ASSERT_FALSE(GaveUp());
  EXPECT_EQ(starDirectory.current->name, "CYGRS");
}

TEST_F(NewStarFileTest, AnExistingFileIsNotTakenOver) {
  // Mixed case on disk still matches the typed "cygrs", and the message quotes the stored
  // spelling.
  folder_.Write("CygRs.Stv", "RS CYG\r\n");
  dev->Type("cygrs").Push(KEY_ENTER);
  EXPECT_THROW(NewStarFile(), platform::KeysExhausted);
  EXPECT_NE(ScreenText(11).find("Die Datei CygRs.Stv gibt es schon."), std::string::npos) << ScreenText(11);
  EXPECT_NE(ScreenText(12).find("Bitte mit \"Laden\" wählen."), std::string::npos);
}

TEST_F(NewStarFileTest, CatalogueDataAndThePlaceInTheDirectory) {
  MakeDirectory({"ANDR", "CYGU", "CRBS"});  // catalogue order, not character order
  // The ".stv" typed after the name is dropped, and the entry is named CRBR.
  dev->Type("crbr.stv").Push(KEY_ENTER).Type("j").Type("n");
  NewStarFile();
  ASSERT_FALSE(GaveUp());
  EXPECT_EQ(Names(), (std::vector<std::string>{"<neu>", "Sonne", "ANDR", "CRBR", "CYGU", "CRBS"}));
  // Index 3 counts "<neu>", "Sonne" and ANDR before the new entry.
  EXPECT_EQ(starDirectory.current, starDirectory.At(3));
  EXPECT_EQ(currentStar.record.name, "R CRB");
  // The star type comes from the catalogue padded to nine characters.
  EXPECT_EQ(currentStar.record.starType, "RCB      ");
  EXPECT_EQ(currentStar.record.orderCode, "1548+28*");
  // What the user saw while answering: the name as it will be used.
  EXPECT_EQ(Cp437ToUtf8(dev->TextAt(21, 9, 40)), "║Name ? CRBR                           ║");
  EXPECT_EQ(Cp437ToUtf8(dev->TextAt(22, 10, 32)), "GCVS-Daten integrieren (j/n) ?j ");
}

TEST_F(NewStarFileTest, KeysOfNumberedVariables) {
  dev->Type("cygv335").Push(KEY_ENTER).Type("j").Type("n");
  NewStarFile();
  EXPECT_EQ(currentStar.record.name, "V335 CYG");
  EXPECT_EQ(currentStar.record.period, 68);

  currentStar = CurrentStar{};
  // Enter at the catalogue question counts as no, so the period stays 0.
  dev->Type("CYGV1500").Push(KEY_ENTER).Push(KEY_ENTER).Type("n");  // Enter: no catalogue data
  NewStarFile();
  EXPECT_EQ(currentStar.record.name, "V1500 CYG");
  EXPECT_EQ(currentStar.record.period, 0);
  // Both runs added an entry to the six of SetUp.
  EXPECT_EQ(Names().size(), 8u);
}

// The catalogue of today (GCVS 5.1) writes "mu.   Cep" and "V0407 Cyg".
TEST_F(NewStarFileTest, CatalogueDataFromTheGcvs51Layout) {
  observerConfig.gcvsPath = FIXTURES + "/gcvs5_extract.txt";
  dev->Type("cepmu").Push(KEY_ENTER).Type("j").Type("n");
  NewStarFile();
  EXPECT_EQ(currentStar.record.name, "MU CEP");
  EXPECT_EQ(currentStar.record.starType, "SRC      ");
  EXPECT_EQ(currentStar.record.period, 730);

  currentStar = CurrentStar{};
  dev->Type("cygv407").Push(KEY_ENTER).Type("j").Type("n");
  NewStarFile();
  EXPECT_EQ(currentStar.record.orderCode, "2102+45*");
  EXPECT_EQ(currentStar.record.maxMag, 1140);
}

TEST_F(NewStarFileTest, ArchiveFileWithItsParameters) {
  // Start line 2 (Del takes away the offered 0), end line offered, window 1 day.
  TypeUpToAfoevFile("cygr");
  dev->Push(KEY_DEL).Type("2").Push(KEY_ENTER);
  dev->Push(KEY_ENTER);
  dev->Push(KEY_DEL).Type("1").Push(KEY_ENTER);
  dev->Type(AFOEV_SAMPLE).Push(KEY_ENTER);
  NewStarFile();
  ASSERT_FALSE(GaveUp());
  EXPECT_EQ(starDirectory.current->name, "CYGR");
  EXPECT_EQ(currentStar.record.name, "CYGR") << "the archive import names the star by its file";
  EXPECT_EQ(currentStar.record.period, 0) << "R Cyg is not in the sample catalogue";
  ExpectEstimates(currentStar.observations,
                  {{2450661.0L, 1200}, {2450663.0L, 1240}, {2450665.0L, 1300}, {2450667.0L, 1330}});
  EXPECT_TRUE(currentStar.starChanged);
}

TEST_F(NewStarFileTest, ArchiveFileRelativeToTheDataDirectory) {
  folder_.Write("rcyg.dat", "   60001.50  080\n");
  TypeUpToAfoevFile("cygr", 'n');
  // The three Enters keep the offered start line, end line and window. The bare file name is
  // looked up in the temporary data folder.
  dev->Push({KEY_ENTER, KEY_ENTER, KEY_ENTER}).Type("rcyg.dat").Push(KEY_ENTER);
  NewStarFile();
  ExpectEstimates(currentStar.observations, {{2460001.5L, 800}});
}

TEST_F(NewStarFileTest, GivingUpAtTheArchiveFile) {
  // No name: given up without a word; the catalogue data stay in memory.
  TypeUpToAfoevFile("cygrs");
  // The fourth Enter leaves the file name empty.
  dev->Push({KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER});
  NewStarFile();
  EXPECT_TRUE(GaveUp());
  EXPECT_EQ(starDirectory.size(), 6);
  // The period read from the catalogue before the command gave up stays in the current star.
  EXPECT_NEAR(static_cast<double>(currentStar.record.period), 417.39, 1e-9);

  // A file that cannot be found: the message, then given up.
  currentStar.observations.Append(Observation{2450000, 850, 1, ""});
  TypeUpToAfoevFile("cygrs");
  dev->Push({KEY_ENTER, KEY_ENTER, KEY_ENTER}).Type("fehlt.dat").Push(KEY_ENTER);
  EXPECT_THROW(NewStarFile(), platform::KeysExhausted);
  EXPECT_NE(ScreenText(11).find("AFOEV-File nicht gefunden:"), std::string::npos) << ScreenText(11);
  EXPECT_TRUE(GaveUp()) << "an interrupted command leaves no entry behind";
  TypeUpToAfoevFile("cygrs");
  // The space closes the message, so this time the command returns normally.
  dev->Push({KEY_ENTER, KEY_ENTER, KEY_ENTER}).Type("fehlt.dat").Push(KEY_ENTER).Push(' ');
  NewStarFile();
  EXPECT_TRUE(GaveUp());
  EXPECT_EQ(starDirectory.size(), 6);
  EXPECT_EQ(currentStar.observations.count(), 1) << "the estimates are only replaced by a file read";
}

// A device or FIFO named as the archive file gets a message and gives the
// command up, instead of hanging it or filling the memory.
TEST_F(NewStarFileTest, AnArchiveFileThatIsNoFileIsRefused) {
  // A FIFO that no writer opens would block a plain read.
  ASSERT_EQ(::mkfifo(folder_.PathOf("pipe.dat").c_str(), 0600), 0);
  // /dev/zero is a character device that never ends.
  for (const char* name : {"/dev/zero", "pipe.dat"}) {
    TypeUpToAfoevFile("cygrs", 'n');
    dev->Push({KEY_ENTER, KEY_ENTER, KEY_ENTER}).Type(name).Push(KEY_ENTER);
    EXPECT_THROW(NewStarFile(), platform::KeysExhausted);
    EXPECT_NE(ScreenText(11).find("Keine gewöhnliche Datei:"), std::string::npos) << ScreenText(11);
    EXPECT_TRUE(GaveUp());
  }
}

TEST_F(NewStarFileTest, SavingANewStarWritesItsOwnFile) {
  // With the import commands installed, saving a star with "<neu>" current runs the name dialog
  // typed below.
  InstallImportCommands();
  folder_.Write("CYGU.STV", "U CYG\r\n");
  currentStar.record.name = "unbenannt";
  currentStar.starChanged = true;
  dev->Type("cygu").Push(KEY_ENTER).Push(' ');                    // taken: refused
  // j takes the catalogue data and n declines the archive file.
  dev->Push(KEY_CTRL_ENTER).Type("cygrs").Push(KEY_ENTER).Type("jn");
  const SaveResult result = WriteStarFile();
  ASSERT_TRUE(result.saved());
  // The refused name left the existing file unchanged.
  EXPECT_EQ(folder_.Read("CYGU.STV"), "U CYG\r\n");
  const std::string written = folder_.Read("CYGRS.STV");
  // The star file begins with the catalogue name and a CR LF.
  EXPECT_EQ(written.substr(0, 8), "RS CYG\r\n");
  EXPECT_NE(written.find("SRA"), std::string::npos);
  // A successful save clears the changed flag.
  EXPECT_FALSE(currentStar.starChanged);
}

}  // namespace
}  // namespace brelkin
