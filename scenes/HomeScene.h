#pragma once

namespace trilane {

class World;

inline constexpr char kSceneHome[] = "HomeScene";

// The home screen between levels: the hero on its stage, the song list, the top bar with
// the wallet, the mode choice and the shops. The long-lived services (catalogue,
// downloader, music, GlobalData) come from the loading scene.
void BuildHomeScene(World& world);

}  // namespace trilane
