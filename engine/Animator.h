#pragma once
#include <map>
#include <string>

#include "engine/Component.h"

namespace trilane {

// The state of an animation state machine, without the animation itself: which state
// plays, for how long, and the bool parameters. Renderers read it to pose the model.
class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::string entryState) : currentState_(std::move(entryState)) {}

  float speed = 1;

  // Switches to `state` from its start; playing the current state again keeps its time
  // unless `restart` is set.
  void Play(const std::string& state, bool restart = false);
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  [[nodiscard]] bool GetBool(const std::string& name) const;  // false when never set

  [[nodiscard]] const std::string& currentState() const { return currentState_; }
  [[nodiscard]] bool IsInState(const std::string& state) const { return currentState_ == state; }
  [[nodiscard]] float stateTime() const { return stateTime_; }  // seconds in the current state, times speed
  [[nodiscard]] const std::map<std::string, bool>& bools() const { return bools_; }

 protected:
  void Update() override;

 private:
  std::string currentState_;
  float stateTime_ = 0;
  std::map<std::string, bool> bools_;
};

}  // namespace trilane
