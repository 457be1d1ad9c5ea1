#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "backends/null/NullAudioDevice.h"
#include "engine/World.h"
#include "engine/ui/InputGuard.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/CoreFixture.h"

namespace trilane {

// The facilities of CoreFixture, a silent audio device whose clips last as long as their
// file says ("sound 0.5" is half a second, anything else is undecodable), a captured log
// and a World stepped at a fixed frame time.
class ServicesFixture : public CoreFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  ScopedLogCapture log;
  NullAudioDevice audio{[](const std::vector<uint8_t>& bytes) -> Result<float> {
    const std::string text(bytes.begin(), bytes.end());
    if (!text.starts_with("sound ")) return Result<float>::Failure("not an MP3 file");
    return std::stof(text.substr(6));
  }};
  World world;
  HeadlessDriver driver{world, kFrame};

  void Frames(int count) { driver.Run(count); }
  void Seconds(float seconds) { driver.RunSeconds(seconds); }

  // A packaged sound effect `seconds` long, served where the game looks for it.
  void PackageSound(const std::string& name, float seconds) {
    loader.Serve(app.packagedDataUrl() + name + ".mp3", "sound " + std::to_string(seconds));
  }
  void PackageAllSounds(float seconds);

  // Lets a panel shown now finish opening, after which it takes taps (InputGuard).
  void WaitForOpening() { Seconds(InputGuard::kSeconds); }

  // A tap in the middle of the object called `name`, `framesAhead` frames from now.
  void Tap(const std::string& name, int framesAhead = 1) {
    GameObject* target = world.Find(name);
    ASSERT_NE(target, nullptr) << name;
    driver.TapAt(world.time().frameCount + framesAhead, target->GetComponent<RectTransform>()->worldRect().center());
  }

 private:
  Platform WithAudio() {
    Platform p = GetPlatform();
    p.audio = &audio;
    return p;
  }
  ScopedPlatform withAudio_{WithAudio()};
};

}  // namespace trilane
