#pragma once
#include <memory>
#include <string>

#include "netkit/delegate.h"

namespace engine {
class GameObject;
}

namespace netkit {

struct Commodity;
class Response;

// The kit's callback types. Each is a Delegate, so an event can remove the very callback it was
// given (Delegate::Bind<&Class::Method>(this) for a method).
struct CallbackDef {
  using OnCallBackParams0 = Delegate<void()>;
  using OnCallBackParams1 = Delegate<void(int status)>;
  using OnCallBackParams1_F = Delegate<void(float status)>;
  using OnCallBackParams2 = Delegate<void(engine::GameObject* obj)>;
  using OnCallBack1String = Delegate<void(const std::string& p1)>;
  // The two charge events of the settings object carry the coin pack of the deposit.
  using OnCallBackParams1_Commodity = Delegate<void(const Commodity& commodity)>;
  // Reply records are returned through the base; the record's type follows from the API path.
  using OnCallBackResp = Delegate<std::shared_ptr<Response>(const std::string& p1)>;
  // The reply-parser registry: API path and reply text in, reply record out.
  using OnCallBackResp2 =
      Delegate<std::shared_ptr<Response>(const std::string& p1, const std::string& p2)>;
  using OnCallBackParamResp = Delegate<void(const std::shared_ptr<Response>& resp)>;
};

}  // namespace netkit
