#pragma once
#include "engine/Component.h"

namespace trilane {

class GameObject;
class Image;

// The loading bar overlay of a scene: shown (by activating its object) while another
// scene loads, with one of three hints. Callers show it, call ResetTuto and one of the
// Active* hints, then feed SetLoadingFill with the load's progress.
//
// The bar's animation is the panel's own: callers restart it every frame with the load's
// progress, and a tween made in a frame only starts counting in the next one, so a tween
// restarted each frame would never move the bar.
class LoadingPanel : public Component {
 public:
  inline static LoadingPanel* instance = nullptr;

  GameObject* objTutoSword = nullptr;  // hint while a Slash level loads
  GameObject* objTutoBow = nullptr;    // hint while an Archer level loads
  GameObject* objNormal = nullptr;     // plain background while a menu scene loads
  Image* loadingFill = nullptr;        // the bar: its fill amount is the shown progress

  // Animates the bar from where it is to `value` over `time` seconds (eased out), replacing
  // a running animation without finishing it.
  void SetLoadingFill(float value, float time);
  void ResetTuto();
  void ActiveTutoSword();
  void ActiveTutoBow();
  void ActiveNormal();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float _fillFrom = 0;
  float _fillTo = 0;
  float _fillSeconds = 0;  // 0: no animation runs
  float _fillElapsed = 0;
};

}  // namespace trilane
