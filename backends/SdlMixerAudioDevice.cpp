/*
 * Plays sound through SDL2_mixer along two paths: voices are mixed by a VoiceMixer hooked in as
 * the music, while one-shots take the library's own channels. LoadClip registers a clip and posts
 * its decoding to a background queue, whose result Finish publishes under clipMutex_; callers poll
 * ClipState until then. Both paths read the same decoded chunk, so a chunk may be freed only after
 * the voices have let go of it.
 */
#include "backends/SdlMixerAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <climits>

namespace trilane {
namespace {

bool deviceOpen = false;  // SDL2_mixer keeps one output per process

double SecondsNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// SDL2_mixer calls this from its audio thread, with the mixer_ address that Open registered.
void SDLCALL MixVoices(void* mixer, Uint8* stream, int bytes) { static_cast<VoiceMixer*>(mixer)->Mix(stream, bytes); }

}  // namespace

// Each failure undoes the steps that succeeded before it, in reverse order, and copies the error
// text first, before the clean-up calls can change it.
Result<std::unique_ptr<SdlMixerAudioDevice>> SdlMixerAudioDevice::Open(const Options& options) {
  using R = Result<std::unique_ptr<SdlMixerAudioDevice>>;
  if (deviceOpen) return R::Failure("the sound output is already open");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return R::Failure(std::string("no sound output: ") + SDL_GetError());
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
    R failure = R::Failure(std::string("no MP3 decoder: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failure;
  }
  if (Mix_OpenAudio(options.rate, AUDIO_S16SYS, 2, options.bufferFrames) != 0) {
    R failure = R::Failure(std::string("cannot open the sound output: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failure;
  }
  int rate = 0;
  Uint16 sampleFormat = 0;
  int channels = 0;
  // The device may open with other settings than those requested, so the format is read back;
  // 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame.
  Mix_QuerySpec(&rate, &sampleFormat, &channels);
  Mix_AllocateChannels(options.effectChannels);
  const VoiceMixer::Format format{rate, sampleFormat, static_cast<int>(SDL_AUDIO_BITSIZE(sampleFormat) / 8) * channels};
  auto device = std::unique_ptr<SdlMixerAudioDevice>(new SdlMixerAudioDevice(format, options.effectChannels));
  // The hook keeps a raw pointer into the device, which therefore has to stay at this heap address
  // until the destructor unhooks it.
  Mix_HookMusic(MixVoices, &device->mixer_);
  deviceOpen = true;
  return device;
}

SdlMixerAudioDevice::SdlMixerAudioDevice(VoiceMixer::Format format, int effectChannels)
    : format_(format),
      effectChannels_(effectChannels),
      mixer_(format, SecondsNow),
      decoder_(std::make_unique<BackgroundQueue>(SDL_TLSCleanup)) {}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  decoder_.reset();  // no decode runs past this point
  // Voices read chunk memory directly, so the hook goes before the chunks are freed, and the
  // chunks go before the library closes.
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [id, clip] : clips_)
    if (clip->chunk) Mix_FreeChunk(clip->chunk);
  Mix_CloseAudio();
  Mix_Quit();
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
    // The task shares ownership of the clip, so a release before or during decoding leaves it a
    // valid object to finish.
    decoder_->Post([this, clip, bytes = std::move(bytes)] { Decode(*clip, bytes); });
  }
  return id;
}

// Decoder thread.
void SdlMixerAudioDevice::Decode(Clip& clip, const std::vector<uint8_t>& bytes) {
  // SDL takes the memory size as an int.
  if (bytes.size() > INT_MAX) return Finish(clip, nullptr, clip.name + " is too large to play");
  // Closed here: SDL2_mixer leaves the stream open on some failures even when asked to close it.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!stream) return Finish(clip, nullptr, "cannot read " + clip.name + ": " + SDL_GetError());
  Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0);
  SDL_RWclose(stream);
  if (!chunk) return Finish(clip, nullptr, "cannot decode " + clip.name + ": " + Mix_GetError());
  // A chunk shorter than one frame counts as empty and fails here, so a loaded clip has a length
  // above zero.
  if (Frames(*chunk) == 0) {
    Mix_FreeChunk(chunk);
    return Finish(clip, nullptr, "no sound in " + clip.name);
  }
  Finish(clip, chunk, "");
}

// Takes ownership of the chunk. If the clip was released meanwhile, ReleaseClip found no chunk to
// free, so it is freed here, outside the lock.
void SdlMixerAudioDevice::Finish(Clip& clip, Mix_Chunk* chunk, std::string error) {
  {
    std::lock_guard lock(clipMutex_);
    if (!clip.released) {
      clip.chunk = chunk;
      clip.state = chunk ? AudioLoadState::Loaded : AudioLoadState::Failed;
      clip.error = std::move(error);
      return;
    }
  }
  if (chunk) Mix_FreeChunk(chunk);
}

// Loading converts a chunk to the output format, so its byte length divides by the device's frame
// size: 176400 bytes at 4 per frame are 44100 frames.
int64_t SdlMixerAudioDevice::Frames(const Mix_Chunk& chunk) const { return chunk.alen / format_.frameBytes; }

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

// Zero for an unknown clip and for one that has not loaded or has failed.
float SdlMixerAudioDevice::ClipLength(AudioClipId clip) const {
  const Mix_Chunk* chunk = LoadedChunk(clip);
  return chunk ? static_cast<float>(static_cast<double>(Frames(*chunk)) / format_.rate) : 0;
}

// The pointer outlives the lock and stays valid only until ReleaseClip or the destructor frees the
// chunk.
Mix_Chunk* SdlMixerAudioDevice::LoadedChunk(AudioClipId clip) const {
  std::lock_guard lock(clipMutex_);
  const auto it = clips_.find(clip);
  return it == clips_.end() ? nullptr : it->second->chunk;
}

void SdlMixerAudioDevice::ReleaseClip(AudioClipId clip) {
  Mix_Chunk* chunk = nullptr;
  {
    std::lock_guard lock(clipMutex_);
    const auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    it->second->released = true;
    chunk = it->second->chunk;
    clips_.erase(it);
  }
  // Voices hold the chunk's sample buffer, so they must drop the clip before the chunk is freed.
  mixer_.DropClip(clip);
  if (chunk) Mix_FreeChunk(chunk);  // halts the one-shots still playing it
}

void SdlMixerAudioDevice::Play(AudioVoiceId voice, AudioClipId clip, float fromSeconds) {
  if (const Mix_Chunk* chunk = LoadedChunk(clip)) mixer_.Play(voice, {clip, chunk->abuf, Frames(*chunk)}, fromSeconds);
}

float SdlMixerAudioDevice::Position(AudioVoiceId voice) const { return static_cast<float>(mixer_.Position(voice)); }

void SdlMixerAudioDevice::PlayOneShot(AudioClipId clip, float volume) {
  Mix_Chunk* chunk = LoadedChunk(clip);
  if (!chunk) return;
  // Takes the first idle channel; when all are busy the sound is skipped and those already playing
  // go on.
  for (int channel = 0; channel < effectChannels_; ++channel) {
    if (Mix_Playing(channel)) continue;
    Mix_Volume(channel, VoiceMixer::MixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
    return;
  }
}

}  // namespace trilane
