/*
 * Builds the game's folder paths and URLs from the platform's base locations and maps player
 * settings to integers in the preference store. No setting is cached here: each getter reads the
 * store again, so a change shows at the next call. Two opposite conventions are in use, switches
 * that are on at 0 and flags that are set at 1, and a key must keep to one of them.
 */
#include "core/ConstraintsProperty.h"

#include <algorithm>

#include "core/Facilities.h"
#include "core/StringUtility.h"
#include "platform/ApplicationFacts.h"
#include "platform/PreferenceStore.h"

namespace trilane {

namespace {

// A stored 0 means on, so a switch the player has never touched, which reads as the default 0, is
// on.
bool IsSwitchOn(const char* key) { return Prefs().GetInt(key, 0) == 0; }
// Only an exact 1 counts as set; a missing key reads as 0 and so as not set.
bool IsFlagSet(const char* key) { return Prefs().GetInt(key, 0) == 1; }
void SetFlag(const char* key) { (void)Prefs().SetInt(key, 1); }  // the store logs a failed write

}  // namespace

// Ends in "/", and so do the folder paths built on it, so a file name is appended directly, as
// PathLocalSong does.
std::string ConstraintsProperty::GetPersistentPath() { return App().persistentDataPath() + "/"; }
std::string ConstraintsProperty::GetStreamingPath() { return App().packagedDataUrl(); }
std::string ConstraintsProperty::PathDownloadSong() { return App().contentBaseUrl(); }
std::string ConstraintsProperty::PathSong() { return GetPersistentPath() + "Song/"; }
std::string ConstraintsProperty::PathSongStreaming() { return GetStreamingPath(); }
std::string ConstraintsProperty::PathData() { return GetPersistentPath() + "Data/"; }
std::string ConstraintsProperty::PathLocalSong() { return PathData() + "localsong.json"; }

// CurrencyBase is what a player has until the first SetCurrency; a stored 0 is returned as 0, not
// replaced by it.
int ConstraintsProperty::GetCurrency() { return Prefs().GetInt(StringUtility::PlayerPerfabsKeyCurrency, CurrencyBase); }
void ConstraintsProperty::SetCurrency(int value) { (void)Prefs().SetInt(StringUtility::PlayerPerfabsKeyCurrency, value); }

bool ConstraintsProperty::IsMusicOn() { return IsSwitchOn(StringUtility::PlayerPerfabsKeyMusic); }
bool ConstraintsProperty::IsSoundOn() { return IsSwitchOn(StringUtility::PlayerPerfabsKeySound); }
bool ConstraintsProperty::IsVibrateOn() { return IsSwitchOn(StringUtility::PlayerPerfabsKeyVibrate); }

int ConstraintsProperty::GetAudioOffsetMs() {
  // Clamped on reading as well as on writing, so a stored value outside the limits still cannot
  // reach the caller.
  return std::clamp(Prefs().GetInt(StringUtility::PlayerPerfabsKeyAudioOffsetMs, 0), -kMaxAudioOffsetMs, kMaxAudioOffsetMs);
}

void ConstraintsProperty::SetAudioOffsetMs(int milliseconds) {
  (void)Prefs().SetInt(StringUtility::PlayerPerfabsKeyAudioOffsetMs,
                       std::clamp(milliseconds, -kMaxAudioOffsetMs, kMaxAudioOffsetMs));  // the store logs a failed write
}

bool ConstraintsProperty::GetEasyChosen() { return IsFlagSet(StringUtility::PlayerPerfabsKeyDifficulty); }
// Writes 0 as well as 1, since this choice can be taken back, while SetFlag can only raise a flag.
void ConstraintsProperty::SetEasyChosen(bool easy) { (void)Prefs().SetInt(StringUtility::PlayerPerfabsKeyDifficulty, easy ? 1 : 0); }

std::string ConstraintsProperty::BestScoreKey(const std::string& songName, bool easy) {
  // The two difficulties have different prefixes, so one song keeps two separate best scores.
  return (easy ? StringUtility::PlayerPerfabsKeyBestScoreEasy : StringUtility::PlayerPerfabsKeyBestScore) + songName;
}

bool ConstraintsProperty::GetHadUpLoadSong() { return IsFlagSet(StringUtility::PlayerPerfabsUploadSong); }
void ConstraintsProperty::SetUpLoadSong() { SetFlag(StringUtility::PlayerPerfabsUploadSong); }
bool ConstraintsProperty::GetIntroTuto() { return IsFlagSet(StringUtility::TutorialIntro); }
void ConstraintsProperty::SetIntroTuto() { SetFlag(StringUtility::TutorialIntro); }
bool ConstraintsProperty::GetTutoSlash() { return IsFlagSet(StringUtility::TutorialSlash); }
void ConstraintsProperty::SetTutoSlash() { SetFlag(StringUtility::TutorialSlash); }
bool ConstraintsProperty::GetTutoArcher() { return IsFlagSet(StringUtility::TutorialArcher); }
void ConstraintsProperty::SetTutoArcher() { SetFlag(StringUtility::TutorialArcher); }
bool ConstraintsProperty::GetNotification() { return IsFlagSet(StringUtility::PlayerPerfabsSetNotifycation); }
void ConstraintsProperty::SetNotification() { SetFlag(StringUtility::PlayerPerfabsSetNotifycation); }

}  // namespace trilane
