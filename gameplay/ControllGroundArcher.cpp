#include "gameplay/ControllGroundArcher.h"

#include "core/ConstraintsProperty.h"
#include "engine/GameObject.h"

namespace trilane {

// A theme without a ground of its own takes the first, as the Slash ground does.
void ControllGroundArcher::Awake() {
  if (views.empty()) return;
  const int index = ConstraintsProperty::themeNumber - 1;
  const bool known = index >= 0 && index < static_cast<int>(views.size());
  views[known ? index : 0]->SetActive(true);
}

}  // namespace trilane
