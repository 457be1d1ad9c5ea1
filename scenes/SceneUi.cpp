/*
 * Turns layout calls into UI objects for the menu scenes. CanvasRoot, Element and Cover create an
 * object and place it, while Sprite and Label take an existing one, add their component and return
 * that component for further adjustment.
 */
#include "scenes/SceneUi.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace trilane::scene_ui {

GameObject* CanvasRoot(World& world, const std::string& name, int sortingOrder) {
  GameObject* root = world.CreateObject(name);
  root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return root;
}

GameObject* Element(World& world, const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
  GameObject* o = world.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  // Both anchors sit on one point, the parent's bottom left corner, so the size delta is the
  // element's whole size.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return o;
}

GameObject* Cover(World& world, const std::string& name, GameObject* parent) {
  GameObject* o = world.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  // With the anchors on opposite corners the size delta is added to the parent's size; zero means
  // exactly as large.
  rt->SetSizeDelta({0, 0});
  return o;
}

Image* Sprite(GameObject* object, const char* sprite, Color color) {
  auto* image = object->AddComponent<Image>();
  image->sprite = sprite;
  image->color = color;
  return image;
}

Text* Label(GameObject* object, const std::string& text, int size, Color color, Text::Alignment alignment) {
  auto* label = object->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = alignment;
  label->bold = true;
  label->color = color;
  return label;
}

}  // namespace trilane::scene_ui
