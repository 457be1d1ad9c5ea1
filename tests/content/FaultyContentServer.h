#pragma once
#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace trilane {

// A content server on a free loopback port whose answers a test scripts, request by
// request: a status, a body sent in portions that wait for the test's word, a body cut
// short of its announced length. It reports how far each answer has got, so a test can
// let the network catch up before it moves the game's clock.
class FaultyContentServer {
 public:
  struct Answer {
    std::string body;
    int status = 200;
    std::vector<std::size_t> holdAt;    // byte offsets where sending waits for Release()
    std::optional<std::size_t> cutAt;  // the connection closes after this many bytes

    static Answer Whole(std::string body) { return Held(std::move(body), {}); }
    static Answer Held(std::string body, std::vector<std::size_t> holds) {
      Answer a;
      a.body = std::move(body);
      a.holdAt = std::move(holds);
      return a;
    }
    static Answer Cut(std::string body, std::size_t at) {
      Answer a = Whole(std::move(body));
      a.cutAt = at;
      return a;
    }
    static Answer Status(int status) {
      Answer a;
      a.status = status;
      return a;
    }
  };

  FaultyContentServer();
  ~FaultyContentServer();
  FaultyContentServer(const FaultyContentServer&) = delete;
  FaultyContentServer& operator=(const FaultyContentServer&) = delete;

  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  // The answers to the first, second, ... GET of `path`; later requests get the last one.
  void Script(const std::string& path, std::vector<Answer> answers);
  [[nodiscard]] int Requests(const std::string& path) const;
  // True once answer `index` of `path` is waiting at a hold or has sent all it will send.
  [[nodiscard]] bool Paused(const std::string& path, int index) const;
  [[nodiscard]] bool Finished(const std::string& path, int index) const;
  // Lets every answer waiting at a hold go on to its next one.
  void Release();

 private:
  struct Progress {
    bool paused = false;
    bool finished = false;
    int allowed = 0;  // holds this answer may pass
    int passed = 0;
  };
  bool Send(const std::string& key, const Answer& answer, std::size_t offset, httplib::DataSink& sink);

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::map<std::string, std::vector<Answer>> scripts_;
  std::map<std::string, int> requests_;
  std::map<std::string, Progress> progress_;  // by path + "#" + index
};

}  // namespace trilane
