/*
 * Opens the home scene on a fake ad network and gives tests the means to drive and inspect it.
 * OpenHome comes before the row, scroll and video helpers, since they work on the scene it builds.
 * ScrollTo and FinishVideo step the world themselves, while WriteLocalList only writes the list
 * file.
 */
#include "tests/support/HomeSceneFixture.h"

#include "content/FileDownloadManager.h"
#include "content/ItemGameContainer.h"
#include "core/ConstraintsProperty.h"
#include "engine/GameObject.h"
#include "engine/ui/ListView.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScenes.h"

namespace trilane {

namespace {
// Starts from a copy of the current platform and replaces only the ads, so what the base fixtures
// installed stays in place.
Platform WithAds(FakeAdMediation& ads) {
  Platform p = GetPlatform();
  p.ads = &ads;
  return p;
}
}  // namespace

// The member ads is declared before withAds_, so it is already constructed when its address is
// taken here.
HomeSceneFixture::HomeSceneFixture() : withAds_(WithAds(ads)) {}

std::string HomeSceneFixture::Catalogue(const std::vector<Official>& songs) {
  std::string text = R"({"songs":[)";
  for (size_t i = 0; i < songs.size(); ++i) {
    if (i) text += ",";
    // Paths and types go in unescaped, so they must hold no quotes or backslashes. Themes run from
    // 1 to 6 and start over: the seventh song (i = 6) gets 1 again.
    text += R"({"path":")" + songs[i].path + R"(","name":"Song )" + std::to_string(i + 1) + R"(","type":")" +
            songs[i].type + R"(","currency":)" + std::to_string(songs[i].currency) + R"(,"theme":)" +
            std::to_string(i % 6 + 1) + "}";
  }
  return text + "]}";
}

void HomeSceneFixture::OpenHome(const std::vector<Official>& songs) { OpenHome(Catalogue(songs)); }

void HomeSceneFixture::OpenHome(const std::string& catalogueText) {
  world.Build([&] {
    BuildGlobalData(world);
    catalogue = world.CreateObject("SongGameManager")->AddComponent<SongGameManager>();
    catalogue->officialCatalogue = catalogueText;
    world.DontDestroyOnLoad(catalogue->gameObject());
    world.DontDestroyOnLoad(world.CreateObject("FileDownloadManager")->AddComponent<FileDownloadManager>()->gameObject());
    BuildAdsManager(world);
    BuildHomeScene(world);
  });
  catalogue->GetSongList({});
  Frames(3);
}

void HomeSceneFixture::WriteLocalList(const std::vector<std::string>& paths) {
  SongDictionary list;
  for (const std::string& path : paths) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // file name.
    const std::string file = path.substr(path.find_last_of('/') + 1);
    list.Add(std::make_shared<ItemGame>(path, ConstraintsProperty::FileNameToTitle(file, 40), 0, "Open", 2, true));
  }
  folder.Write("Data/localsong.json", ItemGameContainer::JsonEncode(list).value());
}

SongItemControl* HomeSceneFixture::Row(int index) const {
  GameObject* row = world.Find("Cell " + std::to_string(index));
  return row ? row->GetComponent<SongItemControl>() : nullptr;
}

std::vector<std::string> HomeSceneFixture::RowNames() const {
  std::vector<std::string> names;
  for (SongItemControl* cell : home().VisibleSongCells()) names.push_back(cell->gameObject().name);
  return names;
}

int HomeSceneFixture::Requests(const std::string& part) const {
  int count = 0;
  // A URL listed twice counts twice.
  for (const std::string& url : loader.requestedUrls())
    if (url.find(part) != std::string::npos) ++count;
  return count;
}

void HomeSceneFixture::ScrollTo(float position) {
  home().scrollerData->SetVerticalNormalizedPosition(1 - position);  // the scroll rect counts from the end
  Frames(2);
}

void HomeSceneFixture::FinishVideo() {
  // Completion is reported before the close, as for a video watched to its end.
  ads.events().rewardedCompleted("DefaultRewardedVideo");
  ads.events().rewardedClosed();
  Frames(2);
}

}  // namespace trilane
