/*
 * Creates the long-lived services, one to an object, and marks them to outlive the scene that made
 * them. The remote config group carries that mark as a flag on the component, while the sound and
 * notification builders hand the whole object to the world. Nothing here looks for an existing
 * object, so a second call makes a second set.
 */
#include "scenes/ServiceObjects.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "services/AnalyticHelper.h"
#include "services/NotificationManager.h"
#include "services/RemoteConfig.h"
#include "services/ServicesInitialize.h"
#include "services/SoundController.h"

namespace trilane {

namespace {
constexpr int kSoundChannels = 3;

template <typename Service>
Service* SurvivingService(World& world, const char* name) {
  auto* service = world.CreateObject(name)->AddComponent<Service>();
  service->isDontDestroyOnLoad = true;
  return service;
}
}  // namespace

GameObject* BuildSoundController(World& world) {
  GameObject* holder = world.CreateObject("SoundController");
  holder->AddComponent<SoundController>()->numberChannel = kSoundChannels;
  world.DontDestroyOnLoad(*holder);
  return holder;
}

RemoteConfig* BuildRemoteConfigServices(World& world) {
  auto* config = SurvivingService<RemoteConfig>(world, "RemoteConfig");
  SurvivingService<AnalyticHelper>(world, "AnalyticHelper");
  SurvivingService<ServicesInitialize>(world, "ServicesInitialize");
  // Only the config is handed back, as the caller's way to the fetched values.
  return config;
}

GameObject* BuildNotificationManager(World& world) {
  GameObject* holder = world.CreateObject("NotificationManager");
  holder->AddComponent<NotificationManager>();
  world.DontDestroyOnLoad(*holder);
  return holder;
}

}  // namespace trilane
