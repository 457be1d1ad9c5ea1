// The Archer level scene "GamePlayArcher": the player stands at the origin and shoots the
// monsters that run at it along the three lanes.
//
// Objects (root first; "kind" is the Visual kind a renderer draws, hidden = starts hidden):
//   GameController           GameController: speed 10, lead 3 s, 3 hearts, end effects
//   Player (0,0,0)           tag "Player", kind "player"; PlayerControll (posTargetArcher 7);
//                            a volume of its own that monsters touch without effect
//     Model                  Animator: "idle", "die", "attack", bool "idleToRun"; turned
//                            towards the target on each shot
//     Bow (0.3,1.3,0.4)      where arrows leave
//     Sword, WeaponSound ("bow"), WeaponEffect0..3, SlashEffect0..3   as in the Slash scene
//   Target0..2               shooting targets at x = -2, 0, 2 on the target line z = 7:
//                            1.8 x 3 x 2 volumes, disabled except 0.02 s after a tap
//   HeartLossZone (z 3.5)    10 x 4 x 0.5 zone between the target line and the player:
//                            one heart per monster entering it
//   Collector (z -3)         behind the player: takes the monsters off the lane
//   Monsters, DeathEffects, StarController   as in the Slash scene
//   Arrows                   PoolingArrow; 3 hidden "Arrow" of kind "arrow"
//   ArrowHits                PoolingEffectArrow; 3 hidden "ArrowHit" particles "arrow-hit"
//                            that hide themselves when played
//   EndEffects               3 particle effects "firework" played at the end of the level
//   MainCamera (0,5.5,-7)    tilted 18 degrees down, fixed
//   TutorialEnemy (0,0,7)    kind "tutorial-ring" where the first monster stands when the
//                            tutorial starts, on the centre target; TutorialPlayer there
//                            too (the circle); each with a hidden "tutorial-arrow"
//   TutorialCamera           hidden; draws layer 9 above the tutorial's dark overlay
//   ArcherGround             ControllGroundArcher: Ground1..6, one per theme (kind
//                            "ground", 9 wide, 90 long, three "lane" stripes), hidden
//                            except the level's theme
//   UI                       UIController, the HUD, the shoot buttons, tap, tutorial and
//                            end panels
#include <string>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/CollectorController.h"
#include "gameplay/ControllGroundArcher.h"
#include "gameplay/GameController.h"
#include "gameplay/MinusHeartCollider.h"
#include "gameplay/PoolingArrow.h"
#include "gameplay/PoolingEffectArrow.h"
#include "scenes/LevelScenes.h"
#include "scenes/LevelStage.h"
#include "scenes/WeaponEffects.h"

namespace trilane {

namespace {
constexpr float kHeartLossZ = 3.5f;
constexpr float kCollectorZ = -3;
constexpr int kArrowPoolSize = 3;
constexpr float kArrowHitSeconds = 0.3f;
constexpr float kGroundLength = 90;
constexpr float kGroundCentreZ = 35;
constexpr Color kArrowColor{0.62f, 0.42f, 0.25f};
constexpr Color kArrowFletching{0.95f, 0.3f, 0.3f};
constexpr float kArrowTrailWidth = 0.22f;  // wide enough to show the weapon effect's colour
constexpr Color kFireworkColor{1.0f, 0.8f, 0.3f};
constexpr Vector3 kFireworksAt[] = {{-4, 6, 20}, {0, 8, 24}, {4, 6, 20}};
constexpr float kFireworkSeconds = 2.5f;
// The tutorial starts when the first monster stands on its circle, the centre target.
constexpr Vector3 kTutorialCircleAt{0, 0, 7};
constexpr Vector3 kTutorialEnemyAt = kTutorialCircleAt;
// The circle's pointer stays low, under the monster behind it on the screen.
constexpr float kTutorialCircleArrowHeight = 0.6f;
// Both pointers stand in the middle of the screen: the captions go to their right; the
// hand's finger rests on the centre shoot button that the third step points at.
const LevelStage::TutorialPlaces kTutorialPlaces{.enemyCaption = {620, 1300, 440, 160},
                                                 .playerCaption = {620, 950, 440, 200},
                                                 .hand = {575, 95},
                                                 .pointsAtShootButton = true};

void BuildArrows(LevelStage& stage, World& world) {
  GameObject* arrows = world.CreateObject("Arrows");
  auto* pool = arrows->AddComponent<PoolingArrow>();
  GameObject* hits = world.CreateObject("ArrowHits");
  auto* hitPool = hits->AddComponent<PoolingEffectArrow>();
  for (int i = 0; i < kArrowPoolSize; ++i) {
    GameObject* arrow = stage.Thing("Arrow", "arrow", kArrowColor, arrows);
    arrow->GetComponent<Visual>()->accent = kArrowFletching;
    arrow->AddComponent<TrailRenderer>()->width = kArrowTrailWidth;
    arrow->SetActive(false);
    pool->arrows.push_back(arrow);
    GameObject* hit = world.CreateObject("ArrowHit", hits);
    auto* burst = hit->AddComponent<ParticleSystem>("arrow-hit", kArrowColor, kArrowHitSeconds);
    burst->playOnAwake = true;
    burst->hideWhenDone = true;
    hit->SetActive(false);
    hitPool->effArrows.push_back(hit);
  }
  for (const WeaponEffect& effect : WeaponEffects()) {
    pool->trailEff.push_back(effect.trail);
    hitPool->colorEff.push_back(effect.glow);
  }
}

void BuildEndEffects(GameController& level, World& world) {
  GameObject* holder = world.CreateObject("EndEffects");
  for (const Vector3 at : kFireworksAt) {
    GameObject* firework = world.CreateObject("Firework", holder);
    firework->transform().localPosition = at;
    level.particleSystemsEndGame.push_back(
        firework->AddComponent<ParticleSystem>("firework", kFireworkColor, kFireworkSeconds));
  }
}

void BuildGround(LevelStage& stage, World& world) {
  GameObject* holder = world.CreateObject("ArcherGround");
  auto* grounds = holder->AddComponent<ControllGroundArcher>();
  for (int theme = 1; theme <= LevelStage::kThemes; ++theme) {
    GameObject* ground = stage.BuildGroundTile(holder, theme, kGroundLength);
    ground->transform().localPosition = {0, 0, kGroundCentreZ};
    ground->SetActive(false);
    grounds->views.push_back(ground);
  }
}
}  // namespace

void BuildGamePlayArcher(World& world) {
  LevelStage stage(world);
  stage.BuildEventSystem();
  stage.BuildLook();
  stage.BuildController();
  stage.BuildPlayer(0);
  stage.BuildTargets();
  stage.BuildZone("HeartLossZone", kHeartLossZ, nullptr)->AddComponent<MinusHeartCollider>();
  stage.BuildZone("Collector", kCollectorZ, nullptr)->AddComponent<CollectorController>();
  stage.BuildMonsterPool();
  stage.BuildDeathEffects();
  stage.BuildStarPickup();
  BuildArrows(stage, world);
  BuildEndEffects(stage.level(), world);
  stage.BuildCamera(false);
  stage.BuildTutorialProps(nullptr, kTutorialEnemyAt, kTutorialCircleAt, kTutorialCircleArrowHeight);
  BuildGround(stage, world);
  stage.BuildHud(kTutorialPlaces);
  stage.BuildShootButtons();
}

}  // namespace trilane
