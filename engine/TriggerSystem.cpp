#include "engine/TriggerSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TriggerVolume.h"

namespace trilane {

namespace {
uint64_t PairKey(uint32_t a, uint32_t b) {
  const auto [lo, hi] = std::minmax(a, b);
  return (static_cast<uint64_t>(lo) << 32) | hi;
}
}  // namespace

void TriggerSystem::Add(TriggerVolume& volume) {
  volume.serial_ = nextSerial_++;
  volumes_.push_back(&volume);
}

void TriggerSystem::Purge() {
  std::erase_if(volumes_, [](const TriggerVolume* v) { return v->removed_; });
}

bool TriggerSystem::Takes(const TriggerVolume& v) {
  const GameObject& o = v.gameObject();
  return v.awoken_ && v.enabled_ && !v.destroyPending_ && !v.removed_ && o.activeInHierarchy() && !o.destroyPending();
}

void TriggerSystem::Deliver(TriggerVolume& receiver, TriggerVolume& other) {
  const auto& components = receiver.gameObject().components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    if (c.awoken_ && !c.removed_) c.OnTriggerEnter(other);
  }
}

void TriggerSystem::Step() {
  live_.clear();
  bounds_.clear();
  for (TriggerVolume* v : volumes_)
    if (Takes(*v)) {
      live_.push_back(v);
      bounds_.push_back(v->bounds());
    }
  nowOverlapping_.clear();
  entered_.clear();
  for (size_t i = 0; i < live_.size(); ++i)
    for (size_t j = i + 1; j < live_.size(); ++j) {
      if (&live_[i]->gameObject() == &live_[j]->gameObject() || !bounds_[i].Intersects(bounds_[j])) continue;
      const uint64_t key = PairKey(live_[i]->serial_, live_[j]->serial_);
      nowOverlapping_.insert(key);
      if (!overlapping_.contains(key)) entered_.emplace_back(live_[i], live_[j]);
    }
  overlapping_.swap(nowOverlapping_);
  // A handler of an earlier pair may hide or disable a volume (a monster killed by the
  // first of two hits): its later pairs of this step are dropped. Both sides of a pair
  // always hear of it.
  for (auto [a, b] : entered_) {
    if (!Takes(*a) || !Takes(*b)) continue;
    Deliver(*a, *b);
    Deliver(*b, *a);
  }
}

}  // namespace trilane
