#include "platform/staged_file.h"

#include "platform/fs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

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

bool SyncPath(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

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
  const std::string directory = DirectoryPart(target);
  std::string temp = JoinPath(directory.empty() ? "." : directory, "." + BaseName(target) + ".XXXXXX");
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

bool SyncFile(const std::string& path) { return SyncPath(path, O_RDONLY); }

bool SyncDirectory(const std::string& directory) { return SyncPath(directory, O_RDONLY | O_DIRECTORY); }

}  // namespace brelkin::platform
