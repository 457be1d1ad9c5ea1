/*
 * Builds chart text and looks for files in the test's temporary song folder.
 */
#include "tests/support/HomeFixture.h"

#include <filesystem>

namespace trilane {

std::string HomeFixture::Chart(int notes) {
  std::string text = R"({"noteDatas":[)";
  // Three notes appear at 2.0, 2.5 and 3.0; zero notes leave an empty array.
  for (int i = 0; i < notes; ++i) {
    if (i) text += ",";
    text += R"({"timeAppear":)" + std::to_string(2.0 + 0.5 * i) + "}";
  }
  return text + "]}";
}

bool HomeFixture::HasSongFile(const std::string& name) const {
  return std::filesystem::exists(folder / ("Song/" + name));
}

}  // namespace trilane
