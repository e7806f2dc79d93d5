#pragma once
#include <set>
#include <string>
#include <vector>

namespace netkit {

// The stand-in for Android's runtime permissions on this platform. Nothing is granted unless a
// backend or a test grants it; a request is recorded and logged and answers nothing, as the
// game never reads the answer.
class Permission {
 public:
  static bool HasUserAuthorizedPermission(const std::string& permission);
  static void RequestUserPermission(const std::string& permission);

  // Backend and test side.
  static void Grant(const std::string& permission);
  // Every request of this run, in order.
  static const std::vector<std::string>& Requests();
  static void Reset();

 private:
  static std::set<std::string>& Granted();
  static std::vector<std::string>& RequestList();
};

}  // namespace netkit
