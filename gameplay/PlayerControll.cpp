/*
 * Runs the player's character in the two game modes that ConstraintsProperty::isSlashGame chooses
 * between. In slash mode Update turns pointer drags into sideways movement, FixedUpdate carries
 * the runner and its row of followers forward, and trigger contacts become kills or stars. In the
 * other mode a tap arms one target volume for a moment and sends an arrow at it, and further taps
 * are ignored until the targets are disarmed. Followers are placed from the runner's position plus
 * an offset each, so the runner has to be moved before they are.
 */
#include "gameplay/PlayerControll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/GlobalData.h"
#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/StringUtility.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TriggerVolume.h"
#include "engine/Visual.h"
#include "engine/Waits.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/DeActiveEffDown.h"
#include "gameplay/GameController.h"
#include "gameplay/PoolingArrow.h"
#include "gameplay/PoolingEffectDeadController.h"
#include "gameplay/TutorialPanel.h"
#include "gameplay/UIController.h"
#include "platform/Haptics.h"
#include "platform/PreferenceStore.h"
#include "services/ClipLoad.h"

namespace trilane {

namespace {
constexpr char kEnemyTag[] = "Enemy";
constexpr char kStarTag[] = "Star";
constexpr float kLaneEdge = 1.5f;
// Share of the sideways gap closed per fixed step: a follower 1 unit off is 0.94 off after one
// step and about 0.54 off after ten.
constexpr float kFollowerCatchUp = 0.06f;
constexpr float kFollowerFallSeconds = 0.6f;
// Also the shortest wait between two accepted taps, as the tap latch is released when the targets
// are disarmed.
constexpr float kTargetArmedSeconds = 0.02f;
constexpr float kTurnToTargetSeconds = 0.1f;

template <typename T>
T* At(const std::vector<T*>& list, int index) {
  // A negative or too large index gives null, the same as an empty slot, so callers need one check
  // for both.
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}
}  // namespace

void PlayerControll::Awake() {
  instance = this;
  // The callback holds `this`, so it must be withdrawn before the player goes; OnDestroy does
  // that.
  world().SetKeySteeringTaker([this](Vector2 screenPixel) { return TakesKeySteering(screenPixel); });
  const float z = ConstraintsProperty::isSlashGame ? posTargetSlash : posTargetArcher;
  for (TriggerVolume* target : targetCollider) {
    Transform& t = target->transform();
    const Vector3 at = t.position();
    t.SetPosition({at.x, at.y, z});
  }
}

void PlayerControll::OnDestroy() {
  // If another player has woken since, both the instance and the key steering belong to it and
  // must be left alone.
  if (instance != this) return;
  instance = nullptr;
  world().SetKeySteeringTaker(nullptr);
}

void PlayerControll::Start() {
  // These overwrite earlier values. With 20 and 20, a drag across the whole viewport width asks
  // for 20 units, and Steer closes 10 / 20 = half of the remaining gap per call.
  _fingerSpeed = 20;
  _fingerSensitivity = 20;
  SetActiveEff(GlobalData::ActiveEffectId());
  if (playerSource && !weaponSound.empty()) StartCoroutine(LoadWeaponSound());
}

// A kill before the sound has loaded, or in a build without the file, is silent.
Routine PlayerControll::LoadWeaponSound() {
  ClipLoad load(ConstraintsProperty::GetStreamingPath() + weaponSound + ".mp3");
  co_await Until{[&load] { return load.Done(); }};
  if (const std::shared_ptr<AudioClip> clip = load.clip())
    playerSource->SetClip(clip);
  else
    Log::Warning("The weapon sound " + weaponSound + " could not be loaded");
}

// An effect id the level has no objects for (a stored id from a newer shop) shows none.
void PlayerControll::SetActiveEff(int id) {
  // Kept even when nothing matches it: SlashKill looks its strike up by the same id and plays none
  // if the id is out of range.
  _activeEff = id;
  if (ConstraintsProperty::isSlashGame && meshEff && GlobalData::instance) {
    const auto& materials = GlobalData::instance->materialsEff;
    if (id >= 0 && id < static_cast<int>(materials.size())) meshEff->material = materials[id];
  }
  if (GameObject* shown = At(effect, id)) {
    shown->SetActive(true);
  } else {
    Log::Warning("The player has no weapon effect " + std::to_string(id));
  }
}

// The tutorial's drag step lets the runner follow the drag it asks for, while the clock
// stands still.
void PlayerControll::Update() {
  if (!ConstraintsProperty::isSlashGame) return;
  if (GameController::instance->isPlaying || TutorialWaitsForDrag()) Steer();
}

bool PlayerControll::TutorialWaitsForDrag() const {
  const TutorialPanel* tutorial = UIController::instance ? UIController::instance->tutorialPanel : nullptr;
  return tutorial && tutorial->WaitsForDrag();
}

bool PlayerControll::TakesKeySteering(Vector2 screenPixel) const {
  if (!ConstraintsProperty::isSlashGame) return false;
  // Tested before the UI check, so the tutorial's drag step takes the keys even where a UI element
  // lies under the pixel.
  if (TutorialWaitsForDrag()) return true;
  const EventSystem* events = EventSystem::Current(world());
  return GameController::instance->isPlaying && !(events && events->RaycastAt(screenPixel));
}

// The drag is relative: a press notes where the pointer and the runner are, and only the pointer's
// travel since then counts, so the runner doesn't jump to the finger. In a viewport 1000 pixels
// wide a unit is 1000 / 20 = 50 pixels; a 50 pixel drag from x = 0 aims at 1, and the runner
// reaches 0.5, then 0.75.
void PlayerControll::Steer() {
  const InputSnapshot& input = world().input();
  // Release comes before press, so a frame that reports both ends the old drag and still begins
  // the new one.
  if (input.pointerReleased) isGotMousePos = false;
  if (input.pointerPressed) {
    isGotMousePos = true;
    _mousePosition = input.pointerPosition;
    _centerX = transform().position().x;
  }
  if (!isGotMousePos || world().time().timeScale != 1) return;
  if (input.pointerHeld) _destination = _centerX + (input.pointerPosition.x - _mousePosition.x) / DragPixelsPerUnit();
  Vector3& at = transform().localPosition;
  _deltaMove = (_destination - at.x) / _fingerSensitivity * 10;
  at.x += _deltaMove;
  // The position is clamped but _destination is not: after a drag aiming at 3 the runner holds at
  // 1.5 until the finger has come back far enough to aim below 1.5.
  if (at.x <= -kLaneEdge) {
    at.x = -kLaneEdge;
  } else if (at.x >= kLaneEdge) {
    at.x = kLaneEdge;
  }
  currentPos = at;
}

// Tied to the viewport's width, so the same share of the screen moves the runner equally far at
// any resolution.
float PlayerControll::DragPixelsPerUnit() const {
  return CanvasViewport::Of(world().screen(), Canvas::kReferenceResolution).screenRect().width / _fingerSpeed;
}

void PlayerControll::FixedUpdate() {
  if (ConstraintsProperty::isSlashGame && GameController::instance->isPlaying)
    RunAndLeadFollowers(world().time().deltaTime);
}

// The shorter list decides, so loops up to this count can index both lists.
int PlayerControll::followerCount() const {
  return static_cast<int>(std::min(followsAnimators.size(), followsOffset.size()));
}

// The followers' row sways with the runner only as far as keeps its outer followers
// within the runner's own reach of the lane, so none of them walks off the screen.
float PlayerControll::FollowersCentreX() const {
  // With the widest offset at 0.5 the sway is (1.5 - 0.5) / 1.5 = 2/3: a runner at 1.5 puts the
  // centre at 1 and the outer follower at 1.5. Offsets of 1.5 or more give a sway of 0, and the
  // row stays centred.
  float widest = 0;
  for (int i = 0; i < followerCount(); ++i) widest = std::max(widest, std::abs(followsOffset[i].x));
  const float sway = std::max(0.0f, kLaneEdge - widest) / kLaneEdge;
  return transform().localPosition.x * sway;
}

void PlayerControll::RunAndLeadFollowers(float stepSeconds) {
  Vector3& at = transform().localPosition;
  at.z += stepSeconds * GameController::instance->speedMoveMonster;
  const float centre = FollowersCentreX();
  for (int i = 0; i < followerCount(); ++i) {
    GameObject& follower = followsAnimators[i]->gameObject();
    // Hidden followers may fall behind here; ActiveFllowElement places them afresh when it shows
    // them.
    if (!follower.activeSelf()) continue;
    const Vector3 offset = followsOffset[i];
    Vector3& f = follower.transform().localPosition;
    // Only x is eased; y and z are set outright, so the row never lags along the lane.
    f.x += (centre + offset.x - f.x) * kFollowerCatchUp;
    f.y = at.y + offset.y;
    f.z = at.z + offset.z;
  }
}

// Skips the given seconds of running in one move. Hidden followers shift too, and x is untouched,
// so the formation stays as it was.
void PlayerControll::RunAlongLane(float seconds) {
  const float distance = seconds * GameController::instance->speedMoveMonster;
  transform().localPosition.z += distance;
  for (int i = 0; i < followerCount(); ++i) followsAnimators[i]->gameObject().transform().localPosition.z += distance;
}

void PlayerControll::TapToScreen(int id) {
  if (_isTapedToScreen) return;
  _isTapedToScreen = true;
  ActiveAllTargetCollider(id);
}

void PlayerControll::ActiveAllTargetCollider(int id) {
  TriggerVolume* target = At(targetCollider, id);
  if (!target) {
    Log::Error("The player has no shooting target " + std::to_string(id));
    // No disarming routine starts on this path, so the latch is released here; otherwise all later
    // taps would be ignored.
    _isTapedToScreen = false;
    return;
  }
  target->SetEnabled(true);
  SetAnimationAtt1Archer();
  const Vector3 aim = target->transform().position();
  if (animator) world().tweens().LookAt(animator->transform(), aim, kTurnToTargetSeconds);
  if (PoolingArrow::instance && pointStartArrow)
    PoolingArrow::instance->SpawArrow(pointStartArrow->transform().position(), aim);
  StartCoroutine(WaitDeActiveTargets());
}

Routine PlayerControll::WaitDeActiveTargets() {
  co_await Seconds{kTargetArmedSeconds};
  DeActiveAllTargetCollider();
}

// Disarming and releasing the latch belong together: a tap accepted earlier could have its target
// switched off by the previous tap's routine.
void PlayerControll::DeActiveAllTargetCollider() {
  for (TriggerVolume* target : targetCollider) target->SetEnabled(false);
  _isTapedToScreen = false;
}

// Contacts count whether or not the level plays; in Archer mode only the targets kill.
void PlayerControll::OnTriggerEnter(TriggerVolume& other) {
  if (!ConstraintsProperty::isSlashGame) return;
  GameObject& touched = other.gameObject();
  if (touched.CompareTag(kEnemyTag)) SlashKill(touched);
  if (touched.CompareTag(kStarTag)) EatStar(touched);
}

void PlayerControll::SlashKill(GameObject& monster) {
  if (DeActiveEffDown* strike = At(effSlash, _activeEff)) strike->PlayEff(nullptr);
  PlaySourceWeapon();
  PoolingEffectDeadController::instance->Spawn(monster.transform().position());
  monster.SetActive(false);
  GameController::instance->tally.kills += 1;
  UIController::instance->IncreaseScore(1);
  SetAnimationAtt1();
}

void PlayerControll::EatStar(GameObject& star) {
  Log::Error("Eat Star");
  star.SetActive(false);
  GameController::instance->AddStar();
}

// The weapon sound is a sound effect: the sound switch turns it off, as it does the clicks.
void PlayerControll::PlaySourceWeapon() {
  // Vibration has its own switch, so a kill with the sound off can still be felt.
  if (ConstraintsProperty::IsVibrateOn())
    GetPlatform().haptics->SelectionLight();
  if (ConstraintsProperty::IsSoundOn() && playerSource && playerSource->clip()) playerSource->Play();
}

void PlayerControll::SetAnimationRun() {
  if (animator) animator->SetBool("idleToRun", true);
}

void PlayerControll::SetAnimationIdle() {
  if (!animator) return;
  animator->SetBool("idleToRun", false);
  animator->Play("idle");
}

void PlayerControll::SetAnimationDie() {
  if (animator) animator->Play("die");
  Log::Error("Hreeeee");
}

void PlayerControll::SetAnimationAtt1() {
  if (animator) animator->Play("attack01");
}

void PlayerControll::SetAnimationAtt1Archer() {
  if (animator) animator->Play("attack");
}

// A follower brought back before its fall has ended must not be hidden by that fall.
void PlayerControll::ActiveFllowElement() {
  if (!ConstraintsProperty::isSlashGame) return;
  for (Coroutine& hide : _followerHides) StopCoroutine(hide);
  _followerHides.clear();
  const Vector3 at = transform().position();
  // World x less local x is the parent's share, to which the swayed centre is added. With the
  // parent at 0, the runner at 1.2 and a widest offset of 0.5, the row centres on 0.8, where the
  // easing would settle, so nobody slides in.
  const Vector3 row{at.x - transform().localPosition.x + FollowersCentreX(), at.y, at.z};
  for (int i = 0; i < followerCount(); ++i) {
    Animator& follower = *followsAnimators[i];
    follower.Play("Run");
    follower.transform().SetPosition(row + followsOffset[i]);
    follower.gameObject().SetActive(true);
  }
}

void PlayerControll::DeactiveFollowElement(int value) {
  if (!ConstraintsProperty::isSlashGame) return;
  Animator* follower = At(followsAnimators, value);
  if (!follower) return;
  follower->Play("Die");
  // The follower stays active and keeps running with the row while it falls; the handle is kept so
  // that ActiveFllowElement can cancel the hiding.
  _followerHides.push_back(StartCoroutine(DelayDeactiveFollowElement(value)));
}

Routine PlayerControll::DelayDeactiveFollowElement(int value) {
  co_await Seconds{kFollowerFallSeconds};
  followsAnimators[value]->gameObject().SetActive(false);
}

void PlayerControll::ReplayGame() {
  // The runner goes back first, because the followers are placed from its position.
  transform().SetPosition(Vector3::zero());
  ActiveFllowElement();
}

}  // namespace trilane
