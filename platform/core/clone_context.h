#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"

namespace engine::detail {

// Collects the handles copied while a template is cloned and, once every part of the clone
// exists, points those that designate a part of the template at the matching part of the clone.
struct CloneContext {
  std::vector<std::shared_ptr<Token>*> slots;
  std::unordered_map<const Token*, std::shared_ptr<Token>> mapping;
  void Map(const Object* from, const Object* to);
  void Resolve();
};

class CloneScope {
 public:
  explicit CloneScope(CloneContext* ctx);
  ~CloneScope();
  CloneScope(const CloneScope&) = delete;
  CloneScope& operator=(const CloneScope&) = delete;

 private:
  CloneContext* previous_;
};

}  // namespace engine::detail
