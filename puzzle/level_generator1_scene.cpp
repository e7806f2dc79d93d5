/*
 * Assembles the reader component and its input field in code, each parent before its children:
 * reader object, canvas, field, then the field's text. Linking the field to the reader comes at
 * the end and is what lets CreateLevel find the typed count.
 */
#include "puzzle/level_generator1_scene.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "puzzle/level_generator1.h"

namespace ui = engine::ui;

LevelGenerator1* BuildLevelGenerator1(engine::Scene& scene) {
  engine::GameObject* readerObject = scene.CreateObject("LevelGenerator1");
  auto* reader = readerObject->AddComponent<LevelGenerator1>();
  // The game never shows the field: the canvas starts inactive and a designer activates it.
  // Laid out for 1080x1920, it follows the screen's width.
  engine::Canvas* canvas = ui::MakeCanvas(scene, "LevelReaderCanvas", readerObject->transform(),
                                          1000, {{1080, 1920}, 0.0f});
  engine::GameObject* root = canvas->gameObject();
  engine::GameObject* go = ui::Object(scene, "LevelCountField", root->transform(), {0, 1}, {1, 1},
                                      {0.5f, 1}, {0, -40}, {-80, 120});
  engine::Image* background = ui::Fill(go, engine::Color(1, 1, 1, 1), true);
  auto* field = go->AddComponent<engine::InputField>();
  field->targetGraphic = background;
  // CreateLevelsFrom still checks the text itself, since an empty field or 0 is no usable count.
  field->SetContentType(engine::InputField::ContentType::INTEGER_NUMBER);
  field->textComponent = ui::Label(ui::StretchedObject(scene, "Text", go->transform()), "", 56,
                                   engine::Color(0, 0, 0, 1), engine::TextAnchor::MIDDLE_CENTER);
  // Deactivates the canvas object only; the reader sits on its parent.
  root->SetActive(false);
  // Without this link CreateLevel logs an error and reads nothing.
  reader->inputField = field;
  return reader;
}
