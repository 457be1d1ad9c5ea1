#pragma once
#include <string>

#include "engine/Result.h"

namespace trilane {

// Keeps the bytes of a player's file that could not be read next to it, before the game
// writes a new file in its place: as `path` + ".unreadable", then ".unreadable-2" and on
// for different bytes. The same bytes are kept once, so a file that stays unreadable over
// many starts leaves one copy.
class UnreadableFiles {
 public:
  // The name the bytes are kept under, or why they could not be kept.
  [[nodiscard]] static Result<std::string> KeepCopy(const std::string& path, const std::string& bytes);
};

}  // namespace trilane
