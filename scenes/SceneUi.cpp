#include "scenes/SceneUi.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "scenes/UiWidgets.h"

namespace trilane::scene_ui {

GameObject* CanvasRoot(World& world, const std::string& name, int sortingOrder) {
  GameObject* root = world.CreateObject(name);
  root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return root;
}

GameObject* Element(World& world, const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
  return widgets::Element(world, name, parent, at, size);
}

GameObject* Cover(World& world, const std::string& name, GameObject* parent) {
  return widgets::Cover(world, name, parent);
}

Image* Sprite(GameObject* object, const char* sprite, Color color) { return widgets::Sprite(object, sprite, color); }

Text* Label(GameObject* object, const std::string& text, int size, Color color, Text::Alignment alignment) {
  return widgets::Label(object, text, size, alignment, color);
}

}  // namespace trilane::scene_ui
