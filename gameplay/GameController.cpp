#include "gameplay/GameController.h"

#include "content/GlobalData.h"
#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/StringUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "gameplay/LevelClock.h"
#include "gameplay/MonsterController.h"
#include "gameplay/MusicGameController.h"
#include "gameplay/PlayerControll.h"
#include "gameplay/PoolingGround.h"
#include "gameplay/PoolingMonters.h"
#include "gameplay/StarController.h"
#include "gameplay/StarControllerPiece.h"
#include "gameplay/UIController.h"
#include "platform/AudioDevice.h"
#include "platform/CameraEffects.h"
#include "platform/PreferenceStore.h"

namespace trilane {

namespace {
// The first six notes' monsters are placed when the map is set up, whatever their times.
constexpr int kMonstersPlacedAtStart = 6;
constexpr float kHitFlashSeconds = 0.2f;
constexpr Color kHitFlashColor{1, 0, 0, 0.5f};
constexpr float kStopMusicOnDeathSeconds = 0.5f;
constexpr float kResumeMusicFadeSeconds = 0.3f;
// End of a level, in seconds after the last note.
constexpr float kSlashCastleAfter = 0;
constexpr float kSlashCameraStopAfter = 2;
constexpr float kSlashCompleteAfter = 4.5f;
constexpr float kArcherEffectsAfter = 1;
constexpr float kArcherCompleteAfter = 4;
}  // namespace

void GameController::Awake() { instance = this; }

void GameController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

int GameController::noteCount() const {
  const auto& notes = ConstraintsProperty::CurrentNote;
  return notes ? static_cast<int>(notes->size()) : 0;
}

float GameController::last() const { return noteCount() > 0 ? ConstraintsProperty::CurrentNote->back().timeAppear : 0; }

void GameController::Start() {
  if (Prefs().GetInt(StringUtility::PlayerPerfabsKeyFirstTime, 0) == 0)
    (void)Prefs().SetInt(StringUtility::PlayerPerfabsKeyFirstTime, 1);  // the store logs a failed write
  timePlay = 0;
  _stageTime = 0;
  _stageShownAhead = 0;
  _currentHeart = heath;
  audioOffset = HeardDelay();
  ApplyThemeColours();
  MusicGameController* music = MusicGameController::instance();
  music->StopMusic();
  music->SetTimeMusic(0);
  SetUpMap();
  const auto& song = ConstraintsProperty::CurrentSong;
  music->LoadMusic(song ? song->pathMp3 : std::string(), false, nullptr);
  UIController::instance->ResetStarInGame();
}

float GameController::HeardDelay() {
  return static_cast<float>(ConstraintsProperty::GetAudioOffsetMs()) / 1000 + GetPlatform().audio->OutputLatency();
}

// The theme is 1-based. A theme without a colour of its own (outside the table) takes the
// first theme's colours, as the ground does for themes it has no tiles for.
void GameController::ApplyThemeColours() {
  const GlobalData* data = GlobalData::instance;
  if (!data || data->colorFogs.empty()) return;
  const int theme = ConstraintsProperty::CurrentSong ? ConstraintsProperty::CurrentSong->theme : 1;
  int index = theme - 1;
  if (index < 0 || index >= static_cast<int>(data->colorFogs.size())) {
    Log::Warning("Theme " + std::to_string(theme) + " has no fog colour; the level uses theme 1's");
    index = 0;
  }
  RenderSettings& look = world().renderSettings();
  look.fogColor = data->colorFogs[index];
  look.backgroundColor = data->colorFogs[index];
}

void GameController::SetUpMap() {
  SetUpTimeStar();
  const int placed = std::min(kMonstersPlacedAtStart, noteCount());
  for (int i = 0; i < placed; ++i) {
    PoolingMonters::instance->Spawn();
    currentNote += 1;
  }
}

void GameController::SetUpTimeStar() {
  for (int i = 0; i < kStarCount; ++i) _timeStar[i] = static_cast<float>(i + 1) / kStarCount * last();
}

// The stage moves in the fixed steps, as the player, monsters and pickups do, and its
// contacts are found there: each step starts from where the steps left it, not from where
// the last frame showed it.
void GameController::FixedUpdate() {
  if (!isPlaying) return;
  TakeBackShownPart();
  _stageTime += world().time().deltaTime;
}

void GameController::Update() {
  const float t = timePlay;
  if (isPlaying) {
    const auto song = MusicGameController::instance()->PlayingPosition();
    timePlay = static_cast<float>(LevelClock::Advance(t, world().time().deltaTime, song));
    StageFollowsClock(t + world().time().deltaTime);
    ScheduleNextNote(t);  // placed where the new clock has it
    AwardDueStar(t);
    const float end = last();
    UIController::instance->FillProgress(end > 0 ? timePlay / end : 1.0f);
  }
  CheckEndOfLevel();
  CheckTutorialStart();
  if (WaitsOnTapToStart()) world().HintRestfulFrame();
}

// A level waiting on "TAP TO START" shows little more than its tap hint.
bool GameController::WaitsOnTapToStart() const {
  const GameObject* tapPanel = UIController::instance ? UIController::instance->tapPanel : nullptr;
  return !isPlaying && tapPanel && tapPanel->activeInHierarchy();
}

// The clock's correction onto the song moves the stage for good; the part of a step the
// fixed steps have not covered yet is only shown, so every frame shows the monsters where
// the clock (and so the song) has them while the contacts keep the fixed steps' pace.
void GameController::StageFollowsClock(float frameClock) {
  TakeBackShownPart();
  MoveStage(timePlay - _stageTime);
  _stageTime += timePlay - frameClock;
  _stageShownAhead = timePlay - _stageTime;
}

void GameController::TakeBackShownPart() {
  MoveStage(-_stageShownAhead);
  _stageShownAhead = 0;
}

void GameController::MoveStage(float seconds) {
  if (seconds == 0) return;
  if (ConstraintsProperty::isSlashGame) {
    if (PlayerControll::instance) PlayerControll::instance->RunAlongLane(seconds);
    return;
  }
  if (PoolingMonters::instance)
    for (MonsterController* monster : PoolingMonters::instance->monsterControllers)
      if (monster->gameObject().activeInHierarchy()) MonsterController::RunAtPlayer(monster->transform(), seconds);
  // The level's one star pickup, found through its controller: a search of every object
  // for it, three times a frame, took most of a headless Archer level's time.
  const StarController* pickup = StarController::instance;
  if (pickup && pickup->stars && pickup->stars->gameObject().activeInHierarchy())
    MonsterController::RunAtPlayer(pickup->stars->transform(), seconds);
}

// One monster per frame at most; the last note of a chart longer than six notes marks the
// end and gets none.
void GameController::ScheduleNextNote(float t) {
  if (currentNote >= noteCount() - 1) return;
  if (t < (*ConstraintsProperty::CurrentNote)[currentNote].timeAppear - spaceTimeSpawn) return;
  PoolingMonters::instance->Spawn();
  currentNote += 1;
}

// A chart without notes has no thirds to reward.
void GameController::AwardDueStar(float t) {
  if (_currentStar >= kStarCount || noteCount() == 0 || t < _timeStar[_currentStar]) return;
  AddStar();
  _currentStar += 1;
}

void GameController::CheckEndOfLevel() {
  const float end = last();
  if (ConstraintsProperty::isSlashGame) {
    if (timePlay > end + kSlashCastleAfter && !_isSpawnCastle) {
      SpawnCastle();
      _isSpawnCastle = true;
    }
    if (timePlay > end + kSlashCameraStopAfter) isComplete = true;
    if (timePlay > end + kSlashCompleteAfter && isPlaying) CompleteLevel();
  } else {
    if (timePlay > end + kArcherEffectsAfter && !_isSpawnCastle) {
      SpawnEffectEndGame();
      _isSpawnCastle = true;
    }
    if (timePlay > end + kArcherCompleteAfter && !isComplete) {
      CompleteLevel();
      isComplete = true;
    }
  }
}

void GameController::SpawnCastle() {
  if (!castle) return;
  Transform& t = castle->transform();
  const Vector3 at = t.position();
  const float z = PlayerControll::instance->posTargetSlash + (last() + kSlashCompleteAfter) * speedMoveMonster;
  t.SetPosition({at.x, at.y, z});
  castle->SetActive(true);
}

void GameController::SpawnEffectEndGame() {
  for (ParticleSystem* effect : particleSystemsEndGame)
    if (effect) effect->Play();
}

void GameController::PlayGame() {
  UIController::instance->PlayGame();
  PlayerControll::instance->SetAnimationRun();
  MusicGameController::instance()->PlayMusic();
  isPlaying = true;
}

void GameController::Tap(int id) { PlayerControll::instance->TapToScreen(id); }

// The HUD and the result screen have three star slots: a star beyond the third (a pickup
// on top of the timeline's three) is not counted.
void GameController::AddStar() {
  if (totalStarGet >= kStarCount) return;
  UIController::instance->SetStarInGame(totalStarGet);
  totalStarGet += 1;
}

void GameController::MinusHeart() {
  // Only a level in play loses hearts: a second monster after the last heart, or one
  // under the continue offer, costs nothing and offers nothing again.
  if (isImortalMode || !isPlaying) return;
  tally.heartsLost += 1;
  UIController::instance->MinusHeartUI(_currentHeart - 1);
  PlayerControll::instance->DeactiveFollowElement(_currentHeart - 1);
  if (_currentHeart < 2) {
    isPlaying = false;
    PlayerControll::instance->SetAnimationDie();
    MusicGameController::instance()->StopMusicDelay(kStopMusicOnDeathSeconds);
    CheckContinue();
    return;
  }
  _currentHeart -= 1;
  GetPlatform().cameraEffects->Flash(kHitFlashColor, kHitFlashSeconds);
}

void GameController::CheckContinue() {
  if (_currentTimeCountinue <= ConstraintsProperty::TotalTimeCanContinue) {
    _currentTimeCountinue += 1;
    ShowContinue();
  } else {
    GameOver();
  }
}

void GameController::ShowContinue() {
  tally.continuesOffered += 1;
  PoolingMonters::instance->ClearNearMonsterContinue();
  UIController::instance->ShowContinue();
  Log::Error("Continue");
}

void GameController::GameOver() {
  Log::Error("GameOver");
  UIController::instance->ShowResult();
}

void GameController::ContinueGame() {
  Log::Error("Continue 2");
  isPlaying = false;
  _currentHeart = heath;
  PlayerControll::instance->SetAnimationIdle();
  PlayerControll::instance->ActiveFllowElement();
  ShowTapPanel();
  UIController::instance->RestoreHeartUI();
  MusicGameController::instance()->SetTimeMusic(timePlay);
  Log::Error("Continue 3");
}

void GameController::CompleteLevel() {
  tally.completed = true;
  isPlaying = false;
  Log::Error("Finish Gaame");
  UIController::instance->ShowResult();
}

// On "TAP TO START" nothing runs yet: the pause panel only offers the way out (home or
// replay), and resuming leads back to the tap.
void GameController::PauseGame() {
  if (WaitsForTap()) {
    UIController::instance->ShowPause();
    return;
  }
  if (!isPlaying) return;  // nothing to pause: no play may go on under a panel
  isPlaying = false;
  UIController::instance->ShowPause();
  MusicGameController::instance()->PauseMusic();
}

void GameController::ResumeGame() {
  if (WaitsForTap())
    UIController::instance->ClosePause();
  else
    UIController::instance->ShowResume();
}

bool GameController::WaitsForTap() const {
  const GameObject* tap = UIController::instance->tapPanel;
  return !isPlaying && tap && tap->activeInHierarchy();
}

void GameController::ResumeGamePlay() {
  isPlaying = true;
  MusicGameController::instance()->PlayMusicDelay(kResumeMusicFadeSeconds);
}

void GameController::RePlay() {
  ResetGameController();
  UIController::instance->HideShootButtons();  // they come back with the tap that starts play
  MusicGameController::instance()->SetTimeMusic(timePlay);
  SetUpMap();
}

void GameController::ResetGameController() {
  isComplete = false;
  isPlaying = false;
  _isSpawnCastle = false;
  _currentStar = 0;
  currentNote = 0;
  timePlay = 0;
  _stageTime = 0;
  _stageShownAhead = 0;
  totalStarGet = 0;
  totalScoreInGame = 0;
  totalCurrencyInGame = 0;
  _currentHeart = heath;
  if (ConstraintsProperty::isSlashGame) SetShown(castle, false);
  PlayerControll::instance->SetAnimationIdle();
  PlayerControll::instance->ReplayGame();
  PoolingMonters::instance->ReplayGame();
  ShowTapPanel();
  UIController& ui = *UIController::instance;
  ui.RestoreHeartUI();
  ui.FillProgress(0);
  ui.ResetStarInGame();
  ui.ResetScore();
  ui.ResetShowCurrency();
  if (ConstraintsProperty::isSlashGame && PoolingGround::instance) PoolingGround::instance->ResetGame();
}

void GameController::ShowTapPanel() { SetShown(UIController::instance->tapPanel, true); }

void GameController::SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void GameController::SetText(Text* text, const char* value) {
  if (text) text->text = value;
}

void GameController::SetSortingOrder(Canvas* canvas, int order) {
  if (canvas) canvas->sortingOrder = order;
}

void GameController::SetLayerRecursively(GameObject* root, int layer) {
  if (!root) return;
  root->layer = layer;
  for (GameObject* child : root->children()) SetLayerRecursively(child, layer);
}

}  // namespace trilane
