#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AnalyticsPlatform.h"

namespace trilane {

class FileSystem;
class HttpLoader;
class HttpRequest;

// The analytics and remote-configuration service of a desktop install: the remote values
// are the members of "remote-config.json" on the content server, fetched through the
// HTTP loader; the app instance id is a random UUID kept in the data folder. A fetch ends
// in one of these ways:
//  - a JSON object: success, its members (as text) wait to be activated;
//  - HTTP 429 or 503: failure, throttled for a minute;
//  - any other body: failure, invalid;
//  - an error status, a refused connection, a body over its limit (DownloadLimits) or no
//    answer within kFetchTimeLimit seconds of the frame clock: failure, error;
//  - a newer fetch asked for while it runs: cancelled (the info then says pending).
// Answers come from Poll, never from inside the call that asks.
class DesktopAnalyticsPlatform final : public AnalyticsPlatform {
 public:
  static constexpr char kRemoteConfigFile[] = "remote-config.json";
  static constexpr char kInstanceIdFile[] = "app-instance-id";
  static constexpr float kFetchTimeLimit = 10;
  static constexpr std::chrono::seconds kThrottleTime{60};

  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // `contentBaseUrl` ends in "/"; `dataFolder` has no trailing "/".
  DesktopAnalyticsPlatform(HttpLoader& loader, FileSystem& files, std::string contentBaseUrl, std::string dataFolder,
                           Clock clock = std::chrono::system_clock::now);
  ~DesktopAnalyticsPlatform() override;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void FetchRemoteConfig(std::function<void(TaskOutcome)> done) override;
  [[nodiscard]] FetchInfo LastFetchInfo() const override { return info_; }
  void ActivateFetched() override { active_ = fetched_; }
  [[nodiscard]] std::string RemoteString(const std::string& key) const override;
  void GetAppInstanceId(std::function<void(const std::string&)> done) override;
  void Poll(float deltaSeconds) override;

 private:
  struct Fetch {
    std::unique_ptr<HttpRequest> request;
    float waited = 0;
    std::function<void(TaskOutcome)> done;
  };

  void AdvanceFetch(float deltaSeconds);
  void Fail(FetchFailureReason reason, const std::string& why);
  [[nodiscard]] TaskOutcome TakeAnswer(const HttpRequest& request);
  [[nodiscard]] std::string InstanceId();
  [[nodiscard]] std::int64_t NowMs() const;

  HttpLoader& loader_;
  FileSystem& files_;
  std::string configUrl_;
  std::string dataFolder_;
  Clock clock_;
  std::unique_ptr<Fetch> fetch_;
  std::vector<std::function<void()>> answers_;  // given at the next Poll
  FetchInfo info_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
};

}  // namespace trilane
