#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/ui/Text.h"

namespace trilane {

class GameObject;
class Image;
class World;

// Small builders for the menu scenes' UI, on the 1080 x 1920 portrait canvas (origin at
// the bottom left).
namespace scene_ui {

// A root object with a Canvas of this sorting order covering the screen.
GameObject* CanvasRoot(World& world, const std::string& name, int sortingOrder);
// An element with its centre at `at` in its parent's space (anchored at the bottom left).
GameObject* Element(World& world, const std::string& name, GameObject* parent, Vector2 at, Vector2 size);
// An element covering its parent.
GameObject* Cover(World& world, const std::string& name, GameObject* parent);
Image* Sprite(GameObject* object, const char* sprite, Color color = Color::white());
Text* Label(GameObject* object, const std::string& text, int size, Color color = Color::white(),
            Text::Alignment alignment = Text::Alignment::MiddleCenter);

}  // namespace scene_ui
}  // namespace trilane
