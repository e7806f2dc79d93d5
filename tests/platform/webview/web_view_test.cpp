/*
 * Drives the web view component against a scripted platform, so no browser or network takes part,
 * and checks the rules for which addresses a page may show. The fixture installs the platform and
 * builds an inactive template; a test clones it, and activating the clone makes the native page
 * that ScriptedWebView::Of returns. Tests then act from both sides: they call the view as a screen
 * would, and raise events on the page as a browser would. Events raised on the page reach the
 * view's handlers inside the raising call, while script completions and refused loads wait for the
 * next scene frame. That difference decides where a test needs Frame() before it checks a result.
 */
#include "platform/webview/web_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/webview/scripted_web_view.h"
#include "platform/webview/scripted_web_view_platform.h"
#include "platform/webview/web_page_address.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// A scene with a web-view template, as a screen holds one, on a fresh scripted platform.
class WebViewTest : public ::testing::Test {
 protected:
  // The platform goes in before any view exists, so that clones get their native side from it. The
  // platform and the log sink are process-wide, which is why the earlier ones are kept for
  // TearDown.
  void SetUp() override {
    previousPlatform = WebView::SetPlatform(platform);
    previousLog = Log::SetSink([](LogLevel, std::string_view) {});
    panel = scene.CreateObject("Panel");
    GameObject* temp = scene.CreateObject("WebViewTemp", panel->transform());
    // Switched off before the component is added, so the template never becomes active with a web
    // view on it and never makes a native page.
    temp->SetActive(false);
    templateView = temp->AddComponent<WebView>();
    templateView->frameSize = {320, 480};
    templateView->SetBackgroundColor({0.5f, 0.25f, 1, 1});
    templateView->SetShowSpinnerWhileLoading(true);
    scene.Begin();
  }
  // Puts back the process-wide state so that later tests do not run on this fixture's platform.
  // The scene is still alive here; it goes afterwards, with the fixture's members.
  void TearDown() override {
    WebView::SetPlatform(previousPlatform);
    Log::SetSink(previousLog);
  }

  // A clone of the template under the same parent, activated.
  WebView* Clone() {
    // The copy needs activating before it has a native page, so a test that wants
    // ScriptedWebView::Of to find one must come through here or activate the copy itself.
    GameObject* copy = scene.Instantiate(templateView->gameObject(), panel->transform());
    copy->SetActive(true);
    return copy->GetComponent<WebView>();
  }

  void Frame() { scene.Frame(kFrame); }

  // Declared ahead of the scene on purpose: members are destroyed in reverse order, so the
  // platform outlives the views that the scene still holds at the end.
  std::shared_ptr<ScriptedWebViewPlatform> platform = std::make_shared<ScriptedWebViewPlatform>();
  std::shared_ptr<WebViewPlatform> previousPlatform;
  Log::Sink previousLog;
  Scene scene;
  GameObject* panel = nullptr;
  WebView* templateView = nullptr;
};

// Cloning carries over the frame size, background colour and spinner setting, but not the
// handlers, so each clone has to be given its own.
TEST_F(WebViewTest, AClonedTemplateShowsWhenActiveWithTheTemplatesSettingsAndNothingElse) {
  templateView->onPageStarted = [](WebView&, const std::string&) { FAIL() << "copied handler"; };
  // The template itself never makes a native view.
  EXPECT_TRUE(platform->views().empty());

  WebView* view = Clone();
  ScriptedWebView* page = ScriptedWebView::Of(*view);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(platform->Latest(), page);
  // One page, not two: the clone's. The template still has none.
  EXPECT_EQ(platform->views().size(), 1u);
  EXPECT_TRUE(page->visible());
  EXPECT_EQ(page->frameSize().x, 320);
  EXPECT_EQ(page->frameSize().y, 480);
  EXPECT_EQ(page->backgroundColor(), Color(0.5f, 0.25f, 1, 1));
  EXPECT_TRUE(page->showSpinnerWhileLoading());
  EXPECT_FALSE(view->onPageStarted);
  // If the template's handler had been copied, this event would run it and fail the test.
  page->RaisePageStarted("https://pay.example/a");

  // Settings changed after the native page exists are passed on to it at once, without waiting for
  // a frame.
  view->SetBackgroundColor(Color::White());
  view->SetShowSpinnerWhileLoading(false);
  EXPECT_EQ(page->backgroundColor(), Color::White());
  EXPECT_FALSE(page->showSpinnerWhileLoading());

  // Hidden at once; deactivating hides too, and the next activation shows it again.
  view->Hide();
  // Hide() leaves the object active, so activating it again would be no change; the object has to
  // go off and on for the page to return.
  EXPECT_FALSE(page->visible());
  view->gameObject()->SetActive(false);
  view->gameObject()->SetActive(true);
  EXPECT_TRUE(page->visible());
  // Visibility follows the whole hierarchy: switching the parent off hides the page although the
  // view's own object stays switched on.
  panel->SetActive(false);
  EXPECT_FALSE(page->visible());
  panel->SetActive(true);
  EXPECT_TRUE(page->visible());

  view->GoBack();
  view->Stop();
  // A second call in a row shows that repeated calls are each forwarded and not merged: the count
  // must be 2.
  view->Stop();
  view->CleanCache();
  EXPECT_EQ(page->goBackCount(), 1);
  EXPECT_EQ(page->stopCount(), 2);
  EXPECT_EQ(page->cacheCleanCount(), 1);
}

TEST(WebPageAddressTest, OnlyHttpAndHttpsPagesWithAHost) {
  struct Case {
    const char* url;
    bool page;
  };
  const Case cases[] = {
      {"https://pay.example/checkout?order=1", true},
      {"http://127.0.0.1:8080/", true},
      {"HTTPS://PAY.EXAMPLE", true},
      {"http://user@host/x", true},
      {"", false},
      {"pay.example/checkout", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,<b>x</b>", false},
      {"about:blank", false},
      {"ftp://pay.example/", false},
      {"intent://pay#Intent;end", false},
      {"httpx://pay.example/", false},
      {"http:/pay.example", false},
      {"http://", false},
      {"https:///path", false},
      {"https://?q", false},
      {"https://pay.example/\nSet-Cookie: x", false},
      {"https://pay.example/\t", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebPageAddress::IsWebPage(c.url), c.page) << c.url;
  }
}

TEST(WebPageAddressTest, ThePageItselfShowsWebPagesAndFramesInsideItAlsoWhatStaysInThePage) {
  using Frame = WebPageAddress::Frame;
  struct Case {
    const char* url;
    bool top;    // the page itself may go there
    bool inner;  // a frame inside the page may
  };
  // Web pages may go anywhere; about:, data: and blob: may go into inner frames but not the page
  // itself. The scheme has to match whole, colon included, so "about" and "aboutx:blank" are
  // refused in both places, while "ABOUT:srcdoc" passes for a frame because letter case does not
  // count.
  const Case cases[] = {
      {"https://pay.example/return", true, true},
      {"HTTP://127.0.0.1:8080/x", true, true},
      {"about:blank", false, true},
      {"about:blank#/provider/return", false, true},
      {"ABOUT:srcdoc", false, true},
      {"data:text/html,<p>x</p>", false, true},
      {"blob:https://pay.example/5f0c-41", false, true},
      {"Blob:null/1", false, true},
      {"about", false, false},
      {"aboutx:blank", false, false},
      {"file:///etc/passwd", false, false},
      {"javascript:alert(1)", false, false},
      {"bottles-test:pay", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebPageAddress::MayShow(c.url, Frame::TOP), c.top) << c.url;
    EXPECT_EQ(WebPageAddress::MayShow(c.url, Frame::INNER), c.inner) << c.url;
  }
}

// A refused address is reported through onPageError, but neither the view's address nor the native
// page's list of loads changes.
TEST_F(WebViewTest, LoadRecordsAPageAndRefusesAnyOtherAddressWithAnErrorInTheNextFrame) {
  WebView* view = Clone();
  ScriptedWebView* page = ScriptedWebView::Of(*view);
  std::vector<int> errors;
  view->onPageError = [&](WebView& v, int code, const std::string& message) {
    EXPECT_EQ(&v, view);
    EXPECT_FALSE(message.empty());
    errors.push_back(code);
  };
  EXPECT_EQ(view->url(), "");
  view->Load("https://pay.example/checkout");
  // The address is set by Load itself, before the page has reported anything.
  EXPECT_EQ(view->url(), "https://pay.example/checkout");

  view->Load("file:///etc/passwd");
  view->Load("javascript:alert(1)");
  EXPECT_TRUE(errors.empty());  // never from inside the call
  Frame();
  // Two refusals before one frame give two errors; the second does not replace the first.
  EXPECT_EQ(errors, (std::vector<int>{WebView::kAddressRefused, WebView::kAddressRefused}));
  EXPECT_EQ(page->loads(), (std::vector<std::string>{"https://pay.example/checkout"}));
  EXPECT_EQ(view->url(), "https://pay.example/checkout");
  // Another frame with nothing new shows that the errors were delivered once and not kept.
  Frame();
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(WebViewTest, EventsReachTheirHandlersInOrderAndMoveTheAddress) {
  WebView* view = Clone();
  ScriptedWebView* page = ScriptedWebView::Of(*view);
  std::vector<std::string> seen;
  // Shared by the handlers below: checks that each is given the view it was set on, and puts all
  // kinds of event into one list so that their order can be compared.
  auto note = [&](WebView& v, const std::string& what) {
    EXPECT_EQ(&v, view);
    seen.push_back(what);
  };
  view->onPageStarted = [&](WebView& v, const std::string& url) { note(v, "started " + url); };
  view->onPageFinished = [&](WebView& v, int status, const std::string& url) {
    note(v, "finished " + std::to_string(status) + " " + url);
  };
  view->onPageError = [&](WebView& v, int code, const std::string& message) {
    note(v, "error " + std::to_string(code) + " " + message);
  };
  view->onProgress = [&](WebView& v, float p) { note(v, "progress " + std::to_string(p)); };
  view->onMessage = [&](WebView& v, const std::string& m) { note(v, "message " + m); };
  view->onDownloadStarted = [&](WebView& v, const std::string& url) { note(v, "download " + url); };
  view->onDownloadFinished = [&](WebView& v, const WebViewDownload& d) {
    note(v, "downloaded " + d.url + " " + d.path + " " + std::to_string(d.errorCode));
  };

  // Navigate plays a whole successful load: it raises page started and then page finished with
  // status 200. No frame runs in this test, so everything in the list arrived inside the raising
  // calls.
  page->Navigate("https://pay.example/return?status=ok");
  EXPECT_EQ(view->url(), "https://pay.example/return?status=ok");
  // A finished page moves the address even when its status is an error such as 404.
  page->RaisePageFinished(404, "https://pay.example/missing");
  EXPECT_EQ(view->url(), "https://pay.example/missing");
  // The address can also move with no event at all, so nothing for this step appears in the
  // expected list.
  page->SetUrl("https://pay.example/moved");
  EXPECT_EQ(view->url(), "https://pay.example/moved");
  page->RaisePageError(-1003, "host not found");
  page->RaiseProgress(0.5f);
  page->RaiseMessage("{\"a\":1}");
  page->RaiseDownloadStarted("https://pay.example/receipt.pdf");
  page->RaiseDownloadFinished({.url = "https://pay.example/receipt.pdf",
                               .path = "/downloads/receipt.pdf",
                               .errorCode = 0,
                               .error = {}});
  // std::to_string prints a float with six decimals, hence "0.500000" for a progress of 0.5.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "started https://pay.example/return?status=ok",
                      "finished 200 https://pay.example/return?status=ok",
                      "finished 404 https://pay.example/missing",
                      "error -1003 host not found",
                      "progress 0.500000",
                      "message {\"a\":1}",
                      "download https://pay.example/receipt.pdf",
                      "downloaded https://pay.example/receipt.pdf /downloads/receipt.pdf 0",
                  }));
}

// As the desktop browser does: the page itself never moves to an address that is not a web page.
TEST_F(WebViewTest, AScriptedPageThatMovesToAnotherKindOfAddressRaisesTheErrorAndStaysWhereItIs) {
  WebView* view = Clone();
  ScriptedWebView* page = ScriptedWebView::Of(*view);
  std::vector<std::string> seen;
  view->onPageStarted = [&](WebView&, const std::string& url) { seen.push_back("started " + url); };
  view->onPageFinished = [&](WebView&, int, const std::string& url) {
    seen.push_back("finished " + url);
  };
  view->onPageError = [&](WebView&, int code, const std::string& message) {
    seen.push_back("error " + std::to_string(code) + " " + message);
  };
  // Gives the view an address to stay on; the two events of this load are cleared so that each
  // step below starts from an empty list.
  page->Navigate("https://pay.example/checkout");
  seen.clear();
  for (const char* elsewhere : {"about:blank#/provider/return", "data:text/html,<p>x</p>",
                                "blob:https://pay.example/1", "javascript:done()"}) {
    SCOPED_TRACE(elsewhere);
    page->Navigate(elsewhere);
    // A single error, with no page started before it. It arrives inside Navigate, unlike the error
    // for a refused Load, which waits for the next frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"error -1 not an http or https page"}));
    EXPECT_EQ(view->url(), "https://pay.example/checkout");
    seen.clear();
  }
}

TEST_F(WebViewTest, TheNativeSideKnowsThePartOfThePictureThePageCoversAsItMoves) {
  // The template's own clone has no rectangle: its frame is frameSize.
  WebView* plain = Clone();
  EXPECT_FALSE(ScriptedWebView::Of(*plain)->pageArea());

  // Added to the template after the first clone was made, so later clones have a rectangle and
  // that one stays without.
  auto* rect = templateView->gameObject()->AddComponent<RectTransform>();
  rect->Set({0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, -170});
  WebView* view = Clone();
  ScriptedWebView* page = ScriptedWebView::Of(*view);
  RectTransform* own = view->gameObject()->GetComponent<RectTransform>();
  ASSERT_TRUE(page->pageArea());
  // No frame has run yet, so the area must have been handed over when the clone was activated. A
  // page that learned it later would first show in the wrong place.
  EXPECT_EQ(*page->pageArea(), own->WorldBounds()) << "known before the page first shows";
  EXPECT_EQ(view->pageArea(), own->WorldBounds());

  // The area changes: the native side hears of it by the end of the frame.
  own->SetSizeDelta({-40, -300});
  // Read after the size change and before the frame, so the comparison below is with the new area
  // and not the old one.
  const UiRect moved = own->WorldBounds();
  Frame();
  EXPECT_EQ(*page->pageArea(), moved);
}

TEST_F(WebViewTest, ScriptsCompleteInALaterFrameWithTheirIdentifiersAndTheQueuedResults) {
  WebView* view = Clone();
  ScriptedWebView* page = ScriptedWebView::Of(*view);
  std::vector<WebViewScriptResult> done;
  auto collect = [&](const WebViewScriptResult& r) { done.push_back(r); };

  // The returned identifier is how a caller matches a completion to its script, as one callback
  // may serve several scripts.
  const std::string first = view->AddJavaScript("function all(){}", collect);
  const std::string second = view->EvaluateJavaScript("setTimeout(all,1000);", collect);
  EXPECT_NE(first, second);
  EXPECT_TRUE(done.empty());  // never from inside the call
  // Both scripts wait at the native page until the frame completes them, in the order of the
  // calls.
  EXPECT_EQ(page->pendingScripts(), 2u);
  Frame();
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0].identifier, first);
  EXPECT_EQ(done[0].resultCode, "0");
  EXPECT_TRUE(done[0].Succeeded());
  EXPECT_EQ(done[1].identifier, second);
  EXPECT_EQ(done[1].resultCode, "0");
  EXPECT_EQ(done[1].data, "");

  // Queued results go to the next scripts in call order; then back to success.
  done.clear();
  // Two results are queued for three scripts: "a" takes code 5, "b" takes 0 with "42", and "c"
  // finds the queue empty and gets code 0 with no data. Added and evaluated scripts draw from the
  // same queue.
  platform->QueueScriptResult("5", "ReferenceError: all");
  platform->QueueScriptResult("0", "42");
  view->EvaluateJavaScript("a", collect);
  view->AddJavaScript("b", collect);
  view->EvaluateJavaScript("c", collect);
  // Already empty before the frame: a script takes its result when it is called, not when it
  // completes.
  EXPECT_EQ(platform->queuedScriptResults(), 0u);
  Frame();
  ASSERT_EQ(done.size(), 3u);
  EXPECT_EQ(done[0].resultCode, "5");
  EXPECT_FALSE(done[0].Succeeded());
  EXPECT_EQ(done[0].data, "ReferenceError: all");
  EXPECT_EQ(done[1].resultCode, "0");
  EXPECT_EQ(done[1].data, "42");
  EXPECT_EQ(done[2].resultCode, "0");
  EXPECT_EQ(done[2].data, "");

  // A hidden view's scripts still end.
  done.clear();
  view->gameObject()->SetActive(false);
  view->EvaluateJavaScript("d", collect);
  Frame();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].resultCode, "0");

  // The page records added and evaluated scripts in separate lists, each in call order. The
  // platform's totals below must agree with them: two added, four evaluated.
  EXPECT_EQ(page->scriptsAdded(), (std::vector<std::string>{"function all(){}", "b"}));
  EXPECT_EQ(page->evaluations(),
            (std::vector<std::string>{"setTimeout(all,1000);", "a", "c", "d"}));
  EXPECT_EQ(platform->scriptsAdded(), 2);
  EXPECT_EQ(platform->evaluations(), 4);
}

// What a payment screen does with a finished page: add its script, evaluate the page function
// a second later, and call it at once when that fails. Each step runs from the completion of the
// one before, one frame apart.
TEST_F(WebViewTest, ChainedScriptsFromCompletionsTakeTheQueuedResultsInTheOrderTheyRun) {
  WebView* view = Clone();
  ScriptedWebView* page = ScriptedWebView::Of(*view);
  std::vector<std::string> log;
  view->onPageFinished = [&](WebView& v, int, const std::string&) {
    // The callbacks hold the view by reference, which works because it lives through all the
    // frames run here. A callback that could outlast its view would need another kind of handle.
    v.AddJavaScript("function all(){}", [&log, &v](const WebViewScriptResult& added) {
      log.push_back("add " + added.resultCode);
      if (!added.Succeeded()) return;
      v.EvaluateJavaScript("setTimeout(all,1000);", [&log, &v](const WebViewScriptResult& r) {
        log.push_back("timeout " + r.resultCode);
        if (r.Succeeded()) return;
        v.EvaluateJavaScript("all();", [&log](const WebViewScriptResult& last) {
          log.push_back("all " + last.resultCode);
        });
      });
    });
  };
  // Results are taken as each script is called, so the add gets "0", the timeout gets "1", and the
  // final call, made when the queue is empty, succeeds by default.
  platform->QueueScriptResult("0");
  platform->QueueScriptResult("1", "timer refused");
  page->Navigate("https://pay.example/card");
  // Ends the add only. The script its callback starts waits for the next frame, so a chain of
  // three needs three frames.
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"add 0"}));
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"add 0", "timeout 1"}));
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"add 0", "timeout 1", "all 0"}));
  EXPECT_EQ(page->evaluations(), (std::vector<std::string>{"setTimeout(all,1000);", "all();"}));

  // A failed add evaluates nothing.
  log.clear();
  platform->QueueScriptResult("-1");
  page->Navigate("https://pay.example/card");
  Frame();
  // An extra frame, so that an evaluation wrongly started after the failed add would have time to
  // show up in the log.
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"add -1"}));
  // Still the two evaluations of the first run.
  EXPECT_EQ(page->evaluations().size(), 2u);
}

TEST_F(WebViewTest, TheCloseRequestClosesOnlyWhenTheHandlerAgrees) {
  WebView* view = Clone();
  ScriptedWebView* page = ScriptedWebView::Of(*view);
  GameObject* object = view->gameObject();
  bool answer = false;
  int asked = 0;
  view->onShouldClose = [&](WebView& v) {
    EXPECT_EQ(&v, view);
    ++asked;
    return answer;
  };
  // The handler's answer is false, so asking must have no other effect: the view stays open and
  // the page visible.
  page->RequestClose();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(view->closed());
  EXPECT_TRUE(page->visible());

  bool completed = false;
  bool started = false;
  // Left pending on purpose, to show below that closing drops the callbacks of unfinished scripts.
  view->EvaluateJavaScript("1", [&](const WebViewScriptResult&) { completed = true; });
  view->onPageStarted = [&](WebView&, const std::string&) { started = true; };
  answer = true;
  page->RequestClose();
  EXPECT_EQ(asked, 2);
  // The view counts as closed as soon as the request returns, although the component is removed
  // only at the end of the frame.
  EXPECT_TRUE(view->closed());
  EXPECT_FALSE(page->visible());  // hidden at once
  // Closed: nothing more arrives, calls do nothing.
  page->RaisePageStarted("https://pay.example/late");
  page->RequestClose();
  EXPECT_EQ(asked, 2);
  // The page is still used here, after the close. Keep such calls ahead of Frame(), after which
  // the platform has no views left.
  page->CompletePending();
  EXPECT_FALSE(completed);
  EXPECT_FALSE(started);
  view->Load("https://pay.example/again");
  // Nothing was loaded before the close, so an empty address shows that the late Load was ignored.
  EXPECT_EQ(view->url(), "");
  EXPECT_EQ(ScriptedWebView::Of(*view), nullptr);

  // The view goes at the end of the frame; its object stays.
  Ref<WebView> handle(view);
  // The frame is what removes the component, and the Ref turns false with it; the plain view
  // pointer must not be used from here on.
  Frame();
  EXPECT_FALSE(handle);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(object->GetComponent<WebView>(), nullptr);
  EXPECT_TRUE(platform->views().empty());
}

TEST_F(WebViewTest, WithoutAHandlerTheCloseRequestCloses) {
  WebView* view = Clone();
  // With no onShouldClose set, the request counts as agreed to.
  ScriptedWebView::Of(*view)->RequestClose();
  EXPECT_TRUE(view->closed());
}

TEST_F(WebViewTest, ADestroyedViewDropsWhatWasPendingAndFreesItsNativeSide) {
  WebView* view = Clone();
  ScriptedWebView* page = ScriptedWebView::Of(*view);
  bool completed = false;
  bool finished = false;
  view->onPageFinished = [&](WebView&, int, const std::string&) { finished = true; };
  view->EvaluateJavaScript("1", [&](const WebViewScriptResult&) { completed = true; });
  // Destroying takes effect in two steps: events stop reaching the handlers at once, and by the
  // end of the next frame the native page is gone from the platform. The event raised next falls
  // between the two.
  scene.Destroy(view->gameObject());
  page->RaisePageFinished(200, "https://pay.example/late");
  EXPECT_FALSE(finished);
  Frame();
  // The frame that would have completed the script must not run its callback, which belongs to a
  // view that is gone.
  EXPECT_FALSE(completed);
  EXPECT_TRUE(platform->views().empty());

  // The next clone is a fresh view.
  WebView* next = Clone();
  // One view, not two: the destroyed clone's page was not kept or reused, so the new one starts
  // with no recorded loads.
  EXPECT_EQ(platform->views().size(), 1u);
  EXPECT_TRUE(ScriptedWebView::Of(*next)->loads().empty());
}

TEST(WebViewPlatformTest, WithoutAnInstalledPlatformViewsAreScripted) {
  // Passing null removes the installed platform and returns it, so that it can be put back at the
  // end.
  std::shared_ptr<WebViewPlatform> previous = WebView::SetPlatform(nullptr);
  ScriptedWebViewPlatform* current = ScriptedWebViewPlatform::Current();
  ASSERT_NE(current, nullptr);
  // Compares addresses: the platform that views use must be the very object that Current()
  // returns, not just another of the same kind.
  EXPECT_EQ(&WebView::Platform(), current);
  WebView::SetPlatform(previous);
}

}  // namespace
}  // namespace engine
