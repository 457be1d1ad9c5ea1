// The loading scene, where the game starts:
//   EventSystem
//   CoreData, SongGameManager, FileDownloadManager, MusicGameController
//                          the long-lived services, each on a root that survives scene loads
//   LoadingCanvas          canvas 0: the game's title over a night-sky background
//   LoadingPanel           canvas 100 (see BuildLoadingPanel): the bar; the boot shows it
//   LoadingSceneGame       the boot routine
#include "content/CoreData.h"
#include "content/FileDownloadManager.h"
#include "content/GlobalData.h"
#include "content/LoadingPanel.h"
#include "content/LoadingSceneGame.h"
#include "content/SongGameManager.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "gameplay/MusicGameController.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneUi.h"

namespace trilane {

namespace {
constexpr Color kBackground{0.07f, 0.08f, 0.2f};
constexpr Color kTitle{1.0f, 0.85f, 0.3f};
constexpr Color kHint{0.85f, 0.9f, 1.0f};
constexpr Color kBarFill{1.0f, 0.78f, 0.2f};
constexpr int kLoadingPanelOrder = 100;
constexpr float kBarWidth = 760, kBarHeight = 44, kBarY = 380;

// A root object carrying one long-lived service, kept across scene loads.
template <typename T>
T* Service(World& world, const char* name) {
  GameObject* holder = world.CreateObject(name);
  world.DontDestroyOnLoad(*holder);
  return holder->AddComponent<T>();
}

void BuildServices(World& world) {
  Service<CoreData>(world, "CoreData");
  auto* songs = Service<SongGameManager>(world, "SongGameManager");
  if (GlobalData::instance) songs->officialCatalogue = GlobalData::instance->songDataAndroid;
  Service<FileDownloadManager>(world, "FileDownloadManager");
  auto* music = Service<MusicGameController>(world, "MusicGameController");
  music->audioSource = music->gameObject().AddComponent<AudioSource>();
  // SERVICES: SoundController, ServicesInitialize, RemoteConfig, AnalyticHelper and
  // NotificationManager are created here, each on its own surviving root.
  // LEVELEND: AdsManager is created here.
}

GameObject* Hint(World& world, const char* name, GameObject* panel, const std::string& text) {
  GameObject* hint = scene_ui::Element(world, name, panel, {540, 560}, {900, 120});
  scene_ui::Label(hint, text, 44, kHint);
  return hint;
}
}  // namespace

GameObject* BuildLoadingPanel(World& world) {
  GameObject* root = scene_ui::CanvasRoot(world, "LoadingPanel", kLoadingPanelOrder);
  auto* panel = root->AddComponent<LoadingPanel>();
  scene_ui::Sprite(scene_ui::Cover(world, "Background", root), "white", kBackground);
  scene_ui::Label(scene_ui::Element(world, "Title", root, {540, 1200}, {1000, 200}), "TRILANE", 140, kTitle);
  panel->objNormal = Hint(world, "Normal", root, "Loading...");
  panel->objTutoSword = Hint(world, "TutoSword", root, "Drag left and right to run into the monsters");
  panel->objTutoBow = Hint(world, "TutoBow", root, "Tap a lane's button as its monster reaches the ring");
  scene_ui::Sprite(scene_ui::Element(world, "LoadingBar", root, {540, kBarY}, {kBarWidth, kBarHeight}), "bar");
  Image* fill = scene_ui::Sprite(
      scene_ui::Element(world, "LoadingFill", root, {540, kBarY}, {kBarWidth - 10, kBarHeight - 10}), "bar-fill",
      kBarFill);
  fill->type = Image::Type::Filled;
  fill->SetFillAmount(0);
  panel->loadingFill = fill;
  return root;
}

void BuildLoadingScene(World& world) {
  world.CreateObject("EventSystem")->AddComponent<EventSystem>();
  BuildServices(world);
  GameObject* canvas = scene_ui::CanvasRoot(world, "LoadingCanvas", 0);
  scene_ui::Sprite(scene_ui::Cover(world, "Background", canvas), "white", kBackground);
  BuildLoadingPanel(world);
  world.CreateObject("LoadingSceneGame")->AddComponent<LoadingSceneGame>();
}

}  // namespace trilane
