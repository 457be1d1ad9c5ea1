// The catalogue build that the boot and every import pay: 1,000 imported songs whose files
// are all on disk and 500 official songs, with the real file system and preference store.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "backends/desktop/DesktopApplicationFacts.h"
#include "backends/desktop/LocalFileSystem.h"
#include "backends/store/MemoryPreferenceStore.h"
#include "backends/store/SqlitePreferenceStore.h"
#include "content/ItemGameContainer.h"
#include "content/SongGameManager.h"
#include "core/ConstraintsProperty.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/Platform.h"
#include "tests/support/ManySongs.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

constexpr int kLocalSongs = 1000;
constexpr int kOfficialSongs = 500;

// A persistent folder with the local list and the device files it names, and the
// catalogue's scene object in a world.
class CatalogueScene {
 public:
  explicit CatalogueScene(bool sqlitePreferences)
      : app_(folder_.path(), folder_ / "assets", "http://127.0.0.1:8765/") {
    if (sqlitePreferences) {
      sqlite_ = std::move(SqlitePreferenceStore::Open(folder_ / "preferences.db")).value();
    }
    Platform platform;
    platform.prefs = sqlite_ ? static_cast<PreferenceStore*>(sqlite_.get()) : &memory_;
    platform.files = &files_;
    platform.app = &app_;
    installed_ = std::make_unique<ScopedPlatform>(platform);

    SongDictionary local;
    for (int i = 0; i < kLocalSongs; ++i) {
      const std::string path = folder_.Write("music/Artist " + std::to_string(i) + " - Title.mp3", "ID3");
      local.Add(std::make_shared<ItemGame>(path, "Artist " + std::to_string(i), 0, "Open", 1 + i % 6, true));
    }
    folder_.Write("Data/localsong.json", ItemGameContainer::JsonEncode(local).value());
    world_.Build([this] {
      manager_ = world_.CreateObject("SongGameManager")->AddComponent<SongGameManager>();
      manager_->officialCatalogue = test_support::OfficialCatalogue(kOfficialSongs);
    });
  }

  [[nodiscard]] SongGameManager& manager() { return *manager_; }

 private:
  test_support::SilentLog silent_;
  test_support::TempFolder folder_;
  MemoryPreferenceStore memory_;
  std::unique_ptr<SqlitePreferenceStore> sqlite_;
  LocalFileSystem files_;
  DesktopApplicationFacts app_;
  std::unique_ptr<ScopedPlatform> installed_;
  World world_;
  SongGameManager* manager_ = nullptr;
};

// Every build after the first: the unlock types are already stored.
void BM_CatalogueBuild(benchmark::State& state) {
  CatalogueScene scene(state.range(0) != 0);
  scene.manager().GetSongList(nullptr);
  for (auto _ : state) {
    scene.manager().GetSongList(nullptr);
    benchmark::DoNotOptimize(scene.manager().songs.size());
  }
  if (scene.manager().songs.size() != 1 + kLocalSongs + kOfficialSongs) state.SkipWithError("wrong row count");
}
BENCHMARK(BM_CatalogueBuild)->ArgName("sqlite")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first launch, which stores the catalogue's type of every official song.
void BM_CatalogueFirstBuild(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<CatalogueScene>(state.range(0) != 0);
    state.ResumeTiming();
    scene->manager().GetSongList(nullptr);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CatalogueFirstBuild)->ArgName("sqlite")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
