/*
 * Judges an MP3 by its opening and its length, without decoding the whole file. Check skips a
 * leading tag, decodes a slice of what follows and compares the file's size with what the frames
 * announce. CheckStored feeds it the start of a file on disk, and StoredSongPlays acts on the
 * verdict by deleting a file that fails.
 */
#include "content/SongFileCheck.h"

#include <span>

#include "core/Facilities.h"
#include "core/ItemGame.h"
#include "engine/Log.h"
#include "platform/AudioDecoder.h"
#include "platform/FileSystem.h"

namespace trilane {

namespace {

// Where the audio starts: after the ID3v2 tag that may lead an MP3 (a 10-byte header whose
// last four bytes give the tag's size in 7-bit digits, and a footer when its flags say so).
std::size_t AudioStart(std::string_view head) {
  if (head.size() < 10 || !head.starts_with("ID3")) return 0;
  std::size_t size = 0;
  // The top bit of each size byte is masked off. For example the bytes 0, 0, 2, 1 give 2 * 128 + 1
  // = 257, so the audio starts at 267, or at 277 with a footer.
  for (int i = 6; i < 10; ++i) size = (size << 7) | (static_cast<unsigned char>(head[i]) & 0x7F);
  const bool footer = (static_cast<unsigned char>(head[5]) & 0x10) != 0;
  return 10 + size + (footer ? 10 : 0);
}

std::string Seconds(double seconds) {
  // Cuts off rather than rounds: 1.97 becomes 19 tenths and prints as "1.9 s", so a length refused
  // for being under 2 seconds does not read as "2.0 s".
  const auto tenths = static_cast<long long>(seconds * 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

}  // namespace

Status SongFileCheck::Check(std::string_view head, std::uint64_t size) {
  if (size == 0 || head.empty()) return Status::Failure("it is empty");
  const std::size_t start = AudioStart(head);
  // A tag that fills the whole head leaves nothing to decode. Past this line start lies inside
  // head, which keeps substr in range and the subtraction size - start from wrapping.
  if (start >= head.size()) return Status::Failure("a tag of " + std::to_string(start) + " bytes leads it");
  const std::string_view opening = head.substr(start, kAudioBytes);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(opening.data()), opening.size());
  const Result<DecodedAudio> decodedOpening = Decoder().Decode(bytes);
  if (!decodedOpening) return Status::Failure("it is not an MP3 (" + decodedOpening.error() + ")");
  const DecodedAudio& audio = decodedOpening.value();
  if (audio.LengthSeconds() < kOpeningSeconds)
    return Status::Failure("only " + Seconds(audio.LengthSeconds()) + " of its start decode as MP3");
  const auto decoded = static_cast<double>(audio.samples.size());
  // The size test runs only when more samples are announced than the opening gave; a short file
  // decoded whole passes without it.
  if (static_cast<double>(audio.announcedSamples) > decoded) {
    // The opening's own bytes per sample say how much audio the whole file should hold.
    const double expectedAudio = static_cast<double>(audio.announcedSamples) * static_cast<double>(opening.size()) / decoded;
    const auto audioBytes = static_cast<double>(size - start);
    if (audioBytes < kFewestShare * expectedAudio)
      return Status::Failure("it holds " + std::to_string(size - start) + " bytes of audio of the about " +
                             std::to_string(static_cast<std::uint64_t>(expectedAudio)) +
                             " its MP3 frames announce: it was cut short");
  }
  return Status::Ok();
}

Status SongFileCheck::CheckStored(const std::string& path) {
  const Result<FileSystem::FileStart> start = Files().ReadFileStart(path, kHeadBytes);
  if (!start) return Status::Failure(start.error());
  return Check(start.value().head, start.value().size);
}

bool SongFileCheck::StoredSongPlays(const ItemGame& song, bool* removed) {
  // Cleared first, so the early returns below also leave the caller a defined answer.
  if (removed) *removed = false;
  if (!song.CheckDownloadSong()) return false;
  const Status stored = CheckStored(song.pathMp3);
  if (stored) return true;
  Log::Error("The stored song " + song.pathMp3 + " does not play: " + stored.error() + "; it is removed");
  if (Status deleted = Files().DeleteFile(song.pathMp3); !deleted) Log::Error(deleted.error());
  if (removed) *removed = true;
  return false;
}

}  // namespace trilane
