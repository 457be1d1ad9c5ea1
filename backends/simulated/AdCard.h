#pragma once
#include <functional>

#include "engine/Component.h"

namespace trilane {

class Text;
class World;

// The simulated network's advertisement: a full-screen card on top of everything, with
// its title, our own poster and a Close button. A rewarded video counts down before it
// rewards; closing it earlier forfeits the reward. An interstitial may be closed at once.
class AdCard : public Component {
 public:
  enum class Kind { RewardedVideo, Interstitial };

  static constexpr float kVideoSeconds = 5;

  // Puts a card up in `world` (it survives scene loads); `onClosed(watched)` runs once
  // when the player closes it.
  static AdCard* Open(World& world, Kind kind, std::function<void(bool watched)> onClosed);

  Kind kind = Kind::Interstitial;
  float secondsLeft = 0;
  bool paused = false;  // the app is in the background: the video stands still
  Text* textCountdown = nullptr;
  std::function<void(bool watched)> onClosed;

  void Close();

 protected:
  void Update() override;

 private:
  void ShowCountdown();
  bool closed_ = false;
};

}  // namespace trilane
