/*
 * Parses plain text levels into bottle records. Both ways in, Start and CreateLevel, end in
 * ReadLevel, which splits the text into rows, drops the closing character and passes each row to
 * ParseRow. Every read replaces both lists, so a run of reads leaves just the last level.
 */
#include "puzzle/level_generator1.h"

#include <charconv>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/ui/input_field.h"

namespace {

// A UTF-8 continuation byte belongs to the character before it: one character, one layer.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Drops the last character (a whole UTF-8 sequence) of a row, if it has one.
void DropLastCharacter(std::string& row) {
  while (!row.empty() && IsContinuationByte(row.back())) row.pop_back();
  // Removes the lead byte once its continuation bytes are gone; dropping a single byte could leave
  // half a character behind.
  if (!row.empty()) row.pop_back();
}

// Gives one part more than there are separators, so never an empty list: "01;;" gives "01", "" and
// "". ReadLevel relies on this when it uses rows[0] unchecked.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

std::string LevelGenerator1::TextLevelPath(int n) { return "Levels/" + std::to_string(n); }

// "01;-2" gives the bottles {0, 1} and {0, 2}. An empty row gives one empty bottle, not none.
std::vector<Level> LevelGenerator1::ParseRow(std::string_view row) {
  std::vector<Level> bottles;
  for (const std::string& piece : Split(row, ';')) {
    Level bottle;
    for (char c : piece) {
      if (IsContinuationByte(c)) continue;
      bottle.volumeIndex.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
    }
    bottles.push_back(std::move(bottle));
  }
  return bottles;
}

void LevelGenerator1::Start() { ReadLevel(3); }

void LevelGenerator1::ReadLevel(int mLevel) {
  // Cleared before loading, so a failed read cannot leave the previous level in place.
  levelInFirstRow.clear();
  levelInSecondRow.clear();
  const std::string path = TextLevelPath(mLevel);
  engine::Result<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Error("Text level " + engine::Log::Escape(path) + " is missing or unreadable");
    return;
  }
  std::vector<std::string> rows = Split(*text, '|');
  if (rows.size() == 1) DropLastCharacter(rows[0]);
  levelInFirstRow = ParseRow(rows[0]);
  if (rows.size() >= 2) {
    DropLastCharacter(rows[1]);
    levelInSecondRow = ParseRow(rows[1]);
  }
}

void LevelGenerator1::CreateLevel() {
  if (!inputField) {
    engine::Log::Error("LevelGenerator1 has no input field");
    return;
  }
  CreateLevelsFrom(inputField->text());
}

void LevelGenerator1::CreateLevelsFrom(std::string_view countText) {
  int count = 0;
  auto [end, error] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
  // Comparing `end` with the end of the text rejects trailing characters such as "12a"; a number
  // too large for an int sets `error`.
  if (error != std::errc() || end != countText.data() + countText.size() || count < 1) {
    engine::Log::Warning("Level count " + engine::Log::Escape(countText) +
                         " is not a whole number from 1 up");
    return;
  }
  // A missing level is logged and the loop goes on; if it is the last one, the lists end up empty.
  for (int level = 1; level <= count; ++level) ReadLevel(level);
}
