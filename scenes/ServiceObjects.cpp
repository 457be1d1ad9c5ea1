#include "scenes/ServiceObjects.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "services/SoundController.h"

namespace trilane {

namespace {
constexpr int kSoundChannels = 3;
}  // namespace

GameObject* BuildSoundController(World& world) {
  GameObject* holder = world.CreateObject("SoundController");
  holder->AddComponent<SoundController>()->numberChannel = kSoundChannels;
  world.DontDestroyOnLoad(*holder);
  return holder;
}

}  // namespace trilane
