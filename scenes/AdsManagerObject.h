#pragma once

namespace trilane {

class GameObject;
class World;

// The long-lived object carrying AdsManager, marked to survive scene loads (the loading
// scene makes it once). Its key with the ad network is the build's TRILANE_AD_APP_KEY.
GameObject* BuildAdsManager(World& world);

}  // namespace trilane
