#pragma once
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"
#include "platform/webview/web_view_records.h"

namespace engine {

// The native side of one WebView: a browser window on the desktop, a scripted stand-in in
// headless runs and tests. Made by the installed WebViewPlatform for one view, used by that view
// only, on the main thread. The view has already checked every address it passes to Load.
class WebViewBackend {
 public:
  // What a backend tells its view. Every call comes on the main thread and never from inside a
  // call the view made to the backend (the backend waits for its event loop's pump, or for the
  // next frame).
  class Host {
   public:
    virtual void PageStarted(const std::string& url) = 0;
    virtual void PageFinished(int statusCode, const std::string& url) = 0;
    virtual void PageError(int errorCode, const std::string& message) = 0;
    virtual void ProgressChanged(float progress) = 0;
    virtual void MessageReceived(const std::string& message) = 0;
    // The page or the window asks to close the view (window.close(), the close button).
    virtual void CloseRequested() = 0;
    virtual void DownloadStarted(const std::string& url) = 0;
    virtual void DownloadFinished(const WebViewDownload& download) = 0;
    // The end of an AddJavaScript or EvaluateJavaScript, with the identifier it was given.
    virtual void ScriptCompleted(const WebViewScriptResult& result) = 0;

   protected:
    ~Host() = default;
  };

  virtual ~WebViewBackend() = default;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Load(const std::string& url) = 0;
  virtual void GoBack() = 0;
  virtual void Stop() = 0;
  virtual void CleanCache() = 0;
  virtual void SetBackgroundColor(Color color) = 0;
  virtual void SetShowSpinnerWhileLoading(bool show) = 0;
  virtual void SetFrameSize(Vector2 size) = 0;
  // The part of the application's picture the page covers (picture pixels, origin bottom left),
  // or none: then the page's frame is frameSize, centred over the application's window.
  virtual void SetPageArea(const std::optional<UiRect>& area) = 0;
  // The address of the page shown or being loaded; "" before the first.
  virtual std::string Url() const = 0;
  // Run the script in the page (an added script's value is not kept); report the end to
  // Host::ScriptCompleted with this identifier.
  virtual void AddJavaScript(const std::string& identifier, const std::string& script) = 0;
  virtual void EvaluateJavaScript(const std::string& identifier, const std::string& script) = 0;
};

}  // namespace engine
