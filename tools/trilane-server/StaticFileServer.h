#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Result.h"

namespace httplib {
class Server;
}

namespace trilane {

// Serves the files under one folder by plain HTTP GET, with their length announced. It
// answers only for regular files that lie inside the folder once the URL path is decoded
// and every link is followed; anything else (a folder, "..", a link leading out, a missing
// file) is 404, so nothing is listed and nothing outside the folder is ever read. A file with
// a gzipped sibling FILE.gz beside it (made at build time, as nginx's gzip_static reads them)
// goes out as that sibling, with Content-Encoding: gzip, to a client whose Accept-Encoding
// takes gzip. Every answer names the version it sent (an ETag of the file's size and time)
// and asks browsers to check it before each use (Cache-Control: no-cache); a request naming
// the version the folder still holds is answered 304, without the body. One log line per
// request.
class StaticFileServer {
 public:
  explicit StaticFileServer(std::filesystem::path root);
  ~StaticFileServer();
  StaticFileServer(const StaticFileServer&) = delete;
  StaticFileServer& operator=(const StaticFileServer&) = delete;

  // Binds `host`:`port` (0 picks a free port) and returns the port bound.
  [[nodiscard]] Result<int> Bind(const std::string& host, int port);
  // Serves until Stop(); returns false when listening failed.
  bool Serve();
  void Stop();

  // The file a decoded URL path names inside `root` (already canonical), or none.
  [[nodiscard]] static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root,
                                                                    const std::string& urlPath);

 private:
  std::filesystem::path root_;
  std::unique_ptr<httplib::Server> server_;
};

}  // namespace trilane
