/*
 * Wraps another frame runner and, before every frame, compares the `hidden` answer with the last
 * state it sent, so the World gets one pause or resume per change and none in between.
 */
#include "app/BackgroundFrames.h"

#include "engine/World.h"

namespace trilane {

BackgroundFrames::BackgroundFrames(World& world, std::unique_ptr<FrameRunner> frames, std::function<bool()> hidden,
                                   std::function<void()> saved)
    : world_(world), frames_(std::move(frames)), hidden_(std::move(hidden)), saved_(std::move(saved)) {}

bool BackgroundFrames::RunFrame(InputRecorder& input) {
  if (const bool hidden = hidden_(); hidden != paused_) {
    paused_ = hidden;
    world_.SendApplicationPause(hidden);
    if (hidden) saved_();
  }
  return frames_->RunFrame(input);
}

}  // namespace trilane
