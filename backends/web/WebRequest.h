#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/HttpLoader.h"

struct emscripten_fetch_t;

namespace trilane {

class WebHttpLoader;

// One GET of the browser loader. The transfer itself runs on the page's own thread, which
// the browser's network callbacks reach; the game's thread only ever looks at the shared
// state under its lock when the loader is polled, so a frame never waits on the network.
class WebRequest final : public HttpRequest {
 public:
  WebRequest(std::string url, WebHttpLoader* loader, HttpGetOptions options);
  ~WebRequest() override;

  // Asks the page's thread to start the transfer of `encodedUrl`.
  void Start(const std::string& encodedUrl);
  // Takes over what the browser reported since the last poll; true once the request is done.
  bool Update();
  // Answers a "file://" request from the game's own file system, whole.
  void ReadFile(const std::string& path);
  // The loader is going away before this request finished.
  void Abandon();

 private:
  // What the page's thread and the game's thread share about one transfer.
  struct Transfer {
    std::string url;
    emscripten_fetch_t* fetch = nullptr;  // the page's thread only
    std::mutex mutex;                     // guards everything below
    uint64_t received = 0;
    uint64_t total = 0;
    bool finished = false;
    bool failed = false;
    int status = 0;
    std::string error;
    std::string body;
  };
  using SharedTransfer = std::shared_ptr<Transfer>;

  // These run on the page's thread, each handed a heap copy of the shared pointer.
  static void StartOnPage(SharedTransfer* transfer);
  static void AbortOnPage(SharedTransfer* transfer);
  static void OnSuccess(emscripten_fetch_t* fetch);
  static void OnError(emscripten_fetch_t* fetch);
  static void OnProgress(emscripten_fetch_t* fetch);
  static void Finish(emscripten_fetch_t* fetch, bool succeeded);

  // Why a transfer that announced `total` bytes and brought `received` is refused, if it is.
  [[nodiscard]] std::string OverLimit(std::uint64_t total, std::uint64_t received) const;
  // Stops a transfer still running on the page's thread.
  void Abort();
  // Keeps a whole body as the options ask: in memory, or in their file with its start in memory.
  void Keep(std::string body);

  WebHttpLoader* loader_;
  HttpGetOptions options_;
  SharedTransfer transfer_ = std::make_shared<Transfer>();
  bool started_ = false;
};

}  // namespace trilane
