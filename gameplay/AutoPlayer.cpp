#include "gameplay/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/ConstraintsProperty.h"
#include "engine/GameObject.h"
#include "engine/InputRecorder.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameController.h"
#include "gameplay/InGamePanel.h"
#include "gameplay/MonsterController.h"
#include "gameplay/PlayerControll.h"
#include "gameplay/PoolingMonters.h"
#include "gameplay/TutorialPanel.h"
#include "gameplay/UIController.h"

namespace trilane {

namespace {
constexpr std::array<float, 3> kLanes = {-2, 0, 2};
// A Slash monster further behind the strike line than this is out of reach.
constexpr float kBehindStrike = 1.0f;
// Skipped monsters this close ahead keep the player off their lane.
constexpr float kAvoidAhead = 3.0f;
// Archer: press a shoot button while the monster is between these distances from the
// target line; the target arms on the release a frame later and kills in the next step.
constexpr float kShootFrom = 0.5f;
constexpr float kShootUntil = -1.0f;

int LaneIndex(float x) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(kLanes.size()); ++i)
    if (std::fabs(kLanes[i] - x) < std::fabs(kLanes[best] - x)) best = i;
  return best;
}
}  // namespace

Vector2 AutoPlayer::ScreenPointOf(const GameObject& element) {
  const auto* rect = element.GetComponent<RectTransform>();
  const auto* canvas = element.GetComponentInParent<Canvas>();
  if (!rect || !canvas) return {};
  return canvas->viewport().ToScreen(rect->worldRect().center());
}

void AutoPlayer::Act(InputRecorder& input) {
  // The bot shares the one pointer with the player's own hand (the mouse in the window, a
  // script's taps): a release of theirs, such as the tap on the pause panel's resume, has
  // lifted its finger too, and it presses anew when it plays on.
  if (fingerDown_ && !world_.input().pointerHeld) {
    fingerDown_ = false;
    liftNextFrame_ = false;
  }
  if (liftNextFrame_) {
    Lift(input);
    return;
  }
  if (GameObject* panel = PanelWaitingForATap()) {
    if (fingerDown_)
      Lift(input);
    else
      Tap(input, ScreenPointOf(*panel));
    return;
  }
  const GameController* level = GameController::instance;
  if (!options_.plays || !level || !level->isPlaying) return;
  NoticeMonsters();
  if (ConstraintsProperty::isSlashGame)
    Steer(input);
  else
    Shoot(input);
}

// The tutorial panel covers the intro and the tap panel, the intro covers the tap panel;
// the tutorial's step that points at a shoot button waits for that button.
GameObject* AutoPlayer::PanelWaitingForATap() const {
  const UIController* ui = UIController::instance;
  if (!ui) return nullptr;
  if (const TutorialPanel* tutorial = ui->tutorialPanel; tutorial && tutorial->gameObject().activeInHierarchy()) {
    if (!tutorial->WaitsForShootButton()) return &ui->tutorialPanel->gameObject();
    const std::vector<Button*> shoot = ShootButtons();
    return tutorial->pointedShootButton < static_cast<int>(shoot.size()) ? &shoot[tutorial->pointedShootButton]->gameObject()
                                                                         : nullptr;
  }
  GameObject* intro = ui->inGamePanel ? ui->inGamePanel->blackTutorial : nullptr;
  if (intro && intro->activeInHierarchy()) return intro;
  if (ui->tapPanel && ui->tapPanel->activeInHierarchy()) return ui->tapPanel;
  return nullptr;
}

// Every K-th note of the chart, counted from 1; a monster meets the line the level's audio
// offset after its note.
bool AutoPlayer::Skips(float meetsLineAt) const {
  if (options_.missEvery <= 0 || !ConstraintsProperty::CurrentNote) return false;
  const auto& notes = *ConstraintsProperty::CurrentNote;
  const float noteTime = meetsLineAt - (GameController::instance ? GameController::instance->audioOffset : 0);
  const auto it = std::find_if(notes.begin(), notes.end(),
                               [&](const NoteData& n) { return std::abs(n.timeAppear - noteTime) < 1e-4f; });
  return (it - notes.begin() + 1) % options_.missEvery == 0;
}

// Remembers when each monster on the stage was first seen; a monster that leaves the stage
// is forgotten, so a pooled monster placed again is seen anew.
void AutoPlayer::NoticeMonsters() {
  if (options_.reactionSeconds <= 0 || !PoolingMonters::instance) return;
  const double now = world_.time().time;
  for (const MonsterController* m : PoolingMonters::instance->monsterControllers) {
    if (m->gameObject().activeSelf())
      seenSince_.try_emplace(m, now);
    else
      seenSince_.erase(m);
  }
}

bool AutoPlayer::Noticed(const MonsterController& monster) const {
  if (options_.reactionSeconds <= 0) return true;
  const auto seen = seenSince_.find(&monster);
  return seen != seenSince_.end() && world_.time().time - seen->second >= options_.reactionSeconds;
}

float AutoPlayer::SlashLaneToAimFor() const {
  const PlayerControll& player = *PlayerControll::instance;
  const float strikeZ = player.transform().position().z - GameController::instance->StageShownAhead() + player.posTargetSlash;
  const MonsterController* next = nullptr;
  std::array<bool, 3> avoid{};
  for (const MonsterController* m : PoolingMonters::instance->monsterControllers) {
    if (!m->gameObject().activeSelf() || !Noticed(*m)) continue;
    const Vector3 at = m->transform().position();
    if (at.z < strikeZ - kBehindStrike) continue;
    if (Skips(m->timeMusic)) {
      if (at.z < strikeZ + kAvoidAhead) avoid[LaneIndex(at.x)] = true;
    } else if (!next || at.z < next->transform().position().z) {
      next = m;
    }
  }
  const float here = player.transform().position().x;
  const float wanted = next ? next->transform().position().x : here;
  if (!avoid[LaneIndex(wanted)]) return wanted;
  float best = here;
  float bestDistance = 1e9f;
  for (int i = 0; i < static_cast<int>(kLanes.size()); ++i)
    if (!avoid[i] && std::fabs(kLanes[i] - wanted) < bestDistance) {
      best = kLanes[i];
      bestDistance = std::fabs(kLanes[i] - wanted);
    }
  return best;
}

// The finger stays down for as long as it steers; the player turns finger travel into x
// from where the drag began.
void AutoPlayer::Steer(InputRecorder& input) {
  const PlayerControll& player = *PlayerControll::instance;
  if (fingerDown_ && !player.isGotMousePos) {
    Lift(input);
    return;
  }
  if (!fingerDown_) {
    finger_ = {world_.screen().width / 2.0f, world_.screen().height * 0.3f};
    input.PointerDown(finger_);
    fingerDown_ = true;
    return;
  }
  const float drag = (SlashLaneToAimFor() - player._centerX) * player.DragPixelsPerUnit();
  finger_.x = FingerTowards(player._mousePosition.x + drag);
  input.PointerMove(finger_);
}

// Where the finger gets this frame on its way to `wantedX`, at one lane per lane-change time.
float AutoPlayer::FingerTowards(float wantedX) const {
  if (options_.laneChangeSeconds <= 0) return wantedX;
  const PlayerControll& player = *PlayerControll::instance;
  const float laneInPixels = (kLanes[1] - kLanes[0]) * player.DragPixelsPerUnit();
  const float reach = laneInPixels * world_.time().deltaTime / options_.laneChangeSeconds;
  return finger_.x + std::clamp(wantedX - finger_.x, -reach, reach);
}

int AutoPlayer::ArcherLaneToShoot() const {
  const float line = PlayerControll::instance->posTargetArcher;
  for (const MonsterController* m : PoolingMonters::instance->monsterControllers) {
    if (!m->gameObject().activeSelf() || Skips(m->timeMusic) || !Noticed(*m)) continue;
    const Vector3 at = m->transform().position();
    const float z = at.z + GameController::instance->StageShownAhead();
    if (z <= line + kShootFrom && z >= line + kShootUntil) return LaneIndex(at.x);
  }
  return -1;
}

void AutoPlayer::Shoot(InputRecorder& input) {
  if (PlayerControll::instance->isTapedToScreen()) return;
  const int lane = ArcherLaneToShoot();
  if (lane < 0) return;
  const double now = world_.time().time;
  if (options_.laneChangeSeconds > 0 && lastShot_ >= 0 && lane != lastShot_ &&
      now - lastShotAt_ < options_.laneChangeSeconds)
    return;
  const std::vector<Button*> shoot = ShootButtons();
  if (lane >= static_cast<int>(shoot.size())) return;
  Tap(input, ScreenPointOf(shoot[lane]->gameObject()));
  lastShot_ = lane;
  lastShotAt_ = now;
}

std::vector<Button*> AutoPlayer::ShootButtons() {
  const GameObject* buttons = UIController::instance ? UIController::instance->tapInGamePanel : nullptr;
  return buttons ? buttons->GetComponentsInChildren<Button>() : std::vector<Button*>{};
}

void AutoPlayer::Tap(InputRecorder& input, Vector2 screenPixel) {
  finger_ = screenPixel;
  input.PointerDown(finger_);
  fingerDown_ = true;
  liftNextFrame_ = true;
}

void AutoPlayer::Lift(InputRecorder& input) {
  input.PointerUp(finger_);
  fingerDown_ = false;
  liftNextFrame_ = false;
}

}  // namespace trilane
