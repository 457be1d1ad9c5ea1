#pragma once

namespace trilane {

class GameObject;
class UIController;
class World;

// The panels that interrupt or close an attempt, over a level's HUD: the continue offer,
// the result screen (with its wallet), the pause panel and the resume countdown, handed to
// `ui`; and what they open: the mode choice for a suggested song, the loading bar, the
// notice and the cover.
void BuildLevelEndPanels(World& world, GameObject* canvas, UIController& ui);

}  // namespace trilane
