/*
 * Runs small functions that succeed or fail on request through Result and checks what the caller
 * sees: the value, the message, and how ENGINE_TRY hands a failure upwards.
 */
#include "platform/core/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::Error;
using engine::Result;

Result<int> Parse(const std::string& text) {
  if (text.empty()) return Error{"empty text"};
  return std::stoi(text);
}

// Two steps in a row: the first failure is passed on as it is, the second step never runs.
int secondSteps = 0;
Result<std::string> Doubled(const std::string& text) {
  // On a failure ENGINE_TRY returns the error from Doubled at once; otherwise it yields the int.
  // "21" gives 21 and then "42", while "" leaves before secondSteps is raised.
  const int n = ENGINE_TRY(Parse(text));
  ++secondSteps;
  return std::to_string(2 * n);
}

Result<> Check(bool fine) {
  if (!fine) return Error{"not fine"};
  // For a Result without a value, {} means success.
  return {};
}

Result<int> Checked(bool fine) {
  ENGINE_TRY(Check(fine));
  return 7;
}

TEST(Result, HoldsAValueOrAnErrorWithItsMessage) {
  const Result<int> good = Parse("41");
  ASSERT_TRUE(good.ok());
  EXPECT_TRUE(static_cast<bool>(good));
  EXPECT_EQ(good.value(), 41);
  EXPECT_EQ(*good, 41);
  EXPECT_TRUE(good.error().empty());

  const Result<int> bad = Parse("");
  EXPECT_FALSE(bad.ok());
  EXPECT_EQ(bad.error(), "empty text");
  EXPECT_EQ(bad.value(), 0) << "a failed step reads as the default value";
  EXPECT_EQ(bad.value_or(-1), -1);
  EXPECT_EQ(good.value_or(-1), 41);
}

TEST(Result, ATextValueIsNeverTakenForAnError) {
  const Result<std::string> text = std::string("why");
  // Only an Error makes a failure, so a bare literal becomes the text value even though Error is
  // also built from text.
  const Result<std::string> literal = "why";
  const Result<std::string> error = Error{"why"};
  EXPECT_TRUE(text.ok());
  EXPECT_TRUE(literal.ok());
  EXPECT_EQ(*literal, "why");
  EXPECT_FALSE(error.ok());
  EXPECT_EQ(error.error(), "why");
  EXPECT_EQ(error.value(), "");
}

TEST(Result, TryPassesTheFirstErrorOnAndStopsThere) {
  secondSteps = 0;
  EXPECT_EQ(Doubled("21").value(), "42");
  EXPECT_EQ(secondSteps, 1);
  const Result<std::string> failed = Doubled("");
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(failed.error(), "empty text");
  EXPECT_EQ(secondSteps, 1);

  EXPECT_EQ(Checked(true).value(), 7);
  EXPECT_EQ(Checked(false).error(), "not fine");
}

TEST(Result, MovesItsValueOut) {
  Result<std::unique_ptr<int>> held = std::make_unique<int>(5);
  // A unique_ptr cannot be copied, so value() has to be called on the moved Result to give up
  // ownership.
  std::unique_ptr<int> taken = std::move(held).value();
  ASSERT_TRUE(taken);
  EXPECT_EQ(*taken, 5);
}

}  // namespace
