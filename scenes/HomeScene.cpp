// "HomeScene", the home screen. Until the song list arrives it is a title screen:
//   EventSystem
//   HomeCanvas             canvas 0
//     HomePanel            the whole screen: the title and a line about the songs
//   LoadingPanel           canvas 100: the bar, for the scene loads started from here
#include <string>

#include "content/SongGameManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneUi.h"

namespace trilane {

namespace {
constexpr Color kBackground{0.1f, 0.12f, 0.28f};
constexpr Color kTitle{1.0f, 0.85f, 0.3f};
constexpr Color kLine{0.85f, 0.9f, 1.0f};

std::string SongsLine() {
  const std::size_t songs = SongGameManager::instance ? SongGameManager::instance->songs.size() : 0;
  return std::to_string(songs) + " songs in the list";
}
}  // namespace

void BuildHomeScene(World& world) {
  world.CreateObject("EventSystem")->AddComponent<EventSystem>();
  GameObject* canvas = scene_ui::CanvasRoot(world, "HomeCanvas", 0);
  GameObject* panel = scene_ui::Cover(world, "HomePanel", canvas);
  scene_ui::Sprite(panel, "white", kBackground);
  scene_ui::Label(scene_ui::Element(world, "Title", panel, {540, 1300}, {1000, 200}), "TRILANE", 140, kTitle);
  scene_ui::Label(scene_ui::Element(world, "SongCount", panel, {540, 1000}, {1000, 100}), SongsLine(), 48, kLine);
  BuildLoadingPanel(world);
}

}  // namespace trilane
