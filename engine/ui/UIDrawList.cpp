#include "engine/ui/UIDrawList.h"

#include <algorithm>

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
};

struct Batch {
  const Canvas* root;
  int sortingOrder;
  std::vector<UIElement> elements;
};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

template <typename T>
const T* EnabledComponent(const GameObject& o) {
  for (const T* c : o.GetComponents<T>())
    if (c->enabled()) return c;
  return nullptr;
}

class Collector {
 public:
  void AddCanvas(const GameObject& object, const Canvas& canvas, const Canvas& root, Inherited state) {
    batches_.push_back({&root, canvas.sortingOrder, {}});
    Visit(object, batches_.size() - 1, state, true);
  }

  std::vector<UIElement> Finish() {
    std::stable_sort(batches_.begin(), batches_.end(),
                     [](const Batch& a, const Batch& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<UIElement> all;
    for (Batch& batch : batches_) all.insert(all.end(), batch.elements.begin(), batch.elements.end());
    return all;
  }

 private:
  void Visit(const GameObject& object, size_t batch, Inherited state, bool canvasRoot) {
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    if (!canvasRoot)
      if (const Canvas* nested = EnabledComponent<Canvas>(object)) {
        AddCanvas(object, *nested, *batches_[batch].root, state);
        return;
      }
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      state.alpha *= group->alpha;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    const RectTransform* rt = object.GetComponent<RectTransform>();
    if (rt) {
      const Rect rect = rt->worldRect();
      for (const Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->enabled()) Emit(*graphic, rect, batch, state);
      if (EnabledComponent<RectMask>(object)) {
        state.clipRect = state.clipped ? state.clipRect.Intersect(rect) : rect;
        state.clipped = true;
      }
    }
    for (const GameObject* child : object.children()) Visit(*child, batch, state, false);
  }

  void Emit(const Graphic& graphic, const Rect& rect, size_t batch, const Inherited& state) {
    UIElement e;
    e.graphic = &graphic;
    e.canvas = batches_[batch].root;
    e.sortingOrder = batches_[batch].sortingOrder;
    e.rect = rect;
    e.color = Multiply(graphic.color, graphic.tint);
    e.color.a *= state.alpha;
    e.groupAlpha = state.alpha;
    e.clipped = state.clipped;
    e.clipRect = state.clipRect;
    e.raycastable = graphic.raycastTarget && state.blocksRaycasts;
    batches_[batch].elements.push_back(e);
  }

  std::vector<Batch> batches_;
};

}  // namespace

std::vector<UIElement> UIDrawList::Collect(const World& world) {
  Collector collector;
  for (const auto& object : world.objects()) {
    if (object->parent() || object->destroyPending() || !object->activeInHierarchy()) continue;
    if (const Canvas* canvas = EnabledComponent<Canvas>(*object)) collector.AddCanvas(*object, *canvas, *canvas, {});
  }
  return collector.Finish();
}

const UIElement* UIDrawList::Raycast(const std::vector<UIElement>& elements, Vector2 screenPixel) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->raycastable) continue;
    const Vector2 p = it->canvas->ScreenToCanvas(screenPixel);
    if (it->rect.Contains(p) && (!it->clipped || it->clipRect.Contains(p))) return &*it;
  }
  return nullptr;
}

}  // namespace trilane
