// The pending orders and the credited order numbers: what an answer does to an order, when an
// order is asked again and when it is given up, and the file in the data folder (missing,
// damaged, full, unwritable).
#include "deposit/order_book.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/netkit/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using deposit::OrderBook;
using deposit::OrderKey;
using deposit::OrderRoute;
using Outcome = OrderBook::Outcome;
using netkit_test::LogCapture;

constexpr double kNow = 1772870400;  // a Unix second on the kit's clock

OrderKey Pc(const std::string& no) { return {OrderRoute::PAY_CENTER, no}; }
OrderKey Gs(const std::string& no) { return {OrderRoute::GAME_SERVER, no}; }

std::vector<std::string> PendingNumbers(const OrderBook& book) {
  std::vector<std::string> numbers;
  for (const auto& o : book.pending()) numbers.push_back(o.key.orderNo);
  return numbers;
}

class OrderBookFileTest : public ::testing::Test {
 protected:
  std::string Path() const { return (dir_ / OrderBook::kFileName).string(); }
  std::string Read(const fs::path& path) const {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  test_support::ScratchDir scratch_{"bottles-orders-"};
  const fs::path dir_ = scratch_.path();
};

TEST(OrderBookAnswers, EachStateDecidesWhetherTheOrderIsCreditedLeavesOrStays) {
  const struct {
    const char* name;
    std::optional<std::int32_t> state;
    Outcome outcome;
    bool stays;
  } cases[] = {
      {"paid", 3, Outcome::CREDIT, false},
      {"pay failed", 2, Outcome::FINAL, false},
      {"paying back", 4, Outcome::FINAL, false},
      {"paid back", 5, Outcome::FINAL, false},
      {"cancelled", 9, Outcome::FINAL, false},
      {"created", 0, Outcome::PENDING, true},
      {"paying", 1, Outcome::PENDING, true},
      {"a state nobody named", 7, Outcome::PENDING, true},
      {"no answer (failed reply, no data, lost)", std::nullopt, Outcome::PENDING, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OrderBook book;
    book.Open("");
    book.Enter(Pc("PC-1"), 3, "paypal", kNow);
    EXPECT_EQ(book.Answered(Pc("PC-1"), c.state), c.outcome);
    EXPECT_EQ(book.Find(Pc("PC-1")) != nullptr, c.stays);
    EXPECT_EQ(book.creditedCount(), c.outcome == Outcome::CREDIT ? 1u : 0u);
  }
}

TEST(OrderBookAnswers, APaidOrderIsCreditedOnlyTheFirstTimeOnEachRoute) {
  OrderBook book;
  book.Open("");
  book.Enter(Pc("7"), 3, "paypal", kNow);
  book.Enter(Pc("7"), 5, "paypal", kNow);  // the same number again: one entry, the first pack
  ASSERT_EQ(book.pending().size(), 1u);
  EXPECT_EQ(book.pending()[0].packId, 3);
  book.Enter(Gs("7"), 3, "paypal", kNow);  // the other server's order of that number
  EXPECT_EQ(book.pending().size(), 2u);

  LogCapture log;
  EXPECT_EQ(book.Answered(Pc("7"), 3), Outcome::CREDIT);
  EXPECT_EQ(book.Answered(Pc("7"), 3), Outcome::ALREADY_CREDITED);
  EXPECT_EQ(log.lines.size(), 1u) << log.All();
  EXPECT_TRUE(log.Has("payCenter order 7 is paid and was credited before")) << log.All();
  // A credited order does not enter again, and a later state does not undo its credit.
  book.Enter(Pc("7"), 3, "paypal", kNow);
  EXPECT_EQ(book.Find(Pc("7")), nullptr);
  EXPECT_EQ(book.Answered(Pc("7"), 2), Outcome::FINAL);
  EXPECT_TRUE(book.IsCredited(Pc("7")));
  // The game server's order of the same number is its own.
  EXPECT_EQ(book.Answered(Gs("7"), 3), Outcome::CREDIT);
  EXPECT_EQ(book.creditedCount(), 2u);
  // Paid without ever being entered (a page shown without a launch): credited once too.
  EXPECT_EQ(book.Answered(Pc("8"), 3), Outcome::CREDIT);
  EXPECT_EQ(book.Answered(Pc("8"), 3), Outcome::ALREADY_CREDITED);
  // A game-server order without an id cannot be told from the next one: never kept.
  EXPECT_EQ(book.Answered(Gs(""), 3), Outcome::CREDIT);
  EXPECT_EQ(book.Answered(Gs(""), 3), Outcome::CREDIT);
  EXPECT_EQ(book.creditedCount(), 3u);
}

TEST(OrderBookAsks, AnOrderIsDueOnceAMinuteAndLeavesAfterTwentyAsksOrSevenDays) {
  OrderBook book;
  book.Open("");
  book.Enter(Pc("A"), 1, "paypal", kNow);
  book.Enter(Pc("B"), 2, "credit_card", kNow);
  // Not asked in this run yet: both are due (as at a start).
  EXPECT_EQ(book.Due(kNow).size(), 2u);
  book.Asked(Pc("A"), kNow);
  EXPECT_EQ(book.pending()[0].asks, 1);
  auto due = book.Due(kNow + 59);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].key.orderNo, "B");
  EXPECT_EQ(book.Due(kNow + 60).size(), 2u) << "a minute after its ask";

  // The twentieth ask without an answer is the last.
  LogCapture log;
  for (int i = 1; i < OrderBook::kMaxAsks; ++i) book.Asked(Pc("A"), kNow + 60.0 * i);
  EXPECT_EQ(book.Find(Pc("A"))->asks, 20);
  EXPECT_EQ(book.Answered(Pc("A"), 1), Outcome::PENDING);
  EXPECT_EQ(book.Find(Pc("A")), nullptr);
  EXPECT_TRUE(log.Has("payCenter order A is still unconfirmed after 20 asks")) << log.All();

  // Seven days after its launch an order leaves at the next look, with one line.
  const std::size_t lines = log.lines.size();
  EXPECT_EQ(book.Due(kNow + OrderBook::kMaxAgeSeconds - 1).size(), 1u);
  EXPECT_TRUE(book.Due(kNow + OrderBook::kMaxAgeSeconds).empty());
  EXPECT_TRUE(book.pending().empty());
  ASSERT_EQ(log.lines.size(), lines + 1);
  EXPECT_TRUE(log.Has("payCenter order B is still unconfirmed 7 days after its launch"));
  // An order that reached its twenty asks without any answer leaves at the next look too.
  book.Enter(Gs("C"), 1, "paypal", kNow);
  for (int i = 0; i < OrderBook::kMaxAsks; ++i) book.Asked(Gs("C"), kNow + 60.0 * i);
  EXPECT_TRUE(book.Due(kNow + 3600).empty());
  EXPECT_TRUE(log.Has("gameServer order C is still unconfirmed after 20 asks"));
}

TEST_F(OrderBookFileTest, TheFileIsReadAsItsStateSays) {
  std::string credited1005;
  for (int i = 0; i < 1005; ++i)
    credited1005 += std::string(i ? "," : "") + R"({"orderNo":"C)" + std::to_string(i) +
                    R"(","route":"payCenter"})";
  std::string credited1000;
  for (int i = 0; i < 1000; ++i)
    credited1000 += std::string(i ? "," : "") + R"({"orderNo":"C)" + std::to_string(i) +
                    R"(","route":"gameServer"})";
  const std::string onePending =
      R"({"orderNo":"PC-1","packId":3,"route":"payCenter","channel":"paypal",)"
      R"("createdAt":1772870400,"asks":2})";
  const struct {
    const char* name;
    std::optional<std::string> text;  // none: no file
    bool damaged;
    std::vector<std::string> pending;
    std::size_t credited;
  } cases[] = {
      {"missing", std::nullopt, false, {}, 0},
      {"empty book", R"({"pending":[],"credited":[]})", false, {}, 0},
      {"one pending order",
       R"({"pending":[)" + onePending + R"(],"credited":[]})",
       false,
       {"PC-1"},
       0},
      {"full: 1000 credited",
       R"({"pending":[],"credited":[)" + credited1000 + "]}",
       false,
       {},
       1000},
      {"more than the book keeps: the latest 1000",
       R"({"pending":[],"credited":[)" + credited1005 + "]}",
       false,
       {},
       1000},
      {"not JSON", std::string("{\"pending\":[") + onePending, true, {}, 0},
      {"empty file", std::string(), true, {}, 0},
      {"not an object", std::string("[]"), true, {}, 0},
      {"no credited list", R"({"pending":[]})", true, {}, 0},
      {"an order without a number",
       R"({"pending":[{"orderNo":"","packId":3,"route":"payCenter","channel":"paypal",)"
       R"("createdAt":1,"asks":0}],"credited":[]})",
       true,
       {},
       0},
      {"an order on an unknown route",
       R"({"pending":[{"orderNo":"X","packId":3,"route":"elsewhere","channel":"paypal",)"
       R"("createdAt":1,"asks":0}],"credited":[]})",
       true,
       {},
       0},
      {"asks that are not a count",
       R"({"pending":[{"orderNo":"X","packId":3,"route":"payCenter","channel":"paypal",)"
       R"("createdAt":1,"asks":-1}],"credited":[]})",
       true,
       {},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (c.text) std::ofstream(Path()) << *c.text;
    LogCapture log;
    OrderBook book;
    book.Open(Path());
    EXPECT_EQ(PendingNumbers(book), c.pending);
    EXPECT_EQ(book.creditedCount(), c.credited);
    EXPECT_EQ(log.Has("is damaged; starting with no pending orders"), c.damaged) << log.All();
    EXPECT_EQ(fs::exists(dir_ / "orders.json.damaged-1"), c.damaged) << "kept aside";
    if (c.damaged) {
      EXPECT_EQ(Read(dir_ / "orders.json.damaged-1"), *c.text);
    }

    // The next change writes the whole book, and it reads back the same.
    book.Enter(Pc("NEW"), 7, "cash_app", kNow);
    EXPECT_EQ(book.Answered(Pc("NEW"), 3), Outcome::CREDIT);
    OrderBook again;
    again.Open(Path());
    EXPECT_EQ(PendingNumbers(again), c.pending);
    EXPECT_EQ(again.creditedCount(), std::min<std::size_t>(c.credited + 1, 1000));
    EXPECT_TRUE(again.IsCredited(Pc("NEW")));
    EXPECT_FALSE(fs::exists(Path() + ".tmp"));
    if (c.credited == 1000) {
      // Full: the oldest number gave way to the newest.
      EXPECT_FALSE(again.IsCredited(c.name[0] == 'f' ? Gs("C0") : Pc("C5")));
      EXPECT_TRUE(again.IsCredited(c.name[0] == 'f' ? Gs("C1") : Pc("C6")));
    }
  }
}

TEST_F(OrderBookFileTest, AnOrderKeepsWhatItNeedsAcrossRunsAndAnUnwritableFolderKeepsItInMemory) {
  {
    OrderBook book;
    book.Open(Path());
    book.Enter(Gs("paypal_501"), 3, "paypal", kNow + 0.7);
    book.Asked(Gs("paypal_501"), kNow + 5);
  }
  EXPECT_EQ(Read(Path()),
            "{\n \"pending\": [\n  {\n   \"orderNo\": \"paypal_501\",\n   \"packId\": 3,\n"
            "   \"route\": \"gameServer\",\n   \"channel\": \"paypal\",\n"
            "   \"createdAt\": 1772870400,\n   \"asks\": 1\n  }\n ],\n \"credited\": []\n}\n");
  OrderBook next;
  next.Open(Path());
  ASSERT_EQ(next.pending().size(), 1u);
  EXPECT_FALSE(next.pending()[0].lastAsk) << "a new run has not asked it yet";
  EXPECT_EQ(next.Due(kNow + 6).size(), 1u);

  LogCapture log;
  OrderBook stuck;
  stuck.Open((dir_ / "no-such-folder" / OrderBook::kFileName).string());
  stuck.Enter(Pc("PC-2"), 1, "paypal", kNow);
  EXPECT_TRUE(log.Has("orders: the pending orders could not be saved")) << log.All();
  EXPECT_EQ(PendingNumbers(stuck), std::vector<std::string>{"PC-2"});
}

}  // namespace
