#pragma once
#include <memory>

namespace trilane {

// Base of everything the World owns (objects and components). Its life token lets
// non-owning holders (tweens, weak references) notice that the thing is gone. A copy
// gets a token of its own: a clone is a different thing.
class Object {
 public:
  Object() = default;
  Object(const Object&) : life_(std::make_shared<char>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  [[nodiscard]] std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace trilane
