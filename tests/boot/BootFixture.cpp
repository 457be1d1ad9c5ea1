/*
 * Builds the tutorial data that boot tests serve and steps the booted game one frame at a time,
 * noting what each frame showed.
 */
#include "tests/boot/BootFixture.h"

#include "scenes/GameScenes.h"

namespace trilane {

std::string BootFixture::Chart(int notes) {
  std::string chart = R"({"noteDatas":[)";
  for (int i = 0; i < notes; ++i)
    chart += (i ? "," : "") + std::string(R"({"timeAppear":)") + std::to_string(2 + i) + "}";
  return chart + "]}";
}

void BootFixture::PackageTutorial(const std::string& chart, int polls) {
  // One poll needs no steps and 60 polls make 59; max keeps 0 polls from wrapping round to a huge
  // size.
  const std::vector<float> steps(static_cast<std::size_t>(std::max(polls - 1, 0)), 0.5f);
  loader.Set(app.packagedDataUrl() + "tutorial.json", {chart, std::nullopt, 200, steps});
  loader.Set(app.packagedDataUrl() + "tutorial.mp3", {"ID3 tutorial audio", std::nullopt, 200, steps});
}

void BootFixture::StartTheGame(const std::string& catalogue) { StartGame(world, catalogue); }

// Returns no frames if the scene is already active, and also returns when maxFrames runs out, so a
// caller must check the active scene itself.
std::vector<BootFixture::Frame> BootFixture::RunUntilScene(const std::string& scene, int maxFrames) {
  std::vector<Frame> frames;
  for (int i = 0; i < maxFrames && world.scenes().activeSceneName() != scene; ++i) {
    driver.Run(1);
    Frame frame;
    const bool booting = world.scenes().activeSceneName() == kSceneLoading;
    if (booting && LoadingPanel::instance && LoadingPanel::instance->loadingFill)
      frame.fill = LoadingPanel::instance->loadingFill->fillAmount();
    const auto* boot = world.FindObjectOfType<LoadingSceneGame>();
    frame.loadStarted = boot && boot->sceneLoad();
    frame.scene = world.scenes().activeSceneName();
    frames.push_back(frame);
  }
  return frames;
}

}  // namespace trilane
