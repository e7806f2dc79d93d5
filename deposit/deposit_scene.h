#pragma once
#include "netkit/util/json_helper.h"

namespace engine {
class Scene;
}

namespace deposit {

class WebViewCanvas;

// The deposit module's screens in the scene (the payment-center transport is a plain object:
// "PayCenterHttpManager" with its component).
//
// Adds "WebViewCanvas" as a root object, active, on a canvas of its own above the game's and
// below the waiting indicator: the device panel "MobilePlatform" (a backdrop that keeps taps
// from the game, the inactive web-view template WebViewCanvas::kTemplateName, which carries the
// page's frame and the web view, and the toolbar with its address field, description, Go, Back
// and Close) and the inactive developer panel "Editor". Layout, colours and the desktop browser's
// window size come from the "WebViewCanvas" object of config/deposit.json; a value that is
// missing, of another type or out of range is logged with the value used instead.
WebViewCanvas* BuildWebViewCanvas(engine::Scene& scene);

// The runner's view of the payment web view: {"shown", "url", "buyStatus", "scriptsAdded",
// "evaluations"}. shown: the web view is on screen; url: its address ("" without one);
// scriptsAdded and evaluations: the scripted web views' totals (0 on another platform). Scripts
// are counted, never shown.
netkit::Json WebViewState();

}  // namespace deposit
