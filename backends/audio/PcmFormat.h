#pragma once
#include <SDL2/SDL_audio.h>

#include <cstdint>

namespace trilane {

// How the sound card takes its samples.
struct PcmFormat {
  int rate = 44100;           // frames per second
  uint16_t sampleFormat = 0;  // an SDL_AudioFormat
  int channels = 2;

  [[nodiscard]] int FrameBytes() const { return static_cast<int>(SDL_AUDIO_BITSIZE(sampleFormat) / 8) * channels; }
};

}  // namespace trilane
