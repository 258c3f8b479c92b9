// The file-system tests used at start-up and by the file commands; paths
// joined from a folder and a name.
#pragma once

#include <string>

namespace brelkin {

std::string ProgramDirectory();
bool FileExists(const std::string& name);  // wildcards * and ? allowed, any case
bool DirectoryExists(const std::string& path);
void ChangeDirectory(const std::string& path);

// `name` in folder `dir` ("" is the working directory), with one "/" between.
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace brelkin
