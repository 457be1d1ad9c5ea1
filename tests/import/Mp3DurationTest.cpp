// How long an MP3 plays, read from its headers, and the desktop stand-ins of the phone
// classes the browser calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/desktop/DesktopDeviceBridge.h"
#include "backends/desktop/DesktopStorageRoots.h"
#include "backends/audio/Mp3Duration.h"
#include "menus/ProcessBarScript.h"
#include "tests/support/Mp3Fixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToneAudio.h"

namespace trilane {
namespace {

using test_support::AsText;
using test_support::ClickTrain;
using test_support::EncodeMp3;
using test_support::Pcm;
using test_support::TempFolder;

// Measures MP3s encoded on the spot, both from a file and from bytes, and compares the result with
// the known sample count. Quiet encodes audio without clicks at a chosen rate and bitrate, Bytes
// lends it as a span, and WithoutInfoFrame leaves only the frames to count. The desktop bridge is
// then asked for a length through calls shaped like the phone's, from creating the reader to
// releasing it. The remaining tests cover where the music folder is looked for and how a
// percentage is written.
std::vector<std::uint8_t> Quiet(double seconds, int rate, int kbps) {
  return EncodeMp3(Pcm{ClickTrain(rate, seconds, {}), {}, rate}, kbps);
}

// The span owns nothing, so the vector has to outlive it. A temporary will do within a single
// expression, as in the last check on errors.
std::span<const std::uint8_t> Bytes(const std::vector<std::uint8_t>& v) { return {v.data(), v.size()}; }

// The file without its first frame, the LAME info frame: only the frames tell the length.
std::vector<std::uint8_t> WithoutInfoFrame(const std::vector<std::uint8_t>& mp3) {
  // Starts at 4 to step past the first header, then looks for the next one with the same leading
  // bytes. The mask 0xFC keeps the bitrate and sampling rate bits of the third byte and ignores
  // padding, which can differ from frame to frame. Without a second header the result is empty,
  // which the caller asserts against.
  for (std::size_t at = 4; at + 3 < mp3.size(); ++at)
    if (mp3[at] == mp3[0] && mp3[at + 1] == mp3[1] && (mp3[at + 2] & 0xFC) == (mp3[2] & 0xFC))
      return {mp3.begin() + static_cast<std::ptrdiff_t>(at), mp3.end()};
  return {};
}

TEST(Mp3Duration, AnInfoFrameGivesTheLengthToTheMillisecond) {
  struct Case {
    double seconds;
    int rate;
    int kbps;
  };
  Mp3Duration durations;
  TempFolder folder;
  for (const Case c : {Case{181.0, 11025, 64}, Case{180.9, 11025, 64}, Case{3.5, 44100, 128}, Case{200, 22050, 64}}) {
    const std::vector<std::uint8_t> mp3 = Quiet(c.seconds, c.rate, c.kbps);
    // The fixture holds whole samples; the length is their count in whole milliseconds.
    const auto samples = static_cast<std::int64_t>(c.seconds * c.rate);
    // Both steps round down: 180.9 s at 11025 is 1994422 samples, which gives 180899 ms and not
    // 180900. The product needs 64 bits, as 200 s at 22050 already reaches 4410000000.
    const std::int64_t expected = samples * 1000 / c.rate;
    const std::string path = folder.Write("song.mp3", AsText(mp3));
    Result<std::int64_t> fromFile = durations.FileMilliseconds(path);
    Result<std::int64_t> fromBytes = durations.BytesMilliseconds(Bytes(mp3));
    ASSERT_TRUE(fromFile && fromBytes) << c.seconds;
    EXPECT_EQ(fromFile.value(), expected) << c.seconds << " s at " << c.rate;
    EXPECT_EQ(fromBytes.value(), expected) << c.seconds << " s at " << c.rate;
  }
}

TEST(Mp3Duration, WithoutAnInfoFrameTheFramesAreCounted) {
  const std::vector<std::uint8_t> bare = WithoutInfoFrame(EncodeMp3(test_support::TonePcm({.seconds = 30})));
  ASSERT_FALSE(bare.empty());
  Result<std::int64_t> measured = Mp3Duration().BytesMilliseconds(Bytes(bare));
  ASSERT_TRUE(measured) << measured.error();
  // The encoder's delay and padding stay in: up to five frames (of 26 ms) more than the audio.
  EXPECT_GE(measured.value(), 30000);
  // The allowance is 5 * 1152 * 1000 / 44100 = 130 ms in whole numbers, so up to 30130 passes.
  EXPECT_LE(measured.value(), 30000 + 5 * 1152 * 1000 / 44100);
}

TEST(Mp3Duration, WhatIsNotAnMp3IsAnError) {
  Mp3Duration durations;
  // The text opens with the ID3 tag marker, so those three letters alone must not make it pass.
  const std::vector<std::uint8_t> text = {'I', 'D', '3', ' ', 'n', 'o', ' ', 'f', 'r', 'a', 'm', 'e', 's'};
  EXPECT_FALSE(durations.BytesMilliseconds({}));
  EXPECT_FALSE(durations.BytesMilliseconds(Bytes(text)));
  EXPECT_FALSE(durations.FileMilliseconds("/no/such/file.mp3"));
  EXPECT_TRUE(durations.BytesMilliseconds(Bytes(Quiet(2, 11025, 64)))) << "the handle is still good after errors";
}

TEST(DesktopDeviceBridge, AnswersForTheStoragePluginAndTheMediaReaderOnly) {
  TempFolder folder;
  const std::string song = folder.Write("a.mp3", AsText(Quiet(181, 11025, 64)));
  DesktopDeviceBridge bridge({"/music", "/media/card"});
  const auto activity = bridge.GetStaticField(DesktopDeviceBridge::kActivityClass, "currentActivity");
  ASSERT_TRUE(activity);
  EXPECT_TRUE(bridge.CallStatic(DesktopDeviceBridge::kStorageClass, "SetContext", {activity.value()}));
  const auto roots = bridge.CallStatic(DesktopDeviceBridge::kStorageClass, "onSuperpoweredSDCardDir", {});
  ASSERT_TRUE(roots);
  EXPECT_EQ(std::get<std::string>(roots.value()), "/music|/media/card");

  const auto reader = bridge.NewObject(DesktopDeviceBridge::kRetrieverClass, {});
  ASSERT_TRUE(reader);
  // The reader goes through its life in order: source first, then the duration, then release,
  // after which it answers no more. The 181 s file comes back as the text 181000, in milliseconds.
  ASSERT_TRUE(bridge.Call(reader.value(), "setDataSource", {song}));
  const auto duration = bridge.Call(reader.value(), "extractMetadata", {DesktopDeviceBridge::kMetadataDuration});
  ASSERT_TRUE(duration);
  EXPECT_EQ(std::get<std::string>(duration.value()), "181000");
  EXPECT_FALSE(bridge.Call(reader.value(), "extractMetadata", {std::int64_t{7}})) << "only the duration field";
  EXPECT_TRUE(bridge.Call(reader.value(), "release", {}));
  EXPECT_FALSE(bridge.Call(reader.value(), "extractMetadata", {DesktopDeviceBridge::kMetadataDuration})) << "released";
  EXPECT_FALSE(bridge.NewObject("java.io.File", {}));
  EXPECT_FALSE(bridge.CallStatic("java.lang.Runtime", "exec", {std::string("ls")}));
}

TEST(DesktopStorageRoots, TheMusicFolderComesFromTheOptionsTheUserDirsOrHome) {
  EXPECT_EQ(DesktopStorageRoots::MusicDirOf("# comment\nXDG_MUSIC_DIR=\"$HOME/Tunes\"\n", "/home/p"), "/home/p/Tunes");
  EXPECT_EQ(DesktopStorageRoots::MusicDirOf("XDG_MUSIC_DIR=\"/srv/music\"\n", "/home/p"), "/srv/music");
  EXPECT_EQ(DesktopStorageRoots::MusicDirOf("XDG_VIDEOS_DIR=\"$HOME/Videos\"\n", "/home/p"), "");
  TempFolder config;
  config.Write("user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Musik\"\n");
  // Folders given as options win over the config file, and the config file wins over Music under
  // the home folder.
  EXPECT_EQ(DesktopStorageRoots::Resolve({}, "/home/p", config.path().c_str()), std::vector<std::string>{"/home/p/Musik"});
  EXPECT_EQ(DesktopStorageRoots::Resolve({}, "/home/p", "/no/such/config"), std::vector<std::string>{"/home/p/Music"});
  EXPECT_EQ(DesktopStorageRoots::Resolve({"/a", "/b"}, "/home/p", config.path().c_str()),
            (std::vector<std::string>{"/a", "/b"}));
}

TEST(ProcessBarScript, ThePercentageHasTwoDecimalsAndStaysInItsRange) {
  // Shares outside 0 to 1 are held at the nearer end. NaN needs its own care, because it is
  // neither below 0 nor above 1 and would slip through a plain clamp.
  const std::pair<float, const char*> cases[] = {{0.0f, "0.00 %"},    {0.5f, "50.00 %"}, {0.1234f, "12.34 %"},
                                                 {1.0f, "100.00 %"}, {-0.2f, "0.00 %"}, {1.7f, "100.00 %"},
                                                 {std::numeric_limits<float>::quiet_NaN(), "0.00 %"}};
  for (const auto& [share, shown] : cases) EXPECT_EQ(ProcessBarScript::FormatPercent(share), shown) << share;
}

}  // namespace
}  // namespace trilane
