// The file-system tests used at start-up and by the file commands.
#pragma once

#include <string>

namespace brelkin {

std::string ProgramDirectory();
bool FileExists(const std::string& name);  // wildcards * and ? allowed, any case
bool DirectoryExists(const std::string& path);
void ChangeDirectory(const std::string& path);

}  // namespace brelkin
