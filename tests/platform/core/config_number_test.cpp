// Checked configuration numbers: what is used and what is logged for values inside, at and
// outside their range, for values that are no numbers, and for the shapes ConfigValue reads.
#include "platform/core/config_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/config_value.h"
#include "platform/core/log.h"

namespace engine {
namespace {

using nlohmann::json;

// Collects the warning lines while it lives.
class Warnings {
 public:
  // SetSink returns the sink it replaces, which is kept for the destructor. While this object
  // lives, lines of other levels are dropped and warnings go to the list only.
  Warnings() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::WARNING) lines.emplace_back(text);
    });
  }
  // The installed sink points at this object, so it must be replaced before the object goes.
  // Collectors that overlap have to end in reverse order of creation.
  ~Warnings() { Log::SetSink(previous_); }
  std::vector<std::string> lines;

 private:
  Log::Sink previous_;
};

// The one line expected, or none for "".
std::vector<std::string> Lines(const char* line) {
  if (std::string(line).empty()) return {};
  return {line};
}

TEST(ConfigNumberTest, AValueOutsideItsRangeGivesTheDefaultWithOneLine) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    json value;
    double used;
    const char* line;  // "" when nothing is logged
  } cases[] = {
      {json(2.5), 2.5, ""},
      {json(1), 1, ""},
      {json(10), 10, ""},
      {json(0), 4, "size: 0 out of range, using 4"},
      {json(10.5), 4, "size: 10.5 out of range, using 4"},
      {json(-1e38), 4, "size: -1e+38 out of range, using 4"},
      {json(1e300), 4, "size: 1e+300 out of range, using 4"},
      {json("big"), 4, "size: not a number, using 4"},
      {json::array({1, 2}), 4, "size: not a number, using 4"},
      {json(true), 4, "size: not a number, using 4"},
      {json(), 4, ""},  // absent: the default, quietly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    // A fresh collector for each case, so the comparison also fails on a second line or on a line
    // left by the case before.
    Warnings w;
    // Both ends belong to the range: 1 and 10 are used as they are, 0 and 10.5 give 4. A boolean
    // is not taken for 0 or 1, and a null counts as absent.
    EXPECT_EQ(ConfigNumber::Read(c.value, "size", {1, 10}, 4), c.used);
    EXPECT_EQ(w.lines, Lines(c.line));
  }
  // What a float cannot hold is caught before it becomes infinite.
  Warnings w;
  // 1e39 is beyond the largest float, about 3.4e38. The check works on the double, so the line
  // shows 1e+39 and not inf.
  EXPECT_EQ(ConfigNumber::ReadFloat(json(1e39), "far", {-1e6, 1e6}, 3.2f), 3.2f);
  // NaN compares false with both bounds, so a test for "below the low end or above the high end"
  // alone would let it pass.
  EXPECT_EQ(ConfigNumber::Check("nan", std::nan(""), {0, 1}, 0.5), 0.5);
  // Infinity is refused even though the upper bound is itself infinite, so comparing with the
  // bounds is not enough here either.
  EXPECT_EQ(ConfigNumber::Check("inf", inf, {0, inf}, 1), 1);
  // A value whose default is more than one number: the line says what is used instead.
  EXPECT_TRUE(ConfigNumber::Usable(json(0.5), "key[1]", {0, 1}, "the default curve"));
  // Usable gives only the verdict and logs the line; applying the fallback named in the text is
  // left to the caller.
  EXPECT_FALSE(ConfigNumber::Usable(json(7), "key[1]", {0, 1}, "the default curve"));
  // Unlike Read, which takes a null quietly as absent, Usable reports it as not a number.
  EXPECT_FALSE(ConfigNumber::Usable(json(), "key[2]", {0, 1}, "the default curve"));
  EXPECT_EQ(w.lines,
            (std::vector<std::string>{
                "far: 1e+39 out of range, using 3.2", "nan: nan out of range, using 0.5",
                "inf: inf out of range, using 1", "key[1]: 7 out of range, using the default curve",
                "key[2]: not a number, using the default curve"}));
}

TEST(ConfigNumberTest, WholeNumbersRefuseFractionsAndWhatAnIntCannotHold) {
  const struct {
    json value;
    int used;
    const char* line;
  } cases[] = {
      {json(48), 48, ""},
      {json(48.0), 48, ""},
      {json(2147483647), 2147483647, ""},
      {json(48.5), 7, "fontSize: 48.5 not a whole number, using 7"},
      {json(2147483648.0), 7, "fontSize: 2147483648 out of range, using 7"},
      {json(18446744073709551615ull), 7, "fontSize: 1.8446744e+19 out of range, using 7"},
      {json(-1), 7, "fontSize: -1 out of range, using 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    Warnings w;
    // 48.0 passes because it has no fraction, while 48.5 is refused and not rounded. 2147483648.0
    // is one more than an int can hold, and converting it unchecked would be undefined. -1 fits an
    // int but lies below the range.
    EXPECT_EQ(ConfigNumber::ReadInt(c.value, "fontSize", {0, 2147483647}, 7), c.used);
    EXPECT_EQ(w.lines, Lines(c.line));
  }
}

TEST(ConfigValueTest, ListsAreCheckedEntryByEntryAndNamedByTheirPlace) {
  const json root = json::parse(R"({
    "rect": {"size": [0, 30], "pos": [5], "color": [0.5, 2, 0.5]},
    "table": [0, 0.2, 7, 0.6, 0.8, 1],
    "short": [1, 2],
    "list": [[1, 2], [3]]
  })");
  // The name given here heads each logged line, and every [] step adds to the path after it, as in
  // "config/sample.json rect.size[0]".
  const ConfigValue cfg(root, "config/sample.json");
  Warnings w;
  // Each entry is checked alone, and only a bad one takes the default's component: [0, 30] in 1 to
  // 100 gives 10 from the default and 30 from the file.
  const Vector2 size = cfg["rect"]["size"].Vec2({1, 100}, {10, 20});
  EXPECT_EQ(size.x, 10);
  EXPECT_EQ(size.y, 30);
  // A list of the wrong length is refused whole: the 5 is not used for x, and both components come
  // from the default.
  const Vector2 pos = cfg["rect"]["pos"].Vec2({-100, 100}, {1, 2});
  EXPECT_EQ(pos.x, 1);
  EXPECT_EQ(pos.y, 2);
  const Color color = cfg["rect"]["color"].ColorValue({1, 1, 1, 0.5f});
  EXPECT_EQ(color.g, 1);
  // The missing alpha becomes 1, not the 0.5 of the default colour.
  EXPECT_EQ(color.a, 1);  // three components: opaque
  // Five is the least length, not the exact one: the sixth entry is kept, and entry 2, a 7, is
  // replaced by the default's 0.4.
  EXPECT_EQ(cfg["table"].Floats(5, {0, 1}, {0, 0.2f, 0.4f, 0.6f, 0.8f}),
            (std::vector<float>{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}));
  // Two entries are fewer than four, so the whole default list is used and nothing of the file's.
  EXPECT_EQ(cfg["short"].Floats(4, {0, 10}, {9, 9, 9, 9}), (std::vector<float>{9, 9, 9, 9}));
  const Vector3 point = cfg["list"][0].Vec3({-10, 10}, {7, 7, 7});
  EXPECT_EQ(point.z, 0);  // two numbers: a point on z = 0
  EXPECT_EQ(cfg["list"][1].Vec2({-10, 10}, {4, 5}).y, 5);
  // Absent values give their defaults without a line.
  EXPECT_EQ(cfg["rect"]["missing"].Float({0, 1}, 0.25f), 0.25f);
  // An index past the end reads as absent, just like a missing key.
  EXPECT_EQ(cfg["list"][9].Vec2({0, 1}, {0.5f, 0.5f}).x, 0.5f);
  // A value with no JSON behind it can still be indexed and gives the default.
  EXPECT_EQ(ConfigValue()["any"].Int({0, 1}, 1), 1);
  // The full comparison also shows that the accepted and the absent values above logged nothing.
  EXPECT_EQ(w.lines, (std::vector<std::string>{
                         "config/sample.json rect.size[0]: 0 out of range, using 10",
                         "config/sample.json rect.pos: not a list of 2 numbers, using [1, 2]",
                         "config/sample.json rect.color[1]: 2 out of range, using 1",
                         "config/sample.json table[2]: 7 out of range, using 0.4",
                         "config/sample.json short: not a list of 4 numbers, using [9, 9, 9, 9]",
                         "config/sample.json list[1]: not a list of 2 numbers, using [4, 5]",
                     }));
}

}  // namespace
}  // namespace engine
