#include "content/SongDataContainer.h"

#include "content/ItemGameContainer.h"
#include "core/Facilities.h"
#include "engine/Log.h"
#include "platform/PreferenceStore.h"

namespace trilane {

namespace {

// Catalogue step for one song that is not a duplicate: false leaves it out.
bool AdmitOfficialSong(ItemGame& song) {
  if (!SongDataContainer::IsPlainFileName(song.path)) {
    Log::Warning("Song skipped, its path is not a file name: " + song.path);
    return false;
  }
  song.SetPathDefine();
  song.SetPathJsonAndData();
  const std::optional<std::string> stored = Prefs().GetString(StringUtility::PlayerPerfabsSongType + song.path);
  if (stored && !stored->empty()) {
    song.type = *stored;  // already in the store: writing it again would only cost a disk sync per song
  } else {
    song.SetType(song.type);  // first sight: from now on the stored type governs
  }
  return true;
}

}  // namespace

SongDictionary SongDataContainer::DataDecode(std::string_view json) {
  if (json.find("\"songs\"") == std::string_view::npos) return {};
  // The first launch stores the type of every official song: one transaction, one sync.
  ItemGameContainer::Reading reading;
  (void)Prefs().Batch([&] { reading = ItemGameContainer::ReadSongs(json, AdmitOfficialSong); });  // logged by the store
  if (!reading.complete()) Log::Info("Official catalogue: " + reading.error);
  return std::move(reading.songs);
}

Result<std::string> SongDataContainer::DataEncode(const SongDictionary& songList) {
  return Json::Write(SongDataContainer(songList.Values()));
}

// An absolute path starts with "/" (or, written for another system, holds "\\"), so the
// separator test covers it. Without a separator the name is one component, which leaves
// the folder only as "..", or names the folder itself as "." or nothing; dots inside a
// name ("Hello..World.mp3") are an ordinary file's.
bool SongDataContainer::IsPlainFileName(std::string_view path) {
  return path.find_first_of("/\\") == std::string_view::npos && path != ".." && path != "." && !path.empty();
}

}  // namespace trilane
