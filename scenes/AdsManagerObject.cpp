/*
 * Creates the ads object, sets its key and persistence flag within one world.Build call, and
 * returns it through a captured pointer.
 */
#include "scenes/AdsManagerObject.h"

#include "engine/World.h"
#include "services/AdsManager.h"

namespace trilane {

GameObject* BuildAdsManager(World& world) {
  GameObject* holder = nullptr;
  world.Build([&] {
    holder = world.CreateObject("AdsManager");
    auto* ads = holder->AddComponent<AdsManager>();
    ads->appKeyAndroid = TRILANE_AD_APP_KEY;
    ads->isDontDestroyOnLoad = true;
  });
  return holder;
}

}  // namespace trilane
