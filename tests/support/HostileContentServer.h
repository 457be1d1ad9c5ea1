#pragma once
#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace trilane::test_support {

// A content server on a free loopback port that answers each path the way a test scripts
// it, as a broken or hostile server would: an error status, a body held at chosen bytes
// until the test lets it go on (or for ever: a stall), a body cut short of its announced
// length, one longer than it, a length claimed far beyond what is sent, an endless body.
// It reports how far each answer has got, so a test can let the network catch up before
// it moves the game's clock, and the request targets as they came (still escaped).
class HostileContentServer {
 public:
  struct Answer {
    std::string body;
    int status = 200;
    std::string contentType = "application/octet-stream";
    std::vector<std::size_t> holdAt;            // byte offsets where sending waits for Release()
    std::optional<std::size_t> cutAt;           // the connection closes after this many bytes
    std::string excess;                         // sent after the body, beyond its Content-Length
    std::optional<std::uint64_t> claimedLength;  // announced instead of the body's length; the
                                                 // body repeats until that many bytes went out
    bool endless = false;                        // no length: the body repeats until the client leaves

    static Answer Whole(std::string body) { return With(std::move(body), &Answer::status, 200); }
    // Waits at each of `holds` until Release(); a hold that is never released is a stall.
    static Answer Held(std::string body, std::vector<std::size_t> holds) {
      return With(std::move(body), &Answer::holdAt, std::move(holds));
    }
    // Announces the whole body but closes the connection after `at` bytes.
    static Answer Cut(std::string body, std::size_t at) {
      return With(std::move(body), &Answer::cutAt, std::optional<std::size_t>(at));
    }
    static Answer Status(int status) { return With({}, &Answer::status, status); }
    static Answer Page(std::string html) {
      return With(std::move(html), &Answer::contentType, std::string("text/html"));
    }
    // Announces the body's length, then sends `excess` after it in the same write.
    static Answer Longer(std::string body, std::string excess) {
      return With(std::move(body), &Answer::excess, std::move(excess));
    }
    // Announces `length` bytes and sends `chunk` over and over until they are all out.
    static Answer Claiming(std::uint64_t length, std::string chunk) {
      return With(std::move(chunk), &Answer::claimedLength, std::optional<std::uint64_t>(length));
    }
    // Announces no length and sends `chunk` over and over for as long as the client reads.
    static Answer Endless(std::string chunk) { return With(std::move(chunk), &Answer::endless, true); }

   private:
    template <typename Field>
    static Answer With(std::string body, Field Answer::*field, Field value) {
      Answer a;
      a.body = std::move(body);
      a.*field = std::move(value);
      return a;
    }
  };

  HostileContentServer() {
    server_.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
      Respond(request, response);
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
  ~HostileContentServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  HostileContentServer(const HostileContentServer&) = delete;
  HostileContentServer& operator=(const HostileContentServer&) = delete;

  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  // The answers to the first, second, ... GET of `path` (as the server decodes it); later
  // requests get the last one. Paths without a script answer 404 (or ScriptEverything's).
  void Script(const std::string& path, std::vector<Answer> answers) {
    std::lock_guard lock(mutex_);
    scripts_[path] = std::move(answers);
  }
  // The answers for every path without a script of its own.
  void ScriptEverything(std::vector<Answer> answers) {
    std::lock_guard lock(mutex_);
    everything_ = std::move(answers);
  }
  [[nodiscard]] int Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = requests_.find(path);
    return found == requests_.end() ? 0 : found->second;
  }
  // Every request target in arrival order, as sent (escapes kept).
  [[nodiscard]] std::vector<std::string> Targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
  }
  // True once answer `index` of `path` is waiting at a hold or has sent all it will send.
  [[nodiscard]] bool Paused(const std::string& path, int index) const { return Flag(path, index, &Progress::paused); }
  [[nodiscard]] bool Finished(const std::string& path, int index) const {
    return Flag(path, index, &Progress::finished);
  }
  // How many bytes answer `index` of `path` has handed to the network.
  [[nodiscard]] std::uint64_t Sent(const std::string& path, int index) const {
    std::lock_guard lock(mutex_);
    const auto found = progress_.find(Key(path, index));
    return found == progress_.end() ? 0 : found->second.sent;
  }
  // Lets every answer waiting at a hold go on to its next one.
  void Release() {
    {
      std::lock_guard lock(mutex_);
      for (auto& [key, progress] : progress_)
        if (progress.paused) {
          ++progress.allowed;
          progress.paused = false;
        }
    }
    released_.notify_all();
  }

 private:
  struct Progress {
    bool paused = false;
    bool finished = false;
    int allowed = 0;  // holds this answer may pass
    int passed = 0;
    std::uint64_t sent = 0;
  };

  static std::string Key(const std::string& path, int index) { return path + "#" + std::to_string(index); }

  bool Flag(const std::string& path, int index, bool Progress::*flag) const {
    std::lock_guard lock(mutex_);
    const auto found = progress_.find(Key(path, index));
    return found != progress_.end() && found->second.*flag;
  }

  void Respond(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    targets_.push_back(request.target);
    const auto script = scripts_.find(request.path);
    const std::vector<Answer>& answers = script == scripts_.end() ? everything_ : script->second;
    if (answers.empty()) {
      response.status = 404;
      return;
    }
    const int index = requests_[request.path]++;
    const Answer answer = answers[std::min<std::size_t>(static_cast<std::size_t>(index), answers.size() - 1)];
    const std::string key = Key(request.path, index);
    progress_[key] = {};
    lock.unlock();
    response.status = answer.status;
    if (answer.status >= 400) {
      response.set_content("error", "text/plain");  // finished once written: see the logger
      return;
    }
    if (answer.body.empty()) {  // a provider of nothing would never answer
      response.set_content("", answer.contentType);
      std::lock_guard relock(mutex_);
      progress_[key].finished = true;
      return;
    }
    if (answer.endless) {
      response.set_chunked_content_provider(answer.contentType, [this, key, answer](std::size_t, httplib::DataSink& sink) {
        return Repeat(key, answer.body, sink);
      });
      return;
    }
    if (answer.claimedLength) {
      response.set_content_provider(*answer.claimedLength, answer.contentType,
                                    [this, key, answer](std::size_t, std::size_t, httplib::DataSink& sink) {
                                      return Repeat(key, answer.body, sink);
                                    });
      return;
    }
    response.set_content_provider(answer.body.size(), answer.contentType,
                                  [this, key, answer](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    return Send(key, answer, offset, sink);
                                  });
  }

  // One more copy of `chunk`, unless the server is stopping or the client has gone.
  bool Repeat(const std::string& key, const std::string& chunk, httplib::DataSink& sink) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return false;
      progress_[key].sent += chunk.size();
    }
    return sink.write(chunk.data(), chunk.size());
  }

  // Sends up to the next hold or cut, waits at a hold, and ends the body where it should.
  bool Send(const std::string& key, const Answer& answer, std::size_t offset, httplib::DataSink& sink) {
    std::size_t until = answer.body.size();
    for (std::size_t hold : answer.holdAt)
      if (hold > offset) until = std::min(until, hold);
    if (answer.cutAt && *answer.cutAt >= offset) until = std::min(until, *answer.cutAt);
    const bool atHold = std::find(answer.holdAt.begin(), answer.holdAt.end(), offset) != answer.holdAt.end();
    if (atHold) {
      std::unique_lock lock(mutex_);
      Progress& progress = progress_[key];
      if (progress.passed >= progress.allowed) progress.paused = true;
      released_.wait(lock, [&] { return progress.passed < progress.allowed || stopping_; });
      if (stopping_) return false;
      ++progress.passed;
      progress.paused = false;
    }
    const bool cut = answer.cutAt && until == *answer.cutAt;
    const bool last = until == answer.body.size() || cut;
    // The excess goes out in the same write as the end of the body, as one packet.
    std::string portion = answer.body.substr(offset, until - offset);
    if (last && !cut) portion += answer.excess;
    if (!portion.empty() && !sink.write(portion.data(), portion.size())) return false;
    {
      std::lock_guard lock(mutex_);
      Progress& progress = progress_[key];
      progress.sent += portion.size();
      if (last) progress.finished = true;
      // The next call waits at the hold; say so already.
      if (!last && std::find(answer.holdAt.begin(), answer.holdAt.end(), until) != answer.holdAt.end())
        progress.paused = true;
    }
    return !cut;  // a cut closes the connection short of the announced length
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::map<std::string, std::vector<Answer>> scripts_;
  std::vector<Answer> everything_;
  std::map<std::string, int> requests_;
  std::map<std::string, Progress> progress_;  // by path + "#" + index
  std::vector<std::string> targets_;
};

}  // namespace trilane::test_support
