#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace trilane {

class Animator;
class AudioSource;
class DeActiveEffDown;
class GameObject;
class TriggerVolume;
class Visual;

// The player's character. Slash: runs along the lane, steered by dragging, and kills what
// it runs into. Archer: stands and shoots; a tap arms one target volume for a moment. In
// Slash mode a row of followers stands for the hearts.
class PlayerControll : public Component {
 public:
  inline static PlayerControll* instance = nullptr;

  // Archer shooting targets, one per shoot button; disabled except just after a tap.
  std::vector<TriggerVolume*> targetCollider;
  float posTargetSlash = 0;
  float posTargetArcher = 7;
  GameObject* pointStartArrow = nullptr;
  Animator* animator = nullptr;
  Visual* meshEff = nullptr;
  std::vector<DeActiveEffDown*> effSlash;
  AudioSource* playerSource = nullptr;
  // The packaged sound file (name without ".mp3") the weapon sound plays, loaded into
  // playerSource when the level starts.
  std::string weaponSound;
  std::vector<Animator*> followsAnimators;
  std::vector<Vector3> followsOffset;
  std::vector<GameObject*> effect;

  bool isGotMousePos = false;
  Vector2 _mousePosition;
  float _centerX = 0;
  float _destination = 0;
  float _fingerSpeed = 15;
  float _fingerSensitivity = 20;
  float _deltaMove = 0;
  Vector3 currentPos;

  void SetActiveEff(int id);
  void TapToScreen(int id);
  void ActiveAllTargetCollider(int id);
  void DeActiveAllTargetCollider();
  void PlaySourceWeapon();
  void SetAnimationRun();
  void SetAnimationIdle();
  void SetAnimationDie();
  void SetAnimationAtt1();
  void SetAnimationAtt1Archer();
  void ActiveFllowElement();
  void DeactiveFollowElement(int value);
  void ReplayGame();
  // Slash: moves the runner and its followers along the lane by `seconds` of running (the
  // level clock's correction onto the song).
  void RunAlongLane(float seconds);

  [[nodiscard]] bool isTapedToScreen() const { return _isTapedToScreen; }
  // Screen pixels of drag per world unit of steering: a drag across the UI's column asks
  // for _fingerSpeed units, so a lane takes the same share of the column on a phone, a
  // tablet or a landscape window.
  [[nodiscard]] float DragPixelsPerUnit() const;
  // Whether a drag pressed at `screenPixel` would steer the runner and nothing else: the
  // level plays and nothing of the screen's is under the point, or the tutorial's panel
  // asks for exactly that drag. The window's steering keys drag only then.
  [[nodiscard]] bool TakesKeySteering(Vector2 screenPixel) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(TriggerVolume& other) override;
  void OnDestroy() override;

 private:
  [[nodiscard]] bool TutorialWaitsForDrag() const;
  void Steer();
  [[nodiscard]] float FollowersCentreX() const;
  void RunAndLeadFollowers(float stepSeconds);
  void SlashKill(GameObject& monster);
  void EatStar(GameObject& star);
  [[nodiscard]] int followerCount() const;
  Routine DelayDeactiveFollowElement(int value);
  Routine WaitDeActiveTargets();
  Routine LoadWeaponSound();

  bool _isTapedToScreen = false;
  int _activeEff = 0;
  std::vector<Coroutine> _followerHides;
};

}  // namespace trilane
