// For tests that change the working directory: it is restored when the
// scope ends, so that no later test runs somewhere else (or in a folder
// that has been removed).
#pragma once

#include <filesystem>
#include <system_error>

namespace brelkin::test {

class WorkingDirectoryScope {
 public:
  WorkingDirectoryScope() : saved_(std::filesystem::current_path()) {}
  ~WorkingDirectoryScope() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }
  WorkingDirectoryScope(const WorkingDirectoryScope&) = delete;
  WorkingDirectoryScope& operator=(const WorkingDirectoryScope&) = delete;

 private:
  std::filesystem::path saved_;
};

}  // namespace brelkin::test
