#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/ui/Rect.h"

namespace trilane {

class GameController;
class GameObject;
class PlayerControll;
class UIController;
class World;

// The pieces the two level scenes share. Each Build* call creates one part of the stage
// and wires it to what was built before; a mode's builder calls them in order and adds
// what only its mode has. Every layout number of a level lives here or in the two mode
// builders.
class LevelStage {
 public:
  explicit LevelStage(World& world) : world_(world) {}

  // Lanes lie at x = -2, 0 and +2; the shoot targets, one per lane, go left to right.
  static constexpr float kLaneX[3] = {-2, 0, 2};
  static constexpr int kHearts = 3;
  // Ground themes 1 to 6, each with its ground colour and fog colour.
  static constexpr int kThemes = 6;

  // The scene's event system, made first so that taps reach the panels before the rest
  // of the scene updates.
  void BuildEventSystem();
  void BuildLook();
  void BuildController();
  // The player at the origin with its strike volume `posTargetSlash` ahead of it.
  void BuildPlayer(float posTargetSlash);
  void BuildTargets();
  void BuildFollowers();
  void BuildMonsterPool();
  void BuildDeathEffects();
  void BuildStarPickup();
  void BuildCamera(bool followsPlayer);
  // Highlights of the tutorial under `parent` (or roots): one where the first monster
  // stands when the tutorial starts, one at the player (or the circle it shoots at), each
  // with a pointer `arrowHeight` above it.
  void BuildTutorialProps(GameObject* parent, Vector3 enemyAt, Vector3 playerAt, float playerArrowHeight);
  // A zone across all three lanes at `z` (under `parent`, or a root when none).
  GameObject* BuildZone(const char* name, float z, GameObject* parent);
  // Where the tutorial's captions (canvas boxes, text from their left edge) and its hand
  // go: beside the pointers of the mode's props, which stand still on the screen while
  // the tutorial runs.
  struct TutorialPlaces {
    Rect enemyCaption;
    Rect playerCaption;
    Vector2 hand;
    bool pointsAtShootButton = false;  // Archer: the third step waits for a shoot button
  };
  // The HUD, the tap, tutorial and end panels, on canvases over the stage.
  void BuildHud(const TutorialPlaces& places);
  // Archer: the three shoot buttons, left to right, one per target.
  void BuildShootButtons();

  // A ground tile of a theme's colour with the three lane stripes on it: a unit square
  // stretched to the lane's width and `length` along z, centred on its position.
  GameObject* BuildGroundTile(GameObject* parent, int theme, float length);
  // A thing the renderer draws: a Visual of `kind` and `color`.
  GameObject* Thing(const std::string& name, const char* kind, Color color, GameObject* parent,
                    Vector3 at = Vector3::zero());

  [[nodiscard]] GameController& level() const { return *level_; }
  [[nodiscard]] PlayerControll& player() const { return *player_; }
  [[nodiscard]] GameObject& playerObject() const;

 private:
  World& world_;
  GameController* level_ = nullptr;
  PlayerControll* player_ = nullptr;
  GameObject* hudCanvas_ = nullptr;
  UIController* ui_ = nullptr;
};

}  // namespace trilane
