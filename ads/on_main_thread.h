#pragma once
#include <utility>

#include "ads/ads_control.h"
#include "platform/core/main_thread_queue.h"

// Hands `call` to the main thread, from whatever thread a network calls back on: it runs with
// the AdsControl at the start of the next frame, unless that AdsControl is gone by then. The
// handle is only copied here; it is read on the main thread.
template <class Call>
void OnMainThread(const engine::Ref<AdsControl>& control, Call call) {
  engine::MainThreadQueue::Main().Post([control, call = std::move(call)] {
    if (AdsControl* ads = control.get()) call(*ads);
  });
}
