/*
 * Flattens the UI hierarchy of a World into one back-to-front list of resolved elements, and finds
 * the element under a point in such a list. From each live root object with an enabled canvas, a
 * Collector walks the subtree depth first and hands an Inherited state down by value, so what one
 * branch fades, clips or moves does not reach its siblings. Elements gather in one Batch per
 * canvas, nested ones included, and the batches are sorted and joined at the end. Raycast reads
 * the list backwards, so it relies on the order Collect gave it.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace trilane {

namespace {

// What an object passes down to its subtree.
struct Inherited {
  float alpha = 1;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clipRect;
  Rect layoutRect;        // the rectangle children are laid out in, in the parent's space
  CanvasMapping mapping;  // the parent's space to canvas units
};

struct Batch {
  // Stays the outermost canvas even for a nested canvas's batch, since element rectangles are in
  // its units.
  const Canvas* root;
  int sortingOrder;
  std::vector<UIElement> elements;
};

enum class Kind { Other, Graphic, Rect, Group, Canvas, Mask };

// What each component class is to the draw list, worked out once per class per walk:
// finding out by dynamic_cast for every component of every object is most of a walk's cost.
class KindCache {
 public:
  Kind Of(const Component& component) {
    // The exact dynamic type, so each subclass of Graphic gets an entry of its own. Entries are
    // compared by address; a second type_info for the same class would only add another entry with
    // the same kind.
    const std::type_info* type = &typeid(component);
    for (const auto& [known, kind] : known_)
      if (known == type) return kind;
    const Kind kind = Classify(component);
    known_.emplace_back(type, kind);
    return kind;
  }

 private:
  static Kind Classify(const Component& c) {
    // dynamic_cast also accepts subclasses, so a Text counts as Graphic. The first match wins.
    if (dynamic_cast<const Graphic*>(&c)) return Kind::Graphic;
    if (dynamic_cast<const RectTransform*>(&c)) return Kind::Rect;
    if (dynamic_cast<const CanvasGroup*>(&c)) return Kind::Group;
    if (dynamic_cast<const Canvas*>(&c)) return Kind::Canvas;
    if (dynamic_cast<const RectMask*>(&c)) return Kind::Mask;
    return Kind::Other;
  }

  std::vector<std::pair<const std::type_info*, Kind>> known_;
};

// The UI components of one object, found in one pass over its components.
struct UIParts {
  const RectTransform* rect = nullptr;
  const Canvas* canvas = nullptr;  // enabled
  bool masks = false;
  std::vector<const CanvasGroup*> groups;  // enabled
  std::vector<const Graphic*> graphics;    // enabled

  UIParts(const GameObject& object, KindCache& kinds) {
    // The static_casts below are unchecked: they rely on Classify having proved the type.
    for (const auto& c : object.components()) {
      const Component* component = c.get();
      switch (kinds.Of(*component)) {
        case Kind::Graphic:
          if (component->enabled()) graphics.push_back(static_cast<const Graphic*>(component));
          break;
        case Kind::Rect:
          // Taken whether enabled or not, unlike the other parts; the first one wins.
          if (!rect) rect = static_cast<const RectTransform*>(component);
          break;
        case Kind::Group:
          if (component->enabled()) groups.push_back(static_cast<const CanvasGroup*>(component));
          break;
        case Kind::Canvas:
          if (component->enabled() && !canvas) canvas = static_cast<const Canvas*>(component);
          break;
        case Kind::Mask: masks = masks || component->enabled(); break;
        case Kind::Other: break;
      }
    }
  }
};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class Collector {
 public:
  void AddRootCanvas(const GameObject& object, const Canvas& canvas) {
    Inherited state;
    const Vector3& p = object.transform().localPosition;
    const Vector3& s = object.transform().localScale;
    state.mapping = CanvasMapping{}.Child({p.x, p.y}, {s.x, s.y});
    state.layoutRect = {0, 0, canvas.layoutSize().x, canvas.layoutSize().y};
    // The root does not go through Visit, so its groups are applied here, before its children
    // inherit the state.
    ApplyGroups(UIParts(object, kinds_), state);
    batches_.push_back({&canvas, canvas.sortingOrder, {}});
    VisitChildren(object, batches_.size() - 1, state);
  }

  std::vector<UIElement> Finish() {
    // Must be stable: equal orders keep the order in which the walk opened the batches. A root of
    // order 0 holding a nested canvas of order 5, followed by a root of order 3, comes out as 0,
    // 3, 5.
    std::stable_sort(batches_.begin(), batches_.end(),
                     [](const Batch& a, const Batch& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<UIElement> all;
    for (Batch& batch : batches_) all.insert(all.end(), batch.elements.begin(), batch.elements.end());
    return all;
  }

 private:
  // The batch is passed as an index because a nested canvas grows batches_, which can move its
  // elements and would leave a reference dangling.
  void Visit(const GameObject& object, size_t batch, Inherited state) {
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    const UIParts parts(object, kinds_);
    if (parts.canvas) {  // a nested canvas: its subtree sorts by its own order
      // The nested order stands alone and is not added to the parent's. When both are equal, the
      // nested subtree still lands above everything in the parent's batch, later siblings
      // included.
      batches_.push_back({batches_[batch].root, parts.canvas->sortingOrder, {}});
      batch = batches_.size() - 1;
    }
    // Before Emit, so a group also fades the graphics of its own object.
    ApplyGroups(parts, state);
    if (parts.rect) {
      const RectTransform::Resolved resolved = parts.rect->ResolveIn(state.layoutRect, state.mapping);
      const Rect rect = resolved.worldRect();
      // Emitted before the mask below takes effect: a mask's own graphics are clipped only by
      // masks further up.
      for (const Graphic* graphic : parts.graphics) Emit(*graphic, rect, batch, state);
      if (parts.masks) {
        state.clipRect = state.clipped ? state.clipRect.Intersect(rect) : rect;
        state.clipped = true;
      }
      state.layoutRect = resolved.rect;
      state.mapping = resolved.mapping;
    } else {
      const Vector3& p = object.transform().localPosition;
      const Vector3& s = object.transform().localScale;
      state.mapping = state.mapping.Child({p.x, p.y}, {s.x, s.y});
      state.layoutRect = RectTransform::ChildLayoutRect(&object);
    }
    VisitChildren(object, batch, state);
  }

  static void ApplyGroups(const UIParts& parts, Inherited& state) {
    for (const CanvasGroup* group : parts.groups) {
      // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Once a group turns blocksRaycasts off,
      // no group below can turn it on again.
      state.alpha *= group->alpha;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
  }

  void VisitChildren(const GameObject& object, size_t batch, const Inherited& state) {
    for (const GameObject* child : object.children()) Visit(*child, batch, state);
  }

  void Emit(const Graphic& graphic, const Rect& rect, size_t batch, const Inherited& state) {
    UIElement e;
    e.graphic = &graphic;
    e.canvas = batches_[batch].root;
    e.sortingOrder = batches_[batch].sortingOrder;
    // Only the rectangle is replaced; an inherited clip still applies to a graphic that covers the
    // screen.
    e.rect = graphic.coversScreen ? e.canvas->viewport().screenInCanvas() : rect;
    e.color = Multiply(graphic.color, graphic.tint);
    e.color.a *= state.alpha;
    e.groupAlpha = state.alpha;
    e.clipped = state.clipped;
    e.clipRect = state.clipRect;
    e.raycastable = graphic.raycastTarget && state.blocksRaycasts;
    batches_[batch].elements.push_back(e);
  }

  std::vector<Batch> batches_;
  KindCache kinds_;
};

}  // namespace

std::vector<UIElement> UIDrawList::Collect(const World& world) {
  Collector collector;
  for (const auto& object : world.objects()) {
    if (object->parent() || object->destroyPending() || !object->activeInHierarchy()) continue;
    for (const Canvas* canvas : object->GetComponents<Canvas>())
      if (canvas->enabled()) {
        collector.AddRootCanvas(*object, *canvas);
        // One enabled canvas is enough: a second would collect the same subtree twice.
        break;
      }
  }
  return collector.Finish();
}

// The result points into `elements`, so it is valid only while that vector lives unchanged.
const UIElement* UIDrawList::Raycast(const std::vector<UIElement>& elements, Vector2 screenPixel) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->raycastable) continue;
    // Converted per element, because elements of different root canvases can map the same pixel
    // differently.
    const Vector2 p = it->canvas->ScreenToCanvas(screenPixel);
    if (it->rect.Contains(p) && (!it->clipped || it->clipRect.Contains(p))) return &*it;
  }
  return nullptr;
}

}  // namespace trilane
