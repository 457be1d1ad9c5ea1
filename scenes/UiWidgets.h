#pragma once
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/ui/Text.h"

namespace trilane {

class Button;
class GameObject;
class Image;
class World;

// Small builders for the menus' UI trees, so a scene reads as its layout.
namespace widgets {

// An element of `size` whose centre sits at `at` from its anchor, a point of its parent
// (0..1 across, 0..1 up).
GameObject* Anchored(World& world, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at,
                     Vector2 size);
// An element of `size` whose centre sits at `at` from its parent's bottom left corner.
GameObject* Element(World& world, const std::string& name, GameObject* parent, Vector2 at, Vector2 size);
// The same tied to the parent's top centre: `at` is measured from there (y downwards negative).
GameObject* FromTop(World& world, const std::string& name, GameObject* parent, Vector2 at, Vector2 size);
// An element stretched over its whole parent.
GameObject* Cover(World& world, const std::string& name, GameObject* parent);
// Where a frame of the reference screen's size (1080 x 1920) stands in a taller canvas
// column: on its foot, hung from its top or in its middle.
enum class Hold { Bottom, Top, Middle };
// A reference-sized element held in its parent (the column): its children are placed as
// on the reference screen and move with it, so a group that belongs to the top of the
// screen (the HUD) or to its middle (a card) stays there on every phone.
GameObject* Frame(World& world, const std::string& name, GameObject* parent, Hold hold);
// An element placed as Element places it on the reference screen, held at the same
// distance from its parent's middle (a card on a panel that covers the column).
GameObject* Centred(World& world, const std::string& name, GameObject* parent, Vector2 at, Vector2 size);
// A plain colour over the whole screen (a veil): see Graphic::coversScreen.
Image* Veil(GameObject* object, Color color);
Image* Sprite(GameObject* object, const std::string& sprite, Color color = Color::white());
Text* Label(GameObject* object, const std::string& text, int size, Text::Alignment alignment = Text::Alignment::MiddleCenter,
            Color color = Color::white());
// A label whose text is drawn smaller, down to `floor`, where it is too wide for its box, and
// at that size on up to `lines` lines: a caption that must fit beside a button or an icon.
Text* Fitted(Text* label, int floor, int lines = 1);
// A button with keyboard shortcuts (desktop keys stand in for taps).
Button* Pressable(GameObject* object, std::vector<std::string> keys = {});

}  // namespace widgets

}  // namespace trilane
