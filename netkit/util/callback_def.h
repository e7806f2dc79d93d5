#pragma once
#include <memory>
#include <string>

#include "platform/core/callback.h"

namespace engine {
class GameObject;
}

namespace netkit {

struct Commodity;
class Response;

// The kit's callback types: the engine's Callback, so an event can remove the very callback it
// was given (Bind<&Class::Method>(this) for a method).
struct CallbackDef {
  using OnCallBackParams0 = engine::Callback<void()>;
  using OnCallBackParams1 = engine::Callback<void(int status)>;
  using OnCallBackParams1_F = engine::Callback<void(float status)>;
  using OnCallBackParams2 = engine::Callback<void(engine::GameObject* obj)>;
  using OnCallBack1String = engine::Callback<void(const std::string& p1)>;
  // The two charge events of the settings object carry the coin pack of the deposit.
  using OnCallBackParams1_Commodity = engine::Callback<void(const Commodity& commodity)>;
  // Reply records are returned through the base; the record's type follows from the API path.
  using OnCallBackResp = engine::Callback<std::shared_ptr<Response>(const std::string& p1)>;
  // The reply-parser registry: API path and reply text in, reply record out.
  using OnCallBackResp2 =
      engine::Callback<std::shared_ptr<Response>(const std::string& p1, const std::string& p2)>;
  using OnCallBackParamResp = engine::Callback<void(const std::shared_ptr<Response>& resp)>;
};

}  // namespace netkit
