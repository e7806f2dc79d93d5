/*
 * Pins down which handlers an event calls, and in what order, as handlers are added and removed.
 * The tests subscribe delegates, fire with a Commodity and read back a string or counter the
 * handlers wrote. Unsubscribing goes by delegate equality, so the identity test states the rule
 * that the removal tests rest on.
 */
#include "netkit/event.h"

#include <gtest/gtest.h>

#include <string>

#include "netkit/callback_def.h"
#include "netkit/commodity.h"

using netkit::CallbackDef;
using netkit::Commodity;

namespace {

using ChargeEvent = netkit::Event<const Commodity&>;

struct Store {
  std::string calls;
  void OnSuccess(const Commodity& c) { calls += "S" + std::to_string(c.id); }
  void OnFailed(const Commodity& c) { calls += "F" + std::to_string(c.id); }
};

// Outlives each test, because a free function has no object to record into; a test must clear it
// before firing.
std::string freeCalls;
void FreeHandler(const Commodity& c) { freeCalls += "f" + std::to_string(c.id); }

TEST(Event, FiringAnEmptyEventDoesNothing) {
  ChargeEvent e;
  Commodity c;
  e.Invoke(c);
  EXPECT_EQ(e.Count(), 0u);
}

TEST(Event, SubscribedTwiceIsCalledTwiceAndOneUnsubscribeLeavesOne) {
  Store store;
  ChargeEvent e;
  const auto h = CallbackDef::OnCallBackParams1_Commodity::Bind<&Store::OnSuccess>(&store);
  e.Subscribe(h);
  e.Subscribe(h);
  Commodity c;
  c.id = 3;
  e.Invoke(c);
  EXPECT_EQ(store.calls, "S3S3");
  // A delegate bound anew to the same method of the same object is the same callback.
  e.Unsubscribe(CallbackDef::OnCallBackParams1_Commodity::Bind<&Store::OnSuccess>(&store));
  store.calls.clear();
  e.Invoke(c);
  EXPECT_EQ(store.calls, "S3");
}

TEST(Event, UnsubscribeRemovesTheLastOccurrence) {
  Store store;
  std::string order;
  ChargeEvent e;
  const CallbackDef::OnCallBackParams1_Commodity a = [&](const Commodity&) { order += "a"; };
  const CallbackDef::OnCallBackParams1_Commodity b = [&](const Commodity&) { order += "b"; };
  struct Step {
    const char* op;
    const CallbackDef::OnCallBackParams1_Commodity* handler;
    const char* firing;
  };
  e.Subscribe(a);
  e.Subscribe(b);
  e.Subscribe(a);
  e.Subscribe(b);
  // The steps run in sequence on one list, each starting from what the step before left. In the
  // first, removing the earliest a instead of the last would fire "bab".
  const Step steps[] = {
      {"-a", &a, "abb"},                   // a b a b -> a b b
      {"-b", &b, "ab"},                    // -> a b
      {"-a", &a, "b"},   {"-a", &a, "b"},  // not there: nothing changes
      {"-b", &b, ""},
  };
  for (const auto& s : steps) {
    e.Unsubscribe(*s.handler);
    order.clear();
    e.Invoke(Commodity{});
    EXPECT_EQ(order, s.firing) << s.op;
  }
}

TEST(Event, DelegateIdentity) {
  Store s1, s2;
  using D = CallbackDef::OnCallBackParams1_Commodity;
  EXPECT_TRUE((D::Bind<&Store::OnSuccess>(&s1) == D::Bind<&Store::OnSuccess>(&s1)));
  EXPECT_FALSE((D::Bind<&Store::OnSuccess>(&s1) == D::Bind<&Store::OnSuccess>(&s2)));
  EXPECT_FALSE((D::Bind<&Store::OnSuccess>(&s1) == D::Bind<&Store::OnFailed>(&s1)));
  EXPECT_TRUE((D(FreeHandler) == D(FreeHandler)));
  // A lambda delegate equals its copies but not a delegate made from another lambda, so whoever
  // wants to unsubscribe one must keep the delegate or a copy.
  const D lambda = [](const Commodity&) {};
  const D copy = lambda;
  const D other = [](const Commodity&) {};
  EXPECT_TRUE(lambda == copy);
  EXPECT_FALSE(lambda == other);
}

TEST(Event, FreeFunctionsAndOrder) {
  Store store;
  ChargeEvent e;
  freeCalls.clear();
  e.Subscribe(FreeHandler);
  e.Subscribe(CallbackDef::OnCallBackParams1_Commodity::Bind<&Store::OnFailed>(&store));
  Commodity c;
  c.id = 9;
  e.Invoke(c);
  EXPECT_EQ(freeCalls, "f9");
  EXPECT_EQ(store.calls, "F9");
  // The function name is converted to a new delegate here, and it still matches the subscribed
  // one.
  e.Unsubscribe(FreeHandler);
  e.Invoke(c);
  EXPECT_EQ(freeCalls, "f9");
}

TEST(Event, AHandlerThatUnsubscribesDuringFiringChangesOnlyLaterFirings) {
  ChargeEvent e;
  int calls = 0;
  CallbackDef::OnCallBackParams1_Commodity self;
  CallbackDef::OnCallBackParams1_Commodity second = [&](const Commodity&) { ++calls; };
  // This handler removes the other one, not itself. It runs first, yet second is still called in
  // that firing, giving calls = 1; the next firing leaves it at 1.
  self = [&](const Commodity&) { e.Unsubscribe(second); };
  e.Subscribe(self);
  e.Subscribe(second);
  e.Invoke(Commodity{});
  EXPECT_EQ(calls, 1);
  e.Invoke(Commodity{});
  EXPECT_EQ(calls, 1);
}

}  // namespace
