#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

namespace trilane {

// A clip loaded on the audio device, shared by whoever plays it; released with its last
// holder. The device must outlive it (the app keeps one device for the whole run).
class AudioClip {
 public:
  // Hands the encoded bytes to the current device (see AudioOutput) to decode.
  [[nodiscard]] static std::shared_ptr<AudioClip> Load(std::vector<uint8_t> bytes, std::string name);

  AudioClip(AudioDevice& device, AudioClipId id, std::string name)
      : device_(&device), id_(id), name_(std::move(name)) {}
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip() { device_->ReleaseClip(id_); }

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] AudioClipId id() const { return id_; }
  [[nodiscard]] AudioDevice& device() const { return *device_; }
  [[nodiscard]] AudioLoadState loadState() const { return device_->ClipState(id_); }
  [[nodiscard]] bool isLoaded() const { return loadState() == AudioLoadState::Loaded; }
  [[nodiscard]] std::string error() const { return device_->ClipError(id_); }
  [[nodiscard]] float length() const { return device_->ClipLength(id_); }

 private:
  AudioDevice* device_;
  AudioClipId id_;
  std::string name_;
};

// The device sounds go to: the platform's (a silent one until a real one is installed).
[[nodiscard]] AudioDevice& AudioOutput();

}  // namespace trilane
