/*
 * Creates the UI objects that the scene builders are made of. The placing functions add a
 * RectTransform and differ only in how they anchor it; the others add an image, text or button to
 * an object that already exists. A caller therefore places an object first and then passes it to
 * Sprite, Label or Pressable, using the returned component for further settings.
 */
#include "scenes/UiWidgets.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"

namespace trilane::widgets {

GameObject* Anchored(World& world, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at,
                     Vector2 size) {
  GameObject* o = world.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  // With both anchors on one point the size delta is the element's real size, whatever its
  // parent's size.
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return o;
}

GameObject* Element(World& world, const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
  return Anchored(world, name, parent, {0, 0}, at, size);
}

GameObject* FromTop(World& world, const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
  return Anchored(world, name, parent, {0.5f, 1}, at, size);
}

GameObject* Cover(World& world, const std::string& name, GameObject* parent) {
  GameObject* o = world.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  // With the anchors on opposite corners, the size delta is added to the parent's size, so zero
  // makes them equal.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  return o;
}

GameObject* Frame(World& world, const std::string& name, GameObject* parent, Hold hold) {
  const float y = hold == Hold::Bottom ? 0 : hold == Hold::Top ? 1 : 0.5f;
  GameObject* o = world.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchors({0.5f, y}, {0.5f, y});
  // The pivot must match the anchor. In a column 2400 high, Top then covers y 480 to 2400; with a
  // centred pivot half the frame would stick out above.
  rt->SetPivot({0.5f, y});
  rt->SetSizeDelta(Canvas::kReferenceResolution);
  rt->SetAnchoredPosition({0, 0});
  return o;
}

GameObject* Centred(World& world, const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
  // For example, {540, 1200} becomes {0, 240} from the parent's middle. This matches Element only
  // when the parent is 1080 x 1920.
  return Anchored(world, name, parent, {0.5f, 0.5f}, at - Canvas::kReferenceResolution / 2, size);
}

Image* Veil(GameObject* object, Color color) {
  Image* veil = Sprite(object, "", color);
  veil->coversScreen = true;
  return veil;
}

Image* Sprite(GameObject* object, const std::string& sprite, Color color) {
  auto* image = object->AddComponent<Image>();
  image->sprite = sprite;
  image->color = color;
  return image;
}

Text* Label(GameObject* object, const std::string& text, int size, Text::Alignment alignment, Color color) {
  auto* label = object->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = alignment;
  label->bold = true;
  label->color = color;
  return label;
}

Text* Fitted(Text* label, int floor, int lines) {
  label->minFontSize = floor;
  label->maxLines = lines;
  return label;
}

Button* Pressable(GameObject* object, std::vector<std::string> keys) {
  auto* button = object->AddComponent<Button>();
  if (!keys.empty()) object->AddComponent<KeyShortcut>(std::move(keys));
  return button;
}

}  // namespace trilane::widgets
