// The loading scene, where the game starts:
//   EventSystem
//   CoreData, SongGameManager, FileDownloadManager, MusicGameController
//                          the long-lived services, each on a root that survives scene loads
//   SoundController, RemoteConfig, AnalyticHelper, ServicesInitialize, AdsManager,
//   NotificationManager
//   LoadingCanvas          canvas 0: the background
//   LoadingPanel           canvas 105 (see BuildLoadingPanel): the title, the bar and its
//                          hints; the boot shows it
//   CofirmPanel, NotifyPanel, OverlayPanel   the dialogs (the notice of a missing tutorial)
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
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "gameplay/MusicGameController.h"
#include "scenes/GameScenes.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/DialogPanels.h"
#include "scenes/ServiceObjects.h"
#include "scenes/UiWidgets.h"

namespace trilane {

namespace {
constexpr Color kBackground{0.07f, 0.08f, 0.2f};
constexpr Color kTitle{1.0f, 0.85f, 0.3f};
constexpr Color kHint{0.85f, 0.9f, 1.0f};
constexpr Color kBarFill{1.0f, 0.78f, 0.2f};
// Above the scene's panels and the question box, below the cover and the notice.
constexpr int kLoadingPanelOrder = kConfirmCanvasOrder + 5;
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
  BuildSoundController(world);
  BuildRemoteConfigServices(world);
  BuildAdsManager(world);
  BuildNotificationManager(world);
}

// One of the panel's hints, hidden until a caller picks it.
GameObject* Hint(World& world, const char* name, GameObject* panel, const std::string& text) {
  GameObject* hint = widgets::Centred(world, name, panel, {540, 560}, {900, 120});
  widgets::Label(hint, text, 44, Text::Alignment::MiddleCenter, kHint);
  hint->SetActive(false);
  return hint;
}
}  // namespace

GameObject* BuildLoadingPanel(World& world) {
  GameObject* root = world.CreateObject("LoadingPanel");
  root->AddComponent<Canvas>()->sortingOrder = kLoadingPanelOrder;
  auto* panel = root->AddComponent<LoadingPanel>();
  widgets::Veil(widgets::Cover(world, "Background", root), kBackground);
  widgets::Label(widgets::Centred(world, "Title", root, {540, 1200}, {1000, 200}), "TRILANE", 140,
                 Text::Alignment::MiddleCenter, kTitle);
  widgets::Label(widgets::Centred(world, "Subtitle", root, {540, 1060}, {1000, 80}), "Slash and shoot to the beat", 48,
                 Text::Alignment::MiddleCenter, kHint);
  panel->objNormal = Hint(world, "Normal", root, "Loading...");
  panel->objTutoSword = Hint(world, "TutoSword", root, "Drag left and right to run into the monsters");
  panel->objTutoBow = Hint(world, "TutoBow", root, "Tap a lane's button as its monster reaches the ring");
  widgets::Sprite(widgets::Centred(world, "LoadingBar", root, {540, kBarY}, {kBarWidth, kBarHeight}), "bar");
  Image* fill = widgets::Sprite(
      widgets::Centred(world, "LoadingFill", root, {540, kBarY}, {kBarWidth - 10, kBarHeight - 10}), "bar-fill",
      kBarFill);
  fill->type = Image::Type::Filled;
  fill->SetFillAmount(0);
  panel->loadingFill = fill;
  return root;
}

void BuildLoadingScene(World& world) {
  world.CreateObject("EventSystem")->AddComponent<EventSystem>();
  BuildServices(world);
  GameObject* canvas = world.CreateObject("LoadingCanvas");
  canvas->AddComponent<Canvas>();
  widgets::Veil(widgets::Cover(world, "Background", canvas), kBackground);
  BuildLoadingPanel(world);
  BuildDialogPanels(world);
  world.CreateObject("LoadingSceneGame")->AddComponent<LoadingSceneGame>();
}

}  // namespace trilane
