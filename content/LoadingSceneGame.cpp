#include "content/LoadingSceneGame.h"

#include "content/GlobalData.h"
#include "content/LoadingPanel.h"
#include "content/SongGameManager.h"
#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/StringUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/World.h"
#include "platform/FileSystem.h"
#include "platform/PreferenceStore.h"

namespace trilane {

namespace {
constexpr float kLoadingStartMin = 0.2f;
constexpr float kLoadingStartMax = 0.7f;
constexpr float kFirstRunSeconds = 0.5f;
constexpr float kProgressStepSeconds = 0.1f;
}  // namespace

void LoadingSceneGame::Start() { StartCoroutine(Boot()); }

bool LoadingSceneGame::RemoteConfigurationLoaded() const {
  // SERVICES: wait for the remote configuration's "loaded" (it gives up by its own time
  // limit) once RemoteConfig is part of the game.
  return true;
}

Routine LoadingSceneGame::Boot() {
  _loadingStart = world().random().Range(kLoadingStartMin, kLoadingStartMax);
  if (LoadingPanel* panel = LoadingPanel::instance) {
    panel->gameObject().SetActive(true);
    panel->SetLoadingFill(_loadingStart, kFirstRunSeconds);
  }
  if (isResetPlayePerfabs) (void)Prefs().DeleteAll();
  co_await Until{[this] { return RemoteConfigurationLoaded(); }};
  if (SongGameManager::instance) SongGameManager::instance->GetSongList({});

  if (Prefs().GetInt(StringUtility::PlayerPerfabsKeyFirstTime, 0) != 0) {
    _sceneLoad = world().scenes().LoadSceneAsync(kSceneHome);
  } else {
    const std::string baseName = GlobalData::instance ? GlobalData::instance->songTotuAndroid : "tutorial";
    co_await Until{[this, routine = StartCoroutine(PrepareTutorial(baseName))] {
      return !world().routines().IsRunning(routine);
    }};
  }
  while (!_sceneLoad->isDone()) {
    if (LoadingPanel* panel = LoadingPanel::instance)
      panel->SetLoadingFill(_loadingStart + (1 - _loadingStart) * _sceneLoad->progress(), kProgressStepSeconds);
    co_await NextFrame{};
  }
}

Routine LoadingSceneGame::PrepareTutorial(std::string baseName) {
  bool copied = false;
  StartCoroutine(ConstraintsProperty::CopyFileToPathSong(baseName + ".json", [&copied] { copied = true; }));
  co_await Until{[&copied] { return copied; }};
  copied = false;
  StartCoroutine(ConstraintsProperty::CopyFileToPathSong(baseName + ".mp3", [&copied] { copied = true; }));
  co_await Until{[&copied] { return copied; }};

  auto song = std::make_shared<ItemGame>(baseName + ".mp3", kTutorialSongName, 0, StringUtility::TypeSongOpen, 1, false);
  song->pathDefine = baseName;
  song->SetPathJsonAndData();
  ConstraintsProperty::CurrentSong = song;
  ConstraintsProperty::isSlashGame = true;
  if (const std::string problem = TutorialProblem(baseName); !problem.empty()) {
    OpenHomeInstead(problem);
    co_return;
  }
  _sceneLoad = world().scenes().LoadSceneAsync(kSceneTutorial);
}

std::string LoadingSceneGame::TutorialProblem(const std::string& baseName) {
  const std::shared_ptr<ItemGame>& song = ConstraintsProperty::CurrentSong;
  if (!Files().FileExists(song->pathMp3)) return "the tutorial song " + baseName + ".mp3 is not in the song folder";
  if (Status loaded = song->GetNote(); !loaded) return "the tutorial chart cannot be read: " + loaded.error();
  const std::size_t notes = ConstraintsProperty::CurrentNote ? ConstraintsProperty::CurrentNote->size() : 0;
  if (notes < kTutorialMinimumNotes)
    return "the tutorial chart holds " + std::to_string(notes) + " notes, fewer than the " +
           std::to_string(kTutorialMinimumNotes) + " the tutorial needs";
  return {};
}

void LoadingSceneGame::OpenHomeInstead(const std::string& why) {
  Log::Error("The tutorial cannot start (" + why + "); the home screen opens instead");
  // SERVICES: tell the player with NotifyPanel once the dialogs are part of the game.
  _sceneLoad = world().scenes().LoadSceneAsync(kSceneHome);
}

}  // namespace trilane
