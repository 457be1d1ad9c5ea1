#pragma once
#include <string>

namespace trilane {

// "Play my song" in a browser: the page's file picker (several MP3s at once) puts the
// player's files into a folder of the data folder, the music browser's storage root, so an
// imported song stays playable after a reload. The game's thread waits while the picker is
// open; the picker covers the game meanwhile.
class WebSongPicker {
 public:
  explicit WebSongPicker(std::string folder) : folder_(std::move(folder)) {}

  [[nodiscard]] const std::string& folder() const { return folder_; }
  // Opens the picker and waits until the picked files are in the folder, or the player
  // closed it. False when nothing was picked.
  bool Pick();

 private:
  std::string folder_;
};

}  // namespace trilane
