#include "menus/HomeBackKey.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/KeyShortcut.h"
#include "menus/CofirmPanel.h"

namespace trilane {

void HomeBackKey::OnEnable() { shownFrame_ = world().time().frameCount; }

// The home screen comes back in the frame a panel closes on the same press: that press
// was the panel's.
void HomeBackKey::Update() {
  if (!world().input().GetKeyDown("escape") || world().time().frameCount == shownFrame_) return;
  if (KeyShortcut::IsCovered(gameObject())) return;
  AskToLeave();
}

void HomeBackKey::AskToLeave() {
  CofirmPanel* confirm = CofirmPanel::instance();
  if (!confirm) return;
  World& game = world();
  confirm->Show(kQuestion, [&game](bool leave) {
    if (!leave) return;
    Log::Info("The player left the game from the home screen");
    game.RequestQuit();
  });
}

}  // namespace trilane
