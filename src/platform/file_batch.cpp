#include "platform/file_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace brelkin::platform {
namespace {

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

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

bool SyncPath(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

FileReplaceBatch::~FileReplaceBatch() {
  for (const Staged& file : staged_) ::unlink(file.temp.c_str());
}

bool FileReplaceBatch::Stage(const std::string& path, const std::string& data) {
  if (path.empty()) return false;
  std::string target = path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) target = resolved;
  }
  mode_t mode = 0666 & ~CurrentUmask();
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;
    mode = st.st_mode & 07777;
  }
  const std::string directory = DirectoryOf(target);
  std::string temp = (directory == "/" ? "/" : directory + "/") + "." + NameOf(target) + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = WriteAll(fd, data);
  ok = ok && ::fchmod(fd, mode) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  staged_.push_back({std::move(temp), std::move(target), directory});
  return true;
}

std::vector<bool> FileReplaceBatch::Commit() {
  std::vector<bool> replaced(staged_.size(), false);
  std::vector<std::string> directories;
  for (const Staged& file : staged_) {
    if (std::find(directories.begin(), directories.end(), file.directory) == directories.end()) {
      directories.push_back(file.directory);
    }
  }
  // One flush per file system holding the files; where that is refused,
  // each file is flushed on its own.
  bool flushed = true;
  for (const std::string& directory : directories) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    flushed = flushed && fd >= 0 && ::syncfs(fd) == 0;
    if (fd >= 0) ::close(fd);
  }
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    const Staged& file = staged_[i];
    const bool onDisk = flushed || SyncPath(file.temp, O_RDONLY);
    if (onDisk && ::rename(file.temp.c_str(), file.target.c_str()) == 0) {
      replaced[i] = true;
    } else {
      ::unlink(file.temp.c_str());
    }
  }
  // The renames themselves reach the disk with their directories.
  for (const std::string& directory : directories) SyncPath(directory, O_RDONLY | O_DIRECTORY);
  staged_.clear();
  return replaced;
}

}  // namespace brelkin::platform
