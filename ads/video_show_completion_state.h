#pragma once
#include <cstdint>

// The video network's outcome of one showing. Only COMPLETED grants or reloads anything.
enum class VideoShowCompletionState : int32_t { SKIPPED = 0, COMPLETED = 1, UNKNOWN = 2 };
