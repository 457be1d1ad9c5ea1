/*
 * Passes the concrete type on, so the utilities see its own fields.
 */
#include "services/RemoteConfig.h"

#include "services/RemoteConfigUtils.h"

namespace trilane {

void RemoteConfig::MergeFields(const AnalyticsPlatform& service) { RemoteConfigUtils::MergeFields(*this, service); }

}  // namespace trilane
