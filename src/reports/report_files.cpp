#include "reports/report_files.h"

#include "platform/fs.h"
#include "ui/message_box.h"

namespace brelkin {

std::vector<std::string> WriteReportFiles(const StarDirectory& dir, const std::vector<ReportFile>& files) {
  std::vector<std::string> failed;
  for (const ReportFile& file : files) {
    if (!platform::WriteFileAtomic(platform::ResolveCase(dir.PathOf(file.name)), file.data)) {
      failed.push_back(file.name);
    }
  }
  return failed;
}

std::vector<std::string> NotWrittenLines(const std::vector<std::string>& names) {
  if (names.empty()) return {};
  std::vector<std::string> lines{names.size() == 1 ? "Datei nicht geschrieben:" : "Dateien nicht geschrieben:"};
  for (const std::string& name : names) lines.push_back("  " + name);
  return lines;
}

bool WriteReportFilesOrTell(const StarDirectory& dir, const std::vector<ReportFile>& files) {
  const std::vector<std::string> failed = WriteReportFiles(dir, files);
  if (failed.empty()) return true;
  ShowMessageBox("Fehler!", NotWrittenLines(failed));
  return false;
}

}  // namespace brelkin
