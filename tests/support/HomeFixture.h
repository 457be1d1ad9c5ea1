#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/fakes/FakeAudioDecoder.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "tests/support/CoreFixture.h"
#include "platform/Platform.h"

namespace trilane {

// The menus' facilities (see CoreFixture) and a World stepped at a fixed frame time.
class HomeFixture : public CoreFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr char kServer[] = "http://127.0.0.1:8765/";

  // The songs these tests serve and store decode as a few seconds of audio; any other
  // bytes (an error page, a damaged file) are no song.
  FakeAudioDecoder decoder;
  ScopedPlatform withDecoder_{WithDecoder()};
  ScopedLogCapture log;
  World world;

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  // A chart with `notes` notes, one every half second from 2 s.
  static std::string Chart(int notes);
  // Puts a file in the song folder.
  std::string SongFile(const std::string& name, const std::string& bytes) const {
    return folder.Write("Song/" + name, bytes);
  }
  [[nodiscard]] bool HasSongFile(const std::string& name) const;

 private:
  Platform WithDecoder() {
    for (const char* song : {"ID3", "ID3 audio", "ID3 one", "ID3 two"})
      decoder.Serve(song, DecodedAudio{std::vector<float>(8000 * 3, 0.1f), 8000});
    Platform p = GetPlatform();
    p.decoder = &decoder;
    return p;
  }
};

}  // namespace trilane
