/*
 * Gives each object a token shared with its weak handles, and redirects handles copied during a
 * clone. CloneScope makes a context current on this thread, handle copies add their slots to it,
 * Map pairs template and clone tokens, and Resolve rewrites the slots.
 */
#include "platform/core/object.h"

#include "platform/core/clone_context.h"

namespace engine {

Object::Object() : token_(std::make_shared<detail::Token>()) { token_->ptr = this; }
// A copy is a new object with a handle identity of its own.
Object::Object(const Object&) : Object() {}
// Keeps its own token, so existing handles still designate this object.
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() { token_->ptr = nullptr; }

namespace detail {
namespace {
thread_local CloneContext* currentCtx = nullptr;
}
CloneContext* CurrentCloneContext() { return currentCtx; }
void NoteClonedHandle(CloneContext* ctx, std::shared_ptr<Token>* slot) {
  ctx->slots.push_back(slot);
}

CloneScope::CloneScope(CloneContext* ctx) : previous_(currentCtx) { currentCtx = ctx; }
CloneScope::~CloneScope() { currentCtx = previous_; }

void CloneContext::Map(const Object* from, const Object* to) {
  mapping[from->TokenOf().get()] = to->TokenOf();
}

void CloneContext::Resolve() {
  // Slots are raw addresses: the noted handles must not move or die before this. Handles to
  // unmapped objects keep their target.
  for (auto* slot : slots) {
    auto it = mapping.find(slot->get());
    if (it != mapping.end()) *slot = it->second;
  }
  slots.clear();
}
}  // namespace detail

}  // namespace engine
