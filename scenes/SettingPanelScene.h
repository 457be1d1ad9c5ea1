#pragma once

namespace trilane {

class GameObject;
class World;

// Adds the settings screen to a scene, on a canvas of its own under `parent`, and returns
// its object "SettingPanel" (hidden once awake; show it to open the settings). Its buttons
// are named after what they do: "ChangeStateMusic" (key M), "ChangeStateSound" (key S),
// "ChangeStateVibrate" (key V), "AudioTiming" (key T: opens the audio calibration, built
// beside it), "RateUs" (key R) and "Close" (key Escape).
GameObject* BuildSettingPanel(World& world, GameObject* parent);

}  // namespace trilane
