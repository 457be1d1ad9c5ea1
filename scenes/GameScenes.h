#pragma once
#include <string>

#include "core/SceneNames.h"

namespace trilane {

class GameObject;
class SceneManager;
class World;

// The scene the game starts in: the loading bar and the boot, and every service that
// lives for the whole run.
void BuildLoadingScene(World& world);
// The home screen: the song list and the menus around it.
void BuildHomeScene(World& world);

// Every scene of the game, by name: the loading scene, "HomeScene", "GamePlaySlash" and
// "GamePlayArcher".
void RegisterGameScenes(SceneManager& scenes);

// Starts the game as a launch does: the data every scene reads, the scenes, and the
// loading scene, which boots the rest. Wiring that every run of the game needs goes here.
// `packagedCatalogue` is the official song list shipped with the game.
void StartGame(World& world, std::string packagedCatalogue);

// The loading bar overlay (LoadingPanel) on a canvas of its own above the scene's panels
// and the question box (below the cover and the notice), hidden until a caller shows it. Every scene that loads another one has one.
GameObject* BuildLoadingPanel(World& world);

}  // namespace trilane
