/*
 * Answers permission checks from a set of granted names shared by the whole process. A request
 * goes only to a separate list, so asking never changes what a later check returns.
 */
#include "netkit/kit/permission.h"

#include "netkit/util/debug_log.h"

namespace netkit {

std::set<std::string>& Permission::Granted() {
  static std::set<std::string> granted;
  return granted;
}

// Requests are appended without a duplicate check, so asking twice records two entries.
std::vector<std::string>& Permission::RequestList() {
  static std::vector<std::string> requests;
  return requests;
}

bool Permission::HasUserAuthorizedPermission(const std::string& permission) {
  return Granted().count(permission) > 0;
}

void Permission::RequestUserPermission(const std::string& permission) {
  RequestList().push_back(permission);
  DebugLog::Log("RequestUserPermission " + permission);
}

void Permission::Grant(const std::string& permission) { Granted().insert(permission); }

const std::vector<std::string>& Permission::Requests() { return RequestList(); }

void Permission::Reset() {
  Granted().clear();
  RequestList().clear();
}

}  // namespace netkit
