/*
 * Serves analytics and remote-configuration calls from the frame loop: a call only records a
 * callback or starts a fetch, and Poll later runs the callbacks and moves the fetch along. Fetched
 * values pass through two maps: a successful fetch replaces fetched_, while RemoteString reads
 * active_, which changes when ActivateFetched copies the first over it. At most one fetch runs at
 * a time, and info_ describes the latest one.
 */
#include "backends/desktop/DesktopAnalyticsPlatform.h"

#include <random>

#include "engine/Log.h"
#include "platform/FileSystem.h"
#include "platform/HttpLoader.h"
#include "platform/Json.h"

namespace trilane {

namespace {

constexpr int kTooManyRequests = 429;
constexpr int kServiceUnavailable = 503;

std::string NewUuid() {
  std::random_device entropy;
  std::mt19937_64 bits((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy());
  std::uint8_t bytes[16];
  for (int i = 0; i < 16; i += 8) {
    const std::uint64_t chunk = bits();
    for (int j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(chunk >> (8 * j));
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < 16; ++i) {
    // Dashes go before bytes 4, 6, 8 and 10, which gives groups of 8, 4, 4, 4 and 12 digits: 36
    // characters, the shape IsUuid expects.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text;
}

// Checks the shape alone: 36 characters, dashes at 8, 13, 18 and 23, hex digits of either case
// elsewhere. The version and variant bits are not looked at.
bool IsUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// A remote value as the getters answer it: a text as it is, anything else as JSON.
std::string ValueText(const JsonValue& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

}  // namespace

DesktopAnalyticsPlatform::DesktopAnalyticsPlatform(HttpLoader& loader, FileSystem& files, std::string contentBaseUrl,
                                                   std::string dataFolder, Clock clock)
    : loader_(loader),
      files_(files),
      configUrl_(std::move(contentBaseUrl) + kRemoteConfigFile),
      dataFolder_(std::move(dataFolder)),
      clock_(std::move(clock)) {}

DesktopAnalyticsPlatform::~DesktopAnalyticsPlatform() = default;

void DesktopAnalyticsPlatform::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  answers_.push_back([done = std::move(done)] { done(DependencyStatus::Available); });
}

void DesktopAnalyticsPlatform::FetchRemoteConfig(std::function<void(TaskOutcome)> done) {
  // The replaced callback is queued rather than called here, so it hears Canceled at the next
  // Poll. The assignment below then destroys the old Fetch together with its request.
  if (fetch_) answers_.push_back([cancelled = std::move(fetch_->done)] { cancelled(TaskOutcome::Canceled); });
  fetch_ = std::make_unique<Fetch>();
  HttpGetOptions options;
  options.maxBytes = DownloadLimits::kRemoteConfig;
  fetch_->request = loader_.Get(configUrl_, options);
  fetch_->done = std::move(done);
  info_.status = FetchStatus::Pending;
}

std::string DesktopAnalyticsPlatform::RemoteString(const std::string& key) const {
  const auto found = active_.find(key);
  // An unknown key reads as an empty text, just like a key whose value is empty.
  return found == active_.end() ? "" : found->second;
}

void DesktopAnalyticsPlatform::GetAppInstanceId(std::function<void(const std::string&)> done) {
  answers_.push_back([this, done = std::move(done)] { done(InstanceId()); });
}

void DesktopAnalyticsPlatform::Poll(float deltaSeconds) {
  std::vector<std::function<void()>> answers;
  // Swapped out before running, because an answer may ask for something else and so append to
  // answers_. The new entry then waits for the next Poll instead of changing the vector under the
  // loop.
  answers.swap(answers_);
  for (const auto& answer : answers) answer();
  if (fetch_) AdvanceFetch(deltaSeconds);
}

void DesktopAnalyticsPlatform::AdvanceFetch(float deltaSeconds) {
  fetch_->waited += deltaSeconds;
  TaskOutcome outcome;
  // Looked at before the time limit, so an answer that is there in the very frame that reaches the
  // limit still counts.
  if (fetch_->request->isDone()) {
    outcome = TakeAnswer(*fetch_->request);
  } else if (fetch_->waited >= kFetchTimeLimit) {
    Fail(FetchFailureReason::Error, "no answer within " + std::to_string(static_cast<int>(kFetchTimeLimit)) + " s");
    // Must follow Fail, which resets this flag to false.
    info_.unanswered = true;
    outcome = TaskOutcome::Faulted;
  } else {
    return;
  }
  const std::unique_ptr<Fetch> ended = std::move(fetch_);  // the answer may ask for a new fetch
  ended->done(outcome);
}

DesktopAnalyticsPlatform::TaskOutcome DesktopAnalyticsPlatform::TakeAnswer(const HttpRequest& request) {
  // Tested before hasError: the curl request fails for any status of 400 or more, so the other
  // order would report throttling as a plain error.
  if (request.responseCode() == kTooManyRequests || request.responseCode() == kServiceUnavailable) {
    Fail(FetchFailureReason::Throttled, "HTTP " + std::to_string(request.responseCode()));
    info_.throttledEndTimeMs = NowMs() + std::chrono::milliseconds(kThrottleTime).count();
    return TaskOutcome::Faulted;
  }
  if (request.hasError()) {
    Fail(FetchFailureReason::Error, request.error());
    info_.unanswered = request.responseCode() == 0;  // an error status is the server's answer
    return TaskOutcome::Faulted;
  }
  const Result<JsonValue> document = ParseJson(request.text());
  if (!document.ok() || !document.value().is_object()) {
    Fail(FetchFailureReason::Invalid, document.ok() ? "not a JSON object" : document.error());
    return TaskOutcome::Faulted;
  }
  // Cleared only once the body has proved to be a JSON object, so a failed fetch leaves the
  // earlier values ready to activate. For example, {"a": 5, "b": "x"} is stored as "5" and "x".
  fetched_.clear();
  for (const auto& [key, value] : document.value().items()) fetched_[key] = ValueText(value);
  info_.status = FetchStatus::Success;
  info_.unanswered = false;
  info_.fetchTimeMs = NowMs();
  return TaskOutcome::Completed;
}

void DesktopAnalyticsPlatform::Fail(FetchFailureReason reason, const std::string& why) {
  info_.status = FetchStatus::Failure;
  info_.unanswered = false;
  info_.failureReason = reason;
  Log::Warning("Cannot fetch the remote configuration " + configUrl_ + ": " + why);
}

std::string DesktopAnalyticsPlatform::InstanceId() {
  const std::string path = dataFolder_ + "/" + kInstanceIdFile;
  // A file that is missing, unreadable or not shaped like a UUID leads to a new id, which is
  // written over it. If that write fails, the id is still handed out, but the next call makes
  // another.
  if (const Result<std::string> kept = files_.ReadFile(path); kept.ok() && IsUuid(kept.value())) return kept.value();
  const std::string id = NewUuid();
  if (const Status written = files_.WriteFile(path, id); !written.ok())
    Log::Warning("Cannot keep the app instance id: " + written.error());
  return id;
}

std::int64_t DesktopAnalyticsPlatform::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(clock_().time_since_epoch()).count();
}

}  // namespace trilane
