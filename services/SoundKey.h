#pragma once

namespace trilane {

// The packaged sound effects; SoundController maps each to its file name.
enum class SoundKey : int {
  BUY = 0,
  DEFEAT = 1,
  GETCOINS = 2,
  STARCOLLECT = 3,
  UNLOCKCHARACTER = 4,
  VICTORY = 5,
  BTN_CLICK = 6,
  BTN_CLICK1 = 7,
  BTN_CLICK2 = 8,
  BTN_CLICK3 = 9,
};

}  // namespace trilane
