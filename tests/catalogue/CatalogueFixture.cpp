/*
 * Builds the two inputs of a song list, a local list file and an official catalogue text, and
 * turns lists back into plain paths so that tests can compare their order.
 */
#include "tests/catalogue/CatalogueFixture.h"

#include <memory>

#include "content/ItemGameContainer.h"

namespace trilane {

void CatalogueFixture::WriteLocalList(const std::vector<std::string>& paths) const {
  SongDictionary list;
  // The path doubles as the name.
  for (const std::string& path : paths) list.Add(std::make_shared<ItemGame>(path, path, 0, "Open", 2, true));
  folder.Write("Data/localsong.json", ItemGameContainer::JsonEncode(list).value());
}

std::string CatalogueFixture::Catalogue(const std::vector<std::pair<std::string, std::string>>& songs) {
  std::string text = R"({"songs":[)";
  for (std::size_t i = 0; i < songs.size(); ++i) {
    if (i) text += ",";
    // Both strings are pasted in unescaped, so neither may hold a quote or a backslash.
    text += R"({"path":")" + songs[i].first + R"(","name":"N","type":")" + songs[i].second + R"(","theme":2})";
  }
  return text + "]}";
}

std::vector<std::string> CatalogueFixture::Rows() const { return PathsOf(manager->songs); }

std::vector<std::string> CatalogueFixture::PathsOf(const SongDictionary& songs) {
  std::vector<std::string> paths;
  for (const auto& song : songs) paths.push_back(song->path);
  return paths;
}

}  // namespace trilane
