#pragma once
#include "engine/Color.h"
#include "engine/Vector2.h"

namespace trilane {

class CofirmPanel;
class GameObject;
class NotifyPanel;
class OverlayPanel;
class World;

struct DialogPanels {
  CofirmPanel* confirm = nullptr;
  NotifyPanel* notify = nullptr;
  OverlayPanel* overlay = nullptr;
};

// Canvas orders of the dialogs: above every other panel of a scene, the notice also
// above the cover (a failed video is told while the cover may still be up).
inline constexpr int kConfirmCanvasOrder = 100;
inline constexpr int kOverlayCanvasOrder = 110;
inline constexpr int kNotifyCanvasOrder = 120;

// The dark veil of a panel over the screen below it.
inline constexpr Color kDialogVeil{0.02f, 0.02f, 0.08f, 0.72f};

// The card of a dialog: a violet panel with a light edge, centred at `centre` of `parent`.
// It grows into place each time its panel opens. Returns the card, on which its contents
// go (laid out from its bottom left corner).
GameObject* BuildDialogCard(World& world, GameObject* parent, Vector2 centre, Vector2 size);

// Adds the question box "CofirmPanel" (buttons "OnButtonOkClick", key Enter, and
// "OnButtonCancelClick", key Escape), the notice "NotifyPanel" (button "Close", keys
// Enter / Escape) and the cover "OverlayPanel" to a scene, each on a canvas of its own
// under `parent` (a scene root when null). Each hides itself once awake and takes every
// tap while shown.
DialogPanels BuildDialogPanels(World& world, GameObject* parent = nullptr);

}  // namespace trilane
