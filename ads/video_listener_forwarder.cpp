/*
 * Takes the video network's answers on whatever thread they arrive and repeats them to AdsControl
 * on the main thread. The arguments are copied into the queued call, because the references may
 * not outlive the method that received them. The end of a showing, failed or complete, also
 * carries show_, by which AdsControl recognises the showing.
 */
#include "ads/video_listener_forwarder.h"

#include "ads/ads_control.h"
#include "ads/on_main_thread.h"

using engine::ads::VideoInitializationError;
using engine::ads::VideoLoadError;
using engine::ads::VideoShowCompletionState;
using engine::ads::VideoShowError;

void VideoListenerForwarder::OnInitializationComplete() {
  OnMainThread(control_, [](AdsControl& ads) { ads.OnInitializationComplete(); });
}

void VideoListenerForwarder::OnInitializationFailed(VideoInitializationError error,
                                                    const std::string& message) {
  OnMainThread(control_,
               [error, message](AdsControl& ads) { ads.OnInitializationFailed(error, message); });
}

void VideoListenerForwarder::OnVideoAdLoaded(const std::string& unitId) {
  OnMainThread(control_, [unitId](AdsControl& ads) { ads.OnVideoAdLoaded(unitId); });
}

void VideoListenerForwarder::OnVideoAdFailedToLoad(const std::string& unitId, VideoLoadError error,
                                                   const std::string& message) {
  OnMainThread(control_, [unitId, error, message](AdsControl& ads) {
    ads.OnVideoAdFailedToLoad(unitId, error, message);
  });
}

void VideoListenerForwarder::OnVideoAdShowFailure(const std::string& unitId, VideoShowError error,
                                                  const std::string& message) {
  // show_ is copied because this forwarder may be gone when the call runs. VideoShowFailed ends a
  // waiting reward before it logs the failure.
  OnMainThread(control_, [show = show_, unitId, error, message](AdsControl& ads) {
    ads.VideoShowFailed(show, unitId, error, message);
  });
}

void VideoListenerForwarder::OnVideoAdShowStart(const std::string& unitId) {
  OnMainThread(control_, [unitId](AdsControl& ads) { ads.OnVideoAdShowStart(unitId); });
}

void VideoListenerForwarder::OnVideoAdShowClick(const std::string& unitId) {
  OnMainThread(control_, [unitId](AdsControl& ads) { ads.OnVideoAdShowClick(unitId); });
}

void VideoListenerForwarder::OnVideoAdShowComplete(const std::string& unitId,
                                                   VideoShowCompletionState state) {
  // Goes through VideoShowEnded, which publishes the number; a direct call to
  // OnVideoAdShowComplete would carry none and could not pay a reward.
  OnMainThread(control_, [show = show_, unitId, state](AdsControl& ads) {
    ads.VideoShowEnded(show, unitId, state);
  });
}
