#include "platform/file_batch.h"

#include <unistd.h>

#include <algorithm>

#include "platform/disk_flush.h"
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
  DiskFlush& flush = ActiveDiskFlush();
  std::vector<bool> replaced(staged_.size(), false);
  // The directories of the staged files, each with the files it holds, and
  // each file's directory.
  std::vector<std::string> directories;
  std::vector<std::vector<const StagedFile*>> filesIn;
  std::vector<std::size_t> directoryOf;
  for (const StagedFile& file : staged_) {
    const std::size_t d = static_cast<std::size_t>(
        std::find(directories.begin(), directories.end(), file.directory) - directories.begin());
    if (d == directories.size()) {
      directories.push_back(file.directory);
      filesIn.emplace_back();
    }
    filesIn[d].push_back(&file);
    directoryOf.push_back(d);
  }
  // Where several files are replaced, the renames are listed first: a run
  // killed among them is completed at the next start, not left half done.
  std::vector<std::string> renameLists;
  for (std::size_t d = 0; d < directories.size(); ++d) {
    if (filesIn[d].size() > 1) renameLists.push_back(WriteRenameList(directories[d], filesIn[d]));
  }
  // The contents of the files' file systems (the lists' too) go to the disk
  // in one flush each, before any file is renamed.
  std::vector<bool> contentsFlushed;
  for (const std::string& directory : directories) contentsFlushed.push_back(flush.fileSystem(directory));
  std::vector<bool> renamedIn(directories.size(), false);
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    const StagedFile& file = staged_[i];
    const std::size_t d = directoryOf[i];
    // Where the file system refused its flush, each file goes on its own; a
    // file whose contents cannot be brought to the disk keeps its old file.
    if (contentsFlushed[d] || flush.file(file.temp)) {
      replaced[i] = PutInPlace(file);
      renamedIn[d] = renamedIn[d] || replaced[i];
    } else {
      Discard(file);
    }
  }
  // The renames themselves reach the disk with their directories.
  flushed_ = true;
  for (std::size_t d = 0; d < directories.size(); ++d) {
    if (renamedIn[d] && !flush.directory(directories[d])) flushed_ = false;
  }
  for (const std::string& list : renameLists) {
    if (!list.empty()) ::unlink(list.c_str());
  }
  staged_.clear();
  return replaced;
}

}  // namespace brelkin::platform
