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
Image* Sprite(GameObject* object, const std::string& sprite, Color color = Color::white());
Text* Label(GameObject* object, const std::string& text, int size, Text::Alignment alignment = Text::Alignment::MiddleCenter,
            Color color = Color::white());
// A button with keyboard shortcuts (desktop keys stand in for taps).
Button* Pressable(GameObject* object, std::vector<std::string> keys = {});

}  // namespace widgets

}  // namespace trilane
