/*
 * Carries a picked song from the mode tap to the loaded level scene. Chose fixes mode and
 * difficulty in ConstraintsProperty, where the later steps read them, and OpenGame splits the
 * path: an imported song goes to its chart at once, while an official one first passes
 * waitCheckSong, waitCheckData and LoadChartThenScene, each starting the next directly or when a
 * download finishes. Both paths meet in PlayChartThenScene, which settles the chart and starts
 * waitLoadingScene. A missing file, a failed download or a short chart ends in FailLaunch, which
 * frees the choice for another tap.
 */
#include "menus/ChoseTypePanel.h"

#include "content/EasyChart.h"
#include "content/FileDownloadManager.h"
#include "content/LoadingPanel.h"
#include "content/NoteAccents.h"
#include "content/SongFileCheck.h"
#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/ItemGame.h"
#include "core/SceneNames.h"
#include "core/StringUtility.h"
#include "economy/TopBarController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/WeakRef.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "gameplay/MusicGameController.h"
#include "menus/NotifyPanel.h"
#include "platform/FileSystem.h"
#include "services/SoundController.h"

namespace trilane {

namespace {
constexpr float kBarStepSeconds = 0.1f;
constexpr float kPreviewFadeSeconds = 0.1f;

[[nodiscard]] bool TooFewNotes(const std::shared_ptr<std::vector<NoteData>>& chart) {
  return !ChoseTypePanel::MakesALevel(chart.get());
}

// The chart a level of the current difficulty plays, made from the Normal chart in CurrentNote.
[[nodiscard]] std::shared_ptr<std::vector<NoteData>> PlayChart() {
  const auto& normal = ConstraintsProperty::CurrentNote;
  // A missing chart is passed on as null; TooFewNotes then counts it as too short, so the launch
  // fails there rather than here.
  if (!ConstraintsProperty::isEasyGame || !normal) return normal;
  const std::shared_ptr<ItemGame>& song = ConstraintsProperty::CurrentSong;
  // Strengths are loaded for imported songs only; for an official song EasyChart gets an empty
  // list.
  const std::vector<float> strengths = song && song->isLocalSong ? NoteAccents::Load(song->path) : std::vector<float>{};
  // The Easy notes go into a new vector, so the Normal chart in CurrentNote is untouched if the
  // result turns out too short.
  auto easy = std::make_shared<std::vector<NoteData>>(EasyChart::From(*normal, strengths));
  Log::Info("Easy chart: " + std::to_string(easy->size()) + " of " + std::to_string(normal->size()) + " notes");
  return easy;
}

[[nodiscard]] std::string CurrentChartFile(const ItemGame& song) {
  return ConstraintsProperty::isSlashGame ? song.pathJson : song.pathJsonArcher;
}
}  // namespace

bool ChoseTypePanel::MakesALevel(const std::vector<NoteData>* chart) {
  // With kFewestNotes at 6, a chart of 5 notes is refused and one of 6 is accepted.
  return chart && chart->size() >= static_cast<size_t>(kFewestNotes);
}

void ChoseTypePanel::Awake() {
  // The instance is set before the panel hides itself, so other code can still reach it to open
  // it.
  instance = this;
  gameObject().SetActive(false);
}

void ChoseTypePanel::OnEnable() {
  // Each opening starts with a free choice, whatever became of the launch before.
  _isLaunching = false;
  ShowDifficulty();
  if (txtNameSong && ConstraintsProperty::CurrentSong)
    txtNameSong->text = ConstraintsProperty::TruncateString(ConstraintsProperty::CurrentSong->name, kNameLength);
}

void ChoseTypePanel::ChoseSlash() { Chose(true); }
void ChoseTypePanel::ChoseArcher() { Chose(false); }

void ChoseTypePanel::Chose(bool slash) {
  PlayClick();
  if (_isLaunching) return;
  // The flag and the loading panel are set before OpenGame because a missing local file or short
  // chart can fail inside that call; FailLaunch must undo them, not be overwritten by them.
  _isLaunching = true;
  ShowLoadingPanel(slash);
  ConstraintsProperty::isSlashGame = slash;
  // The stored choice is copied for this launch; PlayChart reads the copy.
  ConstraintsProperty::isEasyGame = ConstraintsProperty::GetEasyChosen();
  OpenGame();
}

void ChoseTypePanel::ChoseEasy() { ChoseDifficulty(true); }
void ChoseTypePanel::ChoseNormal() { ChoseDifficulty(false); }

void ChoseTypePanel::ChoseDifficulty(bool easy) {
  PlayClick();
  if (_isLaunching) return;
  // Saved first, since ShowDifficulty reads the stored value back to mark the tab.
  ConstraintsProperty::SetEasyChosen(easy);
  ShowDifficulty();
}

void ChoseTypePanel::ShowDifficulty() {
  const bool easy = ConstraintsProperty::GetEasyChosen();
  if (objEasyChosen) objEasyChosen->SetActive(easy);
  if (objNormalChosen) objNormalChosen->SetActive(!easy);
}

void ChoseTypePanel::Close() {
  PlayClick();
  if (TopBarController::instance) TopBarController::instance->gameObject().SetActive(true);
  gameObject().SetActive(false);
}

void ChoseTypePanel::OpenGame() {
  const std::shared_ptr<ItemGame> song = ConstraintsProperty::CurrentSong;
  if (!song) return;
  ConstraintsProperty::themeNumber = ThemeFor(*song);
  if (song->isLocalSong) {
    if (!LocalSongCanPlay(*song)) return;
    PlayChartThenScene();
  } else {
    // An earlier check is stopped first, so that the handle refers to the one check in progress.
    StopCoroutine(_threadWaitCheckLoadSong);
    _threadWaitCheckLoadSong = StartCoroutine(waitCheckSong());
  }
  song->SetCurrentClick();
  MusicGameController::instance()->StopMusicDelay(kPreviewFadeSeconds);
}

int ChoseTypePanel::ThemeFor(const ItemGame& song) {
  // The upper end is exclusive, hence the + 1: Range(1, 4) draws 1, 2 or 3.
  if (song.isLocalSong) return world().random().Range(1, kLocalThemes + 1);
  // An official theme of 0 or 7 lies outside 1 to 6 and becomes 1.
  return song.theme >= 1 && song.theme <= kOfficialThemes ? song.theme : 1;
}

bool ChoseTypePanel::LocalSongCanPlay(const ItemGame& song) {
  if (!Files().FileExists(song.pathMp3)) {
    FailLaunch(kNotifySongMissing);
    return false;
  }
  return true;
}

Routine ChoseTypePanel::waitCheckSong() {
  _progressCheckSong = world().random().Range(0.3f, 0.5f);
  const std::shared_ptr<ItemGame> song = ConstraintsProperty::CurrentSong;
  bool damaged = false;
  // There are three outcomes: a playable file moves on to the chart, a damaged one ends the launch
  // with a notice asking for another tap, and otherwise the song is downloaded.
  if (SongFileCheck::StoredSongPlays(*song, &damaged)) {
    StartCheckData();
  } else if (damaged) {
    FailLaunch(kNotifySongDamaged);
  } else {
    Log::Error("Song Path " + song->pathDefine);
    Fetch(song->pathDefine, false, StringUtility::NotifyErrorDownloadSong, &ChoseTypePanel::StartCheckData, 0,
          _progressCheckSong);
  }
  // The work has already been handed on by now; this co_await is what makes the function a
  // coroutine, as its Routine return type needs.
  co_await NextFrame{};
}

Routine ChoseTypePanel::waitCheckData() {
  _progressCheckData = world().random().Range(0.3f, 0.4f);
  const std::shared_ptr<ItemGame> song = ConstraintsProperty::CurrentSong;
  if (song->CheckDownloadData()) {
    LoadChartThenScene();
  } else {
    // The two modes have separate charts for one song; the Archer chart's name is the song's with
    // a prefix.
    const std::string chart =
        ConstraintsProperty::isSlashGame ? song->pathDefine : StringUtility::PrefixDataArcher + song->pathDefine;
    // The chart's part of the bar begins where the audio's ends: with shares 0.4 and 0.35, a
    // half-finished download shows 0.4 + 0.35 * 0.5 = 0.575.
    Fetch(chart, true, StringUtility::NotifyErrorDownloadData, &ChoseTypePanel::LoadChartThenScene, _progressCheckSong,
          _progressCheckData);
  }
  co_await NextFrame{};
}

// A chart file that does not read (an error page stored as a chart, say) is
// dropped, so the next try fetches it again.
void ChoseTypePanel::LoadChartThenScene() {
  const std::shared_ptr<ItemGame> song = ConstraintsProperty::CurrentSong;
  // GetNote has to succeed before PlayChartThenScene, which takes its notes from CurrentNote.
  if (!song->GetNote()) {
    // A failed delete is only logged; the launch fails with the same notice either way.
    if (const Status removed = Files().DeleteFile(CurrentChartFile(*song)); !removed)
      Log::Error("Cannot remove the unreadable chart of " + song->path + ": " + removed.error());
    FailLaunch(StringUtility::NotifyErrorDownloadData);
    return;
  }
  PlayChartThenScene();
}

void ChoseTypePanel::PlayChartThenScene() {
  std::shared_ptr<std::vector<NoteData>> chart = PlayChart();
  if (TooFewNotes(chart)) {
    FailLaunch(kNotifyTooFewNotes);
    return;
  }
  ConstraintsProperty::CurrentNote = std::move(chart);
  StartLoadingScene();
}

Routine ChoseTypePanel::waitLoadingScene() {
  // The scene gets what the two checks left, so the three shares add up to 1. After 0.4 and 0.35
  // it has 0.25, and a half-loaded scene shows 0.75 + 0.5 * 0.25 = 0.875.
  _progressLoadingScene = 1 - _progressCheckData - _progressCheckSong;
  const auto load =
      world().scenes().LoadSceneAsync(ConstraintsProperty::isSlashGame ? kSceneGamePlaySlash : kSceneGamePlayArcher);
  while (!load->isDone()) {
    FillLoadingBar(_progressCheckSong + _progressCheckData + load->progress() * _progressLoadingScene);
    co_await NextFrame{};
  }
}

void ChoseTypePanel::Fetch(const std::string& file, bool isFileBin, const char* failure, void (ChoseTypePanel::*next)(),
                           float barFrom, float barShare) {
  // A download can outlast the panel, so both callbacks hold a weak reference and do nothing once
  // the panel is gone; a captured this would dangle.
  const WeakRef<ChoseTypePanel> self(this);
  FileDownloadManager::instance->DownloadSongData(
      file, isFileBin,
      [self, failure, next](bool err) {
        if (!self) return;  // the scene that asked is gone
        if (err)
          self->FailLaunch(failure);
        else
          (self.Get()->*next)();
      },
      [self, barFrom, barShare](float p) {
        // The download's own progress p is scaled into this step's share, so the bar does not
        // start over with each file.
        if (self) self->FillLoadingBar(barFrom + barShare * p);
      },
      this);
}

void ChoseTypePanel::StartCheckData() {
  StopCoroutine(_threadWaitCheckLoadData);
  _threadWaitCheckLoadData = StartCoroutine(waitCheckData());
}

void ChoseTypePanel::StartLoadingScene() {
  StopCoroutine(_threadLoadScene);
  _threadLoadScene = StartCoroutine(waitLoadingScene());
}

void ChoseTypePanel::FailLaunch(const std::string& text) {
  Log::Error(text);
  ShowNotice(text);
  HideLoadingPanel();
  // Cleared so that the next mode tap is not ignored by the guard in Chose.
  _isLaunching = false;
  gameObject().SetActive(false);
}

void ChoseTypePanel::ShowLoadingPanel(bool slash) {
  LoadingPanel* loading = LoadingPanel::instance;
  if (!loading) return;
  // The hints of an earlier launch are reset before the chosen mode's hint is turned on, and all
  // of it is set up before the panel shows.
  loading->ResetTuto();
  if (slash)
    loading->ActiveTutoSword();
  else
    loading->ActiveTutoBow();
  loading->gameObject().SetActive(true);
}

void ChoseTypePanel::HideLoadingPanel() {
  if (LoadingPanel::instance) LoadingPanel::instance->gameObject().SetActive(false);
}

void ChoseTypePanel::FillLoadingBar(float value) {
  if (LoadingPanel::instance) LoadingPanel::instance->SetLoadingFill(value, kBarStepSeconds);
}
void ChoseTypePanel::ShowNotice(const std::string& text) {
  if (NotifyPanel::instance) NotifyPanel::instance->ShowNotify(text);
}
void ChoseTypePanel::PlayClick() { SoundController::PlaySoundBtnClickRd(); }

}  // namespace trilane
