/*
 * Keeps plain pointers to requests the caller owns: network ones start at once, file ones wait for
 * the next Poll(). An unfinished request that is destroyed takes itself off through Release().
 */
#include "backends/web/WebHttpLoader.h"

#include <algorithm>

#include "backends/web/WebRequest.h"

namespace trilane {

namespace {
constexpr std::string_view kFileScheme = "file://";
}

WebHttpLoader::~WebHttpLoader() {
  // Abandon() clears the request's pointer to this loader, so a request that outlives it does not
  // call Release() on a destroyed object.
  for (WebRequest* request : active_) request->Abandon();
  for (auto& [request, path] : files_) request->Abandon();
}

std::string WebHttpLoader::EncodeSpaces(const std::string& url) {
  std::string encoded;
  for (const char c : url) encoded += c == ' ' ? std::string("%20") : std::string(1, c);
  return encoded;
}

std::unique_ptr<HttpRequest> WebHttpLoader::Get(const std::string& url, const HttpGetOptions& options) {
  auto request = std::make_unique<WebRequest>(url, this, options);
  if (url.starts_with(kFileScheme)) {
    files_.emplace_back(request.get(), url.substr(kFileScheme.size()));
  } else {
    request->Start(EncodeSpaces(url));
    active_.push_back(request.get());
  }
  return request;
}

void WebHttpLoader::Poll() {
  // The list is emptied before the reads, so each path is read once.
  for (auto& [request, path] : std::exchange(files_, {})) request->ReadFile(path);
  std::erase_if(active_, [](WebRequest* request) { return request->Update(); });
}

void WebHttpLoader::Release(WebRequest& request) {
  std::erase(active_, &request);
  std::erase_if(files_, [&request](const auto& file) { return file.first == &request; });
}

}  // namespace trilane
