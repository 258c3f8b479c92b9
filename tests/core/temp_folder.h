// A fresh folder under the system's temporary directory for one test,
// removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace brelkin::testing {

class TempFolder {
 public:
  explicit TempFolder(const std::string& tag) {
    // Two draws: tests running side by side must never share a folder.
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("brelkin-" + tag + "-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // A test may have taken the write permission of the folder away.
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

  void Write(const std::string& name, std::string_view data) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

}  // namespace brelkin::testing
