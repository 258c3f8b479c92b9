#include "core/files.h"

#include "platform/fs.h"

namespace brelkin {

// On a case-sensitive file system the directory keeps its case: an upper-cased
// path would name a different directory.
std::string ProgramDirectory() {
  const std::string exe = platform::ExecutablePath();
  if (exe.empty()) return ".";
  const std::size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return exe;
  return exe.substr(0, slash);
}

bool FileExists(const std::string& name) {
  const std::string pattern = platform::BaseName(name);
  if (pattern.empty()) return false;
  return !platform::ListDirectory(platform::DirectoryPart(name), pattern).empty();
}

// An existing directory always counts, even an empty one; a plain file does not.
bool DirectoryExists(const std::string& path) { return platform::IsDirectory(path); }

void ChangeDirectory(const std::string& path) {
  if (DirectoryExists(path)) platform::SetWorkingDirectory(path);
}


}  // namespace brelkin
