#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "gameplay/LevelTally.h"

namespace trilane {

class GameObject;
class ParticleSystem;
class Text;
class Canvas;

// Runs one level: the clock, the monster of each note, the three stars, the hearts and
// continues, pause and replay, the in-level tutorial and the end a few seconds after the
// last note. One per level scene.
class GameController : public Component {
 public:
  inline static GameController* instance = nullptr;

  // The stars the HUD and the result screen have slots for.
  static constexpr int kStarCount = 3;

  bool isPlaying = false;
  float speedMoveMonster = 10;
  int currentNote = 0;
  float spaceTimeSpawn = 3;
  float timePlay = 0;
  int totalStarGet = 0;
  int totalScoreInGame = 0;
  int totalCurrencyInGame = 0;
  bool isComplete = false;
  GameObject* camera = nullptr;
  GameObject* castle = nullptr;
  std::vector<ParticleSystem*> particleSystemsEndGame;
  int heath = 3;
  bool isImortalMode = false;

  // Tutorial props (scene data; the Archer-only ones stay null in the Slash scene).
  GameObject* playerTuto = nullptr;
  GameObject* arrowTutoPlayer = nullptr;
  Text* textDesTutoPlayer = nullptr;
  GameObject* enemyTuto = nullptr;
  GameObject* arrowTutoEnemy = nullptr;
  Text* textDesTutoEnemy = nullptr;
  Canvas* cvTapTutoArcher = nullptr;
  GameObject* arrowTutoTapArcher = nullptr;
  Text* textDesTutoTapArcher = nullptr;
  GameObject* cameraTuto = nullptr;

  LevelTally tally;
  // Seconds after a note's time that its monster meets the strike line by the level clock:
  // the player's audio offset and the sound device's own delay, taken when the level
  // starts. The song is heard that much after the clock plays it.
  float audioOffset = 0;

  void PlayGame();
  void Tap(int id);
  void AddStar();
  void MinusHeart();
  void CheckContinue();
  void ShowContinue();
  void GameOver();
  void ContinueGame();
  void CompleteLevel();
  void PauseGame();
  void ResumeGame();
  void ResumeGamePlay();
  void RePlay();
  void ResetGameController();
  void SetUpMap();
  void SetUpTimeStar();
  void SpawnCastle();
  void SpawnEffectEndGame();

  void StepOneTuto();
  void StepTwoTuto();
  void StepThreeTuto();
  void StepFourTuto();
  void PauseGameTutorial();
  void PlayGameAfterEndTuto();

  // The end of the level: the time of the chart's last note (0 for an empty chart).
  [[nodiscard]] float last() const;
  [[nodiscard]] int currentHeart() const { return _currentHeart; }
  [[nodiscard]] int continuesOffered() const { return _currentTimeCountinue; }
  [[nodiscard]] bool isPlayingTuto() const { return _isPlayingTuto; }
  // The level stands on "TAP TO START" (at its start, after a continue or a replay).
  [[nodiscard]] bool WaitsForTap() const;
  // How far along the lane the frame shows the stage ahead of where the fixed steps,
  // and so the contacts, have it: the monsters nearer the player, the runner further on.
  [[nodiscard]] float StageShownAhead() const { return _stageShownAhead * speedMoveMonster; }

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] int noteCount() const;
  void ApplyThemeColours();
  void ScheduleNextNote(float t);
  void AwardDueStar(float t);
  void CheckEndOfLevel();
  void StageFollowsClock(float frameClock);
  void TakeBackShownPart();
  void MoveStage(float seconds);
  [[nodiscard]] static float HeardDelay();
  void CheckTutorialStart();
  [[nodiscard]] bool WaitsOnTapToStart() const;
  [[nodiscard]] float TutorialStartTime() const;
  void ShowTapPanel();
  static void SetLayerRecursively(GameObject* root, int layer);
  static void SetText(Text* text, const char* value);
  static void SetSortingOrder(Canvas* canvas, int order);
  static void SetShown(GameObject* object, bool shown);

  int _currentHeart = 3;
  int _currentTimeCountinue = 0;
  std::array<float, kStarCount> _timeStar{};
  int _currentStar = 0;
  bool _isSpawnCastle = false;
  bool _isPlayingTuto = false;
  // The clock time the fixed steps have moved the stage (runner or monsters) to: each step
  // moves it on by its length, the clock's corrections onto the song move it with them.
  float _stageTime = 0;
  // How far ahead of _stageTime the frame shows the stage: the part of the frame's clock
  // step the fixed steps have not covered yet, taken back before the next step.
  float _stageShownAhead = 0;
};

}  // namespace trilane
