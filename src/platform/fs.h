// Files and directories as the system needs them on a case-sensitive file
// system: names matched without regard to case, files replaced atomically.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace brelkin::platform {

struct DirEntry {
  std::string name;  // as stored on disk
  bool isDirectory = false;
};

// Entries of directory `dir` ("" = working directory) whose names match the
// DOS-style pattern (`*`, `?`, "*.*" matches every name) without regard to
// case, in the order the file system returns them.
std::vector<DirEntry> ListDirectory(const std::string& dir, const std::string& pattern);

// The name test of ListDirectory on its own.
bool MatchesPattern(const std::string& name, const std::string& pattern);

// The existing file whose name equals `path` without regard to the case of its
// last component; `path` itself when there is none.
std::string ResolveCase(const std::string& path);

// Replaces the file `path` by `data` through a temporary file in the same
// directory and a rename. Returns false (and leaves the old file) on failure,
// and also when the rename could not be brought to the disk: the new
// contents are in place then, but a power cut could still undo them.
bool WriteFileAtomic(const std::string& path, const std::string& data);

// Removes from `dir` the temporary files that a run of the program which no
// longer runs left behind when it was killed in the middle of a replace; it
// is called at start-up, before this run stages any file. Only
// regular files named as our temporary files are touched; those of a program
// still running stay. Returns how many were removed.
int RemoveLeftoverTempFiles(const std::string& dir);

// Completes in `dir` the renames of a batch that a run of the program which
// no longer runs left unfinished (the list of them it wrote is still there):
// each temporary file still present replaces its file, so that the batch's
// files are all new. A list cut short (the run was killed while writing it,
// before any rename) is dropped; the temporary files then go with the
// leftovers. Called at start-up before RemoveLeftoverTempFiles. Returns how
// many files were replaced.
int CompleteInterruptedRenames(const std::string& dir);

// Reads a whole file; false when it cannot be opened. For the program's own
// inputs (the key script); outside data goes through ReadRegularFile.
bool ReadWholeFile(const std::string& path, std::string& data);

enum class ReadStatus {
  Read,        // `data` holds the whole file
  Missing,     // no such file
  NotRegular,  // a directory, device, FIFO or socket: never read
  TooLarge,    // more than the bound given: not read
  Failed,      // it exists but could not be read (permissions, I/O)
};

// Reads a regular file of at most `maxBytes` bytes. A FIFO or device is
// refused without being waited on, and a file beyond the bound is refused
// before it fills the memory; `data` is empty unless the result is Read.
ReadStatus ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& data);

// True when `path` names a regular file (symbolic links followed).
bool IsRegularFile(const std::string& path);

// The parts of a path at its last "/": the name after it, and the directory
// before it ("" when there is none, "/" for a name in the root).
std::string BaseName(const std::string& path);
std::string DirectoryPart(const std::string& path);

// `name` in directory `dir` ("" is the working directory), with one "/" between.
std::string JoinPath(const std::string& dir, const std::string& name);

std::string ExecutablePath();
std::string WorkingDirectory();
bool SetWorkingDirectory(const std::string& path);

// True when `path` names a directory (symbolic links followed).
bool IsDirectory(const std::string& path);

}  // namespace brelkin::platform
