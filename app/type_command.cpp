#include "app/type_command.h"

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/result.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/session/script_commands.h"
#include "platform/ui/input_field.h"

namespace {

// Climbs from t itself through its parents, so an object counts as under its own name; a null t
// gives false.
bool IsUnder(engine::Transform* t, const std::string& name) {
  for (; t; t = t->parent())
    if (t->gameObject()->name() == name) return true;
  return false;
}

// The one shown input field on or below an object named `name`, or why there is none.
engine::Result<engine::InputField*> FieldUnder(const std::string& name) {
  engine::Scene* scene = engine::Scene::Current();
  std::vector<engine::InputField*> found;
  if (scene) {
    for (engine::InputField* f : scene->FindObjectsOfType<engine::InputField>()) {
      if (!f->isActiveAndEnabled() || f->gameObject()->destroyPending()) continue;
      if (IsUnder(f->transform(), name)) found.push_back(f);
    }
  }
  const std::string quoted = "'" + engine::Log::Escape(name) + "'";
  if (found.empty()) return engine::Error{"there is no shown input field under " + quoted};
  if (found.size() > 1) return engine::Error{"more than one input field is under " + quoted};
  engine::InputField* field = found.front();
  if (!field->IsInteractable())
    return engine::Error{"the input field under " + quoted + " is not interactable"};
  if (field->readOnly) return engine::Error{"the input field under " + quoted + " is read-only"};
  return field;
}

engine::Result<engine::ScriptAction> ParseType(const engine::ScriptLine& line) {
  const std::string text = line.TextAfter(1);
  if (line.args.empty() || text.empty())
    return engine::Error{"type takes a field and a text: type NAME TEXT"};
  return [name = line.args[0], text](engine::ScriptRunner&) -> engine::Result<> {
    engine::InputField* field = ENGINE_TRY(FieldUnder(name));
    field->ActivateInputField();
    // The field takes typed text one character at a time: each goes through its filter and
    // raises its change handling before the next.
    field->InsertText(text);
    return {};
  };
}

}  // namespace

void AddTypeCommand(engine::ScriptCommands& commands) { commands.Add("type", ParseType); }
