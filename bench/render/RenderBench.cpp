// What drawing costs: one busy Archer frame at the full 1080 x 1920 (20 monsters, 5 arrows
// with trails, death bursts, the whole HUD) with SDL's software renderer and, when the
// machine has one, an accelerated renderer (SDL_RENDER_DRIVER picks which); next to each,
// the floor: SDL clearing the same target and drawing the frame's triangles in one flat
// colour, untextured. Also whole simulated frames (world step plus drawing) per second.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "backends/store/MemoryPreferenceStore.h"
#include "core/ConstraintsProperty.h"
#include "core/StringUtility.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "backends/null/NullAudioDevice.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "gameplay/GameController.h"
#include "gameplay/PoolingArrow.h"
#include "gameplay/PoolingEffectDeadController.h"
#include "gameplay/PoolingMonters.h"
#include "gameplay/TapPanel.h"
#include "gameplay/UIController.h"
#include "platform/Platform.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/SdlCameraEffects.h"
#include "render/WorldPainter.h"
#include "scenes/LevelScenes.h"
#include "tests/support/TestPlatform.h"

namespace trilane {
namespace {

constexpr int kMonsters = 20;
constexpr int kArrows = 5;
constexpr int kBursts = 4;
constexpr int kBusyFrames = 200;  // the level after the busy frame, as a window draws it

// An Archer level in full swing, built by the game's own scene builder.
struct BusyArcher {
  MemoryPreferenceStore prefs;
  NullAudioDevice audio;
  SdlCameraEffects effects;
  TestPlatform platform{prefs, audio, effects};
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
    UIController::instance->tapPanel->GetComponent<TapPanel>()->Tap();  // as the player starts it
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

// The world's triangles of the busy frame, as the renderer hands them to SDL.
std::vector<SDL_Vertex> WorldTriangles(World& world) {
  std::vector<SDL_Vertex> vertices;
  WorldPainter painter;
  const Viewport canvas{0, 0, Renderer::kCanvasWidth, Renderer::kCanvasHeight};
  for (Camera* camera : world.FindObjectsOfType<Camera>())
    if (camera->enabled()) painter.Paint(world, *camera, CameraView::Of(*camera, canvas), vertices);
  for (SDL_Vertex& v : vertices) v.color = {90, 140, 200, 255};
  return vertices;
}

// What SDL itself needs for the frame's geometry: clear, then every triangle flat and opaque.
void DrawFloor(SDL_Renderer* sdl, const std::vector<SDL_Vertex>& triangles) {
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, 20, 20, 20, 255);
  SDL_RenderClear(sdl);
  SDL_RenderGeometry(sdl, nullptr, triangles.data(), static_cast<int>(triangles.size()), nullptr, 0);
}

// A hidden window with an accelerated renderer: a desktop's, or, without a display, the
// offscreen video driver's EGL one. Null (and the benchmark skipped) when there is none.
struct AcceleratedTarget {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  AcceleratedTarget() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("bench", 0, 0, Renderer::kCanvasWidth, Renderer::kCanvasHeight, SDL_WINDOW_HIDDEN);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  }
  ~AcceleratedTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Waits until the GPU has drawn what was asked (reading a pixel back needs it done).
  void Finish() const {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }
};

bool SkipWithoutAcceleration(benchmark::State& state, const AcceleratedTarget& target) {
  if (target.renderer) return false;
  state.SkipWithError(("no accelerated renderer: " + std::string(SDL_GetError())).c_str());
  return true;
}

// The next frame of the busy level, as a window draws it after the one before: the world
// steps one frame between draws (not timed), and only what changed is drawn again.
void BM_BusyArcherFrameSoftware(benchmark::State& state) {
  BusyArcher level;
  auto target = OffscreenTarget::Create(Renderer::kCanvasWidth, Renderer::kCanvasHeight);
  Renderer renderer(*target.value());
  renderer.Render(level.world);
  double drawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    level.driver.Run(1);
    state.ResumeTiming();
    renderer.Render(level.world);
    drawn += static_cast<double>(renderer.lastDrawnPixels());
  }
  state.counters["triangles"] = static_cast<double>(renderer.lastTriangleCount());
  state.counters["drawn_share"] = drawn / static_cast<double>(state.iterations()) /
                                  (Renderer::kCanvasWidth * Renderer::kCanvasHeight);
  state.SetLabel(renderer.name());
}
// The same stretch of the level each run: timed until a minimum time passed, a faster build
// would play further into the level and time other, later frames.
BENCHMARK(BM_BusyArcherFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(kBusyFrames);

// The same frame drawn whole each time, as the first frame of a screen is.
void BM_BusyArcherWholeFrameSoftware(benchmark::State& state) {
  BusyArcher level;
  auto target = OffscreenTarget::Create(Renderer::kCanvasWidth, Renderer::kCanvasHeight);
  Renderer renderer(*target.value());
  for (auto _ : state) {
    renderer.DrawWholeNextFrame();
    renderer.Render(level.world);
  }
  state.counters["triangles"] = static_cast<double>(renderer.lastTriangleCount());
  state.SetLabel(renderer.name());
}
BENCHMARK(BM_BusyArcherWholeFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_FloorSoftware(benchmark::State& state) {
  BusyArcher level;
  const std::vector<SDL_Vertex> triangles = WorldTriangles(level.world);
  auto target = OffscreenTarget::Create(Renderer::kCanvasWidth, Renderer::kCanvasHeight);
  for (auto _ : state) DrawFloor(target.value()->renderer(), triangles);
  state.counters["triangles"] = static_cast<double>(triangles.size() / 3);
}
BENCHMARK(BM_FloorSoftware)->Unit(benchmark::kMillisecond);

void BM_BusyArcherFrameAccelerated(benchmark::State& state) {
  BusyArcher level;
  AcceleratedTarget target;
  if (SkipWithoutAcceleration(state, target)) return;
  Renderer renderer(target.renderer);
  for (auto _ : state) {
    renderer.Render(level.world);
    target.Finish();
  }
  state.counters["triangles"] = static_cast<double>(renderer.lastTriangleCount());
  state.SetLabel(renderer.name());
}
BENCHMARK(BM_BusyArcherFrameAccelerated)->Unit(benchmark::kMillisecond);

void BM_FloorAccelerated(benchmark::State& state) {
  BusyArcher level;
  const std::vector<SDL_Vertex> triangles = WorldTriangles(level.world);
  AcceleratedTarget target;
  if (SkipWithoutAcceleration(state, target)) return;
  for (auto _ : state) {
    DrawFloor(target.renderer, triangles);
    target.Finish();
  }
  state.counters["triangles"] = static_cast<double>(triangles.size() / 3);
}
BENCHMARK(BM_FloorAccelerated)->Unit(benchmark::kMillisecond);

// One frame of play as a windowless run pays it: the world's step and the drawing.
void BM_SimulatedFramesWithRendering(benchmark::State& state) {
  BusyArcher level;
  auto target = OffscreenTarget::Create(Renderer::kCanvasWidth / 2, Renderer::kCanvasHeight / 2);
  Renderer renderer(*target.value());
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
