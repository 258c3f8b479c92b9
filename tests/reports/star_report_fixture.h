// The report tests that read star files by name from the working directory:
// ReportTest with the data directory as the working directory (where the
// printer's default file lands too), times in UT, the pager and the printer
// reset, and stars added to the directory in the order written.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "reports/report_fixture.h"
#include "reports/report_pager.h"
#include "support/working_directory.h"

namespace brelkin::test {

// A periodic star: maxima every `period` days from `maxDate`, the middle of
// the minimum half a period after each maximum (phases 2/98/2/98).
inline StarRecord PeriodicStar(const std::string& name, long double period, JulianDate maxDate,
                               int16_t maxMag = 700, int16_t minMag = 1300) {
  StarRecord star;
  star.name = name;
  star.period = period;
  star.maxDate = maxDate;
  star.maxMag = maxMag;
  star.minMag = minMag;
  return star;
}

class StarReportTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    reportPager = ReportPager{};
    settings.timeZone = 0;
    std::filesystem::current_path(folder_.path());
    platform::SetPrinterTarget("");
  }

  // Writes NAME.STV and lists it after the stars written before.
  void AddStar(const std::string& fileName, const StarRecord& star, const std::vector<Observation>& estimates = {}) {
    ObservationList list;
    for (const Observation& obs : estimates) list.Append(obs);
    WriteStar(fileName, star, list);
    names_.push_back(fileName);
    MakeStarDirectory(names_, "");
  }
  // A directory entry whose file cannot be read (a folder of that name).
  void AddUnreadable(const std::string& fileName) {
    std::filesystem::create_directory(folder_.path() / (fileName + ".STV"));
    names_.push_back(fileName);
    MakeStarDirectory(names_, "");
  }
  std::string Read(const std::string& name) const { return folder_.Read(name); }

  WorkingDirectoryScope cwd_;
  std::vector<std::string> names_;
};

}  // namespace brelkin::test
