#pragma once

namespace trilane {

class AudioCalibrationPanel;
class GameObject;
class World;

// Canvas order of the audio calibration: over the settings it is opened from, under the
// dialogs.
inline constexpr int kCalibrationCanvasOrder = 90;

// Adds the audio calibration "AudioCalibrationPanel" on a canvas of its own under `parent`
// (a scene root when null), hidden once awake: a card with what to do, the taps so far and
// the offset; the big "TapPad" (key Space) to tap along with the clicks; "Earlier" and
// "Later" (keys Left and Right) nudge the offset by 5 ms; "Keep" (Enter) stores it and
// "Close" (Escape) leaves without storing.
AudioCalibrationPanel* BuildAudioCalibrationPanel(World& world, GameObject* parent = nullptr);

}  // namespace trilane
