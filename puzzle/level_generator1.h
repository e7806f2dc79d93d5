#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "puzzle/level.h"

namespace engine {
class InputField;
}

// Authoring aid for level designers: reads levels written as plain text ("Levels/<n>") into
// the bottle records that level assets use. It keeps the last level read in its two lists and
// neither stores nor builds anything; the game's level loading does not use it.
//
// Text format: rows separated by "|" (only the first two are read); bottles of a row
// separated by ";" (adjacent separators or a trailing one make an empty bottle); one
// character per layer, bottom first: a decimal digit is the palette index, anything else
// (the "-" placeholder included) is index 0. The last character of the text ends it and is
// not data: it is dropped from the first row of a one-row text and from the second row of a
// longer one.
class LevelGenerator1 : public engine::Component {
  ENGINE_COMPONENT(LevelGenerator1)
 public:
  std::vector<Level> levelInFirstRow;
  std::vector<Level> levelInSecondRow;
  // Holds the number of levels CreateLevel reads; set in the scene.
  engine::Ref<engine::InputField> inputField;

  void Start() override;

  // Reads text level mLevel into the two lists. A missing asset is logged and leaves both
  // lists empty.
  void ReadLevel(int mLevel);
  // Reads the levels 1 to N in order, N being the whole number in inputField; afterwards the
  // lists hold level N. Anything but a whole number from 1 up is logged and reads nothing.
  void CreateLevel();

  // One row of the text format into bottles (the row as it stands, no character dropped).
  static std::vector<Level> ParseRow(std::string_view row);
  // The asset path of text level n: "Levels/" + n in decimal.
  static std::string TextLevelPath(int n);

 private:
  void CreateLevelsFrom(std::string_view countText);
};
