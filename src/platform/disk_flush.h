// Bringing written files and renames to the disk. A replace is durable only
// when the new contents are on the disk before the rename and the rename
// itself (the directory's entries) after it. The calls go through one table
// so that tests can watch them or make them fail; the program always uses the
// system's calls. A directory is always named: a bare file name lives in ".".
#pragma once

#include <functional>
#include <string>

namespace brelkin::platform {

struct DiskFlush {
  // Every written file of the file system that holds `directory` (syncfs).
  std::function<bool(const std::string& directory)> fileSystem;
  // One file's contents (fsync).
  std::function<bool(const std::string& path)> file;
  // A directory's entries: renames and new names (fsync of the directory).
  std::function<bool(const std::string& directory)> directory;
};

// The system's calls.
DiskFlush SystemDiskFlush();

// The calls in use; tests replace them and put SystemDiskFlush() back.
DiskFlush& ActiveDiskFlush();

// The directory holding `path` as the flushes need it: "." for a bare name.
std::string DirectoryToFlush(const std::string& path);

}  // namespace brelkin::platform
