#pragma once
#include "engine/Vector2.h"

namespace trilane {

class GameObject;
class InputRecorder;
class World;

// Plays a level the way a person does, through the pointer alone: it taps the tap panel,
// the HUD intro and the tutorial panel when they wait for a tap, drags to steer in Slash
// mode and taps the shoot buttons in Archer mode. It reads the stage only to decide where
// to put its finger, and aims for a perfect run; with missEvery K it lets every K-th
// monster of the chart through.
class AutoPlayer {
 public:
  struct Options {
    bool plays = true;  // off: only the taps that start and resume the level
    int missEvery = 0;  // 0: miss nothing
  };

  AutoPlayer(World& world, Options options) : world_(world), options_(options) {}

  // This frame's pointer actions, given to `input` before the frame is stepped.
  void Act(InputRecorder& input);

  // The screen pixel at the centre of a UI element (where a finger taps it).
  [[nodiscard]] static Vector2 ScreenPointOf(const GameObject& element);

 private:
  [[nodiscard]] GameObject* PanelWaitingForATap() const;
  [[nodiscard]] bool Skips(float meetsLineAt) const;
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
};

}  // namespace trilane
