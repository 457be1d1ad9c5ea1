#pragma once
#include <memory>
#include <optional>
#include <string>

#include "backends/simulated/SimulatedAdNetwork.h"
#include "core/ConstraintsProperty.h"
#include "economy/ContinuePanel.h"
#include "economy/ResultPanel.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/OverlayPanel.h"
#include "scenes/AdsManagerObject.h"
#include "services/AdsManager.h"
#include "tests/support/LevelFixture.h"

namespace trilane {

// A level scene with its end panels, the long-lived AdsManager on the simulated network
// (what it can fill set per test) and a placeholder home scene to leave to.
class LevelEndFixture : public LevelFixture {
 protected:
  static constexpr char kHomeMarker[] = "HomeMarker";
  static constexpr char kSongPath[] = "TestSong.mp3";

  void Open(Mode mode, AdFill fill = AdFill::Always) {
    network_ = std::make_unique<SimulatedAdNetwork>(fill);
    Platform withAds = GetPlatform();
    withAds.ads = network_.get();
    ads_.emplace(withAds);
    world.scenes().Register("HomeScene", [](World& w) { w.CreateObject(kHomeMarker); });
    BuildAdsManager(world);
    SetChart(Evenly(30, 2, 30));
    ConstraintsProperty::CurrentSong->path = kSongPath;  // a song of the list, which keeps its records
    Load(mode);
    driver.Run(SimulatedAdNetwork::kLoadFrames + 2);  // the first ads are loaded
  }

  // The shown object at `path`, as scripts name things: "A/B" is a B anywhere below an A.
  GameObject* Find(const std::string& path) {
    for (const auto& o : world.objects()) {
      if (o->parent() || !o->activeInHierarchy()) continue;
      if (GameObject* found = FindBelow(*o, path, true)) return found;
    }
    return nullptr;
  }
  void Tap(const std::string& path) {
    GameObject* target = Find(path);
    ASSERT_NE(target, nullptr) << path << " is not on screen";
    TapOn(*target);
  }
  void Key(const std::string& key) {
    driver.KeyPressAt(world.time().frameCount + 1, key);
    driver.Run(2);
  }
  void Seconds(float seconds) { driver.RunSeconds(seconds); }

  // Ends the attempt on the result screen with these totals.
  void EndWith(int stars, int score, int currency) {
    level().totalStarGet = stars;
    level().totalScoreInGame = score;
    level().totalCurrencyInGame = currency;
    ui().ShowResult();
  }
  // Waits out the reveal and closes the interstitial the result screen asked for.
  void SeeResult() {
    Seconds(2);
    if (Find("AdCard")) Tap("AdCard/Close");
    driver.Run(3);
  }

  ResultPanel& result() { return *ResultPanel::instance; }
  ContinuePanel& offer() { return *ui().continuePanel->GetComponent<ContinuePanel>(); }
  [[nodiscard]] bool CoverShown() const {
    return OverlayPanel::instance && OverlayPanel::instance->gameObject().activeSelf();
  }
  [[nodiscard]] std::string TextOf(const std::string& path) {
    GameObject* o = Find(path);
    const Text* text = o ? o->GetComponent<Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  [[nodiscard]] bool Shown(const std::string& path) { return Find(path) != nullptr; }

 private:
  // The first shown object named as the path's first part at or below `o` (at `o` itself
  // only when `self`), then the rest of the path below that one.
  static GameObject* FindBelow(GameObject& o, const std::string& path, bool self) {
    const size_t slash = path.find('/');
    const std::string name = path.substr(0, slash);
    if (self && o.name == name) return slash == std::string::npos ? &o : FindBelow(o, path.substr(slash + 1), false);
    for (GameObject* child : o.children())
      if (child->activeSelf())
        if (GameObject* found = FindBelow(*child, path, true)) return found;
    return nullptr;
  }

  std::unique_ptr<SimulatedAdNetwork> network_;
  std::optional<ScopedPlatform> ads_;
};

}  // namespace trilane
