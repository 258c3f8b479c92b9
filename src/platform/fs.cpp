#include "platform/fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/disk_flush.h"
#include "platform/staged_file.h"

namespace brelkin::platform {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Plain glob over a whole name: `*` any run of characters, `?` one character.
bool GlobNoCase(const char* p, const char* pEnd, const char* n, const char* nEnd) {
  const char* starP = nullptr;
  const char* starN = nullptr;
  while (n < nEnd) {
    // A "*" of the pattern is a wildcard even where the name holds a "*".
    if (p < pEnd && *p == '*') {
      starP = p++;
      starN = n;
    } else if (p < pEnd && (*p == '?' || Lower(*p) == Lower(*n))) {
      ++p;
      ++n;
    } else if (starP != nullptr) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pEnd && *p == '*') ++p;
  return p == pEnd;
}

}  // namespace

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// DOS matching: "*.*" is every name, and "NAME.*" also finds "NAME" without
// an extension, as a DOS directory search does.
bool MatchesPattern(const std::string& name, const std::string& pattern) {
  if (pattern == "*.*" || pattern == "*") return true;
  const char* n = name.data();
  const char* p = pattern.data();
  if (GlobNoCase(p, p + pattern.size(), n, n + name.size())) return true;
  if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 &&
      name.find('.') == std::string::npos) {
    return GlobNoCase(p, p + pattern.size() - 2, n, n + name.size());
  }
  return false;
}

std::vector<DirEntry> ListDirectory(const std::string& dir, const std::string& pattern) {
  std::vector<DirEntry> entries;
  const std::string where = dir.empty() ? "." : dir;
  DIR* d = ::opendir(where.c_str());
  if (d == nullptr) return entries;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (!MatchesPattern(name, pattern)) continue;
    DirEntry entry;
    entry.name = name;
    if (e->d_type == DT_DIR) {
      entry.isDirectory = true;
    } else if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st {};
      if (::stat(JoinPath(where, name).c_str(), &st) == 0) entry.isDirectory = S_ISDIR(st.st_mode);
    }
    entries.push_back(std::move(entry));
  }
  ::closedir(d);
  return entries;
}

std::string ResolveCase(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::lstat(path.c_str(), &st) == 0) return path;
  const std::string dir = DirectoryPart(path);
  const std::string name = BaseName(path);
  if (name.empty()) return path;
  // Several names differing only in case: take the first in byte order, so
  // that the choice does not depend on the order of the directory.
  std::string best;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return path;
  while (const dirent* e = ::readdir(d)) {
    const std::string candidate = e->d_name;
    if (EqualNoCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
  }
  ::closedir(d);
  if (best.empty()) return path;
  return dir.empty() ? best : JoinPath(dir, best);
}

bool WriteFileAtomic(const std::string& path, const std::string& data) {
  StagedFile staged;
  if (!StageFile(path, data, /*flush=*/true, staged)) return false;
  if (!PutInPlace(staged)) return false;
  // The rename itself reaches the disk with the directory.
  return ActiveDiskFlush().directory(staged.directory);
}

bool ReadWholeFile(const std::string& path, std::string& data) {
  data.clear();
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (n == 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!ok) data.clear();
  return ok;
}

ReadStatus ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& data) {
  data.clear();
  // Non-blocking, so that opening a FIFO without a writer does not wait; a
  // regular file reads the same either way.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
  struct stat st {};
  ReadStatus status = ReadStatus::Read;
  if (::fstat(fd, &st) != 0) {
    status = ReadStatus::Failed;
  } else if (!S_ISREG(st.st_mode)) {
    status = ReadStatus::NotRegular;
  } else if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
    status = ReadStatus::TooLarge;
  } else {
    data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        status = ReadStatus::Failed;
        break;
      }
      if (n == 0) break;
      // A file that grows while it is read is held to the bound as well.
      if (data.size() + static_cast<std::size_t>(n) > maxBytes) {
        status = ReadStatus::TooLarge;
        break;
      }
      data.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (status != ReadStatus::Read) data = std::string();
  return status;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ExecutablePath() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(n));
    buffer.resize(buffer.size() * 2);
  }
}

std::string WorkingDirectory() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.data();
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
}

bool SetWorkingDirectory(const std::string& path) { return !path.empty() && ::chdir(path.c_str()) == 0; }

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace brelkin::platform
