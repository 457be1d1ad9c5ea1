#pragma once
#include "engine/Component.h"

namespace trilane {

// Clips the UI subtree below it to its object's rectangle: nothing outside is drawn or
// hit by the pointer. A list view's viewport carries one.
class RectMask : public Component {};

}  // namespace trilane
