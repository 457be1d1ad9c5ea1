/*
 * Fetches the remote configuration, fills the fields from it and tells the listeners that loading
 * has ended. FetchComplete activates the fetched values, merges them and only then ends the load,
 * so listeners find the fields already filled. The end is announced after a failure too, so
 * onLoaded is no proof of fresh values.
 */
#include "services/RemoteConfigSDK.h"

#include <ctime>
#include <exception>

#include "content/FileDownloadManager.h"
#include "engine/Log.h"
#include "engine/WeakRef.h"
#include "platform/Platform.h"
#include "services/RemoteConfig.h"

namespace trilane {

namespace {

// A moment of the service's clock (Unix milliseconds) as the player's local date and time.
std::string LocalTime(std::int64_t unixMs) {
  const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The pattern gives 19 characters for a four-digit year, which leaves room for the terminator.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace

// Clearing loaded_ lets the listeners be told again for this load. When not ready, they are told
// at once and the fields keep the values they have.
void RemoteConfigSDK::InitRemoteConfig(bool isReady) {
  loaded_ = false;
  if (isReady)
    FetchDataAsync();
  else
    EndLoad(false);
}

void RemoteConfigSDK::FetchDataAsync() {
  Log::Info("Fetching data...");
  AnalyticsPlatform* service = GetPlatform().analytics;
  const WeakRef<RemoteConfigSDK> self(this);
  service->FetchRemoteConfig([self](AnalyticsPlatform::TaskOutcome outcome) {
    if (RemoteConfigSDK* config = self.Get()) config->FetchComplete(outcome);
  });
}

void RemoteConfigSDK::FetchComplete(AnalyticsPlatform::TaskOutcome fetchTask) {
  // The outcome is only logged; the steps below go by the service's LastFetchInfo.
  switch (fetchTask) {
    case AnalyticsPlatform::TaskOutcome::Canceled: Log::Info("Fetch canceled."); break;
    case AnalyticsPlatform::TaskOutcome::Faulted: Log::Info("Fetch encountered an error."); break;
    case AnalyticsPlatform::TaskOutcome::Completed: Log::Info("Fetch completed successfully!"); break;
  }
  AnalyticsPlatform& service = *GetPlatform().analytics;
  const AnalyticsPlatform::FetchInfo info = service.LastFetchInfo();
  // The configuration comes from the content server: its silence is the first sign, at
  // start-up, that the songs not yet downloaded cannot be had.
  if (FileDownloadManager* downloads = FileDownloadManager::instance) downloads->contentServerReached = !info.unanswered;
  LogFetchStatus(info, service);
  MergeLocalKeys(info);
  EndLoad(info.status == AnalyticsPlatform::FetchStatus::Success);
}

void RemoteConfigSDK::LogFetchStatus(const AnalyticsPlatform::FetchInfo& info, AnalyticsPlatform& service) {
  using Status = AnalyticsPlatform::FetchStatus;
  using Reason = AnalyticsPlatform::FetchFailureReason;
  if (info.status == Status::Success) {
    // More than logging: the values are activated here, so this method has to run before
    // MergeLocalKeys reads them.
    service.ActivateFetched();
    Log::Info("Remote data loaded and ready (last fetch time " + LocalTime(info.fetchTimeMs) + ").");
  } else if (info.status == Status::Pending) {
    Log::Info("Latest Fetch call still pending.");
  } else if (info.failureReason == Reason::Error) {
    Log::Info("Fetch failed for unknown reason");
  } else if (info.failureReason == Reason::Throttled) {
    Log::Info("Fetch throttled until " + LocalTime(info.throttledEndTimeMs));
  }
}

void RemoteConfigSDK::MergeLocalKeys(const AnalyticsPlatform::FetchInfo& info) {
  // Only a failed fetch leaves the fields untouched; a pending one still merges what the service
  // holds.
  if (info.status == AnalyticsPlatform::FetchStatus::Failure) return;
  MergeFields(*GetPlatform().analytics);
}

void RemoteConfigSDK::EndLoad(bool /*isNew*/) {
  if (loaded_) return;
  // An exception from a listener ends here, so loaded_ is still set and nothing is thrown into the
  // fetch callback.
  try {
    onLoaded.Invoke();
  } catch (const std::exception& failure) {
    Log::Error(std::string("A listener of the remote configuration failed: ") + failure.what());
  }
  loaded_ = true;
}

}  // namespace trilane
