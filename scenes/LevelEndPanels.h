#pragma once

namespace trilane {

class GameObject;
class UIController;
class World;

// The panels that interrupt or close an attempt, over a level's HUD: the continue offer,
// the result screen (with its wallet, the mode choice for a suggested song and the notice
// and cover dialogs), the pause panel and the resume countdown. Hands them to `ui`.
void BuildLevelEndPanels(World& world, GameObject* canvas, UIController& ui);

}  // namespace trilane
