/*
 * Derives a song's file paths and preference keys from its path, and loads its chart into the
 * shared play state. SetPathDefine comes first, then SetPathJsonAndData, then GetNote, which reads
 * the paths they filled in. ConstraintsProperty::isSlashGame selects the chart at the moment of
 * each call.
 */
#include "core/ItemGame.h"

#include <memory>
#include <vector>

#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/SongJson.h"
#include "engine/Log.h"
#include "platform/FileSystem.h"
#include "platform/PreferenceStore.h"

namespace trilane {

namespace {

std::string TypeKey(const std::string& path) { return StringUtility::PlayerPerfabsSongType + path; }
// For "a.mp3" the keys are "Stara.mp3" and "StarEasya.mp3", so the two difficulties never
// overwrite each other.
std::string StarKey(const std::string& path, bool easy) {
  return (easy ? StringUtility::PlayerPerfabsStarEasy : StringUtility::PlayerPerfabsStar) + path;
}

std::string SlashChartPath(const std::string& pathDefine) {
  return ConstraintsProperty::PathSong() + pathDefine + StringUtility::ExtendJson;
}

std::string ArcherChartPath(const std::string& pathDefine) {
  return ConstraintsProperty::PathSong() + StringUtility::PrefixDataArcher + pathDefine + StringUtility::ExtendJson;
}

}  // namespace

ItemGame::ItemGame(std::string path_, std::string name_, int currency_, std::string type_, int theme_,
                   bool isLocalSong_)
    : path(std::move(path_)), name(std::move(name_)), currency(currency_), theme(theme_), isLocalSong(isLocalSong_) {
  // Uses the member path, as path_ has been moved from by now. A song listed as "Currency" but
  // stored as "Open" comes up open.
  type = Prefs().GetString(TypeKey(path)).value_or(std::move(type_));
  if (isLocalSong) pathMp3 = path;
}

void ItemGame::SetPathDefine() { pathDefine = ConstraintsProperty::PathDefine(path); }

void ItemGame::SetPathJsonAndData() {
  // Replaces whatever pathMp3 held, including the device path the constructor gives a local song.
  pathMp3 = ConstraintsProperty::PathSong() + pathDefine + StringUtility::ExtendMp3;
  pathJson = SlashChartPath(pathDefine);
  pathJsonArcher = ArcherChartPath(pathDefine);
}

// Needs only path, so it works before the path setters have run.
bool ItemGame::CheckDownloadSong() const { return Files().FileExists(ConstraintsProperty::PathSong() + path); }

bool ItemGame::CheckDownloadData() const {
  // Built from pathDefine rather than pathJson, so SetPathDefine alone is enough beforehand.
  const std::string chart =
      ConstraintsProperty::isSlashGame ? SlashChartPath(pathDefine) : ArcherChartPath(pathDefine);
  return Files().FileExists(chart);
}

// Ignores the current mode: audio with only an Archer chart passes even while isSlashGame is set.
bool ItemGame::PlayableWithoutNetwork() const {
  return CheckDownloadSong() &&
         (Files().FileExists(SlashChartPath(pathDefine)) || Files().FileExists(ArcherChartPath(pathDefine)));
}

Status ItemGame::GetNote() const {
  Result<SongJson> chart = SongJson::ReadFile(ConstraintsProperty::isSlashGame ? pathJson : pathJsonArcher);
  if (!chart) {
    Log::Error("Cannot load the chart of " + path + ": " + chart.error());
    // Returns before CurrentNote is touched, which keeps the earlier chart in place.
    return Status::Failure(chart.error());
  }
  // A reference, so the notes can be moved out below; their count is logged before that.
  std::vector<NoteData>& notes = chart.value().noteDatas;
  Log::Error("Total Note " + std::to_string(notes.size()));
  // A fresh list: whoever holds the previous chart (a level being left) keeps it intact.
  ConstraintsProperty::CurrentNote = std::make_shared<std::vector<NoteData>>(std::move(notes));
  return Status::Ok();
}

// The type in memory changes even when the write fails, so a caller that needs both to agree must
// restore it, as CoinPurchase::UnlockSong does.
void ItemGame::SetType(const std::string& newType) {
  (void)Prefs().SetString(TypeKey(path), newType);  // the store logs a failed write
  type = newType;
}

void ItemGame::SetStar(int number, bool easy) const { (void)Prefs().SetInt(StarKey(path, easy), number); }

// A song with no stored stars reads as 0.
int ItemGame::GetStar(bool easy) const { return Prefs().GetInt(StarKey(path, easy), 0); }

void ItemGame::SetCurrentClick() const { (void)Prefs().SetString(StringUtility::PlayerPerfabsKeyCurrentClick, path); }

// Empty until a song has been selected once.
std::optional<std::string> ItemGame::GetCurrentClick() {
  return Prefs().GetString(StringUtility::PlayerPerfabsKeyCurrentClick);
}

}  // namespace trilane
