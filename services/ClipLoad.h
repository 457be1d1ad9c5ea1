#pragma once
#include <memory>
#include <string>

namespace trilane {

class AudioClip;
class HttpRequest;

// One sound file brought onto the audio device: read through the HTTP/file loader, then
// decoded by the device. A routine polls it once a frame until it is done; a file that
// cannot be read or decoded ends without a clip.
class ClipLoad {
 public:
  explicit ClipLoad(const std::string& url);
  ~ClipLoad();
  ClipLoad(const ClipLoad&) = delete;
  ClipLoad& operator=(const ClipLoad&) = delete;

  // Moves the load on; true once it has ended, with a clip or without.
  [[nodiscard]] bool Done();
  // The decoded clip, or null while loading and after a failure.
  [[nodiscard]] std::shared_ptr<AudioClip> clip() const;

 private:
  std::string url_;
  std::unique_ptr<HttpRequest> request_;
  std::shared_ptr<AudioClip> clip_;
  bool failed_ = false;
};

}  // namespace trilane
