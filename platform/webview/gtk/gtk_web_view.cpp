#include "platform/webview/gtk/gtk_web_view.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/webview/web_page_address.h"
#include "platform/webview/web_view.h"

// Last: Xlib's macros (None, Status, ...) would meet the names above.
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace engine {

namespace {

// The channels of window.webkit.messageHandlers.<name>.postMessage: the page's messages, and
// its window.close(). WebKit lets a page close itself only when it has no history, but a
// payment page says it is done after a few steps: every page's window.close() is routed here.
constexpr const char* kMessageChannel = "app";
// The part after the double colon must equal the channel's name, or the handler is not called for
// that channel.
constexpr const char* kMessageSignal = "script-message-received::app";
constexpr const char* kCloseChannel = "close";
constexpr const char* kCloseSignal = "script-message-received::close";
// The posted null carries nothing: the arrival of a message on this channel is the whole request.
constexpr const char* kCloseScript =
    "(function() {"
    "  var channel = window.webkit.messageHandlers.close;"
    "  window.close = function() { channel.postMessage(null); };"
    "})();";

// A std::string cannot be built from a null pointer, so a missing value becomes empty text.
std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

// Takes a string GLib allocated.
std::string TakeText(char* text) {
  // Copied before it is freed. g_free accepts null, so a null string simply gives empty text.
  std::string out = Text(text);
  g_free(text);
  return out;
}

bool TopFrameMayShow(std::string_view url) {
  return WebPageAddress::MayShow(url, WebPageAddress::Frame::TOP);
}

// A value that came back from the page, as text.
std::string ValueText(JSCValue* value) {
  // Strings, numbers and booleans become plain text, other values JSON. The number 5 and the
  // string "5" therefore look the same to the host, as do null, undefined and an empty string.
  if (!value || jsc_value_is_undefined(value) || jsc_value_is_null(value)) return {};
  if (jsc_value_is_string(value) || jsc_value_is_number(value) || jsc_value_is_boolean(value)) {
    return TakeText(jsc_value_to_string(value));
  }
  return TakeText(jsc_value_to_json(value, 0));
}

// A path from WebKit's destination of a download (a file URI, or already a path).
std::string DestinationPath(const char* destination) {
  std::string text = Text(destination);
  if (!WebPageAddress::HasScheme(text, "file")) return text;
  return TakeText(g_filename_from_uri(text.c_str(), nullptr, nullptr));
}

}  // namespace

struct GtkWebView::Impl : std::enable_shared_from_this<GtkWebView::Impl> {
  Impl(WebViewBackend::Host& h, std::shared_ptr<GtkHostWindow> w)
      : host(h), hostWindow(std::move(w)) {}

  WebViewBackend::Host& host;
  std::shared_ptr<GtkHostWindow> hostWindow;
  GtkWidget* window = nullptr;
  GtkWidget* spinner = nullptr;
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;
  WebKitWebContext* context = nullptr;
  GCancellable* cancellable = nullptr;
  bool spinnerWanted = false;
  bool loading = false;
  bool loadFailed = false;
  // The current load put the page itself on an address it may not show (see OnLoadChanged).
  bool loadRefused = false;
  // The last web page the page itself showed: what Url() reports while a refused address is
  // on its way out, and where the page goes back to.
  std::string lastPage;
  // Where the window goes (Place), and where it went last.
  Vector2 frameSize{540, 960};
  std::optional<UiRect> area;
  std::optional<ScreenRect> placedAt;
  bool overArea = false;
  // The application's window as GDK knows it, that this one is transient for.
  std::uint64_t parentId = 0;
  GdkWindow* parent = nullptr;

  void Place() {
    const int width = std::max(1, static_cast<int>(frameSize.x));
    const int height = std::max(1, static_cast<int>(frameSize.y));
    const HostWindow* game = hostWindow ? &hostWindow->window : nullptr;
    std::optional<ScreenRect> rect;
    if (game && game->known()) {
      if (area) rect = game->ScreenRectOf(*area);
      overArea = rect.has_value();
      if (!rect) {
        rect = ScreenRect{game->client.x + (game->client.width - width) / 2,
                          game->client.y + (game->client.height - height) / 2, width, height};
      }
    } else {
      overArea = false;
    }
    GtkWindow* w = GTK_WINDOW(window);
    // A title bar would lie over the controls above the area.
    if (gtk_window_get_decorated(w) == overArea) gtk_window_set_decorated(w, !overArea);
    gtk_window_set_skip_taskbar_hint(w, overArea);
    gtk_window_set_skip_pager_hint(w, overArea);
    if (rect == placedAt && rect) return;
    placedAt = rect;
    if (!rect) {
      gtk_window_set_position(w, GTK_WIN_POS_CENTER);
      gtk_window_set_default_size(w, width, height);
      gtk_window_resize(w, width, height);
      return;
    }
    // GTK counts in its own units, the screen's pixels divided by its scale.
    const int scale = std::max(1, gtk_widget_get_scale_factor(window));
    gtk_window_set_position(w, GTK_WIN_POS_NONE);
    gtk_window_set_default_size(w, std::max(1, rect->width / scale),
                                std::max(1, rect->height / scale));
    gtk_window_resize(w, std::max(1, rect->width / scale), std::max(1, rect->height / scale));
    gtk_window_move(w, rect->x / scale, rect->y / scale);
    StayInFrontOf(game->nativeId);
    gdk_display_flush(gtk_widget_get_display(window));
  }

  // Makes the window transient for the application's: window managers keep it in front of
  // that one, and move it to its desktop.
  void StayInFrontOf(std::uint64_t id) {
#ifdef GDK_WINDOWING_X11
    if (id == parentId) return;
    GdkDisplay* display = gtk_widget_get_display(window);
    if (!GDK_IS_X11_DISPLAY(display)) return;
    parentId = id;
    if (parent) g_object_unref(parent);
    parent =
        id ? gdk_x11_window_foreign_new_for_display(display, static_cast<Window>(id)) : nullptr;
    gtk_widget_realize(window);
    gdk_window_set_transient_for(gtk_widget_get_window(window), parent);
#else
    (void)id;
#endif
  }

  // Called after a change to either flag; the spinner turns only while it is both wanted and there
  // is a load to wait for.
  void UpdateSpinner() {
    if (spinnerWanted && loading) {
      gtk_widget_show(spinner);
      gtk_spinner_start(GTK_SPINNER(spinner));
    } else {
      gtk_spinner_stop(GTK_SPINNER(spinner));
      gtk_widget_hide(spinner);
    }
  }

  std::string Url() const {
    std::string url = Text(webkit_web_view_get_uri(view));
    return url.empty() || TopFrameMayShow(url) ? url : lastPage;
  }

  int StatusCode() const {
    // There is no main resource before the first load and no response until one arrives; both
    // cases give 0.
    WebKitWebResource* resource = webkit_web_view_get_main_resource(view);
    WebKitURIResponse* response = resource ? webkit_web_resource_get_response(resource) : nullptr;
    return response ? static_cast<int>(webkit_uri_response_get_status_code(response)) : 0;
  }

  void Refuse() {
    Log::Warning("webview: a page tried to go to an address that is not an http or https page");
    host.PageError(WebView::kAddressRefused, WebView::kAddressRefusedMessage);
  }

  // Takes the page back to the last web page it showed: one step back when that is the page
  // before, else that page loaded again.
  void ReturnToLastPage() {
    if (lastPage.empty()) return;
    WebKitBackForwardListItem* back =
        webkit_back_forward_list_get_back_item(webkit_web_view_get_back_forward_list(view));
    if (back && Text(webkit_back_forward_list_item_get_uri(back)) == lastPage) {
      webkit_web_view_go_back(view);
    } else {
      webkit_web_view_load_uri(view, lastPage.c_str());
    }
  }

  // The callbacks of the native objects; `self` is the Impl they were connected with.
  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error,
                               gpointer self);
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static void OnProgress(GObject*, GParamSpec*, gpointer self);
  static void OnClose(WebKitWebView*, gpointer self);
  static gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer self);
  static void OnProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                  gpointer self);
  static void OnMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
  static void OnCloseMessage(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer self);
  static void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer self);
};

namespace {

// A script under way; it finds the view gone if it was destroyed first.
struct ScriptCall {
  std::weak_ptr<GtkWebView::Impl> impl;
  std::string identifier;
  // Set for AddJavaScript, whose completion carries no value.
  bool added = false;
};

// WebKit calls this once for each script, also after a failure or a cancel, so the ScriptCall
// allocated for it is freed here on every path.
void OnScriptDone(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<ScriptCall> call(static_cast<ScriptCall*>(data));
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
  WebViewScriptResult done{.identifier = call->identifier, .resultCode = "0", .data = {}};
  if (error) {
    // WebKit's codes are never 0; keep "0" for success all the same.
    done.resultCode = error->code != 0 ? std::to_string(error->code) : "-1";
    done.data = Text(error->message);
    g_error_free(error);
  } else if (!call->added) {
    done.data = ValueText(value);
  }
  // The finish call hands over a reference to the value, or null when it failed.
  if (value) g_object_unref(value);
  // The locked pointer keeps the Impl alive through the host's callback, even if the host destroys
  // the view in it.
  if (auto impl = call->impl.lock()) impl->host.ScriptCompleted(done);
}

// A download of this view under way.
struct DownloadWatch {
  std::weak_ptr<GtkWebView::Impl> impl;
  std::string url;
  // Stays 0 unless OnDownloadFailed runs, which WebKit does before it signals the finish.
  int errorCode = 0;
  std::string error;
};

void OnDownloadFailed(WebKitDownload*, GError* error, gpointer data) {
  auto* watch = static_cast<DownloadWatch*>(data);
  // A code of 0 would be read as success by OnDownloadFinished, so a failure without a code is
  // stored as -1.
  watch->errorCode = error && error->code != 0 ? error->code : -1;
  watch->error = error ? Text(error->message) : "the download failed";
}

void OnDownloadFinished(WebKitDownload* download, gpointer data) {
  auto* watch = static_cast<DownloadWatch*>(data);
  auto impl = watch->impl.lock();
  if (!impl) return;
  WebViewDownload done{
      .url = watch->url, .path = {}, .errorCode = watch->errorCode, .error = watch->error};
  // The path is filled in only for a download that succeeded; after a failure it stays empty.
  if (done.errorCode == 0) done.path = DestinationPath(webkit_download_get_destination(download));
  impl->host.DownloadFinished(done);
}

// GLib calls this when it drops the "finished" handler, which is the one that owns the watch.
void FreeDownloadWatch(gpointer data, GClosure*) { delete static_cast<DownloadWatch*>(data); }

}  // namespace

void GtkWebView::Impl::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* impl = static_cast<Impl*>(self);
  if (event == WEBKIT_LOAD_STARTED) {
    impl->loading = true;
    impl->loadFailed = false;
    impl->loadRefused = false;
    impl->UpdateSpinner();
  } else if (event == WEBKIT_LOAD_COMMITTED) {
    // Only now is the new page's address the view's (a page that moves itself keeps the old
    // one until here).
    const std::string url = Text(webkit_web_view_get_uri(impl->view));
    if (TopFrameMayShow(url)) {
      impl->lastPage = url;
      impl->host.PageStarted(url);
      return;
    }
    // The page itself went to about: (or another address that has no response to refuse, see
    // OnDecidePolicy). WebKit asks about such a move exactly as about one of a frame inside the
    // page, and an empty document is in place before it says more: the move is refused now,
    // and the page goes back to where it was.
    impl->loadRefused = true;
    impl->Refuse();
    impl->ReturnToLastPage();
  } else if (event == WEBKIT_LOAD_FINISHED) {
    impl->loading = false;
    impl->UpdateSpinner();
    if (!impl->loadFailed && !impl->loadRefused) {
      impl->host.PageFinished(impl->StatusCode(), impl->Url());
    }
  }
}

gboolean GtkWebView::Impl::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error,
                                        gpointer self) {
  auto* impl = static_cast<Impl*>(self);
  // Set for a stopped load as well, which then reports neither an error nor a finished page.
  impl->loadFailed = true;
  // A load that was stopped, replaced by another, or turned into a download is no error.
  const bool stopped =
      g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
      g_error_matches(error, WEBKIT_POLICY_ERROR,
                      WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
  if (!stopped) impl->host.PageError(error->code, Text(error->message));
  // Handled: WebKit's own error page would be another load, with events of its own.
  return TRUE;
}

gboolean GtkWebView::Impl::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                          WebKitPolicyDecisionType type, gpointer self) {
  auto* impl = static_cast<Impl*>(self);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // The page itself shows web pages only: a blob: (or any other) document for the top frame
    // is refused here, before it replaces the page. Other responses: WebKit shows what it can
    // and downloads the rest.
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
    const std::string url =
        Text(webkit_uri_response_get_uri(webkit_response_policy_decision_get_response(response)));
    if (TopFrameMayShow(url)) return FALSE;
    webkit_policy_decision_ignore(decision);
    impl->Refuse();
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string url =
      Text(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    // WebKit does not say here which frame moves: what a frame inside the page may show goes
    // on, and the page itself is held to web pages when its new document arrives (the response
    // above, or the commit in OnLoadChanged).
    if (WebPageAddress::MayShow(url, WebPageAddress::Frame::INNER)) return FALSE;
    webkit_policy_decision_ignore(decision);
    impl->Refuse();
    return TRUE;
  }
  // A new window: the page opens in this view instead.
  webkit_policy_decision_ignore(decision);
  if (TopFrameMayShow(url)) {
    webkit_web_view_load_uri(impl->view, url.c_str());
  } else {
    impl->Refuse();
  }
  return TRUE;
}

void GtkWebView::Impl::OnProgress(GObject*, GParamSpec*, gpointer self) {
  auto* impl = static_cast<Impl*>(self);
  // WebKit's estimate runs from 0 to 1.
  impl->host.ProgressChanged(
      static_cast<float>(webkit_web_view_get_estimated_load_progress(impl->view)));
}

void GtkWebView::Impl::OnClose(WebKitWebView*, gpointer self) {
  static_cast<Impl*>(self)->host.CloseRequested();
}

// Closing the window is only a request to the host. Without the TRUE, GTK would destroy the window
// while the Impl still points to it and its children.
gboolean GtkWebView::Impl::OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<Impl*>(self)->host.CloseRequested();
  return TRUE;  // the window stays until the view lets it go
}

void GtkWebView::Impl::OnProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                           gpointer self) {
  auto* impl = static_cast<Impl*>(self);
  // Cleared here so that the spinner does not wait for a finish event from a process that has
  // ended.
  impl->loading = false;
  impl->UpdateSpinner();
  impl->host.PageError(static_cast<int>(reason), "the page's process ended");
}

void GtkWebView::Impl::OnMessage(WebKitUserContentManager*, WebKitJavascriptResult* result,
                                 gpointer self) {
  // The value is turned into text at once, as the result is WebKit's and is not kept past the
  // signal.
  static_cast<Impl*>(self)->host.MessageReceived(
      ValueText(webkit_javascript_result_get_js_value(result)));
}

void GtkWebView::Impl::OnCloseMessage(WebKitUserContentManager*, WebKitJavascriptResult*,
                                      gpointer self) {
  static_cast<Impl*>(self)->host.CloseRequested();
}

void GtkWebView::Impl::OnDownloadStarted(WebKitWebContext*, WebKitDownload* download,
                                         gpointer self) {
  auto* impl = static_cast<Impl*>(self);
  if (webkit_download_get_web_view(download) != impl->view) return;  // another view's
  auto* watch = new DownloadWatch;
  // Weak, because the download belongs to the context and can go on after this view is destroyed.
  watch->impl = impl->weak_from_this();
  watch->url = Text(webkit_uri_request_get_uri(webkit_download_get_request(download)));
  g_signal_connect(download, "failed", G_CALLBACK(OnDownloadFailed), watch);
  // Both handlers share one watch, but only this connection frees it. "finished" is signalled
  // after "failed" too, so the watch lasts until the stored error has been read.
  g_signal_connect_data(download, "finished", G_CALLBACK(OnDownloadFinished), watch,
                        FreeDownloadWatch, GConnectFlags(0));
  impl->host.DownloadStarted(watch->url);
}

GtkWebView::GtkWebView(WebViewBackend::Host& host, std::shared_ptr<GtkHostWindow> hostWindow)
    : impl(std::make_shared<Impl>(host, std::move(hostWindow))) {
  Impl* self = impl.get();
  if (self->hostWindow) self->hostWindow->views.push_back(this);
  self->cancellable = g_cancellable_new();
  self->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(self->window), Application::productName());
  gtk_window_set_position(GTK_WINDOW(self->window), GTK_WIN_POS_CENTER);
  gtk_window_set_keep_above(GTK_WINDOW(self->window), TRUE);
  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(self->window), overlay);

  self->view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(self->view));
  self->spinner = gtk_spinner_new();
  gtk_widget_set_size_request(self->spinner, 48, 48);
  gtk_widget_set_halign(self->spinner, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(self->spinner, GTK_ALIGN_CENTER);
  gtk_widget_set_no_show_all(self->spinner, TRUE);
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), self->spinner);

  g_signal_connect(self->view, "load-changed", G_CALLBACK(Impl::OnLoadChanged), self);
  g_signal_connect(self->view, "load-failed", G_CALLBACK(Impl::OnLoadFailed), self);
  g_signal_connect(self->view, "decide-policy", G_CALLBACK(Impl::OnDecidePolicy), self);
  g_signal_connect(self->view, "notify::estimated-load-progress", G_CALLBACK(Impl::OnProgress),
                   self);
  g_signal_connect(self->view, "close", G_CALLBACK(Impl::OnClose), self);
  g_signal_connect(self->view, "web-process-terminated", G_CALLBACK(Impl::OnProcessTerminated),
                   self);
  g_signal_connect(self->window, "delete-event", G_CALLBACK(Impl::OnDeleteEvent), self);

  self->content = webkit_web_view_get_user_content_manager(self->view);
  g_signal_connect(self->content, kMessageSignal, G_CALLBACK(Impl::OnMessage), self);
  webkit_user_content_manager_register_script_message_handler(self->content, kMessageChannel);
  g_signal_connect(self->content, kCloseSignal, G_CALLBACK(Impl::OnCloseMessage), self);
  webkit_user_content_manager_register_script_message_handler(self->content, kCloseChannel);
  WebKitUserScript* closeScript =
      webkit_user_script_new(kCloseScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(self->content, closeScript);
  webkit_user_script_unref(closeScript);
  self->context = webkit_web_view_get_context(self->view);
  g_signal_connect(self->context, "download-started", G_CALLBACK(Impl::OnDownloadStarted), self);
}

GtkWebView::~GtkWebView() {
  Impl* self = impl.get();
  // Scripts under way end (their callbacks find the view gone); no signal reaches this view
  // any more.
  g_cancellable_cancel(self->cancellable);
  g_object_unref(self->cancellable);
  g_signal_handlers_disconnect_by_data(self->context, self);
  g_signal_handlers_disconnect_by_data(self->content, self);
  webkit_user_content_manager_unregister_script_message_handler(self->content, kMessageChannel);
  webkit_user_content_manager_unregister_script_message_handler(self->content, kCloseChannel);
  g_signal_handlers_disconnect_by_data(self->view, self);
  g_signal_handlers_disconnect_by_data(self->window, self);
  gtk_widget_destroy(self->window);
  if (self->parent) g_object_unref(self->parent);
  if (self->hostWindow) std::erase(self->hostWindow->views, this);
}

void GtkWebView::Show() {
  impl->Place();
  gtk_widget_show_all(impl->window);
  impl->UpdateSpinner();
  gtk_window_present(GTK_WINDOW(impl->window));
}

void GtkWebView::Hide() { gtk_widget_hide(impl->window); }

void GtkWebView::Load(const std::string& url) { webkit_web_view_load_uri(impl->view, url.c_str()); }

void GtkWebView::GoBack() {
  if (webkit_web_view_can_go_back(impl->view)) webkit_web_view_go_back(impl->view);
}

void GtkWebView::Stop() { webkit_web_view_stop_loading(impl->view); }

// Clears the cache of the whole context, so other views that share it are affected too.
void GtkWebView::CleanCache() { webkit_web_context_clear_cache(impl->context); }

void GtkWebView::SetBackgroundColor(Color color) {
  // The channels of a GdkRGBA run from 0 to 1, so values outside are cut: 1.5 becomes 1.
  const GdkRGBA rgba{std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f),
                     std::clamp(color.b, 0.0f, 1.0f), std::clamp(color.a, 0.0f, 1.0f)};
  webkit_web_view_set_background_color(impl->view, &rgba);
}

void GtkWebView::SetShowSpinnerWhileLoading(bool show) {
  impl->spinnerWanted = show;
  impl->UpdateSpinner();
}

void GtkWebView::SetFrameSize(Vector2 size) {
  impl->frameSize = size;
  impl->Place();
}

void GtkWebView::SetPageArea(const std::optional<UiRect>& area) {
  impl->area = area;
  impl->Place();
}

void GtkWebView::Place() { impl->Place(); }

std::string GtkWebView::Url() const { return impl->Url(); }

void GtkWebView::AddJavaScript(const std::string& identifier, const std::string& script) {
  // The script's own value is dropped in the page: a value that cannot leave the page (a DOM
  // node) would otherwise fail an add that ran.
  const std::string body = script + "\n;void 0;";
  // The line break in the body ends a trailing // comment in the script, which would otherwise
  // swallow the added statement. The new ScriptCall passes to OnScriptDone, which frees it.
  webkit_web_view_evaluate_javascript(impl->view, body.c_str(), static_cast<gssize>(body.size()),
                                      nullptr, nullptr, impl->cancellable, OnScriptDone,
                                      new ScriptCall{impl, identifier, true});
}

void GtkWebView::EvaluateJavaScript(const std::string& identifier, const std::string& script) {
  // The script goes in unchanged, so the value of its last expression reaches the host as the
  // result's data. The length is passed along, so the text need not be scanned for its end.
  webkit_web_view_evaluate_javascript(
      impl->view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
      impl->cancellable, OnScriptDone, new ScriptCall{impl, identifier, false});
}

}  // namespace engine
