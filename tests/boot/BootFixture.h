#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fakes/FakeAdMediation.h"
#include "content/LoadingPanel.h"
#include "content/LoadingSceneGame.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "backends/null/NullAudioDevice.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "tests/support/CoreFixture.h"

namespace trilane {

// The game booted in one World on the facilities of CoreFixture (an in-memory preference
// store, a canned content server and packaged data), a silent audio device and a fake ad
// network, stepped at 60 frames per second.
class BootFixture : public CoreFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  ScopedLogCapture log;
  NullAudioDevice audio;
  FakeAdMediation ads;
  World world;
  HeadlessDriver driver{world, kFrame};

  // A tutorial chart of `notes` notes one second apart, as the packaged "tutorial.json".
  static std::string Chart(int notes);
  // Serves the packaged tutorial files; each copy takes `polls` frames.
  void PackageTutorial(const std::string& chart, int polls = 1);
  void PackageTutorial() { PackageTutorial(Chart(20)); }
  void StartTheGame(const std::string& catalogue = R"({"songs":[{"path":"a.mp3","name":"A","theme":2}]})");

  // What the boot showed in one frame.
  struct Frame {
    float fill = -1;        // the loading scene's bar, -1 once another scene is active
    bool loadStarted = false;
    std::string scene;
  };
  // Steps until `scene` is the active one (at most `maxFrames`), noting each frame.
  std::vector<Frame> RunUntilScene(const std::string& scene, int maxFrames = 900);

 private:
  Platform WithOutputs() {
    Platform p = GetPlatform();
    p.audio = &audio;
    p.ads = &ads;
    return p;
  }
  ScopedPlatform withOutputs_{WithOutputs()};
};

}  // namespace trilane
