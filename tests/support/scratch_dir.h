#pragma once
// A folder of a test's own: made new and empty under the system's temporary folder, removed
// with everything in it when the object goes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

class ScratchDir {
 public:
  // The folder is named `prefix` and six characters that make it unique. When it cannot be
  // made the test fails and path() is empty.
  explicit ScratchDir(const std::string& prefix = "bottles-test-") {
    std::string name = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (mkdtemp(name.data())) {
      path_ = std::move(name);
    } else {
      ADD_FAILURE() << "no scratch folder could be made as " << name;
    }
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of `name` inside the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace test_support
