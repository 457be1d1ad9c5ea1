// The home stage, seen through the top of the screen above the song list: the hero on a
// patch of meadow under a dusk sky, sword in hand and bow at its side, with the equipped
// weapon effect glowing on both.
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderSettings.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "menus/HomePanel.h"
#include "scenes/HomeSceneParts.h"
#include "scenes/WeaponEffects.h"

namespace trilane {

namespace {
constexpr Color kSky{0.22f, 0.16f, 0.42f};
constexpr Color kFog{0.3f, 0.22f, 0.5f};
constexpr Color kAmbient{0.62f, 0.58f, 0.75f};
constexpr Color kHero{0.25f, 0.45f, 0.95f};
constexpr Color kCape{0.9f, 0.2f, 0.3f};
constexpr Color kBow{0.75f, 0.5f, 0.25f};
constexpr Color kStone{0.55f, 0.55f, 0.65f};
// Far enough back that the whole hero, hair to boots, stands between the top bar and the
// song list.
constexpr Vector3 kCameraAt{0, 3.9f, 10.6f};
constexpr Vector3 kCameraTilt{30, 180, 0};
constexpr float kFieldOfView = 50;
// The hero's sword and bow float on either side of him, shown off in the equipped effect.
constexpr Vector3 kSwordAt{1.05f, 0.55f, 0.8f};
constexpr Vector3 kSwordGlowAt{1.05f, 1.1f, 0.8f};
constexpr Vector3 kBowAt{-1.3f, 0.9f, 0.6f};
constexpr float kSwordScale = 1.3f;
constexpr int kEmptyHandedHero = 2;

GameObject* Thing(World& world, const std::string& name, const char* kind, Color color, GameObject* parent, Vector3 at) {
  GameObject* object = world.CreateObject(name, parent);
  object->transform().localPosition = at;
  object->AddComponent<Visual>(kind, color);
  return object;
}

GameObject* Aura(World& world, const std::string& name, GameObject* parent, Vector3 at, const WeaponEffect& effect) {
  GameObject* aura = world.CreateObject(name, parent);
  aura->transform().localPosition = at;
  auto* particles = aura->AddComponent<ParticleSystem>(effect.aura, effect.glow, 1.0f);
  particles->loop = true;
  particles->playOnAwake = true;
  aura->SetActive(false);
  return aura;
}

void BuildLook(World& world) {
  RenderSettings& look = world.renderSettings();
  look.backgroundColor = kSky;
  look.fog = true;
  look.fogColor = kFog;
  look.fogStartDistance = 8;
  look.fogEndDistance = 40;
  look.ambientLight = kAmbient;
}
}  // namespace

void BuildHomeStage(World& world, HomePanel& home) {
  BuildLook(world);
  GameObject* stage = world.CreateObject("HomeStage");
  Visual* ground = Thing(world, "Ground", "ground", Color::white(), stage, {0, 0, -4})->GetComponent<Visual>();
  ground->variant = 1;
  ground->size = {14, 1, 24};
  Thing(world, "TreeLeft", "tree", Color::white(), stage, {-3.2f, 0, -2.5f});
  Thing(world, "TreeRight", "tree", Color::white(), stage, {3.4f, 0, -3.5f});
  Thing(world, "Rock", "rock", kStone, stage, {2.2f, 0, 0.2f});

  GameObject* hero = world.CreateObject("HomeHero", stage);
  hero->transform().SetLocalEulerAngles({0, 20, 0});  // facing the camera, a little turned
  Visual* look = Thing(world, "Model", "player", kHero, hero, {0, 0, 0})->GetComponent<Visual>();
  look->accent = kCape;
  look->variant = kEmptyHandedHero;
  look->castsShadow = true;
  look->gameObject().AddComponent<Animator>("idle");
  GameObject* sword = Thing(world, "Sword", "sword", Color::white(), stage, kSwordAt);
  sword->transform().SetLocalEulerAngles({0, 70, -10});
  sword->transform().localScale = Vector3::one() * kSwordScale;
  home.meshSword = sword->GetComponent<Visual>();  // drawn in the equipped effect's material
  Thing(world, "Bow", "bow", kBow, stage, kBowAt)->transform().SetLocalEulerAngles({0, 0, 12});

  int id = 0;
  for (const WeaponEffect& effect : WeaponEffects()) {
    home.effectSword.push_back(Aura(world, "SwordEffect" + std::to_string(id), stage, kSwordGlowAt, effect));
    home.effectBow.push_back(Aura(world, "BowEffect" + std::to_string(id), stage, kBowAt, effect));
    ++id;
  }

  GameObject* camera = world.CreateObject("MainCamera");
  camera->transform().localPosition = kCameraAt;
  camera->transform().SetLocalEulerAngles(kCameraTilt);
  camera->AddComponent<Camera>()->fieldOfView = kFieldOfView;
}

}  // namespace trilane
