/*
 * Tests the ConstraintsProperty coroutines that read, fetch and copy files, with a fake loader and
 * a null audio device placed in the platform. A test first serves the responses it needs, then
 * starts a routine on `runner` and steps the world with Frame() so that the loader can answer.
 * Callbacks write into local variables, which show whether and when a routine reported back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/fakes/FakeHttpLoader.h"
#include "core/ConstraintsProperty.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "backends/null/NullAudioDevice.h"
#include "engine/World.h"
#include "tests/support/CoreFixture.h"

namespace trilane {
namespace {

using test_support::ReadWhole;

// The loader's routines, run on a component of a world the test steps; the world polls
// the fake loader once per frame, and it answers on the first poll after a request.
class FileRoutinesTest : public CoreFixture {
 protected:
  // The loader and the audio device are declared before the world, so they are still alive while
  // it is destroyed.
  FakeHttpLoader loader;
  NullAudioDevice audio;
  World world;
  // Belongs to the world; it is only there to have coroutines started on it.
  Component* runner = nullptr;

  void SetUp() override {
    GetPlatform().loader = &loader;
    GetPlatform().audio = &audio;
    runner = world.CreateObject("runner")->AddComponent<Component>();
  }

  void Frame() { world.Step(1.0f / 60); }

  std::string Packaged(const std::string& name) const { return app.packagedDataUrl() + name; }
};

// No frame is stepped, so the text can only have arrived inside StartCoroutine(). The optional
// tells "never called" from "called with an empty text".
TEST_F(FileRoutinesTest, LoadFileReadsAPlainPathWithinTheStartingCall) {
  const std::string path = folder.Write("Data/list.json", "{\"songs\":[]}");
  std::optional<std::string> text;
  runner->StartCoroutine(ConstraintsProperty::LoadFile(path, [&](std::string t) { text = std::move(t); }));
  EXPECT_EQ(text, "{\"songs\":[]}");
  EXPECT_TRUE(loader.requestedUrls().empty());
}

// The served body starts with the three bytes EF BB BF, which must not reach the callback, since
// the expected text begins at the brace.
TEST_F(FileRoutinesTest, LoadFileOfAUrlCallsBackOnALaterFrame) {
  loader.Serve("http://127.0.0.1:1/list.json", "\xEF\xBB\xBF{\"songs\":[]}");
  std::optional<std::string> text;
  runner->StartCoroutine(
      ConstraintsProperty::LoadFile("http://127.0.0.1:1/list.json", [&](std::string t) { text = std::move(t); }));
  EXPECT_FALSE(text);
  Frame();
  EXPECT_EQ(text, "{\"songs\":[]}") << "the text, without its byte-order mark";
}

// Three different faults: a file that does not exist, a URL nobody serves, and a body of 5 << 20 =
// 5,242,880 spaces plus its JSON frame, which passes the size limit. Each must leave a log line
// that names its source.
TEST_F(FileRoutinesTest, LoadFileFailuresAreLoggedWithoutACallback) {
  ScopedLogCapture log;
  bool called = false;
  runner->StartCoroutine(ConstraintsProperty::LoadFile(folder / "missing.json", [&](std::string) { called = true; }));
  runner->StartCoroutine(ConstraintsProperty::LoadFile("http://127.0.0.1:1/gone.json", [&](std::string) { called = true; }));
  // A song list no real one comes near in size.
  loader.Serve("http://127.0.0.1:1/huge.json", "{\"songs\":[" + std::string(5 << 20, ' ') + "]}");
  runner->StartCoroutine(ConstraintsProperty::LoadFile("http://127.0.0.1:1/huge.json", [&](std::string) { called = true; }));
  // More frames than an answer needs, so a late callback would be noticed too.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(called);
  EXPECT_TRUE(log->ContainsSubstring("missing.json"));
  EXPECT_TRUE(log->ContainsSubstring("http://127.0.0.1:1/gone.json"));
  EXPECT_TRUE(log->ContainsSubstring("http://127.0.0.1:1/huge.json: the body grew past the download's limit"));
}

// The length 6 is given explicitly because the data holds a zero byte, at which a plain C string
// would end. The older copy is longer, 13 bytes, so a remainder of it would show in the
// comparison.
TEST_F(FileRoutinesTest, CopyFileToPathSongCopiesThePackagedBytes) {
  const std::string bytes("ID3\0\x01\xff", 6);
  loader.Serve(Packaged("tutorial.mp3"), bytes);
  folder.Write("Song/tutorial.mp3", "an older copy");
  int callbacks = 0;
  runner->StartCoroutine(ConstraintsProperty::CopyFileToPathSong("tutorial.mp3", [&] { ++callbacks; }));
  EXPECT_EQ(callbacks, 0);
  Frame();
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(ReadWhole(folder / "Song/tutorial.mp3"), bytes);
}

// Unlike LoadFile, this routine calls back on failure as well. A caller therefore can't take the
// callback as proof that the file is there.
TEST_F(FileRoutinesTest, CopyFileToPathSongCallsBackWhenThePackagedFileIsMissing) {
  ScopedLogCapture log;
  int callbacks = 0;
  runner->StartCoroutine(ConstraintsProperty::CopyFileToPathSong("tutorial.json", [&] { ++callbacks; }));
  Frame();
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(log->Contains("ERRORRR"));
  EXPECT_FALSE(std::filesystem::exists(folder / "Song/tutorial.json"));
}

TEST_F(FileRoutinesTest, LoadFileClipHandsTheLoadedFileToTheAudioDevice) {
  loader.Serve("file:///music/a.mp3", "ID3");
  std::shared_ptr<AudioClip> clip;
  bool missingCalledBack = false;
  runner->StartCoroutine(ConstraintsProperty::LoadFileClip("/music/a.mp3", [&](auto c) { clip = std::move(c); }));
  runner->StartCoroutine(ConstraintsProperty::LoadFileClip("/music/b.mp3", [&](auto) { missingCalledBack = true; }));
  Frame();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "/music/a.mp3");
  EXPECT_EQ(&clip->device(), &audio);
  EXPECT_FALSE(missingCalledBack);
}

}  // namespace
}  // namespace trilane
