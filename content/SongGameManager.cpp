#include "content/SongGameManager.h"

#include <memory>

#include "content/ItemGameContainer.h"
#include "content/SongDataContainer.h"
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
// next rewrite of the list (an import) cannot lose the songs it held. The same text is
// kept once; a different one gets the next free name.
void KeepUnreadableList(const std::string& text) {
  FileSystem& files = Files();
  const std::string base = ConstraintsProperty::PathLocalSong() + ".unreadable";
  for (int n = 1;; ++n) {
    const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    if (files.FileExists(aside)) {
      if (Result<std::string> kept = files.ReadFile(aside); !kept || kept.value() != text) continue;
      return;
    }
    if (Status written = files.WriteFile(aside, text); !written) {
      Log::Error("Cannot keep the unreadable song list: " + written.error());
    } else {
      Log::Warning("The local song list could not be read whole; its text is kept in " + aside);
    }
    return;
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
