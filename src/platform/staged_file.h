// The first half of replacing a file atomically, shared by single replaces
// (WriteFileAtomic) and batches (FileReplaceBatch): the new contents go to a
// temporary file beside the file they replace, which a rename then puts in
// its place. Inside the platform layer only.
#pragma once

#include <string>
#include <vector>

namespace brelkin::platform {

struct StagedFile {
  std::string temp;       // the temporary file holding the new contents
  std::string target;     // the file it replaces; a symbolic link resolved
  std::string directory;  // the directory holding both ("." for a bare name)
};

// Writes `data` to a temporary file beside `path`. A symbolic link stays a
// link: the file it points to is the one replaced. The temporary file takes
// the permissions of the file it replaces, or those a new file would get.
// With `flush`, the contents reach the disk before this returns. False when
// that failed or `path` names something that is not a regular file; nothing
// is left behind then.
bool StageFile(const std::string& path, const std::string& data, bool flush, StagedFile& staged);

// Renames the temporary file over its target; when that fails, the temporary
// file is removed and the target keeps its old contents.
bool PutInPlace(const StagedFile& staged);

// Removes the temporary file of a replace that is given up.
void Discard(const StagedFile& staged);

// The name a temporary file beside `base` gets, up to its six random
// characters: "." + base + ".brelkin-" + the process id + "-". The process id
// tells a file a running program is still writing from one that a killed run
// left behind.
std::string TempNamePrefix(const std::string& base, long processId);

// True when `name` has the form of a temporary file of ours; `processId` is
// then the process that made it.
bool IsTempName(const std::string& name, long& processId);

// The list of the renames a batch is about to make in one directory, written
// before them: a run killed in the middle of the renames leaves it behind,
// and the next start makes the rest of them (CompleteInterruptedRenames in
// fs.h), so that the batch replaces all of its files or none. Returns the
// list's path, or "" when it could not be written (the batch then goes on
// without one).
std::string WriteRenameList(const std::string& directory, const std::vector<const StagedFile*>& files);

}  // namespace brelkin::platform
