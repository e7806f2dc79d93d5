#pragma once
#include <string>

namespace engine {

// How a script added to a page or evaluated in it ended. `identifier` is the one the call
// returned; `resultCode` is "0" when the script ran, any other text when it did not; `data` is
// what an evaluation gave back as text (empty for an added script and for no value), or the
// reason of a failure.
struct WebViewScriptResult {
  std::string identifier;
  std::string resultCode;
  std::string data;

  bool Succeeded() const { return resultCode == "0"; }
};

// A file the page handed to the web view for download. `errorCode` is 0 when the file was
// saved at `path`; otherwise the download failed for `error`.
struct WebViewDownload {
  std::string url;
  std::string path;
  int errorCode = 0;
  std::string error;
};

}  // namespace engine
