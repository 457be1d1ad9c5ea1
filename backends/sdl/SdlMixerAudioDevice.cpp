/*
 * Opens the SDL2_mixer output, decodes clips on a worker thread and plays them either as voices or
 * as one-shots. LoadClip returns an id at once and posts the decode, which stores samples and a
 * chunk in the Clip; voices read the samples through mixer_, one-shots play the chunk. clipMutex_
 * guards the clip table and what the worker writes into a Clip, so callers watch ClipState until
 * it leaves Loading. Playing a clip that is not yet Loaded does nothing.
 */
#include "backends/sdl/SdlMixerAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace trilane {
namespace {

// Set once Open has succeeded and cleared at the end of the destructor, so a new device can open
// only after the old one is closed.
bool deviceOpen = false;  // SDL2_mixer keeps one output per process

double SecondsNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// SDL's audio thread calls this for each buffer, so slow work here would break up the sound.
void SDLCALL MixVoices(void* mixer, Uint8* stream, int bytes) { static_cast<VoiceMixer*>(mixer)->Mix(stream, bytes); }

}  // namespace

Result<std::unique_ptr<SdlMixerAudioDevice>> SdlMixerAudioDevice::Open(const Options& options) {
  using R = Result<std::unique_ptr<SdlMixerAudioDevice>>;
  if (deviceOpen) return R::Failure("the sound output is already open");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return R::Failure(std::string("no sound output: ") + SDL_GetError());
  if (Mix_OpenAudio(options.rate, AUDIO_S16SYS, 2, options.bufferFrames) != 0) {
    // Takes the error text before the shutdown below can change it.
    R failure = R::Failure(std::string("cannot open the sound output: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failure;
  }
  PcmFormat format;
  // The card may be opened with another rate or channel count than asked for, so decoding and
  // mixing use what it really got.
  Mix_QuerySpec(&format.rate, &format.sampleFormat, &format.channels);
  Mix_AllocateChannels(options.effectChannels);
  auto device = std::unique_ptr<SdlMixerAudioDevice>(new SdlMixerAudioDevice(format, options.effectChannels, options.bufferFrames));
  // The hook keeps a raw pointer, which stays good when the unique_ptr is moved, as the device
  // itself does not move.
  Mix_HookMusic(MixVoices, &device->mixer_);
  deviceOpen = true;
  return device;
}

SdlMixerAudioDevice::SdlMixerAudioDevice(PcmFormat format, int effectChannels, int bufferFrames)
    : format_(format),
      effectChannels_(effectChannels),
      bufferFrames_(bufferFrames),
      decoder_(format),
      mixer_(format, SecondsNow),
      worker_(std::make_unique<BackgroundQueue>(SDL_TLSCleanup)) {}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  worker_.reset();  // no decode runs past this point
  // Unhooking and halting come before any sample memory goes, since the audio thread reads it
  // until then.
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [id, clip] : clips_)
    if (clip->chunk) Mix_FreeChunk(clip->chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

AudioClipId SdlMixerAudioDevice::LoadClip(std::vector<uint8_t> bytes, const std::string& name) {
  auto clip = std::make_shared<Clip>(name);
  std::lock_guard lock(clipMutex_);
  const AudioClipId id = nextClipId_++;
  clips_[id] = clip;
  if (bytes.empty()) {
    clip->state = AudioLoadState::Failed;
    clip->error = "no audio data in " + name;
  } else {
    // The shared pointer keeps the Clip alive for the decode even if ReleaseClip removes it from
    // the table first.
    worker_->Post([this, clip, bytes = std::move(bytes)] { Decode(*clip, bytes); });
  }
  return id;
}

// Worker thread.
void SdlMixerAudioDevice::Decode(Clip& clip, const std::vector<uint8_t>& bytes) {
  Result<std::vector<uint8_t>> samples = decoder_.Decode(bytes);
  Mix_Chunk* chunk = nullptr;
  // The chunk points into the samples without copying them. Moving the vector below keeps its
  // buffer in place, so the pointer stays good.
  if (samples) chunk = Mix_QuickLoad_RAW(samples.value().data(), static_cast<Uint32>(samples.value().size()));
  {
    std::lock_guard lock(clipMutex_);
    if (!clip.released) {
      clip.state = chunk ? AudioLoadState::Loaded : AudioLoadState::Failed;
      if (chunk) {
        clip.samples = std::move(samples).value();
        clip.chunk = chunk;
      } else {
        clip.error = "cannot decode " + clip.name + ": " + (samples ? Mix_GetError() : samples.error());
      }
      return;
    }
  }
  if (chunk) Mix_FreeChunk(chunk);
}

// At four bytes a frame (16-bit stereo), 176400 bytes are 44100 frames, one second at 44100 Hz.
int64_t SdlMixerAudioDevice::Frames(const Clip& clip) const {
  return static_cast<int64_t>(clip.samples.size()) / format_.FrameBytes();
}

AudioLoadState SdlMixerAudioDevice::ClipState(AudioClipId clip) const {
  std::lock_guard lock(clipMutex_);
  const auto it = clips_.find(clip);
  return it == clips_.end() ? AudioLoadState::Failed : it->second->state;
}

std::string SdlMixerAudioDevice::ClipError(AudioClipId clip) const {
  std::lock_guard lock(clipMutex_);
  const auto it = clips_.find(clip);
  return it == clips_.end() ? "no such clip" : it->second->error;
}

// What a Loaded clip holds changes only on this thread (ReleaseClip), so it may be read
// after the lock is let go.
const SdlMixerAudioDevice::Clip* SdlMixerAudioDevice::LoadedClip(AudioClipId clip) const {
  std::lock_guard lock(clipMutex_);
  const auto it = clips_.find(clip);
  return it == clips_.end() || it->second->state != AudioLoadState::Loaded ? nullptr : it->second.get();
}

float SdlMixerAudioDevice::ClipLength(AudioClipId clip) const {
  const Clip* loaded = LoadedClip(clip);
  return loaded ? static_cast<float>(static_cast<double>(Frames(*loaded)) / format_.rate) : 0;
}

void SdlMixerAudioDevice::ReleaseClip(AudioClipId clip) {
  std::shared_ptr<Clip> released;
  {
    std::lock_guard lock(clipMutex_);
    const auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    released = it->second;
    released->released = true;
    clips_.erase(it);
  }
  // Voices must let go of the samples before the local shared pointer goes out of scope and may
  // free them.
  mixer_.DropClip(clip);
  if (released->chunk) Mix_FreeChunk(released->chunk);  // halts the one-shots still playing it
}

void SdlMixerAudioDevice::Play(AudioVoiceId voice, AudioClipId clip, float fromSeconds) {
  if (const Clip* loaded = LoadedClip(clip)) mixer_.Play(voice, {clip, loaded->samples.data(), Frames(*loaded)}, fromSeconds);
}

bool SdlMixerAudioDevice::IsAudible() const {
  const std::string driver = DriverName();
  return driver != "dummy" && driver != "disk";
}

std::string SdlMixerAudioDevice::DriverName() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  return driver ? driver : "";
}

// 1024 frames at 44100 Hz are about 0.023 seconds.
float SdlMixerAudioDevice::OutputLatency() const {
  const int64_t mixed = mixer_.FramesPerMix();
  return static_cast<float>(static_cast<double>(mixed > 0 ? mixed : bufferFrames_) / format_.rate);
}

float SdlMixerAudioDevice::Position(AudioVoiceId voice) const { return static_cast<float>(mixer_.Position(voice)); }

void SdlMixerAudioDevice::PlayOneShot(AudioClipId clip, float volume) {
  const Clip* loaded = LoadedClip(clip);
  if (!loaded) return;
  for (int channel = 0; channel < effectChannels_; ++channel) {
    if (Mix_Playing(channel)) continue;
    // A channel keeps the volume of its last sound, so it is set before each play.
    Mix_Volume(channel, VoiceMixer::MixVolume(volume));
    Mix_PlayChannel(channel, loaded->chunk, 0);
    return;
  }
}

}  // namespace trilane
