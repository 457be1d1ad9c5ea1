#pragma once
#include <array>
#include <vector>

#include "engine/Component.h"

namespace trilane {

class MonsterController;

// Places the monster of each scheduled note on its lane, at the distance that brings it to
// the player's strike line on the note's time. Monsters come from a pool that grows as
// needed and never shrinks.
class PoolingMonters : public Component {
 public:
  inline static PoolingMonters* instance = nullptr;

  // The pool, in order; the first entry is also the template for copies (scene data, at
  // least one).
  std::vector<MonsterController*> monsterControllers;
  float posRdX = 0;
  float _oldPosRdX = 0;
  // x of lane number 0, 1 and 2.
  std::array<float, 3> laneX{0, 2, -2};

  // The monster of CurrentNote[GameController.currentNote].
  void Spawn();
  void ClearNearMonsterContinue();
  void ReplayGame();

  // z on the lane of a monster placed now for a note at `noteTime`.
  [[nodiscard]] float ZForNote(float noteTime) const;
  [[nodiscard]] int activeCount() const;

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override;

 private:
  [[nodiscard]] int EntriesExamined() const;
  [[nodiscard]] float ChooseLaneX(int drawnLane, int note) const;
};

}  // namespace trilane
