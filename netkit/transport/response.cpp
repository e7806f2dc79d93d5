/*
 * Hands the object to the JSON mapper as a plain Response.
 */
#include "netkit/transport/response.h"

namespace netkit {

std::string Response::ToJson() const { return JsonHelper::ToJson(*this); }

}  // namespace netkit
