// The World's object lifecycle: creating, waking, showing and hiding, copying and
// destroying objects and components.
#include <algorithm>

#include "engine/Log.h"
#include "engine/TriggerVolume.h"
#include "engine/World.h"

namespace trilane {

namespace {
// Lists a parent before its children, an order RefreshActive needs. Callers walk the finished
// list, so hooks that change the tree do not disturb the walk.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (GameObject* child : root.children()) CollectSubtree(*child, out);
}
}  // namespace

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject* created = objects_.back().get();
  if (buildDepth_ > 0) building_.push_back(created);
  if (parent) created->SetParent(parent, false);
  return created;
}

// Builds may nest: an inner one only lowers the depth from 2 to 1 and returns, and the outermost
// wakes everything. An object can be queued several times, once when created and once per
// component attached; the repeats do no harm, as Wake skips Awake for awoken components and
// RefreshEnabled ignores an unchanged state.
void World::Build(const std::function<void()>& build) {
  ++buildDepth_;
  build();
  if (--buildDepth_ > 0) return;
  // Taken into a local first, because an Awake below may run a Build of its own that fills
  // building_ again.
  const std::vector<GameObject*> created = std::move(building_);
  building_.clear();
  for (GameObject* o : created)
    if (!o->removed_ && o->activeInHierarchy_) Wake(*o);
}

void World::OnComponentAttached(Component& c) {
  components_.push_back(&c);  // its start is queued once it can run (RefreshEnabled)
  if (auto* volume = dynamic_cast<TriggerVolume*>(&c)) triggers_.Add(*volume);
  GameObject& o = *c.gameObject_;
  if (buildDepth_ > 0)
    building_.push_back(&o);
  else if (o.activeInHierarchy_)
    Wake(o);
}

void World::Wake(GameObject& object) {
  // By index with the size read anew, since an Awake may attach components to this same object.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.activeInHierarchy_) return;  // an Awake may hide its own object
    Component& c = *object.components_[i];
    if (c.removed_) continue;
    if (!c.awoken_) {
      // Reached when an object is shown during a Build: Awake stays held back and the object is
      // queued to wake at the end.
      if (buildDepth_ > 0) {
        building_.push_back(&object);
        continue;
      }
      c.awoken_ = true;
      c.Awake();
    }
    RefreshEnabled(c);
  }
}

void World::RefreshEnabled(Component& c) {
  const GameObject& o = *c.gameObject_;
  const bool should = c.awoken_ && c.enabled_ && !c.destroyPending_ && !c.removed_ && o.activeInHierarchy_ &&
                      !o.destroyPending_;
  // Hooks run only on a change, so OnEnable and OnDisable alternate. The new state is stored
  // before the hook, so a nested call from inside it does not repeat it.
  if (should == c.enableNotified_) return;
  c.enableNotified_ = should;
  if (!should) {
    c.OnDisable();
    return;
  }
  // A component enabled, disabled and enabled again before its start is queued twice;
  // RunPendingStarts skips it once started.
  if (!c.started_) pendingStart_.push_back(&c);
  c.OnEnable();
}

// Updates the flags of the whole subtree before any hook runs, so hooks see a consistent
// hierarchy. A child hidden by its own activeSelf_ stays inactive when its parent is shown and
// gets no hooks.
void World::RefreshActive(GameObject& subtreeRoot) {
  std::vector<GameObject*> subtree;
  CollectSubtree(subtreeRoot, subtree);
  std::vector<GameObject*> changed;
  for (GameObject* o : subtree) {  // parents come before their children
    const bool active = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    if (active == o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = active;
    changed.push_back(o);
  }
  for (GameObject* o : changed) {
    // Read again here, as a hook of an earlier object may have switched this one back.
    if (o->activeInHierarchy_) {
      Wake(*o);
      continue;
    }
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      RefreshEnabled(c);
      routines_.StopAll(&c);
    }
  }
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
  GameObject* copy = nullptr;
  // Inside Build, so that no copy wakes before the whole subtree exists and OnCloned has seen the
  // complete map. Within an outer Build the copies wake only when that one ends.
  Build([&] {
    CloneMap map;
    copy = CloneSubtree(original, parent, map);
    copy->name = original.name + "(Clone)";
    std::vector<GameObject*> copies;
    CollectSubtree(*copy, copies);
    for (GameObject* o : copies)
      for (const auto& c : o->components_) c->OnCloned(map);
  });
  return copy;
}

GameObject* World::CloneSubtree(const GameObject& original, GameObject* parent, CloneMap& map) {
  GameObject* copy = CreateObject(original.name);
  map.Add(&original, copy);
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->activeSelf_ = original.activeSelf_;
  copy->transform_.localPosition = original.transform_.localPosition;
  copy->transform_.localRotation = original.transform_.localRotation;
  copy->transform_.localScale = original.transform_.localScale;
  copy->SetParent(parent, false);
  // Settles activeInHierarchy_ from the copied activeSelf_ and the new parent before components
  // are attached.
  RefreshActive(*copy);
  for (const auto& c : original.components_) {
    if (c->removed_) continue;
    if (!c->cloner_) {
      Log::Error("A component of '" + original.name + "' cannot be copied; the copy goes without it");
      continue;
    }
    std::unique_ptr<Component> clone = c->cloner_(*c);
    // Recorded before the move below, which leaves `clone` empty.
    map.Add(c.get(), clone.get());
    copy->AttachComponent(std::move(clone), c->cloner_);
  }
  for (const GameObject* child : original.children_) CloneSubtree(*child, copy, map);
  return copy;
}

// Marks the whole subtree, which stops its updates at once, but queues only the root: DestroyNow
// gathers the subtree itself. No hook runs here.
void World::Destroy(GameObject& object) {
  if (object.destroyPending_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) o->destroyPending_ = true;
  pendingDestroyObjects_.push_back(&object);
}

void World::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  pendingDestroyComponents_.push_back(&component);
}

// Repeats until both queues are empty, because OnDisable and OnDestroy may request more destroys.
// Memory is freed only after the last round, so queued pointers stay readable and removed_ can
// filter out what an earlier destroy already covered.
void World::CommitDestroys() {
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    const std::vector<GameObject*> objects = std::move(pendingDestroyObjects_);
    pendingDestroyObjects_.clear();
    for (GameObject* o : objects)
      if (!o->removed_) DestroyNow(*o);
    const std::vector<Component*> components = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    for (Component* c : components)
      if (!c->removed_) DestroyComponentNow(*c);
  }
  if (needsPurge_) Purge();
}

// Every component in the subtree is disabled before the first OnDestroy, and nothing is marked
// removed until all have run. Components that never awoke get neither hook.
void World::DestroyNow(GameObject& object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      // Makes RefreshEnabled find that the component may no longer run, which delivers OnDisable
      // if it was enabled.
      c.destroyPending_ = true;
      RefreshEnabled(c);
      routines_.StopAll(&c);
    }
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (o->components_[i]->awoken_) o->components_[i]->OnDestroy();
  if (object.parent_) std::erase(object.parent_->children_, &object);
  object.parent_ = nullptr;
  subtree.clear();
  CollectSubtree(object, subtree);  // again: OnDestroy may have added children
  for (GameObject* o : subtree) {
    o->removed_ = true;
    o->destroyPending_ = true;
    for (const auto& c : o->components_) c->removed_ = true;
  }
  needsPurge_ = true;
}

// Expects destroyPending_ to be set already, as Destroy does; without it RefreshEnabled would see
// no change and skip OnDisable.
void World::DestroyComponentNow(Component& c) {
  RefreshEnabled(c);
  routines_.StopAll(&c);
  if (c.awoken_) c.OnDestroy();
  c.removed_ = true;
  needsPurge_ = true;
}

// Destroy only marks and queues, so objects_ is not changed during the loop. The commit also
// carries out destroys that were already pending.
void World::UnloadSceneObjects() {
  for (const auto& o : objects_)
    if (!o->parent_ && !o->survivesSceneLoad_) Destroy(*o);
  CommitDestroys();
}

// The lists of plain pointers are filtered first, while the removed components still exist to be
// asked; erasing the owners then frees them.
void World::Purge() {
  needsPurge_ = false;
  auto removed = [](const Component* c) { return c->removed_; };
  std::erase_if(components_, removed);
  std::erase_if(pendingStart_, removed);
  triggers_.Purge();
  for (const auto& o : objects_)
    if (!o->removed_) std::erase_if(o->components_, [](const auto& c) { return c->removed_; });
  std::erase_if(objects_, [](const auto& o) { return o->removed_; });
}

}  // namespace trilane
