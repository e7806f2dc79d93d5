/*
 * Joins a game object to a lazily made WebViewBackend: calls go down to the backend, and its
 * reports come back through the Host overrides, which reach the handlers only while Listening()
 * holds. Settings are also kept in the component, so they can change before a backend exists and
 * are sent when backend() makes one. Scripts find their completions again by identifier in
 * pending_. Once closed_ is set it stays set, and no new backend is made.
 */
#include "platform/webview/web_view.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/webview/scripted_web_view_platform.h"
#include "platform/webview/web_page_address.h"

namespace engine {

namespace {

std::shared_ptr<WebViewPlatform>& Installed() {
  static std::shared_ptr<WebViewPlatform> platform;
  return platform;
}

// One counter serves all views, so identifiers differ across views too; the first is "1". It has
// no lock and relies on main thread use.
std::string NextIdentifier() {
  static unsigned long long next = 0;
  return std::to_string(++next);
}

}  // namespace

std::shared_ptr<WebViewPlatform> WebView::SetPlatform(std::shared_ptr<WebViewPlatform> platform) {
  std::shared_ptr<WebViewPlatform> previous = std::move(Installed());
  Installed() = std::move(platform);
  return previous;
}

WebViewPlatform& WebView::Platform() {
  if (!Installed()) Installed() = std::make_shared<ScriptedWebViewPlatform>();
  return *Installed();
}

// Members not listed start at their defaults, so a clone of a closed view is open, has nothing
// pending and makes its own backend.
WebView::WebView(const WebView& other)
    : Component(other),
      frameSize(other.frameSize),
      backgroundColor_(other.backgroundColor_),
      showSpinnerWhileLoading_(other.showSpinnerWhileLoading_) {}

WebView::~WebView() = default;

WebViewBackend* WebView::backend() {
  if (closed_) return nullptr;
  if (!backend_) {
    backend_ = Platform().CreateBackend(*this);
    backend_->SetFrameSize(frameSize);
    // Remembering the area sent here lets SendPageArea stay quiet until it changes.
    sentArea_ = pageArea();
    backend_->SetPageArea(sentArea_);
    backend_->SetBackgroundColor(backgroundColor_);
    backend_->SetShowSpinnerWhileLoading(showSpinnerWhileLoading_);
  }
  return backend_.get();
}

void WebView::Load(const std::string& url) {
  if (closed_) return;
  if (!WebPageAddress::IsWebPage(url)) {
    Log::Warning("webview: refused to load an address that is not an http or https page");
    // Posted rather than raised here, so the handler never runs inside Load. The view may be gone
    // when the queue runs, hence the Ref and the null test. The backend is not touched, so a page
    // already shown stays.
    MainThreadQueue::Main().Post([view = Ref<WebView>(this)] {
      if (WebView* v = view.get()) v->RaiseRefused();
    });
    return;
  }
  backend()->Load(url);
}

void WebView::GoBack() {
  if (WebViewBackend* b = backend()) b->GoBack();
}

void WebView::Stop() {
  if (WebViewBackend* b = backend()) b->Stop();
}

void WebView::CleanCache() {
  if (WebViewBackend* b = backend()) b->CleanCache();
}

void WebView::Hide() {
  // Tests backend_ instead of calling backend(), which would make a native side only to hide it.
  if (backend_) backend_->Hide();
}

void WebView::SetBackgroundColor(Color color) {
  backgroundColor_ = color;
  if (backend_) backend_->SetBackgroundColor(color);
}

void WebView::SetShowSpinnerWhileLoading(bool show) {
  showSpinnerWhileLoading_ = show;
  if (backend_) backend_->SetShowSpinnerWhileLoading(show);
}

// The backend outlives Close() until OnDestroy, so closed_ is tested as well. Asking for the
// address never makes a backend.
std::string WebView::url() const { return backend_ && !closed_ ? backend_->Url() : std::string(); }

std::string WebView::AddJavaScript(const std::string& script, ScriptCompletion completion) {
  return Run(true, script, std::move(completion));
}

std::string WebView::EvaluateJavaScript(const std::string& script, ScriptCompletion completion) {
  return Run(false, script, std::move(completion));
}

std::string WebView::Run(bool add, const std::string& script, ScriptCompletion completion) {
  std::string identifier = NextIdentifier();
  WebViewBackend* b = backend();
  if (!b) return identifier;  // closed: the completion never runs
  // Stored before the script is handed over, so its report finds an entry. An empty completion is
  // stored too and is skipped when the result arrives.
  pending_[identifier] = std::move(completion);
  if (add) {
    b->AddJavaScript(identifier, script);
  } else {
    b->EvaluateJavaScript(identifier, script);
  }
  return identifier;
}

void WebView::OnEnable() {
  if (WebViewBackend* b = backend()) {
    // The object may have moved while inactive, so the area is brought up to date before the page
    // shows.
    SendPageArea();
    b->Show();
  }
}

void WebView::LateUpdate() { SendPageArea(); }

std::optional<UiRect> WebView::pageArea() {
  RectTransform* rect = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  return rect->WorldBounds();
}

void WebView::SendPageArea() {
  if (!backend_ || closed_) return;
  std::optional<UiRect> area = pageArea();
  // Comparing the optionals also notices a RectTransform that was added or removed, since a
  // rectangle never equals none.
  if (area == sentArea_) return;
  sentArea_ = area;
  backend_->SetPageArea(area);
}

void WebView::OnDisable() {
  if (backend_) backend_->Hide();
}

void WebView::OnDestroy() {
  // Waiting completions are dropped without running, together with whatever they captured.
  pending_.clear();
  backend_.reset();
}

// destroyPending() covers the time between the request to destroy the object and OnDestroy, when
// the backend still exists and may report.
bool WebView::Listening() const {
  return !closed_ && !(gameObject() && gameObject()->destroyPending());
}

void WebView::Close() {
  if (closed_) return;
  // Set before the steps below, so a repeated Close() returns at once and backend() gives null
  // from here on.
  closed_ = true;
  pending_.clear();
  // The native side goes with the component at the end of the frame: the backend may be the
  // one whose callback is running now.
  if (backend_) backend_->Hide();
  if (GameObject* go = gameObject(); go && go->scene()) go->scene()->Destroy(this);
}

// Going through PageError applies the Listening() test at delivery: a view closed after the
// refused Load raises nothing.
void WebView::RaiseRefused() { PageError(kAddressRefused, kAddressRefusedMessage); }

void WebView::PageStarted(const std::string& url) {
  if (Listening() && onPageStarted) onPageStarted(*this, url);
}

void WebView::PageFinished(int statusCode, const std::string& url) {
  if (Listening() && onPageFinished) onPageFinished(*this, statusCode, url);
}

void WebView::PageError(int errorCode, const std::string& message) {
  if (Listening() && onPageError) onPageError(*this, errorCode, message);
}

void WebView::ProgressChanged(float progress) {
  if (Listening() && onProgress) onProgress(*this, progress);
}

void WebView::MessageReceived(const std::string& message) {
  if (Listening() && onMessage) onMessage(*this, message);
}

void WebView::CloseRequested() {
  if (!Listening()) return;
  if (!onShouldClose || onShouldClose(*this)) Close();
}

void WebView::DownloadStarted(const std::string& url) {
  if (Listening() && onDownloadStarted) onDownloadStarted(*this, url);
}

void WebView::DownloadFinished(const WebViewDownload& download) {
  if (Listening() && onDownloadFinished) onDownloadFinished(*this, download);
}

void WebView::ScriptCompleted(const WebViewScriptResult& result) {
  if (!Listening()) return;
  auto found = pending_.find(result.identifier);
  if (found == pending_.end()) return;
  // Moved out and erased before the call, because the completion may run another script, which
  // adds to pending_, or lead to the view closing, which clears it. A second report with the same
  // identifier then finds no entry and is ignored.
  ScriptCompletion completion = std::move(found->second);
  pending_.erase(found);
  if (completion) completion(result);
}

}  // namespace engine
