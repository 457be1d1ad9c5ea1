#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace trilane {

class ItemGame;

// Tells whether bytes that came as an official song are one before the game keeps them,
// and whether a song kept in the song folder still is: an MP3 whose opening seconds
// decode and that holds about as many bytes as its own frames announce. An error page, an
// empty body, a WAV or a download cut short is refused with the reason in the text.
class SongFileCheck {
 public:
  // How much of the start is kept for the check: room for a tag with cover art before the
  // audio, of which kAudioBytes (some seconds at any bit rate an MP3 may have) are decoded.
  static constexpr std::size_t kHeadBytes = std::size_t{1} << 20;
  static constexpr std::size_t kAudioBytes = std::size_t{256} << 10;
  static constexpr double kOpeningSeconds = 2;
  // The share of the announced length a file must hold; below it the file was cut short
  // (a variable bit rate keeps a whole file well above it).
  static constexpr double kFewestShare = 0.75;

  // `head` is the start of the file (its first kHeadBytes, or all of a smaller file) and
  // `size` the whole file's length.
  [[nodiscard]] static Status Check(std::string_view head, std::uint64_t size);
  // The file at `path`, read and checked as above.
  [[nodiscard]] static Status CheckStored(const std::string& path);
  // Whether an official song's audio is in the song folder and still a song. One that is
  // there but does not read as a song is removed, so that the next try fetches it again;
  // `removed` then says so.
  [[nodiscard]] static bool StoredSongPlays(const ItemGame& song, bool* removed = nullptr);
};

}  // namespace trilane
