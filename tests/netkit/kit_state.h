#pragma once
#include "netkit/kit/permission.h"
#include "netkit/kit/server_time_tool.h"
#include "platform/core/player_prefs.h"
#include "platform/core/time.h"

namespace netkit_test {

// The kit's process-wide state as a fresh run has it: no open preference store, no permission
// granted or asked for, the kit clock unset, the engine clock at zero.
inline void ResetKitState() {
  engine::PlayerPrefs::Close();
  netkit::Permission::Reset();
  netkit::ServerTimeTool::Reset();
  engine::Time::Reset();
}

}  // namespace netkit_test
