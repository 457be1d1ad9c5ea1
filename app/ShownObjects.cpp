/*
 * Answers which objects of a World a player can see and press, by name or by label text. The
 * constructor collects the drawn elements once and turns the raycastable ones into a back-to-front
 * list of press targets, which Topmost later walks from its end. Find goes through the World's
 * objects afresh on each call, so after the World has stepped, its answers can be newer than the
 * stored list. Names are split at slashes and matched from the last part upwards. Rectangles and
 * points are flipped between the engine's upward y axis and a top-left origin.
 */
#include "app/ShownObjects.h"

#include <algorithm>
#include <map>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasViewport.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

namespace trilane {

namespace {

// Compared with the product of the fade groups' alphas, so an object at the very end of a fade
// already counts as gone.
constexpr float kFadedOut = 0.01f;

// Splits at each slash: "A/B" gives "A" and "B". A name without a slash, even an empty one, gives
// one part, so callers may use back() on the result.
std::vector<std::string> PathParts(const std::string& name) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t slash; (slash = name.find('/', start)) != std::string::npos; start = slash + 1)
    parts.push_back(name.substr(start, slash - start));
  parts.push_back(name.substr(start));
  return parts;
}

bool HandlesPointer(const GameObject& object) {
  for (const auto& c : object.components()) {
    // A disabled handler does not take the press, which then goes on to a parent.
    if (!c->isActiveAndEnabled()) continue;
    const Component* p = c.get();
    if (dynamic_cast<const IPointerClickHandler*>(p) || dynamic_cast<const IPointerDownHandler*>(p) ||
        dynamic_cast<const IPointerUpHandler*>(p) || dynamic_cast<const IBeginDragHandler*>(p) ||
        dynamic_cast<const ISelectHandler*>(p))
      return true;
  }
  return false;
}

// The object a press on `object` reaches: the first one from it up its parents that
// handles pointer events.
GameObject* PressTarget(GameObject* object) {
  for (GameObject* o = object; o; o = o->parent())
    if (HandlesPointer(*o)) return o;
  return nullptr;
}

// The object counts as below itself. A null object is below nothing.
bool IsBelow(const GameObject* object, const GameObject* ancestor) {
  for (const GameObject* o = object; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Depth first, the object's own text before its children's. An empty text does not end the search,
// and an inactive object rules out everything under it.
const Text* FirstLabel(const GameObject& object) {
  if (!object.activeInHierarchy()) return nullptr;
  if (const auto* text = object.GetComponent<Text>(); text && text->isActiveAndEnabled() && !text->text.empty())
    return text;
  for (const GameObject* child : object.children())
    if (const Text* found = FirstLabel(*child)) return found;
  return nullptr;
}

}  // namespace

// elements_ has to be filled before CollectPressables reads it. The list holds plain pointers into
// the World, so make a new ShownObjects once objects may have been destroyed or moved in the
// drawing order.
ShownObjects::ShownObjects(const World& world) : world_(world), elements_(UIDrawList::Collect(world)) {
  CollectPressables();
}

// The whole name or the whole label has to match, not a part of it. Any enabled Text on the object
// itself will do, but labels on its children are not looked at.
bool ShownObjects::IsNamed(const GameObject& object, const std::string& name) {
  if (object.name == name) return true;
  for (const Text* text : object.GetComponents<Text>())
    if (text->isActiveAndEnabled() && text->plainText() == name) return true;
  return false;
}

// Alphas multiply up the parents: groups at 0.5 and 0.01 give 0.005, which is not shown, while two
// at 0.5 give 0.25, which is. A disabled group has no say.
bool ShownObjects::Shown(const GameObject& object) const {
  if (!object.activeInHierarchy()) return false;
  float alpha = 1;
  for (const GameObject* o = &object; o; o = o->parent())
    for (const CanvasGroup* group : o->GetComponents<CanvasGroup>())
      if (group->enabled()) alpha *= group->alpha;
  return alpha > kFadedOut;
}

std::vector<GameObject*> ShownObjects::Find(const std::string& name) const {
  const std::vector<std::string> parts = PathParts(name);
  std::vector<GameObject*> found;
  for (const auto& owned : world_.objects()) {
    GameObject* object = owned.get();
    // Only the object itself is tested with Shown, which already takes its parents' active state
    // and alpha into account.
    if (!Shown(*object) || !IsNamed(*object, parts.back())) continue;
    // Each earlier part names an ancestor, nearest last.
    const GameObject* above = object->parent();
    bool matches = true;
    // Taking the nearest matching ancestor each time is enough, as a farther one would only leave
    // fewer parents for the remaining parts. For "A/B/C" on a C under X, B, Y, A, the walk skips
    // X, takes B, skips Y and takes A. A name of one part skips the loop.
    for (auto part = parts.rbegin() + 1; part != parts.rend() && matches; ++part) {
      while (above && !IsNamed(*above, *part)) above = above->parent();
      matches = above != nullptr;
      if (above) above = above->parent();
    }
    if (matches) found.push_back(object);
  }
  return found;
}

void ShownObjects::CollectPressables() {
  // The press target of each raycastable element, ordered by its topmost element.
  std::map<GameObject*, std::size_t> topmost;
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (!elements_[i].raycastable) continue;
    GameObject* target = PressTarget(&elements_[i].graphic->gameObject());
    // A later element overwrites an earlier one: a button drawn by elements 2 and 7 is kept at 7.
    if (target && Shown(*target)) topmost[target] = i;
  }
  std::vector<std::pair<std::size_t, GameObject*>> order;
  for (const auto& [object, index] : topmost) order.emplace_back(index, object);
  // Each element has one target at most, so no two indexes are equal and the pointers never decide
  // the order.
  std::sort(order.begin(), order.end());
  for (const auto& [index, object] : order) {
    Pressable pressable;
    pressable.object = object;
    if (const Text* label = FirstLabel(*object)) pressable.label = label->plainText();
    if (const auto* rt = object->GetComponent<RectTransform>()) {
      const Rect r = rt->worldRect();
      // The flip swaps the edges: in a viewport 1920 high, y from 100 to 300 becomes 1620 to 1820.
      // The old maximum gives the new minimum, which keeps the rectangle the right way round.
      const float top = Viewport().size().y;
      pressable.rect = Rect::MinMax({r.min().x, top - r.max().y}, {r.max().x, top - r.min().y});
    }
    pressables_.push_back(std::move(pressable));
  }
}

// A name fits in two ways: a press on the named object reaches the pressable (a caption inside a
// button), or the pressable lies in the named object (a button on a panel). The pointer leads into
// pressables_, so it is good only as long as this object.
const ShownObjects::Pressable* ShownObjects::Topmost(const std::string& name) const {
  const std::vector<GameObject*> named = Find(name);
  for (auto p = pressables_.rbegin(); p != pressables_.rend(); ++p)
    for (GameObject* object : named)
      if (PressTarget(object) == p->object || IsBelow(p->object, object)) return &*p;
  return nullptr;
}

bool ShownObjects::HasLabel(const GameObject& object, const std::string& text) {
  const std::vector<std::string> labels = Labels(object);
  return std::find(labels.begin(), labels.end(), text) != labels.end();
}

std::vector<std::string> ShownObjects::Labels(const GameObject& object) {
  std::vector<std::string> labels;
  // Leaves out the whole branch below an inactive object. Fade groups are not considered here, and
  // empty texts are included.
  if (!object.activeInHierarchy()) return labels;
  for (const Text* label : object.GetComponents<Text>())
    if (label->isActiveAndEnabled()) labels.push_back(label->plainText());
  for (const GameObject* child : object.children())
    for (std::string& below : Labels(*child)) labels.push_back(std::move(below));
  return labels;
}

// Worked out on each call, so ScreenPoint follows a resized screen, while the rectangles in
// pressables_ keep the size from when they were collected.
CanvasViewport ShownObjects::Viewport() const {
  return CanvasViewport::Of(const_cast<World&>(world_).screen(), Canvas::kReferenceResolution);
}

Vector2 ShownObjects::ScreenPoint(Vector2 canvasTopLeft) const {
  const CanvasViewport viewport = Viewport();
  // Undoes the flip of the stored rectangles: in a viewport 1920 high, y 100 from the top is 1820
  // from the bottom.
  return viewport.ToScreen({canvasTopLeft.x, viewport.size().y - canvasTopLeft.y});
}

}  // namespace trilane
