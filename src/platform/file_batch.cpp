#include "platform/file_batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/staged_file.h"

namespace brelkin::platform {

FileReplaceBatch::~FileReplaceBatch() {
  for (const StagedFile& file : staged_) Discard(file);
}

bool FileReplaceBatch::Stage(const std::string& path, const std::string& data) {
  StagedFile file;
  if (!StageFile(path, data, /*flush=*/false, file)) return false;
  staged_.push_back(std::move(file));
  return true;
}

std::vector<bool> FileReplaceBatch::Commit() {
  std::vector<bool> replaced(staged_.size(), false);
  std::vector<std::string> directories;
  for (const StagedFile& file : staged_) {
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
    const StagedFile& file = staged_[i];
    if (flushed || SyncFile(file.temp)) {
      replaced[i] = PutInPlace(file);
    } else {
      Discard(file);
    }
  }
  // The renames themselves reach the disk with their directories.
  for (const std::string& directory : directories) SyncDirectory(directory);
  staged_.clear();
  return replaced;
}

}  // namespace brelkin::platform
