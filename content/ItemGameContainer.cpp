/*
 * Turns song list JSON into a dictionary of songs looked up by path, and turns such a dictionary
 * back into text for the local list file. All reading goes through one walk, which JsonDecode runs
 * without a filter. Saving encodes the songs first and touches the disk only once the whole text
 * exists. Failures travel as values: a reading carries its error beside the songs gathered before
 * it, and a write returns a Status.
 */
#include "content/ItemGameContainer.h"

#include <memory>

#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "engine/Log.h"
#include "platform/FileSystem.h"

namespace trilane {

namespace {

constexpr char kSongsMember[] = "songs";

// A negative price would pay the buyer: the song is kept as if the list gave no price.
void RefuseNegativePrice(ItemGame& song) {
  if (song.currency >= 0) return;
  Log::Warning("Price refused, it is below 0: " + song.path + " (" + std::to_string(song.currency) + ")");
  song.currency = 0;
}

}  // namespace

ItemGameContainer::Reading ItemGameContainer::ReadSongs(std::string_view json, const Admit& admit) {
  Reading reading;
  Result<JsonValue> document = ParseJson(json);
  if (!document) {
    reading.error = document.error();
    return reading;
  }
  const JsonValue& root = document.value();
  if (!root.is_object()) {
    reading.error = "a song list is a JSON object";
    return reading;
  }
  const auto list = root.find(kSongsMember);
  if (list == root.end()) return reading;
  if (!list->is_array()) {
    reading.error = "songs: expected an array";
    return reading;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto song = std::make_shared<ItemGame>();
    if (Status read = Json::ReadValue((*list)[i], *song); !read) {
      reading.error = "songs[" + std::to_string(i) + "]: " + read.error();
      return reading;
    }
    // Only songs already added count as seen: when admit turned down the first record of a path, a
    // later record with the same path is offered to admit again.
    if (reading.songs.Contains(song->path)) {
      Log::Info("Duplicate: " + song->path);
      continue;
    }
    // Comes before admit, so a filter that looks at the price meets 0 where the list had -5.
    RefuseNegativePrice(*song);
    if (admit && !admit(*song)) continue;
    reading.songs.Add(std::move(song));
  }
  return reading;
}

ItemGameContainer::Reading ItemGameContainer::JsonDecode(std::string_view json) { return ReadSongs(json, nullptr); }

Result<std::string> ItemGameContainer::JsonEncode(const SongDictionary& songList) {
  return Json::Write(ItemGameContainer(songList.Values()));
}

Status ItemGameContainer::WriteLocalList(const SongDictionary& songList) {
  const std::string path = ConstraintsProperty::PathLocalSong();
  Result<std::string> text = JsonEncode(songList);
  // Each step below runs only while this status is good, so text that failed to encode leaves the
  // file untouched.
  Status written = text ? Status::Ok() : Status::Failure("cannot write " + path + ": " + text.error());
  if (written && Files().FileExists(path)) {
    written = ConstraintsProperty::WriteFileText(path, text.value());
  } else if (written) {
    written = Files().CreateDirectory(ConstraintsProperty::PathData());
    if (written) written = Files().WriteFile(path, text.value());
  }
  if (!written) Log::Error("The local song list was not saved: " + written.error());
  return written;
}

}  // namespace trilane
