#pragma once

namespace trilane {

// The game's scenes by name: the builders register them under these names and the game
// loads them by these names, so the two cannot drift apart.
inline constexpr char kSceneLoading[] = "LoadingScene";
inline constexpr char kSceneHome[] = "HomeScene";
inline constexpr char kSceneGamePlaySlash[] = "GamePlaySlash";
inline constexpr char kSceneGamePlayArcher[] = "GamePlayArcher";
// The first launch's tutorial is a Slash level.
inline constexpr const char* kSceneTutorial = kSceneGamePlaySlash;

}  // namespace trilane
