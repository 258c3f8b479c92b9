#include "platform/staged_file.h"

#include "platform/disk_flush.h"
#include "platform/fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace brelkin::platform {
namespace {

bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

constexpr char TEMP_MARK[] = ".brelkin-";
// The rename list: ".brelkin-renames-" and the process id; its text is the
// first line, then the temporary file's and the file's names, each ended by
// a NUL, then the last line.
constexpr char RENAME_LIST_MARK[] = ".brelkin-renames-";
constexpr char RENAME_LIST_FIRST[] = "brelkin renames\n";
constexpr char RENAME_LIST_LAST[] = "end\n";
constexpr std::size_t RENAME_LIST_MAX_BYTES = 64u << 20;
constexpr std::size_t RANDOM_LENGTH = 6;  // the XXXXXX of mkstemp

bool IsRandomCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A process that is gone can no longer be writing its temporary files.
bool ProcessIsGone(long processId) {
  // At start-up no file of ours exists yet: one with our number is an earlier
  // run's.
  if (processId == static_cast<long>(::getpid())) return true;
  if (processId <= 0 || processId > std::numeric_limits<pid_t>::max()) return true;
  return ::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string TempNamePrefix(const std::string& base, long processId) {
  return "." + base + TEMP_MARK + std::to_string(processId) + "-";
}

bool IsTempName(const std::string& name, long& processId) {
  // "." base ".brelkin-" digits "-" six random characters
  if (name.size() < 1 + 1 + sizeof TEMP_MARK - 1 + 1 + 1 + RANDOM_LENGTH || name[0] != '.') return false;
  const std::size_t randomStart = name.size() - RANDOM_LENGTH;
  for (std::size_t i = randomStart; i < name.size(); ++i) {
    if (!IsRandomCharacter(name[i])) return false;
  }
  if (name[randomStart - 1] != '-') return false;
  std::size_t digits = randomStart - 1;
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  const std::size_t digitCount = randomStart - 1 - digits;
  if (digitCount == 0 || digitCount > 9) return false;
  const std::size_t markLength = sizeof TEMP_MARK - 1;
  if (digits < 1 + 1 + markLength || name.compare(digits - markLength, markLength, TEMP_MARK) != 0) return false;
  processId = std::stol(name.substr(digits, digitCount));
  return true;
}

bool StageFile(const std::string& path, const std::string& data, bool flush, StagedFile& staged) {
  if (path.empty()) return false;
  std::string target = path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) target = resolved;
  }
  mode_t mode;
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;
    mode = st.st_mode & 07777;
  } else {
    mode = 0666 & ~CurrentUmask();
  }
  std::string directory = DirectoryToFlush(target);
  std::string temp = JoinPath(directory, TempNamePrefix(BaseName(target), ::getpid()) + "XXXXXX");
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = WriteAll(fd, data);
  ok = ok && ::fchmod(fd, mode) == 0;
  ok = ok && (!flush || ::fsync(fd) == 0);
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  staged = {std::move(temp), std::move(target), std::move(directory)};
  return true;
}

bool PutInPlace(const StagedFile& staged) {
  if (::rename(staged.temp.c_str(), staged.target.c_str()) == 0) return true;
  Discard(staged);
  return false;
}

void Discard(const StagedFile& staged) { ::unlink(staged.temp.c_str()); }

std::string WriteRenameList(const std::string& directory, const std::vector<const StagedFile*>& files) {
  std::string text = RENAME_LIST_FIRST;
  for (const StagedFile* file : files) {
    text += BaseName(file->temp);
    text += '\0';
    text += BaseName(file->target);
    text += '\0';
  }
  text += RENAME_LIST_LAST;
  const std::string path = JoinPath(directory, RENAME_LIST_MARK + std::to_string(::getpid()));
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return "";
  const bool ok = WriteAll(fd, text);
  if (::close(fd) != 0 || !ok) {
    ::unlink(path.c_str());
    return "";
  }
  return path;
}

namespace {

// The pairs (temporary file, file) of a whole rename list; false for one
// that is cut short or holds a name that is not one of ours.
bool ReadRenameList(const std::string& text, std::vector<std::pair<std::string, std::string>>& renames) {
  const std::string first = RENAME_LIST_FIRST;
  const std::string last = RENAME_LIST_LAST;
  if (text.size() < first.size() + last.size() || text.compare(0, first.size(), first) != 0 ||
      text.compare(text.size() - last.size(), last.size(), last) != 0) {
    return false;
  }
  std::vector<std::string> names;
  std::size_t at = first.size();
  const std::size_t end = text.size() - last.size();
  while (at < end) {
    const std::size_t nul = text.find('\0', at);
    if (nul == std::string::npos || nul >= end) return false;
    names.push_back(text.substr(at, nul - at));
    at = nul + 1;
  }
  if (names.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < names.size(); i += 2) {
    long processId = 0;
    const std::string& temp = names[i];
    const std::string& target = names[i + 1];
    const auto plainName = [](const std::string& n) {
      return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos;
    };
    if (!plainName(temp) || !plainName(target) || !IsTempName(temp, processId) || IsTempName(target, processId)) {
      return false;
    }
    renames.emplace_back(temp, target);
  }
  return true;
}

}  // namespace

int CompleteInterruptedRenames(const std::string& dir) {
  const std::string where = dir.empty() ? "." : dir;
  std::vector<std::string> lists;
  if (DIR* d = ::opendir(where.c_str())) {
    const std::string mark = RENAME_LIST_MARK;
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name.compare(0, mark.size(), mark) != 0 || name.size() == mark.size() || name.size() > mark.size() + 9) continue;
      const std::string digits = name.substr(mark.size());
      if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
      if (ProcessIsGone(std::stol(digits))) lists.push_back(JoinPath(where, name));
    }
    ::closedir(d);
  }
  int replaced = 0;
  for (const std::string& list : lists) {
    std::string text;
    std::vector<std::pair<std::string, std::string>> renames;
    if (ReadRegularFile(list, RENAME_LIST_MAX_BYTES, text) == ReadStatus::Read && ReadRenameList(text, renames)) {
      for (const auto& [temp, target] : renames) {
        const std::string tempPath = JoinPath(where, temp);
        struct stat st {};
        if (::lstat(tempPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;  // renamed before the kill
        if (::rename(tempPath.c_str(), JoinPath(where, target).c_str()) == 0) ++replaced;
      }
      if (!renames.empty()) ActiveDiskFlush().directory(where);
    }
    ::unlink(list.c_str());
  }
  return replaced;
}

int RemoveLeftoverTempFiles(const std::string& dir) {
  const std::string where = dir.empty() ? "." : dir;
  DIR* d = ::opendir(where.c_str());
  if (d == nullptr) return 0;
  int removed = 0;
  while (const dirent* e = ::readdir(d)) {
    long processId = 0;
    if (!IsTempName(e->d_name, processId) || !ProcessIsGone(processId)) continue;
    const std::string path = JoinPath(where, e->d_name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

}  // namespace brelkin::platform
