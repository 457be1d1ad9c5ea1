#pragma once
#include <memory>

#include "engine/Object.h"

namespace trilane {

// A non-owning reference that reads as null once its object or component is destroyed.
// Hold one where the target may go away first (an object another system destroys).
template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* target) : target_(target), life_(target ? target->LifeToken() : std::weak_ptr<const void>()) {}  // NOLINT

  [[nodiscard]] T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace trilane
