#pragma once
// A player past the tutorial with a music folder of LAME-encoded files, for scripts of
// the music browser and the import.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Mp3Fixture.h"
#include "tests/support/ScriptedGame.h"

namespace trilane::test_support {

// `seconds` of near silence, small and quick to encode: enough for the browser, which
// reads only the header.
inline std::string QuietMp3(double seconds) {
  Pcm pcm{ClickTrain(11025, seconds, {}), {}, 11025};
  return AsText(EncodeMp3(pcm, 64));
}

// `seconds` with a click every half second from 1.5 s on: a chart of many notes.
inline std::string BeatMp3(double seconds) {
  std::vector<double> beats;
  for (double t = 1.5; t < seconds - 0.5; t += 0.5) beats.push_back(t);
  Pcm pcm{ClickTrain(22050, seconds, beats), {}, 22050};
  return AsText(EncodeMp3(pcm, 64));
}

class ImportScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.extraArguments = {"--music-dir", music_.path()};
    const auto tutorial = game_.Run(test_support::kFirstLaunch);
    ASSERT_EQ(tutorial.exitCode, 0) << tutorial.out << tutorial.log;
  }

  // From the home screen into the browser, then `script`, then quit.
  ScriptRun Browse(const std::string& script, const std::vector<std::string>& arguments = {}) {
    return game_.Run("until HomePanel 20\ntap \"Cell 0/OnBtnUpLoad\"\n" + script + "quit\n", arguments);
  }

  [[nodiscard]] std::string LocalSongList() const { return ReadWhole(game_.data() / "Data/localsong.json"); }

  TempFolder music_;
  ScriptedGame game_;
};

}  // namespace trilane::test_support
