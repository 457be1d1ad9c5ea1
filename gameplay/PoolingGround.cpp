/*
 * Recycles ground tiles in a ring. ResetGame picks the theme's tile set, lays it out in a row and
 * computes the jump length; Update then tests just the rearmost tile, at currentobs, and moves it
 * to the front during play. ChooseTileSet must run before the layout, which reads the set and
 * spacing it copies.
 */
#include "gameplay/PoolingGround.h"

#include "core/ConstraintsProperty.h"
#include "engine/GameObject.h"
#include "gameplay/GameController.h"

namespace trilane {

void PoolingGround::Awake() {
  if (!instance) instance = this;
  ResetGame();
}

void PoolingGround::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PoolingGround::ChooseTileSet(int theme) {
  switch (theme) {
    case 2: currentViews = views2; currentFirstObsPosition = firstObsPositionView2; break;
    case 3: currentViews = views3; currentFirstObsPosition = firstObsPositionView3; break;
    case 4: currentViews = views4; currentFirstObsPosition = firstObsPositionView4; break;
    case 5: currentViews = views5; currentFirstObsPosition = firstObsPositionView5; break;
    case 6: currentViews = views6; currentFirstObsPosition = firstObsPositionView6; break;
    default: currentViews = views; currentFirstObsPosition = firstObsPosition; break;
  }
}

void PoolingGround::ResetGame() {
  currentobs = 0;
  ChooseTileSet(ConstraintsProperty::themeNumber);
  const Vector3 first = currentFirstObsPosition;
  // With a spacing of 30 and five tiles, z runs 0, 30, 60, 90, 120 and offset becomes 150, so tile
  // 0 later lands one spacing past tile 4.
  for (size_t i = 0; i < currentViews.size(); ++i) {
    currentViews[i]->SetActive(true);
    currentViews[i]->transform().localPosition = {first.x, first.y, first.z * static_cast<float>(i)};
  }
  obsPoolSize = static_cast<int>(currentViews.size());
  offset = {0, 0, first.z * static_cast<float>(obsPoolSize)};
}

bool PoolingGround::check() const {
  // An empty tile set has a pool size of 0 and stops here, which also keeps Update from taking a
  // remainder by 0.
  if (currentobs >= obsPoolSize) return false;
  const float tileZ = currentViews[currentobs]->transform().position().z;
  const float z = transform().position().z;
  // With the default distances, 100 and 120, the first test already covers the second.
  return tileZ <= z - distanceToPool || tileZ <= z - distanceToPoolPart2;
}

void PoolingGround::Update() {
  if (!check() || !GameController::instance || !GameController::instance->isPlaying) return;
  currentViews[currentobs]->transform().Translate(offset);
  currentobs = (currentobs + 1) % obsPoolSize;
}

}  // namespace trilane
