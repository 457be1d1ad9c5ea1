#pragma once
#include <string>

namespace trilane {

// How a song of the list is unlocked. ItemGame::type holds the value's name as text.
enum class SONGTYPE { Open = 0, Video = 1, Currency = 2, UpLoad = 3 };

// The value's name: "Open", "Video", "Currency" or "UpLoad".
[[nodiscard]] std::string ToString(SONGTYPE type);

}  // namespace trilane
