#pragma once

namespace trilane {

// The null version of a facility (backends/null/): it does nothing, keeps nothing and
// answers as a device without that facility would. One of each per process.
template <typename Facility>
Facility* NullFacility();

}  // namespace trilane
