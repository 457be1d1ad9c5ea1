#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace trilane {

// Desktop keys for a button: a key of `keys` going down clicks the Button on the same
// object, exactly as a tap on it would, while the button is shown and interactable. Like
// a tap, a key cannot reach a button that something is drawn over (a panel, the cover, an
// advertisement), nor one that appeared in the frame the key went down, nor one under a
// modal canvas (Canvas::blocksInputBelow) shown above the button's own canvas.
class KeyShortcut : public Component {
 public:
  KeyShortcut() = default;
  explicit KeyShortcut(std::vector<std::string> keys_) : keys(std::move(keys_)) {}

  std::vector<std::string> keys;  // engine key names: "space", "return", "escape", "1", "j"

  // Whether a tap on the middle of `object` would hit something else drawn over it.
  [[nodiscard]] static bool IsCovered(const GameObject& object);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  [[nodiscard]] bool IsUnderAModalCanvas() const;

  int64_t shownFrame_ = -1;
};

}  // namespace trilane
