/*
 * Maintains the object tree, in which a child's parent_ and its parent's children_ must always
 * agree, so SetParent changes both. Whatever can alter a subtree's active state ends in the
 * World's RefreshActive, and a new component is announced through OnComponentAttached.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"

namespace trilane {

GameObject::GameObject(World& world, std::string name_) : name(std::move(name_)), world_(&world) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->RefreshActive(*this);
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf counts the object itself, so self-parenting is refused too. A cycle would make the
  // upward walks in root() and IsChildOf endless.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("Cannot make '" + parent->name + "' the parent of its own ancestor '" + name + "'");
    return;
  }
  // Read before relinking, since world values depend on the parent chain.
  const Vector3 position = transform_.position();
  const Quaternion rotation = transform_.rotation();
  const Vector3 scale = transform_.lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    const Vector3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 becomes local 3. An axis where the parent's scale is
    // 0 keeps the world value undivided.
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                             divide(scale.z, parentScale.z)};
  }
  world_->RefreshActive(*this);
}

int GameObject::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // The index counts places after removal: in A B C, moving A to 1 gives B A C, and an index of 3
  // is clamped to 2.
  std::erase(siblings, this);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const auto& kids = current->children_;
    const auto it = std::find_if(kids.begin(), kids.end(),
                                 [&](const GameObject* c) { return !c->removed_ && c->name == step; });
    // One missing step fails the whole path; the first child with a matching name is taken,
    // without backtracking to a later namesake.
    if (it == kids.end()) return nullptr;
    current = *it;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<GameObject*>(current);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner) {
  Component& attached = *component;
  // The back pointer must be set before the World is told, as it reaches the object through the
  // component.
  attached.gameObject_ = this;
  attached.cloner_ = cloner;
  components_.push_back(std::move(component));
  world_->OnComponentAttached(attached);
}

}  // namespace trilane
