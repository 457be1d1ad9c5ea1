#pragma once
#include <array>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace trilane {

class GameObject;

// The Archer arrows: each shot flies from the bow to the tapped target along a slightly
// random curve, leaves a hit effect where it lands and disappears half a second later.
// The arrow only shows the shot; the target has already made the kill.
class PoolingArrow : public Component {
 public:
  inline static PoolingArrow* instance = nullptr;

  // Scene data, at least one; element 0 is the template for copies.
  std::vector<GameObject*> arrows;
  // The arrows' trail per weapon effect id (scene data); the equipped effect's is used.
  std::vector<Color> trailEff;
  std::array<Vector3, 3> _pathMove{};
  std::array<Vector3, 4> _pathMovePreview{};

  void SpawArrow(Vector3 posFrom, Vector3 posTo);
  void MoveArrow(GameObject& arrowObj, Vector3 posTo);
  [[nodiscard]] static Vector3 GetPoint(Vector3 pos1, Vector3 pos2, float percent);
  // Gives every arrow of the pool (and so every later copy) the trail of effect `id`.
  void SetActiveEff(int id);

 protected:
  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  Routine HideAfterLanding(GameObject* arrow);
};

}  // namespace trilane
