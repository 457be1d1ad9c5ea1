// "HomeScene", the home screen. Until the song list arrives it is a title screen:
//   EventSystem
//   HomeCanvas             canvas 0
//     HomePanel            the whole screen: the title and a line about the songs
//   LoadingPanel           canvas 105: the bar, for the scene loads started from here
//   CofirmPanel, NotifyPanel, OverlayPanel   the dialogs
#include <string>

#include "content/SongGameManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "scenes/DialogPanels.h"
#include "scenes/GameScenes.h"
#include "scenes/UiWidgets.h"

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
  GameObject* canvas = world.CreateObject("HomeCanvas");
  canvas->AddComponent<Canvas>();
  GameObject* panel = widgets::Cover(world, "HomePanel", canvas);
  widgets::Sprite(panel, "white", kBackground);
  widgets::Label(widgets::Element(world, "Title", panel, {540, 1300}, {1000, 200}), "TRILANE", 140, Text::Alignment::MiddleCenter, kTitle);
  widgets::Label(widgets::Element(world, "SongCount", panel, {540, 1000}, {1000, 100}), SongsLine(), 48, Text::Alignment::MiddleCenter, kLine);
  BuildLoadingPanel(world);
  BuildDialogPanels(world);
}

}  // namespace trilane
