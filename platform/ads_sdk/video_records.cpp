/*
 * Turns the video network's result codes into text through one overload per enum. The views point
 * at string literals, so they stay valid for the whole run and need no copy.
 */
#include "platform/ads_sdk/video_records.h"

namespace engine::ads {

std::string_view Name(VideoShowCompletionState state) {
  // With no default label, compilers that check enum switches can point out an enumerator added
  // without a name.
  switch (state) {
    case VideoShowCompletionState::SKIPPED:
      return "SKIPPED";
    case VideoShowCompletionState::COMPLETED:
      return "COMPLETED";
    case VideoShowCompletionState::UNKNOWN:
      return "UNKNOWN";
  }
  // Reached only by a value outside the enumerators, such as a cast from 7.
  return "UNKNOWN";
}

std::string_view Name(VideoInitializationError error) {
  switch (error) {
    case VideoInitializationError::INTERNAL_ERROR:
      return "INTERNAL_ERROR";
    case VideoInitializationError::INVALID_ARGUMENT:
      return "INVALID_ARGUMENT";
    case VideoInitializationError::NOT_SUPPORTED:
      return "NOT_SUPPORTED";
  }
  // This enum has no UNKNOWN, so a value outside it reads the same as a real INTERNAL_ERROR.
  return "INTERNAL_ERROR";
}

std::string_view Name(VideoLoadError error) {
  switch (error) {
    case VideoLoadError::NOT_INITIALIZED:
      return "NOT_INITIALIZED";
    case VideoLoadError::INVALID_ARGUMENT:
      return "INVALID_ARGUMENT";
    case VideoLoadError::NO_FILL:
      return "NO_FILL";
    case VideoLoadError::INTERNAL_ERROR:
      return "INTERNAL_ERROR";
  }
  return "INTERNAL_ERROR";
}

std::string_view Name(VideoShowError error) {
  switch (error) {
    case VideoShowError::NOT_INITIALIZED:
      return "NOT_INITIALIZED";
    case VideoShowError::NOT_READY:
      return "NOT_READY";
    case VideoShowError::ALREADY_SHOWING:
      return "ALREADY_SHOWING";
    case VideoShowError::INVALID_ARGUMENT:
      return "INVALID_ARGUMENT";
    case VideoShowError::VIDEO_PLAYER_ERROR:
      return "VIDEO_PLAYER_ERROR";
    case VideoShowError::INTERNAL_ERROR:
      return "INTERNAL_ERROR";
  }
  // An out-of-range show error takes the same general name.
  return "INTERNAL_ERROR";
}

}  // namespace engine::ads
