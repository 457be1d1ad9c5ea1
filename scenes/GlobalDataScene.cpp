#include "content/GlobalData.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "scenes/LevelScenes.h"

namespace trilane {

namespace {
// Theme 1 to 6: dusk meadow, desert, frozen lake, ember cave, deep forest, night city.
constexpr Color kFogColors[] = {
    {0.55f, 0.72f, 0.95f}, {0.96f, 0.78f, 0.52f}, {0.78f, 0.9f, 0.98f},
    {0.45f, 0.16f, 0.14f}, {0.26f, 0.46f, 0.3f},  {0.12f, 0.1f, 0.28f},
};
// Weapon effect ids 0-3, the order of the effects shop.
constexpr const char* kWeaponMaterials[] = {"steel", "flame", "frost", "spark"};
}  // namespace

GameObject* BuildGlobalData(World& world) {
  GameObject* holder = world.CreateObject("GlobalData");
  auto* data = holder->AddComponent<GlobalData>();
  data->colorFogs.assign(std::begin(kFogColors), std::end(kFogColors));
  data->materialsEff.assign(std::begin(kWeaponMaterials), std::end(kWeaponMaterials));
  world.DontDestroyOnLoad(*holder);
  return holder;
}

}  // namespace trilane
