#pragma once
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/Bounds.h"

namespace trilane {

class TriggerVolume;

// Finds the pairs of trigger volumes that began to overlap since the last fixed step and
// delivers their enter events.
class TriggerSystem {
 public:
  void Add(TriggerVolume& volume);
  void Purge();  // drops volumes whose destroy was committed
  void Step();   // after each fixed step

 private:
  [[nodiscard]] static bool Takes(const TriggerVolume& v);
  static void Deliver(TriggerVolume& receiver, TriggerVolume& other);

  std::vector<TriggerVolume*> volumes_;
  std::unordered_set<uint64_t> overlapping_;  // pairs of serials
  uint32_t nextSerial_ = 1;
  // Scratch reused each step.
  std::vector<TriggerVolume*> live_;
  std::vector<Bounds> bounds_;
  std::unordered_set<uint64_t> nowOverlapping_;
  std::vector<std::pair<TriggerVolume*, TriggerVolume*>> entered_;
};

}  // namespace trilane
