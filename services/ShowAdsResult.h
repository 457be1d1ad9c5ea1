#pragma once

namespace trilane {

// The answer to an advertisement request. Callers act on AdsNotAvailable only: Success
// means the network was asked to show, before anything played, and grants nothing.
enum class ShowAdsResult {
  OfferWallNotAvailable = 0,
  AdsNotAvailable = 1,
  Success = 3,
};

}  // namespace trilane
