#include "scenes/LevelStage.h"

#include <iterator>
#include <string>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/TriggerVolume.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "core/ConstraintsProperty.h"
#include "gameplay/CollectorController.h"
#include "gameplay/DeActiveEffDown.h"
#include "gameplay/GameController.h"
#include "gameplay/MainCameraController.h"
#include "gameplay/MinusHeartCollider.h"
#include "gameplay/MonsterController.h"
#include "gameplay/PlayerControll.h"
#include "gameplay/PoolingEffectDeadController.h"
#include "gameplay/PoolingMonters.h"
#include "gameplay/StarController.h"
#include "gameplay/StarControllerPiece.h"
#include "gameplay/TargetControll.h"
#include "scenes/LevelScenes.h"
#include "scenes/WeaponEffects.h"

namespace trilane {

namespace {
constexpr Color kMonsterColor{0.78f, 0.2f, 0.24f};
constexpr Color kPlayerColor{0.2f, 0.45f, 0.9f};
constexpr Color kPlayerCape{0.9f, 0.15f, 0.2f};
constexpr Color kArcherColor{0.25f, 0.6f, 0.35f};
constexpr Color kArcherHood{0.2f, 0.45f, 0.25f};
constexpr Color kFollowerColors[] = {{0.95f, 0.75f, 0.2f}, {0.3f, 0.8f, 0.5f}, {0.9f, 0.4f, 0.7f}};
constexpr Color kFollowerHelmet{0.8f, 0.82f, 0.9f};
constexpr Color kTargetColor{1.0f, 0.9f, 0.4f};
// The ring's inner circle: deep enough to stand out on the palest road.
constexpr Color kTargetInner{0.85f, 0.3f, 0.1f};

constexpr Color kStarColor{1.0f, 0.85f, 0.2f};
constexpr Color kHighlightColor{1.0f, 1.0f, 1.0f, 0.8f};
constexpr Color kDeathColor{1.0f, 0.45f, 0.2f};

// Trigger boxes. The strike box reaches a monster on a side lane (x = +-2) from the lane
// edge (x = +-1.5) but never the centre lane from there, nor a side lane from the centre.
constexpr Vector3 kStrikeSize{1.2f, 1.0f, 1.0f};
constexpr Vector3 kMonsterSize{1.0f, 2.0f, 1.0f};
constexpr Vector3 kTargetSize{1.8f, 3.0f, 2.0f};
constexpr Vector3 kZoneSize{10.0f, 4.0f, 0.5f};
constexpr Vector3 kStarSize{1.0f, 1.0f, 1.0f};

constexpr float kSpeed = 10;
constexpr float kSpawnLead = 3;
constexpr float kPosTargetArcher = 7;
constexpr int kMonsterPoolSize = 8;
constexpr int kDeathEffectPoolSize = 4;
constexpr float kDeathEffectSeconds = 0.5f;
constexpr float kSlashEffectSeconds = 0.3f;
// Where the weapon effect glows: on the runner's sword, on the archer's bow.
constexpr Vector3 kSwordGlowAt{0.5f, 1.1f, 0.4f};
constexpr Vector3 kBowGlowAt{-0.35f, 1.25f, 0.55f};
constexpr float kGlowScale = 1.8f;
// The packaged sounds of the two weapons.
constexpr char kSwordSound[] = "sword";
constexpr char kBowSound[] = "bow";  // seen from behind the runner, the glow needs the size
// Close enough behind the runner that the whole of each follower stays on the screen.
constexpr Vector3 kFollowerOffsets[LevelStage::kHearts] = {{-1.0f, 0, -1.3f}, {1.0f, 0, -1.3f}, {0, 0, -1.65f}};
constexpr Vector3 kCameraAt{0, 5.5f, -7};
constexpr Vector3 kCameraTilt{20, 0, 0};
constexpr float kCameraFieldOfView = 55;
constexpr float kFogDensity = 0.016f;
constexpr Color kAmbientLight{0.5f, 0.5f, 0.55f};
constexpr int kTutorialLayer = 9;
// The pointer at the first monster floats over its head.
constexpr float kTutorialEnemyArrowHeight = 2.5f;
// The tutorial camera draws above the dark overlay of the tutorial (canvas order 10) and
// under the shoot buttons' canvas when it is raised to 11.
constexpr int kTutorialCameraCanvasOrder = 11;

// A ground tile: the track with the theme's land and scenery on both sides.
constexpr float kGroundWidth = 44;

GameObject* Hidden(GameObject* object) {
  object->SetActive(false);
  return object;
}
}  // namespace

GameObject& LevelStage::playerObject() const { return player_->gameObject(); }

GameObject* LevelStage::Thing(const std::string& name, const char* kind, Color color, GameObject* parent, Vector3 at) {
  GameObject* object = world_.CreateObject(name, parent);
  object->transform().localPosition = at;
  object->AddComponent<Visual>(kind, color);
  return object;
}

void LevelStage::BuildLook() {
  RenderSettings& look = world_.renderSettings();
  look.fog = true;
  look.fogStartDistance = 20;
  look.fogEndDistance = 90;
  look.fogDensity = kFogDensity;
  look.ambientLight = kAmbientLight;
}

void LevelStage::BuildController() {
  level_ = world_.CreateObject("GameController")->AddComponent<GameController>();
  level_->speedMoveMonster = kSpeed;
  level_->spaceTimeSpawn = kSpawnLead;
  level_->heath = kHearts;
  level_->isImortalMode = false;
}

void LevelStage::BuildPlayer(float posTargetSlash) {
  GameObject* player = world_.CreateObject("Player");
  player->tag = "Player";
  player->AddComponent<TriggerVolume>(Vector3{0, 0.5f, posTargetSlash}, kStrikeSize);
  player_ = player->AddComponent<PlayerControll>();
  player_->posTargetSlash = posTargetSlash;
  player_->posTargetArcher = kPosTargetArcher;
  // The model turns with its animator towards each shot; the sword and bow are its own.
  const bool slash = ConstraintsProperty::isSlashGame;
  GameObject* model = Thing("Model", "player", slash ? kPlayerColor : kArcherColor, player);
  Visual* look = model->GetComponent<Visual>();
  look->accent = slash ? kPlayerCape : kArcherHood;
  look->variant = slash ? 0 : 1;
  look->castsShadow = true;
  player_->animator = model->AddComponent<Animator>("idle");
  player_->pointStartArrow = world_.CreateObject("Bow", player);
  player_->pointStartArrow->transform().localPosition = {0.3f, 1.3f, 0.4f};
  // The model draws the blade in the weapon effect's material; the glow sits on the weapon.
  player_->meshEff = look;
  player_->playerSource = world_.CreateObject("WeaponSound", player)->AddComponent<AudioSource>();
  player_->weaponSound = slash ? kSwordSound : kBowSound;
  int id = 0;
  for (const WeaponEffect& weapon : WeaponEffects()) {
    GameObject* aura = Hidden(world_.CreateObject("WeaponEffect" + std::to_string(id), player));
    aura->transform().localPosition = slash ? kSwordGlowAt : kBowGlowAt;
    aura->transform().localScale = Vector3::one() * kGlowScale;
    auto* glow = aura->AddComponent<ParticleSystem>(weapon.aura, weapon.glow, 1.0f);
    glow->loop = true;
    glow->playOnAwake = true;
    player_->effect.push_back(aura);
    GameObject* strike = Hidden(world_.CreateObject("SlashEffect" + std::to_string(id), player));
    strike->transform().localPosition = {0, 1, posTargetSlash};
    strike->AddComponent<ParticleSystem>("slash", weapon.glow, kSlashEffectSeconds);
    player_->effSlash.push_back(strike->AddComponent<DeActiveEffDown>());
    ++id;
  }
}

// Archer targets: one per lane at the target line (the player puts them there when it
// wakes); disabled until a tap arms one.
void LevelStage::BuildTargets() {
  int id = 0;
  for (const float x : kLaneX) {
    GameObject* target = world_.CreateObject("Target" + std::to_string(id++));
    target->tag = "Target";
    target->transform().localPosition = {x, 0, 0};
    auto* volume = target->AddComponent<TriggerVolume>(Vector3{0, 1, 0}, kTargetSize);
    volume->SetEnabled(false);
    target->AddComponent<TargetControll>();
    player_->targetCollider.push_back(volume);
    if (!ConstraintsProperty::isSlashGame) {  // the rings the monsters are shot on
      Visual* ring = target->AddComponent<Visual>("target", kTargetColor);
      ring->accent = kTargetInner;
      target->transform().localPosition.y = 0.02f;
    }
  }
}

void LevelStage::BuildFollowers() {
  for (int i = 0; i < kHearts; ++i) {
    GameObject* follower = Thing("Follower" + std::to_string(i), "follower", kFollowerColors[i % 3], nullptr,
                                 kFollowerOffsets[i]);
    follower->GetComponent<Visual>()->accent = kFollowerHelmet;
    follower->GetComponent<Visual>()->castsShadow = true;
    player_->followsAnimators.push_back(follower->AddComponent<Animator>("Run"));
    player_->followsOffset.push_back(kFollowerOffsets[i]);
  }
}

void LevelStage::BuildMonsterPool() {
  GameObject* pool = world_.CreateObject("Monsters");
  auto* spawner = pool->AddComponent<PoolingMonters>();
  for (int i = 0; i < kMonsterPoolSize; ++i) {
    GameObject* monster = Hidden(Thing("Monster", "monster", kMonsterColor, pool));
    monster->tag = "Enemy";
    monster->transform().SetLocalEulerAngles({0, 180, 0});  // facing the player
    Visual* look = monster->GetComponent<Visual>();
    look->variant = -1;  // a species per place in the pool, so the lane is a crowd
    look->castsShadow = true;
    monster->AddComponent<TriggerVolume>(Vector3{0, 1, 0}, kMonsterSize);
    // They wait on the lane in Slash and run at the player in Archer.
    monster->AddComponent<Animator>(ConstraintsProperty::isSlashGame ? "idle" : "run");
    spawner->monsterControllers.push_back(monster->AddComponent<MonsterController>());
  }
}

void LevelStage::BuildDeathEffects() {
  GameObject* pool = world_.CreateObject("DeathEffects");
  auto* effects = pool->AddComponent<PoolingEffectDeadController>();
  for (int i = 0; i < kDeathEffectPoolSize; ++i) {
    GameObject* effect = Hidden(world_.CreateObject("DeathEffect", pool));
    effect->AddComponent<ParticleSystem>("death-burst", kDeathColor, kDeathEffectSeconds);
    effects->deActiveEffDowns.push_back(effect->AddComponent<DeActiveEffDown>());
  }
}

void LevelStage::BuildStarPickup() {
  GameObject* holder = world_.CreateObject("StarController");
  GameObject* star = Hidden(Thing("Star", "star", kStarColor, holder, {0, 1, 0}));
  star->tag = "Star";
  star->AddComponent<TriggerVolume>(Vector3::zero(), kStarSize);
  holder->AddComponent<StarController>()->stars = star->AddComponent<StarControllerPiece>();
}

void LevelStage::BuildCamera(bool followsPlayer) {
  GameObject* camera = world_.CreateObject("MainCamera");
  camera->transform().localPosition = kCameraAt;
  camera->transform().SetLocalEulerAngles(kCameraTilt);
  camera->AddComponent<Camera>()->fieldOfView = kCameraFieldOfView;
  if (level_->cameraTuto) level_->cameraTuto->SetParent(camera, false);  // sees what the main camera sees
  if (followsPlayer) camera->AddComponent<MainCameraController>();
  level_->camera = camera;
}

void LevelStage::BuildTutorialProps(GameObject* parent, Vector3 enemyAt, Vector3 playerAt, float playerArrowHeight) {
  level_->enemyTuto = Thing("TutorialEnemy", "tutorial-ring", kHighlightColor, parent, enemyAt);
  level_->arrowTutoEnemy = Hidden(
      Thing("TutorialEnemyArrow", "tutorial-arrow", kHighlightColor, level_->enemyTuto, {0, kTutorialEnemyArrowHeight, 0}));
  level_->playerTuto = Thing("TutorialPlayer", "tutorial-ring", kHighlightColor, parent, playerAt);
  level_->arrowTutoPlayer = Hidden(
      Thing("TutorialPlayerArrow", "tutorial-arrow", kHighlightColor, level_->playerTuto, {0, playerArrowHeight, 0}));
  level_->cameraTuto = Hidden(world_.CreateObject("TutorialCamera", level_->camera));
  auto* tutorialCamera = level_->cameraTuto->AddComponent<Camera>();
  tutorialCamera->fieldOfView = kCameraFieldOfView;
  tutorialCamera->cullingMask = 1u << kTutorialLayer;
  tutorialCamera->clearBackground = false;
  tutorialCamera->canvasOrder = kTutorialCameraCanvasOrder;
}

GameObject* LevelStage::BuildZone(const char* name, float z, GameObject* parent) {
  GameObject* zone = world_.CreateObject(name, parent);
  zone->tag = "Zone";
  zone->transform().localPosition = {0, 0, z};
  zone->AddComponent<TriggerVolume>(Vector3{0, 1, 0}, kZoneSize);
  return zone;
}

GameObject* LevelStage::BuildGroundTile(GameObject* parent, int theme, float length) {
  GameObject* tile = Thing("Ground" + std::to_string(theme), "ground", Color::white(), parent);
  Visual* look = tile->GetComponent<Visual>();
  look->variant = theme;
  look->size = {kGroundWidth, 1, length};
  return tile;
}

}  // namespace trilane
