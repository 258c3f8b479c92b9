// The program's star directory as tests build it: the two fixed entries
// "<neu>" and "Sonne", then one entry for each star file named, in that
// order, with "<neu>" current, as a scan of a data directory leaves it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/stardirectory.h"

namespace brelkin::test {

// `folder` is where the star files are read from and written to ("" = the
// working directory).
inline void MakeStarDirectory(const std::vector<std::string>& names, const std::string& folder = "") {
  starDirectory.Clear();
  for (const char* fixed : {"<neu>", "Sonne"}) {
    starDirectory.Append(std::make_unique<StarDirectoryEntry>(StarDirectoryEntry{fixed, ""}));
  }
  for (const std::string& name : names) {
    starDirectory.Append(std::make_unique<StarDirectoryEntry>(StarDirectoryEntry{name, ""}));
  }
  starDirectory.current = starDirectory.NewEntry();
  starDirectory.folder = folder;
}

}  // namespace brelkin::test
