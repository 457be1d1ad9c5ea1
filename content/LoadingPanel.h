#pragma once
#include "engine/Component.h"

namespace trilane {

class GameObject;
class Image;

// The loading bar overlay of a scene: shown (by activating its object) while another
// scene loads, with one of three hints. Callers show it, call ResetTuto and one of the
// Active* hints, then feed SetLoadingFill with the load's progress.
class LoadingPanel : public Component {
 public:
  inline static LoadingPanel* instance = nullptr;
  static constexpr char kTweenId[] = "loading";

  GameObject* objTutoSword = nullptr;  // hint while a Slash level loads
  GameObject* objTutoBow = nullptr;    // hint while an Archer level loads
  GameObject* objNormal = nullptr;     // plain background while a menu scene loads
  Image* loadingFill = nullptr;        // the bar: its fill amount is the shown progress

  // Animates the bar from where it is to `value` over `time` seconds, replacing a running
  // animation without finishing it.
  void SetLoadingFill(float value, float time);
  void ResetTuto();
  void ActiveTutoSword();
  void ActiveTutoBow();
  void ActiveNormal();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace trilane
