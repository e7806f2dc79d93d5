/*
 * Checks in what order and how often an event calls its listeners, and when two callbacks count as
 * equal, which decides what RemoveListener takes out. Each test adds callbacks bound to methods,
 * free functions or lambdas, fires the event and reads short strings or counters that the handlers
 * filled. The free handler writes to a file-wide string, which its test clears first.
 */
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/callback.h"

namespace {

// A record of the kind an event carries.
struct Item {
  int id = 0;
};
using Handler = engine::Callback<void(const Item&)>;
using ItemEvent = engine::Event<const Item&>;

struct Store {
  std::string calls;
  void OnSuccess(const Item& c) { calls += "S" + std::to_string(c.id); }
  void OnFailed(const Item& c) { calls += "F" + std::to_string(c.id); }
};

std::string freeCalls;
void FreeHandler(const Item& c) { freeCalls += "f" + std::to_string(c.id); }

TEST(Event, FiringAnEmptyEventDoesNothing) {
  ItemEvent e;
  Item c;
  e.Invoke(c);
  EXPECT_EQ(e.listenerCount(), 0);
}

TEST(Event, SubscribedTwiceIsCalledTwiceAndOneUnsubscribeLeavesOne) {
  Store store;
  ItemEvent e;
  const auto h = Handler::Bind<&Store::OnSuccess>(&store);
  e.AddListener(h);
  e.AddListener(h);
  Item c;
  c.id = 3;
  e.Invoke(c);
  EXPECT_EQ(store.calls, "S3S3");
  // A callback bound anew to the same method of the same object is the same callback.
  e.RemoveListener(Handler::Bind<&Store::OnSuccess>(&store));
  // Emptied so that the string shows the second firing alone.
  store.calls.clear();
  e.Invoke(c);
  EXPECT_EQ(store.calls, "S3");
}

TEST(Event, UnsubscribeRemovesTheLastOccurrence) {
  Store store;
  std::string order;
  ItemEvent e;
  // Kept as named callbacks because a lambda equals only copies of itself; the same text written
  // again at removal would match nothing.
  const Handler a = [&](const Item&) { order += "a"; };
  const Handler b = [&](const Item&) { order += "b"; };
  struct Step {
    const char* op;
    const Handler* handler;
    const char* firing;
  };
  e.AddListener(a);
  e.AddListener(b);
  e.AddListener(a);
  e.AddListener(b);
  const Step steps[] = {
      {"-a", &a, "abb"},                   // a b a b -> a b b
      {"-b", &b, "ab"},                    // -> a b
      {"-a", &a, "b"},   {"-a", &a, "b"},  // not there: nothing changes
      {"-b", &b, ""},
  };
  // The steps build on one another, since the event keeps its list between them. The first turns a
  // b a b into a b b; removing the first match instead would leave b a b.
  for (const auto& s : steps) {
    e.RemoveListener(*s.handler);
    order.clear();
    e.Invoke(Item{});
    EXPECT_EQ(order, s.firing) << s.op;
  }
}

TEST(Event, CallbackIdentity) {
  Store s1, s2;
  using D = Handler;
  EXPECT_TRUE((D::Bind<&Store::OnSuccess>(&s1) == D::Bind<&Store::OnSuccess>(&s1)));
  EXPECT_FALSE((D::Bind<&Store::OnSuccess>(&s1) == D::Bind<&Store::OnSuccess>(&s2)));
  EXPECT_FALSE((D::Bind<&Store::OnSuccess>(&s1) == D::Bind<&Store::OnFailed>(&s1)));
  EXPECT_TRUE((D(FreeHandler) == D(FreeHandler)));
  const D lambda = [](const Item&) {};
  const D copy = lambda;
  // Same body as the first lambda, yet a different callback: equality follows copying, not what
  // the code does.
  const D other = [](const Item&) {};
  EXPECT_TRUE(lambda == copy);
  EXPECT_FALSE(lambda == other);
}

TEST(Event, FreeFunctionsAndOrder) {
  Store store;
  ItemEvent e;
  freeCalls.clear();
  e.AddListener(FreeHandler);
  e.AddListener(Handler::Bind<&Store::OnFailed>(&store));
  Item c;
  c.id = 9;
  e.Invoke(c);
  EXPECT_EQ(freeCalls, "f9");
  EXPECT_EQ(store.calls, "F9");
  // The function is wrapped in a new callback here and still matches the one added, because equal
  // function pointers make equal callbacks.
  e.RemoveListener(FreeHandler);
  e.Invoke(c);
  EXPECT_EQ(freeCalls, "f9");
}

TEST(Event, AHandlerThatUnsubscribesDuringFiringChangesOnlyLaterFirings) {
  ItemEvent e;
  int calls = 0;
  Handler self;
  Handler second = [&](const Item&) { ++calls; };
  // Runs before second and removes it while the firing is still under way.
  self = [&](const Item&) { e.RemoveListener(second); };
  e.AddListener(self);
  e.AddListener(second);
  e.Invoke(Item{});
  // The firing in progress still reaches second; only the next one leaves it out, so the count
  // stays at 1.
  EXPECT_EQ(calls, 1);
  e.Invoke(Item{});
  EXPECT_EQ(calls, 1);
}

}  // namespace
