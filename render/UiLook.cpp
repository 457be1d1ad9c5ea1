/*
 * Decides whether two looks of an element would draw alike by comparing their fields exactly,
 * floats included.
 */
#include "render/UiLook.h"

#include <algorithm>

namespace trilane {
namespace {
bool SameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
}  // namespace

// The ink box is left out on purpose: UiPainter::Look calls this before the new look has one, to
// learn whether the previous box can be reused.
bool UiLook::SameLook(const UiLook& other) const {
  return graphic == other.graphic && sortingOrder == other.sortingOrder && SameRect(area, other.area) &&
         SameRect(clip, other.clip) && color == other.color && own == other.own && tint == other.tint &&
         outlineColor == other.outlineColor && groupAlpha == other.groupAlpha && turn == other.turn &&
         fillAmount == other.fillAmount && std::equal(std::begin(settings), std::end(settings), other.settings) &&
         words == other.words;
}

}  // namespace trilane
