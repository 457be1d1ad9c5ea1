#pragma once

namespace trilane {

class GameObject;
class World;

// The long-lived services, each on an object of its own that survives scene loads. The
// loading scene creates them once; every later scene reaches them through their instance.

// "SoundController": the sound effects on their three channels.
GameObject* BuildSoundController(World& world);

}  // namespace trilane
