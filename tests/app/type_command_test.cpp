// The runner's "type NAME TEXT" on a small scene of validating fields: it focuses the one shown
// input field under the named object and types the text a character at a time through the
// field's filter (the card number is grouped as it grows), keeps the blanks inside the text,
// refuses what it cannot type into, and never repeats the text in its message. The game's own
// runner has the command.
#include "app/type_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_hooks.h"
#include "deposit/notice_input_field.h"
#include "deposit/notice_input_field_look.h"
#include "platform/core/game_object.h"
#include "platform/core/player_prefs.h"
#include "platform/core/scene.h"
#include "platform/session/game_session.h"
#include "platform/session/script.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "tests/app/child_process.h"
#include "tests/app/game_process_test.h"
#include "tests/support/scratch_dir.h"

namespace {

using deposit::NIFType;
using deposit::NoticeInputField;

// The fields of the scene, kept while it lives.
std::vector<std::unique_ptr<NoticeInputField>>& Fields() {
  static std::vector<std::unique_ptr<NoticeInputField>> fields;
  return fields;
}

engine::InputField* Field(engine::Scene& scene, const char* path) {
  engine::GameObject* go = scene.Find(path);
  return go ? go->GetComponentInChildren<engine::InputField>(true) : nullptr;
}

void BuildFields(engine::Scene& scene) {
  engine::GameObject* root = scene.CreateObject("Canvas");
  root->AddComponent<engine::Canvas>();
  scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
  auto add = [&](engine::Transform* parent, const char* name, NIFType mode) {
    engine::GameObject* go = deposit::BuildNoticeInputFieldObject(scene, parent, name, "", mode);
    Fields().push_back(std::make_unique<NoticeInputField>(go->transform(), "", mode));
    return go;
  };
  add(root->transform(), "InputField_Number", NIFType::CardNumber);
  add(root->transform(), "Plain", NIFType::Null);
  // Found through an object above it.
  engine::GameObject* form = scene.CreateObject("Form", root->transform());
  add(form->transform(), "InputField_Email", NIFType::Email);
  engine::GameObject* pair = scene.CreateObject("Pair", root->transform());
  add(pair->transform(), "A", NIFType::Null);
  add(pair->transform(), "B", NIFType::Null);
  add(root->transform(), "Hidden", NIFType::Null)->SetActive(false);
  add(root->transform(), "Locked", NIFType::Null)
      ->GetComponent<engine::InputField>()
      ->interactable = false;
  add(root->transform(), "Fixed", NIFType::Null)->GetComponent<engine::InputField>()->readOnly =
      true;
}

class TypeCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RunOptions o;
    o.headless = true;
    o.dataDir = dir_.path();
    engine::GameHooks hooks;
    hooks.build = BuildFields;
    AddTypeCommand(hooks.commands);
    session_ = std::make_unique<engine::GameSession>(o, std::move(hooks));
    const engine::Result<> started = session_->Start();
    ASSERT_TRUE(started) << started.error();
  }
  void TearDown() override {
    Fields().clear();
    session_.reset();
    engine::PlayerPrefs::Close();
  }

  // Runs the script; the error of the line that failed, or "".
  std::string Run(const std::string& script) {
    std::istringstream in(script);
    auto commands = engine::ParseScript(in, session_->hooks().commands);
    if (!commands) return commands.error();
    std::ostringstream out;
    engine::ScriptRunner runner(*session_);
    return runner.Run(*commands, out).error();
  }
  std::string TextOf(const char* path) { return Field(session_->scene(), path)->text(); }

  test_support::ScratchDir dir_{"type-command-"};
  std::unique_ptr<engine::GameSession> session_;
};

TEST_F(TypeCommandTest, TypesThroughTheFieldsFilterAndFormatting) {
  EXPECT_EQ(Run("frames 1\n"
                "type InputField_Number 4242 4242x4242-4242\n"
                "type Plain  hello   big world  \n"
                "type Form Jo.Smith@Example.COM\n"),
            "");
  EXPECT_EQ(TextOf("Canvas/InputField_Number"), "4242 4242 4242 4242 ");
  EXPECT_EQ(TextOf("Canvas/Plain"), "hello   big world");  // inner blanks kept
  EXPECT_EQ(TextOf("Canvas/Form/InputField_Email"), "jo.smith@example.com");
  // The field typed into last keeps the focus, its caret at the end.
  engine::InputField* mail = Field(session_->scene(), "Canvas/Form/InputField_Email");
  EXPECT_TRUE(mail->isFocused());
  EXPECT_EQ(mail->caretPosition(), mail->length());

  // Typing again goes on where the caret is.
  EXPECT_EQ(Run("type Plain !\n"), "");
  EXPECT_EQ(TextOf("Canvas/Plain"), "hello   big world!");
}

TEST_F(TypeCommandTest, RefusesWhatItCannotTypeIntoWithoutRepeatingTheText) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"type\n", "line 1: type takes a field and a text: type NAME TEXT"},
      {"type Plain\n", "line 1: type takes a field and a text: type NAME TEXT"},
      {"type Plain   \n", "line 1: type takes a field and a text: type NAME TEXT"},
      {"type Nowhere 4242424242424242\n", "line 1: there is no shown input field under 'Nowhere'"},
      {"type Hidden 4242424242424242\n", "line 1: there is no shown input field under 'Hidden'"},
      {"type Pair 4242424242424242\n", "line 1: more than one input field is under 'Pair'"},
      {"type Locked 4242424242424242\n",
       "line 1: the input field under 'Locked' is not interactable"},
      {"type Fixed 4242424242424242\n", "line 1: the input field under 'Fixed' is read-only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Run(c.script), c.error);
  }
  EXPECT_EQ(TextOf("Canvas/Fixed"), "");
  EXPECT_EQ(TextOf("Canvas/Pair/A"), "");
}

class GameTypeCommandTest : public GameProcessTest {};

TEST_F(GameTypeCommandTest, TheGameRunnerHasTypeAndNeverEchoesTheText) {
  ChildResult r = RunChild({kBottles, "--headless", "--data-dir", DataDir(), "--pref", "Start=1"},
                           dir_, "frames 2\ntype InputField_Number 4242424242424242\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 2: there is no shown input field under 'InputField_Number'"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("4242"), std::string::npos) << r.err;
}

}  // namespace
