// One frame of a busy level: 1,000 active objects with a behaviour each, 200 running
// tweens and 100 trigger volumes, stepped at 60 frames per second.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/TriggerVolume.h"
#include "engine/World.h"

namespace trilane {
namespace {

// Drifts along z and back, like monsters on a lane, so overlaps begin and end.
class Drifter : public Component {
 public:
  explicit Drifter(float phase) : phase_(phase) {}

 protected:
  void Update() override {
    Vector3 p = transform().localPosition;
    p.z = 5.0f * std::sin(static_cast<float>(world().time().time) + phase_);
    transform().localPosition = p;
  }
  void OnTriggerEnter(TriggerVolume&) override { ++hits_; }

 private:
  float phase_;
  int hits_ = 0;
};

void BM_WorldFrame(benchmark::State& state) {
  World world;
  GameObject* lane = world.CreateObject("lane");
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = world.CreateObject("object" + std::to_string(i), lane);
    o->transform().localPosition = {static_cast<float>(i % 3) - 1, 0, 0};
    o->AddComponent<Drifter>(static_cast<float>(i) * 0.37f);
    if (i < 100) {
      o->tag = i % 2 ? "Enemy" : "Star";
      o->AddComponent<TriggerVolume>(Vector3::zero(), Vector3(0.8f, 1, 0.8f));
    }
    if (i < 200) world.tweens().Scale(o->transform(), {2, 2, 2}, 1e9f).SetEase(Ease::Linear);
  }
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);  // everything started

  for (auto _ : state) world.Step(1.0f / 60);

  state.counters["tweens"] = world.tweens().runningCount();
  state.counters["objects"] = static_cast<double>(world.objects().size());
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
