#pragma once
#include <CLI/CLI.hpp>

namespace trilane {

// --list-effects: the effects shop's catalogue, one JSON line per effect in id order
// ({"id", "name", "type", "price"}; the price counts for type "Currency").
void AddListEffectsOption(CLI::App& app, bool& requested);
int RunListEffects();

}  // namespace trilane
