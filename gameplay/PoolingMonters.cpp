/*
 * Turns the current note into a placed monster. Spawn draws a lane, lets ChooseLaneX override it,
 * takes a monster from the pool and sets its z from ZForNote. The x last used is kept in
 * _oldPosRdX so that notes close together can share it. ClearNearMonsterContinue and ReplayGame
 * switch monsters off, which frees their pool entries. Spawn needs GameController's currentNote to
 * be a valid index into CurrentNote.
 */
#include "gameplay/PoolingMonters.h"

#include "core/ConstraintsProperty.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/World.h"
#include "gameplay/GameController.h"
#include "gameplay/MonsterController.h"
#include "gameplay/PlayerControll.h"

namespace trilane {

namespace {
// A note closer than this to the previous one keeps its lane.
constexpr float kSameLaneGap = 0.2f;
// The lanes the tutorial texts point to for the first monster.
constexpr int kArcherTutorialLane = 0;
constexpr int kSlashTutorialLane = 2;
}  // namespace

void PoolingMonters::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Each entry examined draws a lane; the entries up to the first free one are examined, or
// all of them when the pool has to grow.
int PoolingMonters::EntriesExamined() const {
  for (size_t i = 0; i < monsterControllers.size(); ++i)
    if (!monsterControllers[i]->gameObject().activeSelf()) return static_cast<int>(i) + 1;
  return static_cast<int>(monsterControllers.size());
}

// While a mode's tutorial flag is unset, its first monster goes to a fixed lane: x 0 in Archer, x
// -2 in Slash. Notes at 10.0 and 10.15 are 0.15 apart, so the second repeats the previous x.
float PoolingMonters::ChooseLaneX(int drawnLane, int note) const {
  const auto& notes = *ConstraintsProperty::CurrentNote;
  int lane = drawnLane;
  if (note == 0) {
    if (!ConstraintsProperty::isSlashGame && !ConstraintsProperty::GetTutoArcher()) lane = kArcherTutorialLane;
    if (ConstraintsProperty::isSlashGame && !ConstraintsProperty::GetTutoSlash()) lane = kSlashTutorialLane;
  }
  if (note > 0 && notes[note].timeAppear - notes[note - 1].timeAppear < kSameLaneGap) return _oldPosRdX;
  return laneX[lane];
}

float PoolingMonters::ZForNote(float noteTime) const {
  const GameController& level = *GameController::instance;
  const PlayerControll& player = *PlayerControll::instance;
  const float speed = level.speedMoveMonster;
  // In Slash the z does not depend on the time played. In Archer the distance already run is taken
  // off: with speed 10, note time 12, arrow time 0.2 and 10 played, the monster stands 122 - 100 =
  // 22 past the target position.
  if (ConstraintsProperty::isSlashGame) return player.posTargetSlash + noteTime * speed;
  return player.posTargetArcher + (noteTime + ConstraintsProperty::TimeMoveArrow) * speed - speed * level.timePlay;
}

void PoolingMonters::Spawn() {
  const int n = GameController::instance->currentNote;
  const NoteData& note = (*ConstraintsProperty::CurrentNote)[n];
  Random& random = world().random();
  int drawn = 0;
  // Only the last draw counts: with two busy entries before a free one, three lanes are drawn and
  // the third is used. Take runs afterwards, as the count depends on the pool's state before it.
  for (int i = EntriesExamined(); i > 0; --i) drawn = random.Range(0, static_cast<int>(laneX.size()));
  posRdX = ChooseLaneX(drawn, n);

  MonsterController* monster = ObjectPool<MonsterController>::Take(monsterControllers, gameObject());
  if (!monster) return;
  const float meetsLineAt = note.timeAppear + GameController::instance->audioOffset;  // when the note is heard
  monster->SetUpMonster(meetsLineAt);
  Transform& t = monster->transform();
  t.SetPosition({posRdX, t.position().y, ZForNote(meetsLineAt)});
  _oldPosRdX = posRdX;
  GameController::instance->tally.monstersPlaced += 1;
}

void PoolingMonters::ClearNearMonsterContinue() {
  // At 30 played with an off time of 3, monsters timed before 33 vanish; one at exactly 33 stays.
  const float clearBefore = GameController::instance->timePlay + ConstraintsProperty::OffTimeAffterContinue;
  for (MonsterController* monster : monsterControllers)
    if (monster->timeMusic < clearBefore) monster->gameObject().SetActive(false);
}

void PoolingMonters::ReplayGame() {
  for (MonsterController* monster : monsterControllers) monster->gameObject().SetActive(false);
}

int PoolingMonters::activeCount() const {
  int count = 0;
  for (const MonsterController* monster : monsterControllers) count += monster->gameObject().activeSelf() ? 1 : 0;
  return count;
}

}  // namespace trilane
