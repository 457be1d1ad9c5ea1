/*
 * Looks the RectTransform up on each call, so no pointer is cached.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace trilane {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace trilane
