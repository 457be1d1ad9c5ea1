/*
 * Feeds whole, cut, tagged and non-song files to the check that a download goes through and
 * compares each verdict with a table. The songs are encoded on the spot from a generated tone, and
 * the check sees only the head and the total length. A platform with a real MP3 decoder is
 * installed before the first check and stays until the end.
 */
#include "content/SongFileCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "backends/audio/Mpg123Decoder.h"
#include "platform/Platform.h"
#include "tests/support/ToneAudio.h"

namespace trilane {
namespace {

using test_support::AsText;

// An ID3v2.3 tag of `size` bytes of content (cover art, say) in front of a song.
std::string Tagged(std::size_t size, const std::string& song) {
  std::string tag = {'I', 'D', '3', 3, 0, 0};
  // The size goes in as four bytes of seven bits, high bits first, as ID3v2 wants. 614400 becomes
  // 0, 37, 64, 0: 37 * 16384 + 64 * 128.
  for (int shift = 21; shift >= 0; shift -= 7) tag.push_back(static_cast<char>((size >> shift) & 0x7F));
  return tag + std::string(size, '\0') + song;
}

// The check as a download meets it: the first kHeadBytes and the whole length.
Status Check(const std::string& file) {
  // substr stops at the end of a shorter file, so the empty file gives an empty head and length 0.
  return SongFileCheck::Check(std::string_view(file).substr(0, SongFileCheck::kHeadBytes), file.size());
}

TEST(SongFileCheck, TakesWholeSongsAndRefusesWhatIsCutOrNoSong) {
  Mpg123Decoder decoder;
  Platform platform;
  platform.decoder = &decoder;
  ScopedPlatform installed(platform);
  const std::string song = AsText(test_support::ToneMp3({.seconds = 30}));
  const std::string slow = AsText(test_support::EncodeMp3(test_support::TonePcm({.seconds = 30, .stereo = false}), 64));
  const std::string cover = Tagged(600 << 10, song);
  struct Case {
    const char* name;
    std::string file;
    const char* refusal;  // none: taken
  };
  const Case cases[] = {
      {"a song", song, nullptr},
      {"a song at a low bit rate", slow, nullptr},
      {"a song behind a tag with cover art", cover, nullptr},
      {"the first half of a song", song.substr(0, song.size() / 2), "it was cut short"},
      {"a tagged song cut short", cover.substr(0, cover.size() - song.size() / 2), "it was cut short"},
      {"a song of a second", AsText(test_support::ToneMp3({.seconds = 1})), "of its start decode as MP3"},
      {"a tag with nothing after it in the head", Tagged(2 << 20, song), "a tag of"},
      {"noise", std::string(100000, '\x5A'), "it is not an MP3"},
      {"nothing", "", "it is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Status checked = Check(c.file);
    EXPECT_EQ(checked.ok(), c.refusal == nullptr) << (checked.ok() ? "" : checked.error());
    // A file taken by mistake has no error to search; the line above has already reported it.
    if (c.refusal && !checked.ok()) {
      EXPECT_NE(checked.error().find(c.refusal), std::string::npos) << checked.error();
    }
  }
}

}  // namespace
}  // namespace trilane
