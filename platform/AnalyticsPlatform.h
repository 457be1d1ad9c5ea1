#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace trilane {

// The analytics, remote-configuration and app platform. Asynchronous answers arrive on the
// game thread, from Poll, which the World calls once per frame with the frame's duration.
class AnalyticsPlatform {
 public:
  enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
  };
  // How a fetch task ended: it ran to its end (the fetch info says how it went), it failed,
  // or a newer fetch took its place.
  enum class TaskOutcome { Completed, Faulted, Canceled };
  enum class FetchStatus { Success, Failure, Pending };
  enum class FetchFailureReason { Invalid, Throttled, Error };
  struct FetchInfo {
    FetchStatus status = FetchStatus::Failure;
    FetchFailureReason failureReason = FetchFailureReason::Error;
    std::int64_t fetchTimeMs = 0;          // when the last successful fetch ended (Unix ms)
    std::int64_t throttledEndTimeMs = 0;   // when a throttled service takes requests again
    // The last fetch got no answer at all: no network, or the service's server is down.
    bool unanswered = false;
  };

  virtual ~AnalyticsPlatform() = default;
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  // A fresh fetch of the remote values (no cache), answered through `done`.
  virtual void FetchRemoteConfig(std::function<void(TaskOutcome)> done) = 0;
  [[nodiscard]] virtual FetchInfo LastFetchInfo() const = 0;
  // Makes the values of the last successful fetch the ones the getters answer.
  virtual void ActivateFetched() = 0;
  // The active text of a key; empty for a key the service does not hold.
  [[nodiscard]] virtual std::string RemoteString(const std::string& key) const = 0;
  virtual void GetAppInstanceId(std::function<void(const std::string&)> done) = 0;
  virtual void Poll(float deltaSeconds) = 0;
};

}  // namespace trilane
