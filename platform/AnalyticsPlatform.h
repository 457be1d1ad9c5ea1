#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace trilane {

// The analytics, remote-configuration and app platform. Asynchronous answers arrive on the
// game thread (from Poll, which the frame loop calls once per frame).
class AnalyticsPlatform {
 public:
  enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
  enum class FetchStatus { Success, Failure, Pending };
  enum class FetchFailureReason { Invalid, Throttled, Error };
  struct FetchInfo {
    FetchStatus status = FetchStatus::Pending;
    FetchFailureReason failureReason = FetchFailureReason::Error;
    std::int64_t fetchTimeMs = 0;
    std::int64_t throttledEndTimeMs = 0;
  };
  using ParamValue = std::variant<std::string, double, std::int64_t>;

  virtual ~AnalyticsPlatform() = default;
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void FetchRemoteConfig(std::function<void()> done) = 0;  // cache expiry zero
  [[nodiscard]] virtual FetchInfo LastFetchInfo() const = 0;
  virtual void ActivateFetched(std::function<void()> done) = 0;
  [[nodiscard]] virtual std::optional<std::string> RemoteValue(const std::string& key) const = 0;
  virtual void GetAppInstanceId(std::function<void(const std::string&)> done) = 0;
  virtual void LogEvent(const std::string& name, double valueToSum, const std::map<std::string, ParamValue>& params) = 0;
  virtual void Poll(float deltaSeconds) = 0;
};

}  // namespace trilane
