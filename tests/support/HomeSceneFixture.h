#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/fakes/FakeAdMediation.h"
#include "content/SongGameManager.h"
#include "menus/HomePanel.h"
#include "menus/SongItemControl.h"
#include "platform/Platform.h"
#include "tests/support/HomeFixture.h"

namespace trilane {

// The home scene over the services the loading scene leaves behind (catalogue, downloader,
// GlobalData, dialogs, ads on a fake network), against a canned content server.
class HomeSceneFixture : public HomeFixture {
 public:
  struct Official {
    std::string path;
    std::string type = "Open";
    int currency = 0;
  };

 protected:

  FakeAdMediation ads;
  SongGameManager* catalogue = nullptr;

  HomeSceneFixture();

  // Builds the services with this catalogue, then the home scene, and runs its first frames.
  void OpenHome(const std::vector<Official>& songs);
  void OpenHome(const std::string& catalogueText);
  // The catalogue text for these songs.
  static std::string Catalogue(const std::vector<Official>& songs);
  // Imports device files as the import does: the local song list file, then a rebuild.
  void WriteLocalList(const std::vector<std::string>& paths);

  [[nodiscard]] HomePanel& home() const { return *HomePanel::instance; }
  // The song cell of the row named "Cell " + index, or null when that row is not in view.
  [[nodiscard]] SongItemControl* Row(int index) const;
  [[nodiscard]] std::vector<std::string> RowNames() const;
  // How many of the URLs the loader was asked for (file:// and http://) contain `part`.
  [[nodiscard]] int Requests(const std::string& part) const;
  // Scrolls the list to a position from its start (0 top, 1 end) and lets it settle.
  void ScrollTo(float position);
  // Finishes the rewarded video the fake network is showing.
  void FinishVideo();

 private:
  ScopedPlatform withAds_;
};

}  // namespace trilane
