#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace trilane {

// Desktop keys for a button: a key of `keys` going down clicks the Button on the same
// object, exactly as a tap on it would, while the button is shown and interactable and no
// modal canvas (Canvas::blocksInputBelow) is shown above the button's own canvas.
class KeyShortcut : public Component {
 public:
  KeyShortcut() = default;
  explicit KeyShortcut(std::vector<std::string> keys_) : keys(std::move(keys_)) {}

  std::vector<std::string> keys;  // engine key names: "space", "return", "escape", "1", "j"

 protected:
  void Update() override;

 private:
  [[nodiscard]] bool IsUnderAModalCanvas() const;
};

}  // namespace trilane
