/*
 * Runs an HTTP server on its own thread and answers each GET from the list scripted for its path;
 * other paths get 404. The handler picks the answer and opens a progress entry for it, then Send
 * writes the body in steps, waiting at each hold until Release allows one more. One mutex guards
 * scripts, counts and progress, since the handlers, the logger and the test work from different
 * threads.
 */
#include "tests/content/FaultyContentServer.h"

#include <algorithm>

namespace trilane {

namespace {
std::string Key(const std::string& path, int index) { return path + "#" + std::to_string(index); }
}  // namespace

FaultyContentServer::FaultyContentServer() {
  server_.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    const auto script = scripts_.find(request.path);
    if (script == scripts_.end()) {
      response.status = 404;
      return;
    }
    const int index = requests_[request.path]++;
    // Later requests stay on the last answer: with two answers, request index 2 gives min(2, 1) =
    // 1. A script needs at least one answer, since size() - 1 would wrap on an empty one. The copy
    // lets sending go on without the lock.
    const Answer answer = script->second[std::min<std::size_t>(static_cast<std::size_t>(index), script->second.size() - 1)];
    const std::string key = Key(request.path, index);
    progress_[key] = {};
    lock.unlock();
    response.status = answer.status;
    if (answer.status >= 400) {
      response.set_content("error", "text/plain");  // finished once written: see the logger
      return;
    }
    // The full size is announced even when cutAt is set, so the client can tell that a cut body is
    // short.
    response.set_content_provider(answer.body.size(), "application/octet-stream",
                                  [this, key, answer](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    return Send(key, answer, offset, sink);
                                  });
  });
  // Called once a response has been written: the moment an error answer is finished.
  server_.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
    if (response.status < 400) return;
    std::lock_guard lock(mutex_);
    const auto count = requests_.find(request.path);
    if (count != requests_.end()) progress_[Key(request.path, count->second - 1)].finished = true;
  });
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::yield();
}

FaultyContentServer::~FaultyContentServer() {
  {
    // stopping_ frees senders waiting at a hold; without it, join could wait for a handler that
    // never returns.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  released_.notify_all();
  server_.stop();
  thread_.join();
}

// Sends up to the next hold or cut, waits at a hold, and ends the body where it should.
bool FaultyContentServer::Send(const std::string& key, const Answer& answer, std::size_t offset, httplib::DataSink& sink) {
  // With a 10-byte body and a hold at 4, the first call sends bytes 0 to 3 and marks the pause;
  // the next starts at offset 4, waits for Release and sends the rest.
  std::size_t until = answer.body.size();
  for (std::size_t hold : answer.holdAt)
    if (hold > offset) until = std::min(until, hold);
  if (answer.cutAt && *answer.cutAt >= offset) until = std::min(until, *answer.cutAt);
  const bool atHold = std::find(answer.holdAt.begin(), answer.holdAt.end(), offset) != answer.holdAt.end();
  if (atHold) {
    std::unique_lock lock(mutex_);
    Progress& progress = progress_[key];
    // Release may have come between the two calls, after the pause was announced; then the hold is
    // already allowed and is passed without waiting.
    if (progress.passed >= progress.allowed) progress.paused = true;
    released_.wait(lock, [&] { return progress.passed < progress.allowed || stopping_; });
    if (stopping_) return false;
    ++progress.passed;
    progress.paused = false;
  }
  if (until > offset && !sink.write(answer.body.data() + offset, until - offset)) return false;
  const bool cut = answer.cutAt && until == *answer.cutAt;
  const bool last = until == answer.body.size() || cut;
  if (last) {
    std::lock_guard lock(mutex_);
    progress_[key].finished = true;
  }
  if (cut) return false;  // closes the connection short of the announced length
  if (!last && std::find(answer.holdAt.begin(), answer.holdAt.end(), until) != answer.holdAt.end()) {
    std::lock_guard lock(mutex_);
    progress_[key].paused = true;  // the next call waits here; say so already
  }
  return true;
}

void FaultyContentServer::Script(const std::string& path, std::vector<Answer> answers) {
  std::lock_guard lock(mutex_);
  // The request count carries on, so a new script for a path already asked twice starts at its
  // third answer, or at its last if it is shorter.
  scripts_[path] = std::move(answers);
}

int FaultyContentServer::Requests(const std::string& path) const {
  std::lock_guard lock(mutex_);
  // A path without a script is turned away before it is counted, so it stays at 0 however often it
  // is asked for.
  const auto found = requests_.find(path);
  return found == requests_.end() ? 0 : found->second;
}

bool FaultyContentServer::Paused(const std::string& path, int index) const {
  std::lock_guard lock(mutex_);
  const auto found = progress_.find(Key(path, index));
  return found != progress_.end() && found->second.paused;
}

bool FaultyContentServer::Finished(const std::string& path, int index) const {
  std::lock_guard lock(mutex_);
  const auto found = progress_.find(Key(path, index));
  return found != progress_.end() && found->second.finished;
}

void FaultyContentServer::Release() {
  {
    std::lock_guard lock(mutex_);
    for (auto& [key, progress] : progress_)
      if (progress.paused) {
        // Clearing paused here means that a second Release before the sender wakes grants nothing
        // more.
        ++progress.allowed;
        progress.paused = false;
      }
  }
  released_.notify_all();
}

}  // namespace trilane
