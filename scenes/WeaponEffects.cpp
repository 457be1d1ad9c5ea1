/*
 * Holds the fixed catalogue of weapon effects and hands it out as a view, without copying. An
 * entry's place in the array is its effect id, so new effects belong at the end: one inserted
 * earlier would renumber those after it.
 */
#include "scenes/WeaponEffects.h"

#include "core/StringUtility.h"

namespace trilane {

namespace {
// Prices sit within a few levels' pay; the videos are one watch each.
const WeaponEffect kWeaponEffects[] = {
    {{"Steel", 0, StringUtility::TypeSongOpen}, "steel", "weapon-aura", {0.92f, 0.95f, 1.0f}, {1, 1, 0.9f, 0.7f}},
    {{"Flame", 0, StringUtility::TypeSongVideo}, "flame", "aura-embers", {1.0f, 0.45f, 0.1f}, {1, 0.55f, 0.15f, 0.85f}},
    {{"Frost", 200, StringUtility::TypeSongCurrency}, "frost", "aura-snow", {0.45f, 0.85f, 1.0f}, {0.6f, 0.9f, 1, 0.85f}},
    {{"Spark", 300, StringUtility::TypeSongCurrency}, "spark", "aura-bolts", {1.0f, 0.92f, 0.3f}, {1, 0.95f, 0.4f, 0.9f}},
    {{"Venom", 0, StringUtility::TypeSongVideo}, "venom", "aura-bubbles", {0.45f, 1.0f, 0.35f}, {0.5f, 1, 0.4f, 0.85f}},
    {{"Void", 600, StringUtility::TypeSongCurrency}, "void", "aura-motes", {0.75f, 0.4f, 1.0f}, {0.8f, 0.45f, 1, 0.9f}},
};
}  // namespace

// The array has static storage, so callers may keep the span.
std::span<const WeaponEffect> WeaponEffects() { return kWeaponEffects; }

}  // namespace trilane
