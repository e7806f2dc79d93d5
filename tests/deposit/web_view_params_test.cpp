/*
 * Checks how a WebViewParams turns page addresses into decisions: whether a payment has ended, and
 * which script to run on a page. Both work by looking for stored markers as plain substrings of
 * the address. Scripts arrive as Base64, so DeBase64JS has to run before a lookup can return
 * runnable text. Each test builds its own params, so no state passes between them.
 */
#include "deposit/web_view_params.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netkit/util/helper_funcs.h"
#include "tests/netkit/log_capture.h"

using deposit::WebViewParams;
using netkit::HelperFuncs;
using netkit::JavaScript;

namespace {

TEST(WebViewParams, EndMarkersMatchAnywhereInTheAddressByteForByte) {
  const struct {
    std::vector<std::string> markers;
    std::string address;
    // An empty marker is found in any non-empty address, yet an empty address never ends the
    // charge, even though an empty string contains an empty marker.
    bool end;
  } cases[] = {
      {{"/pay/done"}, "https://pay.invalid/pay/done", true},
      {{"/pay/done"}, "https://pay.invalid/pay/done/receipt?x=1", true},
      {{"result=success"}, "https://pay.invalid/return?id=4&result=success", true},
      {{"/cancel", "/done"}, "https://pay.invalid/done", true},
      {{"/done"}, "https://pay.invalid/DONE", false},
      {{"/Done"}, "https://pay.invalid/done", false},
      {{"/done"}, "https://pay.invalid/checkout", false},
      {{}, "https://pay.invalid/done", false},
      {{""}, "https://pay.invalid/checkout", true},
      {{""}, "", false},
      {{"/done"}, "", false},
  };
  for (const auto& c : cases) {
    WebViewParams p;
    p.sub_string = c.markers;
    EXPECT_EQ(p.CheckChargeEnd(c.address), c.end) << c.address;
  }
}

TEST(WebViewParams, ThePageScriptIsTheFirstWhoseMarkerIsInTheAddress) {
  WebViewParams p;
  // List order decides, so longer markers come first: the card address contains all three, and
  // with "/check" in front it would get "check" instead of "card".
  p.javascripts = {{"/checkout/card", "card"}, {"/checkout", "checkout"}, {"/check", "check"}};
  EXPECT_EQ(p.CheckEvaluateJavaScript("https://pay.invalid/checkout/card?s=1"), "card");
  EXPECT_EQ(p.CheckEvaluateJavaScript("https://pay.invalid/checkout"), "checkout");
  EXPECT_EQ(p.CheckEvaluateJavaScript("https://pay.invalid/check"), "check");
  EXPECT_EQ(p.CheckEvaluateJavaScript("https://pay.invalid/CHECKOUT"), "");
  EXPECT_EQ(WebViewParams{}.CheckEvaluateJavaScript("https://pay.invalid/checkout"), "");
}

TEST(WebViewParams, ScriptsAreDecodedInPlaceAndOneThatIsNotBase64IsLeftOut) {
  netkit_test::LogCapture log;
  WebViewParams p;
  // The broken entry sits ahead of a good one with the same marker, so the later lookup for "/b"
  // shows whether it was really removed, not just blanked.
  p.javascripts = {{"/a", HelperFuncs::StringToBase64String("function all(){}")},
                   {"/b", "not base64 %%"},
                   {"/b", HelperFuncs::StringToBase64String("var é = 1;")}};
  p.DeBase64JS();
  ASSERT_EQ(p.javascripts.size(), 2u);
  EXPECT_EQ(p.javascripts[0].sub_string, "/a");
  EXPECT_EQ(p.javascripts[0].script, "function all(){}");
  // The broken one no longer hides the next script for the same page.
  EXPECT_EQ(p.CheckEvaluateJavaScript("https://pay.invalid/b"), "var é = 1;");
  EXPECT_TRUE(log.Has("\"/b\" is not Base64 text")) << log.All();
  // "%%" occurs only in the broken script, so finding it would mean the message quoted the script
  // as well as its marker.
  EXPECT_FALSE(log.Has("%%")) << "no script text in the log";

  WebViewParams none;
  none.DeBase64JS();
  EXPECT_TRUE(none.javascripts.empty());
}

TEST(WebViewParams, TheDeveloperViewListsEveryScriptWithItsMarker) {
  WebViewParams p;
  EXPECT_EQ(p.JavaScriptsToString(), "");
  p.javascripts = {JavaScript{"/a", "one()"}, JavaScript{"/b", "two()"}};
  EXPECT_EQ(p.JavaScriptsToString(),
            " <size=36><color=#ff0000ff>sub_string=/a</color></size>\nscript=one()\n"
            " <size=36><color=#ff0000ff>sub_string=/b</color></size>\nscript=two()\n");
}

}  // namespace
