#pragma once
#include <CLI/CLI.hpp>

#include "backends/simulated/SimulatedAdNetwork.h"

namespace trilane {

// `--ads always|interstitial|never`: what the simulated ad network can fill.
void AddAdsOption(CLI::App& app, AdFill& fill);

}  // namespace trilane
