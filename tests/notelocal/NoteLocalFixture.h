#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/nrbf/NrbfSerializer.h"
#include "content/CoreData.h"
#include "core/ConstraintsProperty.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/Platform.h"
#include "tests/support/CoreFixture.h"

namespace trilane {

// A world with the save record's owner over a temporary persistent folder, and one
// imported song to chart. Derived fixtures install a loader, a decoder and an onset
// analysis; the world goes before they do.
class NoteLocalFixture : public CoreFixture {
 protected:
  NoteLocalFixture() {
    GetPlatform().serializer = &serializer;
    song->path = folder / "music/First Song.mp3";
    song->name = "First Song";
    song->isLocalSong = true;
  }

  void SetUp() override {
    ResetPlayState();
    world.emplace();
    world->CreateObject("CoreData")->AddComponent<CoreData>();
    runner = world->CreateObject("runner")->AddComponent<Component>();
  }
  void TearDown() override {
    world.reset();
    ResetPlayState();
  }

  void Start(std::function<void(float)> percentProcessed = {}) {
    runner->StartCoroutine(ConstraintsProperty::MakeNoteAndSave(song, std::move(percentProcessed)));
  }
  void Frame() { world->Step(1.0f / 60); }
  // Frames until `done` holds, at most `maxFrames`; false if it never did.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 20) {
    for (int frame = 0; frame < maxFrames && !done(); ++frame) Frame();
    return done();
  }
  bool RunToEnd(int maxFrames = 20) {
    return RunUntil([] { return !ConstraintsProperty::isMakeNoteAndSaving; }, maxFrames);
  }

  [[nodiscard]] std::string Url() const { return "file://" + song->path; }
  [[nodiscard]] static SongsNotes& Record() { return CoreData::GetPlayerData()->GetSongsNotes(); }
  void WriteSave(const SongsNotes& songs) { folder.Write("UserData.data", serializer.Serialize(songs).value()); }

  [[nodiscard]] static std::vector<float> Times(const std::vector<NoteData>& notes) {
    std::vector<float> times;
    for (const NoteData& note : notes) times.push_back(note.timeAppear);
    return times;
  }
  [[nodiscard]] static NoteData NoteAt(float time) {
    NoteData note;
    note.timeAppear = time;
    return note;
  }

  NrbfSerializer serializer;
  ScopedLogCapture log;
  std::optional<World> world;
  Component* runner = nullptr;
  std::shared_ptr<ItemGame> song = std::make_shared<ItemGame>();

 private:
  static void ResetPlayState() {
    ConstraintsProperty::CurrentSong.reset();
    ConstraintsProperty::CurrentNote.reset();
    ConstraintsProperty::isMakeNoteAndSaving = false;
  }
};

}  // namespace trilane
