#pragma once

namespace trilane {

class ChoseTypePanel;
class GameObject;
class World;

// The mode choice over a scene's screens: a dimmed backdrop, a card with the song's name,
// the Slash and Archer buttons (keys S and A) and a close button (Escape). Built in the
// home scene and in both level scenes, under `canvasRoot` (a canvas object); it hides
// itself once awake.
ChoseTypePanel* BuildChoseTypePanel(World& world, GameObject* canvasRoot);

}  // namespace trilane
