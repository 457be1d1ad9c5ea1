/*
 * Ties a command-line word to the caller's AdFill.
 */
#include "app/AdsOption.h"

#include <map>

namespace trilane {

void AddAdsOption(CLI::App& app, AdFill& fill) {
  const std::map<std::string, AdFill> fills{
      {"always", AdFill::Always}, {"interstitial", AdFill::Interstitial}, {"never", AdFill::Never}};
  // fill must outlive parsing, which writes to it; default_str changes only the help text.
  app.add_option("--ads", fill, "What the simulated ad network can fill: always, interstitial or never")
      ->transform(CLI::CheckedTransformer(fills))
      ->default_str("always");
}

}  // namespace trilane
