// Replacing many files at once, each one atomically as WriteFileAtomic
// (platform/fs.h) replaces a single file: the new contents go to a
// temporary file beside the old one, which a rename then replaces. Flushing
// every file to the disk on its own costs a disk round trip per file (many
// seconds for a few thousand files); a batch flushes the file system once
// for all of them, before any is renamed. Every file is therefore, at every
// moment and after a crash, either wholly old or wholly new.
#pragma once

#include <string>
#include <vector>

#include "platform/staged_file.h"

namespace brelkin::platform {

class FileReplaceBatch {
 public:
  FileReplaceBatch() = default;
  FileReplaceBatch(const FileReplaceBatch&) = delete;
  FileReplaceBatch& operator=(const FileReplaceBatch&) = delete;
  // Temporary files of a batch that was not committed are removed.
  ~FileReplaceBatch();

  // Writes `data` to a temporary file beside `path` (a symbolic link stays a
  // link: the file it points to is the one replaced; the file's permissions
  // are kept). False when that failed or `path` names something that is not
  // a regular file; nothing is staged then.
  bool Stage(const std::string& path, const std::string& data);

  // Brings the staged files to the disk, renames each over its file and
  // flushes the directories. Returns, for each staged file in the order of
  // staging, whether it replaced its file; a file that did not keeps its old
  // contents. The batch is empty afterwards.
  std::vector<bool> Commit();

  // False when the renames of the last Commit could not be brought to the
  // disk: the files hold their new contents, but a power cut could undo that.
  bool flushed() const { return flushed_; }

  std::size_t size() const { return staged_.size(); }

 private:
  std::vector<StagedFile> staged_;
  bool flushed_ = true;
};

}  // namespace brelkin::platform
