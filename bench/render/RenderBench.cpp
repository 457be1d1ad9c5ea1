// What drawing costs: one busy Archer frame at the full 1080 x 1920 with SDL's software
// renderer (20 monsters, 5 arrows with trails, death bursts, the whole HUD), and whole
// simulated frames (world step plus drawing) per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "backends/MemoryPreferenceStore.h"
#include "core/ConstraintsProperty.h"
#include "core/StringUtility.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/NullAudioDevice.h"
#include "engine/World.h"
#include "gameplay/GameController.h"
#include "gameplay/PoolingArrow.h"
#include "gameplay/PoolingEffectDeadController.h"
#include "gameplay/PoolingMonters.h"
#include "gameplay/UIController.h"
#include "platform/Platform.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/SdlCameraEffects.h"
#include "scenes/LevelScenes.h"

namespace trilane {
namespace {

constexpr int kMonsters = 20;
constexpr int kArrows = 5;
constexpr int kBursts = 4;

// An Archer level in full swing, built by the game's own scene builder.
struct BusyArcher {
  MemoryPreferenceStore prefs;
  NullAudioDevice audio;
  SdlCameraEffects effects;
  ScopedPlatform platform{[this] {
    Platform p;
    p.prefs = &prefs;
    p.audio = &audio;
    p.cameraEffects = &effects;
    return p;
  }()};
  ScopedLogCapture quiet;
  World world;
  HeadlessDriver driver{world, 1.0f / 60};

  BusyArcher() {
    (void)prefs.SetInt(StringUtility::TutorialArcher, 1);
    (void)prefs.SetInt(StringUtility::TutorialIntro, 1);
    auto notes = std::make_shared<std::vector<NoteData>>();
    for (int i = 0; i < 600; ++i) notes->push_back(NoteData{.timeAppear = 3.2f + 0.16f * static_cast<float>(i)});
    ConstraintsProperty::CurrentNote = notes;
    ConstraintsProperty::CurrentSong = std::make_shared<ItemGame>();
    ConstraintsProperty::CurrentSong->theme = 2;
    ConstraintsProperty::isSlashGame = false;
    world.screen().width = Renderer::kCanvasWidth;
    world.screen().height = Renderer::kCanvasHeight;
    BuildGlobalData(world);
    RegisterLevelScenes(world.scenes());
    world.scenes().LoadScene(kSceneGamePlayArcher);
    driver.Run(1);
    GameController& level = *GameController::instance;
    level.PlayGame();
    while (level.currentNote < kMonsters) {  // the six of the start and more on top
      PoolingMonters::instance->Spawn();
      level.currentNote += 1;
    }
    for (int i = 0; i < kArrows; ++i)
      PoolingArrow::instance->SpawArrow({0.3f, 1.3f, 0.4f}, {-2.0f + 2.0f * static_cast<float>(i % 3), 0.5f, 7});
    for (int i = 0; i < kBursts; ++i) PoolingEffectDeadController::instance->Spawn({-2.0f + 1.3f * i, 1, 7.5f});
    driver.Run(6);  // arrows mid-flight, bursts spreading
  }
  ~BusyArcher() {
    ConstraintsProperty::CurrentSong.reset();
    ConstraintsProperty::CurrentNote.reset();
  }
};

void BM_BusyArcherFrameSoftware(benchmark::State& state) {
  BusyArcher level;
  auto target = OffscreenTarget::Create(Renderer::kCanvasWidth, Renderer::kCanvasHeight);
  Renderer renderer(target.value()->renderer());
  for (auto _ : state) renderer.Render(level.world);
  state.counters["triangles"] = static_cast<double>(renderer.lastTriangleCount());
}
BENCHMARK(BM_BusyArcherFrameSoftware)->Unit(benchmark::kMillisecond);

// One frame of play as a windowless run pays it: the world's step and the drawing.
void BM_SimulatedFramesWithRendering(benchmark::State& state) {
  BusyArcher level;
  auto target = OffscreenTarget::Create(Renderer::kCanvasWidth / 2, Renderer::kCanvasHeight / 2);
  Renderer renderer(target.value()->renderer());
  for (auto _ : state) {
    level.driver.Run(1);
    renderer.Render(level.world);
  }
  state.SetItemsProcessed(state.iterations());  // items per second = frames per second
}
BENCHMARK(BM_SimulatedFramesWithRendering)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
