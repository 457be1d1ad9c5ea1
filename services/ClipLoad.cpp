/*
 * Takes a sound file through two waits, first for its bytes and then for the decoder; clip_ being
 * set marks the second.
 */
#include "services/ClipLoad.h"

#include <vector>

#include "core/Facilities.h"
#include "engine/AudioClip.h"
#include "platform/HttpLoader.h"

namespace trilane {

ClipLoad::ClipLoad(const std::string& url) : url_(url), request_(Loader().Get(url)) {}

ClipLoad::~ClipLoad() = default;

bool ClipLoad::Done() {
  if (failed_) return true;
  if (!clip_) {
    if (!request_->isDone()) return false;
    if (request_->hasError()) {
      failed_ = true;
      return true;
    }
    const std::string& bytes = request_->bytes();
    // Reached once per load: with clip_ set, later calls skip the request and ask only for the
    // decoding state.
    clip_ = AudioClip::Load(std::vector<uint8_t>(bytes.begin(), bytes.end()), url_);
  }
  return clip_->loadState() != AudioLoadState::Loading;
}

std::shared_ptr<AudioClip> ClipLoad::clip() const { return clip_ && clip_->isLoaded() ? clip_ : nullptr; }

}  // namespace trilane
