#include "platform/disk_flush.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs.h"

namespace brelkin::platform {
namespace {

// Runs `flush` on a descriptor of `path`; false when it cannot be opened.
template <typename Flush>
bool WithDescriptor(const std::string& path, int flags, Flush flush) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = flush(fd);
  ::close(fd);
  return ok;
}

bool SyncFileSystem(const std::string& directory) {
  return WithDescriptor(directory, O_RDONLY | O_DIRECTORY, [](int fd) { return ::syncfs(fd) == 0; });
}

bool SyncOneFile(const std::string& path) {
  return WithDescriptor(path, O_RDONLY, [](int fd) { return ::fsync(fd) == 0; });
}

bool SyncDirectoryEntries(const std::string& directory) {
  return WithDescriptor(directory, O_RDONLY | O_DIRECTORY, [](int fd) {
    // A file system that cannot flush a directory on its own answers EINVAL;
    // its renames are as durable as it makes them, so that is no failure.
    return ::fsync(fd) == 0 || errno == EINVAL;
  });
}

}  // namespace

DiskFlush SystemDiskFlush() { return {SyncFileSystem, SyncOneFile, SyncDirectoryEntries}; }

DiskFlush& ActiveDiskFlush() {
  static DiskFlush flush = SystemDiskFlush();
  return flush;
}

std::string DirectoryToFlush(const std::string& path) {
  const std::string directory = DirectoryPart(path);
  return directory.empty() ? "." : directory;
}

}  // namespace brelkin::platform
