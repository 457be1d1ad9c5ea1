#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace trilane {

class GameObject;

// Makes the Slash lane endless with a ring of ground tiles per theme: a tile that has
// fallen far enough behind the streamer (which travels with the player) jumps forward by
// the length of the whole ring.
class PoolingGround : public Component {
 public:
  inline static PoolingGround* instance = nullptr;

  int obsPoolSize = 5;
  // Tile sets: `views` serves theme 1 and every theme outside 2-6.
  std::vector<GameObject*> views, views2, views3, views4, views5, views6;
  // Per tile set: x and y of every tile; z is the spacing between tiles.
  Vector3 firstObsPosition, firstObsPositionView2, firstObsPositionView3, firstObsPositionView4,
      firstObsPositionView5, firstObsPositionView6;
  int currentobs = 0;
  float distanceToPool = 100;
  float distanceToPoolPart2 = 120;
  Vector3 offset;
  std::vector<GameObject*> currentViews;
  Vector3 currentFirstObsPosition;

  void ResetGame();
  [[nodiscard]] bool check() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ChooseTileSet(int theme);
};

}  // namespace trilane
