#include "content/SongGameManager.h"

#include <memory>

#include "content/ItemGameContainer.h"
#include "content/SongDataContainer.h"
#include "content/UnreadableFiles.h"
#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/SONGTYPE.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/FileSystem.h"

namespace trilane {

namespace {

// Keeps the text of a local song list that could not be read whole next to it, so the
// next rewrite of the list (an import) cannot lose the songs it held.
void KeepUnreadableList(const std::string& text) {
  Result<std::string> aside = UnreadableFiles::KeepCopy(ConstraintsProperty::PathLocalSong(), text);
  if (!aside) {
    Log::Error("Cannot keep the unreadable song list: " + aside.error());
  } else {
    Log::Warning("The local song list could not be read whole; its text is kept in " + aside.value());
  }
}

}  // namespace

void SongGameManager::Awake() {
  if (instance && instance != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  world().DontDestroyOnLoad(gameObject());
}

void SongGameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SongGameManager::GetSongList(const LoadComplete& onLoadComplete) { AddLocalSong(onLoadComplete); }

void SongGameManager::AddLocalSong(const LoadComplete& onLoadComplete) {
  songs.Clear();
  songs.Add(std::make_shared<ItemGame>(StringUtility::LabelAddLocalSong, StringUtility::LabelAddLocalSong, 0,
                                       ToString(SONGTYPE::UpLoad), 0, false));
  const std::string listPath = ConstraintsProperty::PathLocalSong();
  if (Files().FileExists(listPath)) {
    Log::Error("Path " + listPath);
    // A plain path: the routine reads the file and calls back before it returns.
    StartCoroutine(ConstraintsProperty::LoadFile(listPath, [this](std::string text) { TakeLocalList(text); }));
    ShowLocalSongsNewestFirst();
  }
  AddOfficeSong(onLoadComplete);
}

void SongGameManager::TakeLocalList(const std::string& text) {
  ItemGameContainer::Reading reading = ItemGameContainer::JsonDecode(text);
  if (!reading.complete()) {
    Log::Info("Local song list: " + reading.error);
    KeepUnreadableList(text);
  }
  songsLocalSong = std::move(reading.songs);
}

void SongGameManager::ShowLocalSongsNewestFirst() {
  const FileSystem& files = Files();
  for (auto song = songsLocalSong.rbegin(); song != songsLocalSong.rend(); ++song) {
    if (files.FileExists((*song)->path)) ShowRow(*song);
  }
}

// A path already shown (a local song named like the import entry, an official song named
// like a local one) keeps its first row.
void SongGameManager::ShowRow(const SongDictionary::Song& song) {
  if (!songs.Add(song)) Log::Info("Duplicate: " + song->path);
}

void SongGameManager::AddOfficeSong(const LoadComplete& onLoadComplete) {
  songOfficeSong = SongDataContainer::DataDecode(officialCatalogue);
  for (const SongDictionary::Song& song : songOfficeSong) ShowRow(song);
  if (onLoadComplete) onLoadComplete();
}

SongDictionary SongGameManager::GetSongFollowType(const std::string& type) const {
  SongDictionary found;
  for (const SongDictionary::Song& song : songOfficeSong) {
    if (song->type == type) found.Add(song);
  }
  return found;
}

SongDictionary::Song SongGameManager::GetSongFollowPath(const std::string& path) const { return songs.Find(path); }

}  // namespace trilane
