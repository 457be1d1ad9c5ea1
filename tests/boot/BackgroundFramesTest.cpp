/*
 * Checks how a wrapper around a frame runner turns page visibility into the game's pauses. On a
 * change it pauses or resumes the world's components, and it runs the wrapped frame either way.
 * Component, save callback and runner all write to one shared list, so a single comparison proves
 * their order.
 */
#include "app/BackgroundFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/InputRecorder.h"
#include "engine/World.h"

namespace trilane {
namespace {

// Writes down, in order, the game's pauses and resumes, the saves after them and the frames.
struct Events {
  std::vector<std::string> seen;
};

struct PauseLog : Component {
  Events* events = nullptr;
  void OnApplicationPause(bool paused) override { events->seen.push_back(paused ? "pause" : "resume"); }
};

class CountedFrames : public FrameRunner {
 public:
  explicit CountedFrames(Events& events) : events_(events) {}
  bool RunFrame(InputRecorder&) override {
    events_.seen.push_back("frame");
    return true;
  }

 private:
  Events& events_;
};

TEST(BackgroundFrames, AHiddenPagePausesAndSavesOnceAndResumesWhenShownAgain) {
  World world;
  Events events;
  world.CreateObject("log")->AddComponent<PauseLog>()->events = &events;
  world.Step(0.01f);  // the component wakes
  bool hidden = false;
  BackgroundFrames frames(world, std::make_unique<CountedFrames>(events), [&] { return hidden; },
                          [&] { events.seen.push_back("saved"); });
  InputRecorder input;
  // Only changes count: the second hidden frame in a row adds just "frame", while the later return
  // to hidden pauses and saves again.
  const std::vector<bool> visibility = {false, true, true, false, true};
  for (const bool state : visibility) {
    hidden = state;
    EXPECT_TRUE(frames.RunFrame(input));
  }
  const std::vector<std::string> expected = {"frame",  "pause", "saved", "frame", "frame", "resume",
                                             "frame",  "pause", "saved", "frame"};
  EXPECT_EQ(events.seen, expected);
}

}  // namespace
}  // namespace trilane
