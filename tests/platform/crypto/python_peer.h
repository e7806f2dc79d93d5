#pragma once
// Runs a short Python script as an independent decoder or encoder: the script gets the path of
// an input file and of an output file, reads the input bytes and writes its answer. Python's
// zlib and base64 modules serve as the second implementation our own code is checked against.
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/support/scratch_dir.h"

namespace crypto_test {

inline bool HavePython() { return std::system("command -v python3 >/dev/null 2>&1") == 0; }

// The script's output bytes, or nothing when it exited non-zero.
inline std::optional<std::string> RunPython(const std::string& script, const std::string& input) {
  const test_support::ScratchDir dir("bottles-py-");
  if (dir.path().empty()) return std::nullopt;
  const std::string& base = dir.path();
  {
    std::ofstream(base + "/script.py", std::ios::binary) << script;
    std::ofstream(base + "/in", std::ios::binary) << input;
  }
  const std::string cmd = "python3 " + base + "/script.py " + base + "/in " + base + "/out";
  const int rc = std::system(cmd.c_str());
  std::optional<std::string> out;
  if (rc == 0) {
    std::ifstream f(base + "/out", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    out = ss.str();
  }
  return out;
}

}  // namespace crypto_test
