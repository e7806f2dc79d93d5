#pragma once
#include <cstdint>
#include <string_view>

// Plain records of the video advertising network's API.
namespace engine::ads {

// The outcome of one showing. Only COMPLETED means the video was watched to its end.
enum class VideoShowCompletionState : int32_t { SKIPPED = 0, COMPLETED = 1, UNKNOWN = 2 };

enum class VideoInitializationError { INTERNAL_ERROR, INVALID_ARGUMENT, NOT_SUPPORTED };
enum class VideoLoadError { NOT_INITIALIZED, INVALID_ARGUMENT, NO_FILL, INTERNAL_ERROR };
enum class VideoShowError {
  NOT_INITIALIZED,
  NOT_READY,
  ALREADY_SHOWING,
  INVALID_ARGUMENT,
  VIDEO_PLAYER_ERROR,
  INTERNAL_ERROR
};

// The value's name as written above ("NO_FILL"), for log lines.
std::string_view Name(VideoShowCompletionState state);
std::string_view Name(VideoInitializationError error);
std::string_view Name(VideoLoadError error);
std::string_view Name(VideoShowError error);

}  // namespace engine::ads
