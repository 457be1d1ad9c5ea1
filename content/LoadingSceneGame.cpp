#include "content/LoadingSceneGame.h"

#include "content/GlobalData.h"
#include "content/LoadingPanel.h"
#include "content/SongGameManager.h"
#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/SceneNames.h"
#include "core/StringUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/WeakRef.h"
#include "engine/World.h"
#include "menus/NotifyPanel.h"
#include "platform/FileSystem.h"
#include "platform/PreferenceStore.h"
#include "services/RemoteConfig.h"

namespace trilane {

namespace {
constexpr float kLoadingStartMin = 0.2f;
constexpr float kLoadingStartMax = 0.7f;
constexpr float kFirstRunSeconds = 0.5f;
constexpr float kProgressStepSeconds = 0.1f;
constexpr double kNoticeSeconds = 4;
// Two sentences about the player's own progress: time to read them.
constexpr double kKeptAsideNoticeSeconds = 8;
}  // namespace

void LoadingSceneGame::Start() { StartCoroutine(Boot()); }

// The remote configuration ends loaded within its own time limit, whatever the server does.
// A scene without one (a test's) has nothing to wait for.
bool LoadingSceneGame::RemoteConfigurationLoaded() const {
  return !RemoteConfig::HasInstance() || RemoteConfig::instance()->loaded();
}

Routine LoadingSceneGame::Boot() {
  _loadingStart = world().random().Range(kLoadingStartMin, kLoadingStartMax);
  if (LoadingPanel* panel = LoadingPanel::instance) {
    panel->gameObject().SetActive(true);
    panel->SetLoadingFill(_loadingStart, kFirstRunSeconds);
  }
  if (isResetPlayePerfabs) (void)Prefs().DeleteAll();
  if (Prefs().HasKey(PreferenceStore::kKeptAsideKey)) co_await TellProgressKeptAside();
  co_await Until{[this] { return RemoteConfigurationLoaded(); }};
  if (SongGameManager::instance) SongGameManager::instance->GetSongList({});

  if (Prefs().GetInt(StringUtility::PlayerPerfabsKeyFirstTime, 0) != 0) {
    _sceneLoad = world().scenes().LoadSceneAsync(kSceneHome);
  } else {
    const std::string baseName = GlobalData::instance ? GlobalData::instance->songTotuAndroid : "tutorial";
    co_await PrepareTutorial(baseName);
  }
  while (!_sceneLoad->isDone()) {
    if (LoadingPanel* panel = LoadingPanel::instance)
      panel->SetLoadingFill(_loadingStart + (1 - _loadingStart) * _sceneLoad->progress(), kProgressStepSeconds);
    co_await NextFrame{};
  }
}

Routine LoadingSceneGame::PrepareTutorial(std::string baseName) {
  co_await ConstraintsProperty::CopyFileToPathSong(baseName + ".json", nullptr);
  co_await ConstraintsProperty::CopyFileToPathSong(baseName + ".mp3", nullptr);

  auto song = std::make_shared<ItemGame>(baseName + ".mp3", kTutorialSongName, 0, StringUtility::TypeSongOpen, 1, false);
  song->pathDefine = baseName;
  song->SetPathJsonAndData();
  ConstraintsProperty::CurrentSong = song;
  ConstraintsProperty::isSlashGame = true;
  ConstraintsProperty::isEasyGame = false;  // the tutorial teaches on the chart as it is
  if (const std::string problem = TutorialProblem(baseName); !problem.empty()) {
    co_await OpenHomeInstead(problem);
    co_return;
  }
  _sceneLoad = world().scenes().LoadSceneAsync(kSceneTutorial);
}

std::string LoadingSceneGame::TutorialProblem(const std::string& baseName) {
  const std::shared_ptr<ItemGame>& song = ConstraintsProperty::CurrentSong;
  if (!Files().FileExists(song->pathMp3)) return "the tutorial song " + baseName + ".mp3 is not in the song folder";
  if (Status loaded = song->GetNote(); !loaded) return "the tutorial chart cannot be read: " + loaded.error();
  // Read only after GetNote has succeeded. A missing note list counts as 0 and is reported as too
  // short; 5 notes fail, 6 pass.
  const std::size_t notes = ConstraintsProperty::CurrentNote ? ConstraintsProperty::CurrentNote->size() : 0;
  if (notes < kTutorialMinimumNotes)
    return "the tutorial chart holds " + std::to_string(notes) + " notes, fewer than the " +
           std::to_string(kTutorialMinimumNotes) + " the tutorial needs";
  return {};
}

Routine LoadingSceneGame::TellProgressKeptAside() {
  const bool partlyRead = Prefs().GetInt(PreferenceStore::kKeptAsideKey, 0) > 0;
  // Told once: a start that is ended while the notice shows does not show it again.
  (void)Prefs().DeleteKey(PreferenceStore::kKeptAsideKey);
  co_await ShowNotice(partlyRead ? kProgressPartlyReadNotice : kProgressUnreadNotice, kKeptAsideNoticeSeconds);
}

Routine LoadingSceneGame::OpenHomeInstead(std::string why) {
  Log::Error("The tutorial cannot start (" + why + "); the home screen opens instead");
  co_await ShowNotice(kTutorialMissingNotice, kNoticeSeconds);
  _sceneLoad = world().scenes().LoadSceneAsync(kSceneHome);
}

Routine LoadingSceneGame::ShowNotice(std::string text, double seconds) {
  if (NotifyPanel* notice = NotifyPanel::instance) {
    notice->ShowNotify(text);
    // The player reads it (and may close it) before the next scene replaces this one.
    const double until = world().time().unscaledTime + seconds;
    // A named wait: a capturing lambda in a temporary awaited here is destroyed twice by
    // the compiler's coroutine code.
    const WeakRef<NotifyPanel> shown(notice);
    const Until closedOrRead{[this, shown, until] {
      return !shown || !shown->gameObject().activeSelf() || world().time().unscaledTime >= until;
    }};
    co_await closedOrRead;
  }
}

}  // namespace trilane
