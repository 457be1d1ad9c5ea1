// The Slash level scene "GamePlaySlash": the player runs along the three-lane track and
// cuts through the monsters standing on it.
//
// Objects (root first; "kind" is the Visual kind a renderer draws, hidden = starts hidden):
//   GameController           GameController: speed 10, lead 3 s, 3 hearts, castle, camera
//   Player (0,0,0)           tag "Player", kind "player"; PlayerControll (posTargetSlash 1);
//                            strike TriggerVolume 1.2 x 1 x 1 centred 1 ahead (reaches the
//                            side lanes at x = +-2 from the lane edge x = +-1.5)
//     Model                  Animator: "idle", "die", "attack01", bool "idleToRun"
//     Bow, Sword             kind "sword" (its Visual material = the weapon effect)
//     WeaponSound            AudioSource of the weapon sound: the packaged "sword"
//     WeaponEffect0..3       hidden; kind "weapon-aura", looping particles; one is shown
//     SlashEffect0..3        hidden; particles "slash" at the strike line, one per effect
//     GroundStreamer         PoolingGround: recycles the tiles as the player runs
//     Collector (z -1.5)     10 x 4 x 0.5 zone: takes passed monsters, one heart each
//     TutorialEnemy          kind "tutorial-ring" at (-2, 0, 7): where the first monster
//                            stands when the tutorial starts; child arrow kind
//                            "tutorial-arrow", hidden
//     TutorialPlayer         kind "tutorial-ring" at the player; child arrow, hidden
//   Target0..2               disabled 1.8 x 3 x 2 volumes at x = -2, 0, 2 (Archer only)
//   Follower0..2             kind "follower", Animator "Run"/"Die": one per heart, close behind
//   Monsters                 PoolingMonters; 8 hidden "Monster": tag "Enemy", kind
//                            "monster", volume 1 x 2 x 1, Animator "run"
//   DeathEffects             PoolingEffectDeadController; 4 hidden "DeathEffect" particles
//                            "death-burst" of 0.5 s
//   StarController           StarController; hidden "Star": tag "Star", kind "star"
//   MainCamera (0,5.5,-7)    tilted 18 degrees down; MainCameraController follows in z
//   TutorialCamera           hidden; draws layer 9 above the tutorial's dark overlay
//   Castle                   hidden, kind "castle": moved to the end of the lane at the end
//   Ground                   per theme 1-6 a set Ground1..6 of 5 tiles (kind "ground",
//                            9 wide, 40 long, theme colour, three "lane" stripes); the
//                            level's theme is shown, the others stay hidden
//   UI                       UIController and the HUD, tap, tutorial and end panels
#include "engine/GameObject.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "gameplay/CollectorController.h"
#include "gameplay/GameController.h"
#include "gameplay/PoolingGround.h"
#include "scenes/LevelScenes.h"
#include "scenes/LevelStage.h"

namespace trilane {

namespace {
constexpr float kPosTargetSlash = 1;
constexpr float kCollectorZ = -1.5f;
constexpr int kTilesPerTheme = 5;
constexpr float kTileSpacing = 40;
constexpr Color kCastleColor{0.6f, 0.58f, 0.66f};
// The first monster stands 0.6 s (6 units) beyond the strike line on the left lane when
// the tutorial starts.
constexpr Vector3 kTutorialEnemyAt{-2, 0, kPosTargetSlash + 6};
// The pointer at the player floats over its head.
constexpr float kTutorialPlayerArrowHeight = 2.5f;
// On the screen the monster's pointer stands at the left lane's top, the player's at
// the middle: the captions go to their right, the hand to the runner's right side.
const LevelStage::TutorialPlaces kTutorialPlaces{
    .enemyCaption = {350, 1190, 690, 200}, .playerCaption = {650, 890, 400, 200}, .hand = {800, 640}};

void BuildGround(LevelStage& stage, GameObject& player) {
  World& world = player.world();
  GameObject* ground = world.CreateObject("Ground");
  auto* streamer = world.CreateObject("GroundStreamer", &player)->AddComponent<PoolingGround>();
  std::vector<GameObject*>* sets[LevelStage::kThemes] = {&streamer->views,  &streamer->views2, &streamer->views3,
                                             &streamer->views4, &streamer->views5, &streamer->views6};
  Vector3* firsts[LevelStage::kThemes] = {&streamer->firstObsPosition,      &streamer->firstObsPositionView2,
                              &streamer->firstObsPositionView3, &streamer->firstObsPositionView4,
                              &streamer->firstObsPositionView5, &streamer->firstObsPositionView6};
  for (int theme = 1; theme <= LevelStage::kThemes; ++theme) {
    *firsts[theme - 1] = {0, 0, kTileSpacing};
    for (int i = 0; i < kTilesPerTheme; ++i) {
      GameObject* tile = stage.BuildGroundTile(ground, theme, kTileSpacing);
      tile->SetActive(false);
      sets[theme - 1]->push_back(tile);
    }
  }
}
}  // namespace

void BuildGamePlaySlash(World& world) {
  LevelStage stage(world);
  stage.BuildEventSystem();
  stage.BuildLook();
  stage.BuildController();
  stage.BuildPlayer(kPosTargetSlash);
  GameObject& player = stage.playerObject();
  BuildGround(stage, player);
  stage.BuildZone("Collector", kCollectorZ, &player)->AddComponent<CollectorController>();
  stage.BuildTutorialProps(&player, kTutorialEnemyAt, Vector3::zero(), kTutorialPlayerArrowHeight);
  stage.BuildTargets();
  stage.BuildFollowers();
  stage.BuildMonsterPool();
  stage.BuildDeathEffects();
  stage.BuildStarPickup();
  stage.BuildCamera(true);
  GameObject* castle = stage.Thing("Castle", "castle", kCastleColor, nullptr);
  castle->SetActive(false);
  stage.level().castle = castle;
  stage.BuildHud(kTutorialPlaces);
}

}  // namespace trilane
