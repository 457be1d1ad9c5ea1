#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/SongGameManager.h"
#include "engine/World.h"
#include "tests/support/CoreFixture.h"

namespace trilane {

// A world holding the catalogue's scene object, over a temporary persistent folder.
class CatalogueFixture : public CoreFixture {
 protected:
  World world;
  SongGameManager* manager = nullptr;

  void SetUp() override {
    world.Build([this] { manager = world.CreateObject("SongGameManager")->AddComponent<SongGameManager>(); });
  }

  // A device file the player could import; returns its full path.
  std::string DeviceFile(const std::string& name) const { return folder.Write("music/" + name, "ID3"); }

  // Writes the local song list with these songs (full paths), in this order.
  void WriteLocalList(const std::vector<std::string>& paths) const;

  // An official catalogue text with one song per (path, type).
  static std::string Catalogue(const std::vector<std::pair<std::string, std::string>>& songs);

  // Paths of the home list's rows, in display order.
  [[nodiscard]] std::vector<std::string> Rows() const;
  [[nodiscard]] static std::vector<std::string> PathsOf(const SongDictionary& songs);
};

}  // namespace trilane
