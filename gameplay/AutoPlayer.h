#pragma once
#include <unordered_map>
#include <vector>

#include "engine/Vector2.h"

namespace trilane {

class Button;
class GameObject;
class InputRecorder;
class MonsterController;
class World;

// Plays a level the way a person does, through the pointer alone: it taps the tap panel,
// the HUD intro and the tutorial panel when they wait for a tap, drags to steer in Slash
// mode and taps the shoot buttons in Archer mode. It reads the stage only to decide where
// to put its finger, and aims for a perfect run; with missEvery K it lets every K-th
// monster of the chart through. With a reaction time and a lane-change time it plays with
// a person's limits instead of as fast as the game allows.
class AutoPlayer {
 public:
  struct Options {
    bool plays = true;  // off: only the taps that start and resume the level
    int missEvery = 0;  // 0: miss nothing
    // A monster is acted on only once it has been on the stage this long.
    float reactionSeconds = 0;
    // Slash: the finger takes this long to carry the player from one lane to the next.
    // Archer: a tap on another shoot button than the last comes this long after it at the
    // earliest. 0: at once.
    float laneChangeSeconds = 0;
  };

  AutoPlayer(World& world, Options options) : world_(world), options_(options) {}

  // This frame's pointer actions, given to `input` before the frame is stepped.
  void Act(InputRecorder& input);

  // The screen pixel at the centre of a UI element (where a finger taps it).
  [[nodiscard]] static Vector2 ScreenPointOf(const GameObject& element);

 private:
  [[nodiscard]] GameObject* PanelWaitingForATap() const;
  [[nodiscard]] static std::vector<Button*> ShootButtons();
  [[nodiscard]] bool Skips(float meetsLineAt) const;
  void NoticeMonsters();
  [[nodiscard]] bool Noticed(const MonsterController& monster) const;
  [[nodiscard]] float FingerTowards(float wantedX) const;
  [[nodiscard]] float SlashLaneToAimFor() const;
  [[nodiscard]] int ArcherLaneToShoot() const;
  void Steer(InputRecorder& input);
  void Shoot(InputRecorder& input);
  void Tap(InputRecorder& input, Vector2 screenPixel);
  void Lift(InputRecorder& input);

  World& world_;
  Options options_;
  bool fingerDown_ = false;
  bool liftNextFrame_ = false;
  Vector2 finger_;
  std::unordered_map<const MonsterController*, double> seenSince_;  // level clock when each appeared
  int lastShot_ = -1;
  double lastShotAt_ = 0;
};

}  // namespace trilane
