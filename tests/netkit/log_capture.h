/*
 * Swaps the engine's log sink for one that stores each line, and puts the previous sink back on
 * destruction. Captures can nest if they end in reverse order; the inner one then takes the lines.
 * The sink keeps a pointer to the object, so the object must not move.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace netkit_test {

// Collects the engine log while it lives.
class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  LogCapture() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel l, std::string_view t) {
      lines.push_back({l, std::string(t)});
    });
  }
  ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }

  bool Has(const std::string& part) const {
    for (const auto& l : lines)
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }
  std::string All() const {
    std::string s;
    for (const auto& l : lines) s += l.text + "\n";
    return s;
  }

  std::vector<Line> lines;

 private:
  engine::Log::Sink previous_;
};

}  // namespace netkit_test
