#include "tools/trilane-server/StaticFileServer.h"

#include <httplib.h>

#include <sys/socket.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>

#include "backends/desktop/RegularFile.h"
#include "engine/Log.h"

namespace trilane {

namespace fs = std::filesystem;

namespace {

const char* ContentType(const fs::path& file) {
  const std::string extension = file.extension().string();
  if (extension == ".mp3") return "audio/mpeg";
  if (extension == ".json") return "application/json";
  if (extension == ".html") return "text/html; charset=utf-8";
  if (extension == ".js") return "text/javascript";
  if (extension == ".wasm") return "application/wasm";
  if (extension == ".png") return "image/png";
  if (extension == ".webmanifest") return "application/manifest+json";
  return "application/octet-stream";
}

std::string TrimmedLowerCase(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  std::string trimmed = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  for (char& c : trimmed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return trimmed;
}

// Whether a request's Accept-Encoding takes gzip: named, or as "*", with a weight above zero
// ("gzip;q=0" refuses it, and so does "*;q=0" when gzip is not named).
bool AcceptsGzip(const std::string& acceptEncoding) {
  std::optional<bool> named;
  bool anyTaken = false;
  std::istringstream codings(acceptEncoding);
  for (std::string coding; std::getline(codings, coding, ',');) {
    const std::size_t semicolon = coding.find(';');
    const std::string name = TrimmedLowerCase(coding.substr(0, semicolon));
    const std::string weight = semicolon == std::string::npos ? "" : TrimmedLowerCase(coding.substr(semicolon + 1));
    const bool taken = !weight.starts_with("q=") || std::strtod(weight.c_str() + 2, nullptr) > 0;
    if (name == "gzip" || name == "x-gzip") named = taken;
    if (name == "*") anyTaken = taken;
  }
  return named.value_or(anyTaken);
}

// A body sent as it is: through a provider of known length, whose bytes the library never
// compresses (it does so to bodies it holds itself of a text type, whenever the request names
// gzip, also as "gzip;q=0", which refuses it).
void SetAsItIs(httplib::Response& response, std::string bytes, const char* type) {
  auto body = std::make_shared<const std::string>(std::move(bytes));
  response.set_content_provider(body->size(), type, [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
    return sink.write(body->data() + offset, length);
  });
}

// Names the version of the file sent: its size and modification time, and whether it is the
// gzipped sibling. Empty when the file cannot be looked at.
std::string EntityTag(const fs::path& sent, bool gzipped) {
  struct stat facts {};
  if (::stat(sent.c_str(), &facts) != 0) return {};
  return "\"" + std::to_string(facts.st_size) + "-" + std::to_string(facts.st_mtim.tv_sec) + "." +
         std::to_string(facts.st_mtim.tv_nsec) + (gzipped ? "-gz" : "") + "\"";
}

// Whether If-None-Match (a list of tags, or "*") names `tag`, weak or strong.
bool NamesTag(const std::string& ifNoneMatch, const std::string& tag) {
  std::istringstream tags(ifNoneMatch);
  for (std::string named; std::getline(tags, named, ',');) {
    named = TrimmedLowerCase(named);
    if (named.starts_with("w/")) named.erase(0, 2);
    if (named == "*" || named == TrimmedLowerCase(tag)) return true;
  }
  return false;
}

void NotFound(httplib::Response& response) {
  response.status = 404;
  response.set_content("not found\n", "text/plain");
}

// What every file served, and every "not modified", carries.
void SetServedHeaders(httplib::Response& response, const std::string& tag) {
  // The web game's threads share memory, which browsers allow only to an isolated page.
  response.set_header("Cross-Origin-Opener-Policy", "same-origin");
  response.set_header("Cross-Origin-Embedder-Policy", "require-corp");
  // What is sent depends on what the client takes, which a cache in between must know.
  response.set_header("Vary", "Accept-Encoding");
  // A browser keeps what it got but asks each time whether it still holds: a rebuilt game
  // is never taken from its cache, an unchanged one is answered without its body.
  response.set_header("Cache-Control", "no-cache");
  if (!tag.empty()) response.set_header("ETag", tag);
}

// A restarted server may take its port back from connections still closing, but never
// shares it with a live one: the library's default would let a second server bind the
// same port and take half the requests.
void OwnPortAlone(socket_t socket) {
  const int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

}  // namespace

StaticFileServer::StaticFileServer(fs::path root) : root_(std::move(root)), server_(std::make_unique<httplib::Server>()) {
  server_->Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    const auto file = Resolve(root_, request.path);
    if (!file) {
      NotFound(response);
      return;
    }
    // A file gzipped beside it at build time goes out as it is to a client that takes gzip.
    const bool takesGzip = AcceptsGzip(request.get_header_value("Accept-Encoding"));
    const auto packed = takesGzip ? Resolve(root_, request.path + ".gz") : std::nullopt;
    const fs::path& sent = packed ? *packed : *file;
    const std::string tag = EntityTag(sent, packed.has_value());
    // The version the browser holds is answered without reading the file again.
    if (!tag.empty() && NamesTag(request.get_header_value("If-None-Match"), tag)) {
      SetServedHeaders(response, tag);
      response.status = 304;
      return;
    }
    // Read through the descriptor's check: a pipe put in the folder after Resolve saw a file
    // must not hold a request.
    Result<std::string> bytes = RegularFile::Read(sent.string());
    if (!bytes) {
      NotFound(response);
      return;
    }
    SetServedHeaders(response, tag);
    response.status = 200;
    // A body gzipped at build time goes as it is; so does any body to a client that does not
    // take gzip. The library compresses the rest (text without a sibling) for those that do.
    if (packed) response.set_header("Content-Encoding", "gzip");
    if (packed || !takesGzip)
      SetAsItIs(response, std::move(bytes).value(), ContentType(*file));
    else
      response.set_content(bytes.value(), ContentType(*file));
  });
  server_->set_logger([](const httplib::Request& request, const httplib::Response& response) {
    // What went out: the body as sent, or the length a precompressed file announced.
    const std::string sent = response.get_header_value("Content-Length");
    Log::Info(request.remote_addr + " \"" + request.method + " " + request.path + "\" " + std::to_string(response.status) +
              " " + (sent.empty() ? std::to_string(response.body.size()) : sent));
  });
  server_->set_socket_options(OwnPortAlone);
}

// Defined here because the header only forward-declares httplib::Server, and unique_ptr needs the
// complete type to delete it.
StaticFileServer::~StaticFileServer() = default;

std::optional<fs::path> StaticFileServer::Resolve(const fs::path& root, const std::string& urlPath) {
  if (urlPath.empty() || urlPath.front() != '/' || urlPath.find('\0') != std::string::npos ||
      urlPath.find('\\') != std::string::npos)
    return std::nullopt;
  // Without its leading slash the path is relative; an absolute right-hand side would make root /
  // relative drop the root.
  const fs::path relative = fs::path(urlPath.substr(1));
  for (const fs::path& part : relative)
    if (part == ".." || part == ".") return std::nullopt;
  std::error_code error;
  const fs::path target = fs::weakly_canonical(root / relative, error);
  if (error || !fs::is_regular_file(target, error)) return std::nullopt;
  // Links are followed above; whatever they lead to must still be inside the root.
  const fs::path inside = target.lexically_relative(root);
  // With root /srv/a, a target of /srv/ab/x gives "../ab/x" and is refused, where a plain prefix
  // comparison would let it through.
  if (inside.empty() || *inside.begin() == "..") return std::nullopt;
  return target;
}

Result<int> StaticFileServer::Bind(const std::string& host, int port) {
  std::error_code error;
  const fs::path canonical = fs::canonical(root_, error);
  if (error || !fs::is_directory(canonical)) return Result<int>::Failure("no folder to serve at " + root_.string());
  root_ = canonical;
  errno = 0;
  const int bound = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
  if (bound > 0) return bound;
  const std::string where = "cannot listen on " + host + ":" + std::to_string(port);
  if (errno == EADDRINUSE) return Result<int>::Failure(where + ": the port is in use by another program");
  return Result<int>::Failure(errno ? where + ": " + std::strerror(errno) : where);
}

bool StaticFileServer::Serve() { return server_->listen_after_bind(); }

void StaticFileServer::Stop() { server_->stop(); }

}  // namespace trilane
