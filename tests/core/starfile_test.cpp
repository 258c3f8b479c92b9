#include "core/starfile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "core/temp_folder.h"
#include "support/line_ends.h"

namespace brelkin {
namespace {

// The nova of the examples: every kind of line, a fainter-than estimate and a
// merged one.
const char* const NOVA_FILE =
    "N CYG 1975\r\n"
    "2143+47*\r\n"
    "AAVSO 2143+47\r\n"
    "NA\r\n"
    "-1.25000000000000E+0001\r\n"
    " 2.44264250000000E+0006\r\n"
    "180\r\n"
    "1500\r\n"
    "2\r\n"
    "98\r\n"
    "2\r\n"
    "98\r\n"
    "0\r\n"
    " 4.90000000000000E+0003\r\n"
    "1\r\n"
    "2\r\n"
    " 2.45066435400000E+0006\r\n"
    "910\r\n"
    "1\r\n"
    "gut\r\n"
    " 2.45066525000000E+0006\r\n"
    "11100\r\n"
    "32\r\n"
    "\r\n";

StarRecord NovaRecord() {
  StarRecord r;
  r.name = "N CYG 1975";
  r.orderCode = "2143+47*";
  r.chart = "AAVSO 2143+47";
  r.starType = "NA";
  r.period = -12.5L;
  r.maxDate = 2442642.5L;
  r.maxMag = 180;
  r.minMag = 1500;
  r.distanceLy = 4900;
  r.htmlFlag = true;
  return r;
}

std::vector<Observation> Items(const ObservationList& list) { return {list.begin(), list.end()}; }

std::string Header(const std::string& countLine) {
  return "X\r\n\r\n\r\n\r\n 0.00000000000000E+0000\r\n 2.45154450000000E+0006\r\n0\r\n0\r\n2\r\n98\r\n2\r\n98\r\n0\r\n"
         " 0.00000000000000E+0000\r\n0\r\n" +
         countLine + "\r\n";
}

std::string Groups(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += RealFileText(2450000 + i) + "\r\n" + std::to_string(800 + i % 100) + "\r\n1\r\nr\r\n";
  return s;
}

class StarFile : public ::testing::Test {
 protected:
  void SetUp() override {
    currentStar = CurrentStar{};
    starDirectory.Clear();
    newStarFileCommand = nullptr;
  }
  void TearDown() override { SetUp(); }

  // Scans the folder and makes the named entry current.
  void Open(const std::string& name) {
    starDirectory.Clear();
    ScanStarDirectory(starDirectory, folder.str());
    for (int i = 0; i < starDirectory.size(); ++i) {
      if (starDirectory.At(i)->name == name) starDirectory.current = starDirectory.At(i);
    }
    ASSERT_EQ(starDirectory.current->name, name);
  }

  testing::TempFolder folder{"starfile"};
};

TEST_F(StarFile, WritesTheExactLayout) {
  ObservationList list;
  list.Append(Observation{2450664.354L, 910, KIND_VISUAL, "gut"});
  list.Append(Observation{2450665.25L, 11100, 32, ""});
  EXPECT_EQ(FormatStarFile(NovaRecord(), list), NOVA_FILE);

  // Without estimates the file has exactly the 16 header lines.
  const std::string empty = FormatStarFile(StarRecord{}, ObservationList{});
  EXPECT_EQ(std::count(empty.begin(), empty.end(), '\n'), 16);
  EXPECT_EQ(empty, "\r\n\r\n\r\n\r\n 0.00000000000000E+0000\r\n 2.45154450000000E+0006\r\n0\r\n0\r\n2\r\n98\r\n2\r\n"
                   "98\r\n0\r\n 0.00000000000000E+0000\r\n0\r\n0\r\n");
}

TEST_F(StarFile, RoundTripOfEveryField) {
  folder.Write("CYGRS.STV", "");
  Open("CYGRS");
  StarRecord& r = currentStar.record;
  r = StarRecord{"RS CYG", "2011+38", "SRC", "AAVSO 2011+38", 417.39L, 2450664.3541666667L, 650, 950,
                 10, 90, 20, 80, 57, 1234.5L, true};
  r.name = "RS Cyg Überriese"_cp;
  InsertObservation(Observation{2450664.354L, 910, KIND_VISUAL, "Mond störte"_cp}, 0);
  InsertObservation(Observation{2450600.1L, 11100, KIND_UNKNOWN + 2 * MERGE_STEP, "_intern"}, 0);
  InsertObservation(Observation{2450601.987654321L, -150, KIND_PHOTOGRAPHIC, ""}, 0);
  const StarRecord written = r;
  const std::vector<Observation> writtenItems = Items(currentStar.observations);

  const SaveResult saved = WriteStarFile();
  EXPECT_TRUE(saved.saved());
  EXPECT_EQ(saved.fileName, "CYGRS.STV");
  EXPECT_FALSE(currentStar.starChanged);

  ClearStar();
  const LoadResult loaded = ReadStarFile();
  EXPECT_TRUE(loaded.found);
  EXPECT_FALSE(loaded.NeedsWarning());
  EXPECT_EQ(loaded.loaded, 3);
  // Reals come back to 15 significant digits, exactly as written.
  StarRecord expected = written;
  expected.period = FileTextToReal(RealFileText(written.period));
  expected.maxDate = FileTextToReal(RealFileText(written.maxDate));
  EXPECT_EQ(currentStar.record, expected);
  std::vector<Observation> expectedItems = writtenItems;
  for (Observation& o : expectedItems) o.jd = FileTextToReal(RealFileText(o.jd));
  EXPECT_EQ(Items(currentStar.observations), expectedItems);

  // A second save of what was read changes no byte.
  const std::string first = folder.Read("CYGRS.STV");
  EXPECT_TRUE(WriteStarFile().saved());
  EXPECT_EQ(folder.Read("CYGRS.STV"), first);
}

// The texts a save may copy: every estimate of a file a save wrote, and the
// copy gives the very bytes a save writes, with new estimates between them.
TEST_F(StarFile, EstimatesAsSavedAreCopiedByteForByte) {
  StarRecord record;
  ObservationList list;
  std::vector<std::string_view> texts;
  ParseStarFile(NOVA_FILE, record, list, &texts);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], " 2.45066435400000E+0006\r\n910\r\n1\r\ngut");
  EXPECT_EQ(texts[1], " 2.45066525000000E+0006\r\n11100\r\n32\r\n");

  std::vector<KeptRecord> kept;
  std::size_t n = 0;
  for (const Observation& obs : std::as_const(list)) kept.push_back({&obs, texts[n++]});
  EXPECT_EQ(FormatStarFile(record, list, kept), NOVA_FILE);
  list.Insert(Observation{2450664.9L, 900, KIND_VISUAL, "neu"}, 0);
  list.Insert(Observation{2450666.0L, 800, KIND_VISUAL, ""}, 0);
  EXPECT_EQ(FormatStarFile(record, list, kept), FormatStarFile(record, list));
}

// Estimates in any other form than a save writes are written anew; copying
// them would keep what a save changes.
TEST_F(StarFile, EstimatesInAnotherFormAreNotCopied) {
  const std::string saved = RealFileText(2450001) + "\r\n801\r\n1\r\nr";
  const struct {
    const char* what;
    std::string estimate;
  } cases[] = {
      {"short date", "2450001.0\r\n801\r\n1\r\nr"},
      {"leading zero digit", " 0.24500010000000E+0007\r\n801\r\n1\r\nr"},
      {"exponent -0000", " 2.45000100000000E-0000\r\n801\r\n1\r\nr"},
      {"tiny date", " 1.00000000000000E-0006\r\n801\r\n1\r\nr"},
      {"padded magnitude", saved.substr(0, 25) + " 801\r\n1\r\nr"},
      {"magnitude with zero", saved.substr(0, 25) + "0801\r\n1\r\nr"},
      {"magnitude beyond 16 bits", saved.substr(0, 25) + "65537\r\n1\r\nr"},
      {"kind with plus", saved.substr(0, 25) + "801\r\n+1\r\nr"},
      {"tab in the remark", saved.substr(0, 25) + "801\r\n1\r\nr\t"},
      {"remark of 16", saved.substr(0, 25) + "801\r\n1\r\n0123456789abcdef"},
      {"LF line end", RealFileText(2450001) + "\n801\r\n1\r\nr"},
      {"CR line end", saved.substr(0, 25) + "801\r1\r\nr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = Header("2") + saved + "\r\n" + c.estimate + "\r\n";
    StarRecord record;
    ObservationList list;
    std::vector<std::string_view> texts;
    ParseStarFile(file, record, list, &texts);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], saved);
    EXPECT_TRUE(texts[1].empty());
  }
}

TEST_F(StarFile, ReadsTheExampleFile) {
  StarRecord r;
  ObservationList list;
  const LoadResult result = ParseStarFile(NOVA_FILE, r, list);
  EXPECT_EQ(r, NovaRecord());
  EXPECT_EQ(Items(list), (std::vector<Observation>{{2450664.354L, 910, KIND_VISUAL, "gut"},
                                                   {2450665.25L, 11100, 32, ""}}));
  EXPECT_FALSE(result.shortFile);
  EXPECT_EQ(result.announced, 2);
}

TEST_F(StarFile, LfOnlyReadsTheSameAndTabsDisappear) {
  std::string lf;
  for (const char* p = NOVA_FILE; *p; ++p) {
    if (*p != '\r') lf += *p;
  }
  lf.replace(lf.find("gut"), 3, "g\tut");
  StarRecord r;
  ObservationList list;
  ParseStarFile(lf, r, list);
  EXPECT_EQ(r, NovaRecord());
  EXPECT_EQ(list.At(1)->remark, "gut");
  EXPECT_EQ(list.count(), 2);
}

TEST_F(StarFile, ShortAndTruncatedFiles) {
  StarRecord r;
  ObservationList list;
  // Announces 3 estimates, holds 2: only those two are estimates, and the
  // warning says so.
  LoadResult result = ParseStarFile(Header("3") + Groups(2), r, list);
  ASSERT_EQ(list.count(), 2);
  EXPECT_TRUE(result.recordsMissing);
  EXPECT_TRUE(result.NeedsWarning());
  EXPECT_FALSE(result.incomplete);

  // Cut in the middle of the header: the rest reads as empty or 0.
  result = ParseStarFile("RS CYG\r\n2011+38\nSR", r, list);
  EXPECT_EQ(r.name, "RS CYG");
  EXPECT_EQ(r.chart, "SR");
  EXPECT_EQ(r.maxDate, 0);
  EXPECT_EQ(r.phaseDecline, 0);
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(result.shortFile);

  result = ParseStarFile("", r, list);
  EXPECT_EQ(r.name, "");
  EXPECT_EQ(list.count(), 0);

  // Over-long texts are cut to their fields.
  ParseStarFile(std::string(80, 'N') + "\r\n\r\n" + std::string(80, 'K') + "\r\n", r, list);
  EXPECT_EQ(r.name.size(), 50u);
  EXPECT_EQ(r.chart.size(), 14u);
}

// A count that cannot be right must not empty the star: the estimates that
// are there are read instead, and the caller is told.
TEST_F(StarFile, CountsOutOfRangeKeepTheEstimates) {
  const struct {
    const char* countLine;
    int present;
  } cases[] = {{"40000", 5}, {"-3", 4}, {"65539", 5}, {"-1", 0}, {"99999999999999999999", 2}};
  for (const auto& c : cases) {
    StarRecord r;
    ObservationList list;
    const LoadResult result = ParseStarFile(Header(c.countLine) + Groups(c.present) + "\r\n\r\n", r, list);
    EXPECT_EQ(list.count(), c.present) << c.countLine;
    EXPECT_TRUE(result.countOutOfRange) << c.countLine;
    EXPECT_TRUE(result.NeedsWarning()) << c.countLine;
    EXPECT_FALSE(result.truncated) << c.countLine;
    EXPECT_FALSE(result.incomplete) << c.countLine;
    if (c.present > 0) {
      EXPECT_EQ(list.At(c.present)->jd, 2450000 + c.present);
    }
    EXPECT_FALSE(LoadWarningLines(result).empty());
  }
}

TEST_F(StarFile, MoreThanTheLimitLoadsTheLimitAndIsNotOverwritten) {
  const std::string data = Header("32770") + Groups(32770);
  folder.Write("CYGRS.STV", data);
  Open("CYGRS");
  const LoadResult result = ReadStarFile();
  EXPECT_EQ(result.loaded, MAX_OBSERVATIONS);
  EXPECT_EQ(result.announced, 32770);
  EXPECT_TRUE(result.truncated);
  EXPECT_TRUE(result.incomplete);
  EXPECT_TRUE(currentStar.incompleteLoad);
  EXPECT_EQ(LoadWarningLines(result).size(), 3u);

  currentStar.starChanged = true;
  const SaveResult saved = WriteStarFile();
  EXPECT_EQ(saved.status, SaveStatus::Refused);
  EXPECT_TRUE(currentStar.starChanged);
  EXPECT_EQ(folder.Read("CYGRS.STV"), data);
  EXPECT_FALSE(SaveMessageLines(saved).empty());
}

// A file from an old editor or a transfer loads whole and is saved whole.
TEST_F(StarFile, EveryLineEndLoadsTheWholeStar) {
  for (const char* eol : {"\r", "\n", "\r\n", "\r\r\n"}) {
    SCOPED_TRACE(::testing::PrintToString(eol));
    folder.Write("CYGRS.STV", test::WithLineEnds(NOVA_FILE, eol));
    Open("CYGRS");
    ClearStar();
    const LoadResult result = ReadStarFile();
    EXPECT_FALSE(result.NeedsWarning());
    EXPECT_EQ(currentStar.record, NovaRecord());
    EXPECT_EQ(currentStar.observations.count(), 2);
    ASSERT_TRUE(WriteStarFile().saved());
    EXPECT_EQ(folder.Read("CYGRS.STV"), NOVA_FILE);
  }
}

// Blank lines and the DOS end-of-file mark behind the last estimate are not
// estimates, and a file ending so loads without a warning.
TEST_F(StarFile, BlankLinesAndTheEofMarkAtTheEndAreNoContent) {
  for (const char* tail : {"   \r\n", "\x1a", "\r\n\r\n\x1a", "  \r\n \r\n\t\r\n  \r\n", " \r \r \r \r \r"}) {
    SCOPED_TRACE(::testing::PrintToString(tail));
    StarRecord r;
    ObservationList list;
    const LoadResult result = ParseStarFile(std::string(NOVA_FILE) + tail, r, list);
    EXPECT_EQ(list.count(), 2);
    EXPECT_FALSE(result.NeedsWarning());
    EXPECT_FALSE(result.incomplete);
    EXPECT_EQ(FormatStarFile(r, list), NOVA_FILE);
  }
  // The same with a file that lost its last (empty) remark line.
  StarRecord r;
  ObservationList list;
  const std::string noRemark = std::string(NOVA_FILE).substr(0, std::strlen(NOVA_FILE) - 2);
  EXPECT_FALSE(ParseStarFile(noRemark + "\x1a", r, list).NeedsWarning());
  EXPECT_EQ(FormatStarFile(r, list), NOVA_FILE);
}

// A count larger than the estimates present (a file cut short): only those
// present are estimates, an estimate cut inside its lines is none, the box
// says how many were read, and a save writes exactly them.
TEST_F(StarFile, ACountLargerThanTheEstimatesReadsThoseThere) {
  const struct {
    std::string tail;  // after two whole estimates
  } cases[] = {{""}, {" 2.45000300000000E+0006\r\n"}, {" 2.45000300000000E+0006\r\n803\r\n"}, {"\r\n   \r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.tail));
    folder.Write("CYGRS.STV", Header("22") + Groups(2) + c.tail);
    Open("CYGRS");
    ClearStar();
    const LoadResult result = ReadStarFile();
    EXPECT_EQ(result.loaded, 2);
    EXPECT_TRUE(result.recordsMissing);
    EXPECT_FALSE(result.incomplete);
    EXPECT_EQ(LoadWarningLines(result),
              (std::vector<std::string>{"Die Datei nennt 22 Beobachtungen,", "enthält nur 2; 2 gelesen."_cp}));
    ASSERT_TRUE(WriteStarFile().saved());
    EXPECT_EQ(folder.Read("CYGRS.STV"), Header("2") + Groups(2));
  }
}

// A file that ends inside its header lines is a partial load: it is not
// replaced by what was read of it.
TEST_F(StarFile, AFileCutInsideItsHeaderIsNotOverwritten) {
  const std::string header = Header("0");
  for (const std::string& cut : {std::string(), header.substr(0, 30), header.substr(0, header.size() - 3),
                                 std::string("RS CYG\r2011+38\r")}) {
    SCOPED_TRACE(::testing::PrintToString(cut));
    folder.Write("CYGRS.STV", cut);
    Open("CYGRS");
    ClearStar();
    const LoadResult result = ReadStarFile();
    EXPECT_TRUE(result.headerCut);
    EXPECT_TRUE(result.incomplete);
    EXPECT_EQ(LoadWarningLines(result), (std::vector<std::string>{"Die Datei endet vor dem Ende",
                                                                  "ihrer Kopfzeilen!", "Speichern ist gesperrt."}));
    currentStar.starChanged = true;
    EXPECT_EQ(WriteStarFile().status, SaveStatus::Refused);
    EXPECT_EQ(folder.Read("CYGRS.STV"), cut);
  }
  // The sixteen lines with the last one unended are whole.
  StarRecord r;
  ObservationList list;
  EXPECT_FALSE(ParseStarFile(header.substr(0, header.size() - 2), r, list).incomplete);
}

// Reals that are no number read as 0; the warning names them rather than
// letting a save write 0 without a word.
TEST_F(StarFile, DatesThatAreNoNumberAreNamed) {
  std::string data = Header("4") + Groups(4);
  data.replace(data.find(" 2.45154450000000E+0006"), 23, "NaN");
  for (int i : {2, 4}) {
    const std::string date = RealFileText(2450000 + i);
    data.replace(data.find(date), date.size(), " 9.99999999999999E+9999");
  }
  StarRecord r;
  ObservationList list;
  LoadResult result = ParseStarFile(data, r, list);
  EXPECT_EQ(list.count(), 4);
  EXPECT_TRUE(result.badNumbers.maxDate);
  EXPECT_EQ(result.badNumbers.dates, 2);
  EXPECT_TRUE(result.NeedsWarning());
  EXPECT_EQ(LoadWarningLines(result),
            (std::vector<std::string>{"Keine Zahl, als 0 gelesen:", "Max-Datum, 2 Daten, Beob. 2, 4"}));

  // One date alone, and more than are named.
  std::string one = Header("1") + Groups(1);
  one.replace(one.find(RealFileText(2450001)), 23, "abc");
  result = ParseStarFile(one, r, list);
  EXPECT_EQ(LoadWarningLines(result), (std::vector<std::string>{"Keine Zahl, als 0 gelesen:", "Datum von Beob. 1"}));
  std::string many = Header("6") + Groups(6);
  for (int i = 1; i <= 6; ++i) many.replace(many.find(RealFileText(2450000 + i)), 23, "nan");
  result = ParseStarFile(many, r, list);
  EXPECT_EQ(result.badNumbers.dates, 6);
  EXPECT_EQ(LoadWarningLines(result).back(), "6 Daten, Beob. 1, 2, 3, ...");
  // Written zeros are numbers.
  EXPECT_FALSE(ParseStarFile(NOVA_FILE, r, list).badNumbers.Any());
}

// Something named like a star file that is no regular file, or one far
// larger than any star file, is not read and not overwritten.
TEST_F(StarFile, DevicesAndHugeFilesAreNotRead) {
  ASSERT_EQ(::mkfifo(folder.PathOf("CYGRS.STV").c_str(), 0600), 0);
  Open("CYGRS");
  LoadResult result = ReadStarFile();  // would wait for a writer for ever
  EXPECT_TRUE(result.unreadable);
  EXPECT_TRUE(result.incomplete);
  EXPECT_EQ(WriteStarFile().status, SaveStatus::Refused);

  folder.Write("CYGRT.STV", NOVA_FILE);
  std::filesystem::resize_file(folder.PathOf("CYGRT.STV"), MAX_STAR_FILE_BYTES + 1);  // sparse
  Open("CYGRT");
  result = ReadStarFile();
  EXPECT_TRUE(result.tooLarge);
  EXPECT_TRUE(result.incomplete);
  EXPECT_EQ(currentStar.observations.count(), 0);
  EXPECT_EQ(LoadWarningLines(result), (std::vector<std::string>{"Die Datei ist größer als 64 MB"_cp,
                                                                "und wurde nicht geladen!",
                                                                "Speichern ist gesperrt."}));
  currentStar.starChanged = true;
  EXPECT_EQ(WriteStarFile().status, SaveStatus::Refused);
  EXPECT_EQ(std::filesystem::file_size(folder.PathOf("CYGRT.STV")), MAX_STAR_FILE_BYTES + 1);
}

TEST_F(StarFile, FailedWritesKeepTheChangeFlag) {
  // The folder of the star files has gone.
  folder.Write("CYGRS.STV", NOVA_FILE);
  Open("CYGRS");
  starDirectory.folder = folder.PathOf("gone");
  currentStar.starChanged = true;
  SaveResult saved = WriteStarFile();
  EXPECT_EQ(saved.status, SaveStatus::Failed);
  EXPECT_TRUE(currentStar.starChanged);
  EXPECT_EQ(SaveMessageLines(saved), std::vector<std::string>{"Fehler beim Speichern: CYGRS.STV"});

  // A folder stands where the file should be: reading finds nothing to load
  // and locks the file; a star built without reading cannot replace it.
  std::filesystem::create_directory(folder.PathOf("CYGX.STV"));
  Open("CYGX");
  const LoadResult loaded = ReadStarFile();
  EXPECT_FALSE(loaded.found);
  EXPECT_TRUE(loaded.unreadable);
  EXPECT_EQ(WriteStarFile().status, SaveStatus::Refused);
  ClearStar();
  currentStar.starChanged = true;
  EXPECT_EQ(WriteStarFile().status, SaveStatus::Failed);
  EXPECT_TRUE(currentStar.starChanged);
  EXPECT_TRUE(std::filesystem::is_directory(folder.PathOf("CYGX.STV")));
}

TEST_F(StarFile, FilesAreFoundAndWrittenWhateverTheirCase) {
  folder.Write("cygrs.stv", NOVA_FILE);
  Open("CYGRS");
  ReadStarFile();
  EXPECT_EQ(currentStar.record.name, "N CYG 1975");
  currentStar.record.name = "RS CYG";
  EXPECT_TRUE(WriteStarFile().saved());
  EXPECT_FALSE(folder.Exists("CYGRS.STV"));
  EXPECT_EQ(folder.Read("cygrs.stv").substr(0, 8), "RS CYG\r\n");

  // A new star's file is created upper-case.
  starDirectory.current = starDirectory.LinkNewEntry("LYRRR");
  EXPECT_EQ(WriteStarFile().fileName, "LYRRR.STV");
  EXPECT_TRUE(folder.Exists("LYRRR.STV"));
}

TEST_F(StarFile, MissingFileLeavesTheStarAlone) {
  starDirectory.folder = folder.str();
  ScanStarDirectory(starDirectory, folder.str());
  starDirectory.current = starDirectory.LinkNewEntry("CYGX");
  currentStar.record.name = "X CYG";
  InsertObservation(Observation{1, 800, 0, ""}, 0);
  const LoadResult result = ReadStarFile();
  EXPECT_FALSE(result.found);
  EXPECT_FALSE(result.NeedsWarning());
  EXPECT_EQ(currentStar.record.name, "X CYG");
  EXPECT_EQ(currentStar.observations.count(), 1);
}

TEST_F(StarFile, SavingWithoutAStarRunsTheNewFileCommand) {
  ScanStarDirectory(starDirectory, folder.str());
  currentStar.starChanged = true;
  EXPECT_EQ(WriteStarFile().status, SaveStatus::Cancelled);
  EXPECT_TRUE(currentStar.starChanged);

  newStarFileCommand = [] {};  // the user gives up
  EXPECT_EQ(WriteStarFile().status, SaveStatus::Cancelled);
  EXPECT_TRUE(std::filesystem::is_empty(folder.str()));

  newStarFileCommand = [] { starDirectory.current = starDirectory.LinkNewEntry("CYGRS"); };
  const SaveResult saved = WriteStarFile();
  EXPECT_TRUE(saved.saved());
  EXPECT_TRUE(folder.Exists("CYGRS.STV"));
  EXPECT_FALSE(currentStar.starChanged);
}

}  // namespace
}  // namespace brelkin
