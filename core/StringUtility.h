#pragma once

namespace trilane {

// Every preference key and fixed user-interface text of the game, in one table.
class StringUtility {
 public:
  static constexpr char PrefixDataArcher[] = "Archer";
  static constexpr char SuggestSongVideo[] = "Watch a video";
  static constexpr char SuggestCurrencyVideo[] = "Unlock by coin";
  static constexpr char SuggestLocalSong[] = "Local song";
  static constexpr char TypeSongOpen[] = "Open";
  static constexpr char TypeSongVideo[] = "Video";
  static constexpr char TypeSongCurrency[] = "Currency";
  static constexpr char TypeSongUpload[] = "UpLoad";
  static constexpr char PlayerPerfabsSongType[] = "TypeSong";
  static constexpr char PlayerPerfabsUploadSong[] = "UploadSong";
  static constexpr char PlayerPerfabsStar[] = "Star";
  // Easy's stars and best scores sit beside Normal's, under these prefixes.
  static constexpr char PlayerPerfabsStarEasy[] = "StarEasy";
  static constexpr char PlayerPerfabsKeyBestScoreEasy[] = "PlayerBestScoreEasy";
  // string: the accent strength of each note of an imported song's chart, by song path.
  static constexpr char PlayerPerfabsNoteAccents[] = "NoteAccents";
  // int, default 0: the difficulty the player last chose, 1 for Easy, 0 for Normal.
  static constexpr char PlayerPerfabsKeyDifficulty[] = "PlayDifficulty";
  static constexpr char DifficultyEasy[] = "EASY";
  static constexpr char DifficultyNormal[] = "NORMAL";
  static constexpr char PlayerPerfabsTimeToShowAdsIos[] = "TimePassIosAds";
  static constexpr char NotifyAds[] = "Video close to early or error!";
  static constexpr char NotifyCurrency[] = "Enough currency!";
  static constexpr char NotifyErrorDownloadSong[] = "ERROR DOWNLOAD SONG";
  static constexpr char NotifyErrorDownloadData[] = "ERROR DOWNLOAD DATA";
  static constexpr char PlayerPerfabsKeyCurrency[] = "PlayerCurrency";
  static constexpr char LabelAddLocalSong[] = "Play my song";
  static constexpr char ExtendJson[] = ".json";
  static constexpr char ExtendMp3[] = ".mp3";
  static constexpr char PlayerPerfabsKeyMusic[] = "Music";
  static constexpr char PlayerPerfabsKeySound[] = "Sound";
  static constexpr char PlayerPerfabsKeyVibrate[] = "Vibrate";
  // int, default 0: milliseconds the player hears the sound after the game plays it (set by
  // the audio calibration); the device's own buffer is added to it, not stored in it.
  static constexpr char PlayerPerfabsKeyAudioOffsetMs[] = "AudioOffsetMs";
  static constexpr char PlayerPerfabsKeyEffect[] = "PlayerEff";
  static constexpr char PlayerPerfabsKeyActiveEff[] = "PlayerActiveEff";
  // A key prefix: ResultPanel appends the song's name, so a song named Moon uses
  // "PlayerBestScoreMoon" and two songs of the same name share one best score.
  static constexpr char PlayerPerfabsKeyBestScore[] = "PlayerBestScore";
  static constexpr char PlayerPerfabsKeyCurrentClick[] = "SongCurrentClick";
  static constexpr char PlayerPerfabsKeyFirstTime[] = "FirstTime";
  static constexpr char TutorialIntro[] = "TutorialIntro";
  static constexpr char TutorialSlash[] = "TutorialSlash";
  static constexpr char TutorialArcher[] = "TutorialArcher";
  static constexpr char TutoSlashStep1[] = "Enemy Here";
  static constexpr char TutoSlashStep2[] = "When Enemy Move Near The Player";
  static constexpr char TutoSlashStep3[] = "Hold And Drag Left!";
  static constexpr char TutoArcherStep2[] = "When Enemy Move Near The Circle";
  static constexpr char TutoArcherStep3[] = "Tap To Icon To Shoot!";
  static constexpr char PlayerPerfabsSetNotifycation[] = "SetNotifycation";
  static constexpr char TapToSkip[] = "TAP TO SKIP";
  static constexpr char TapToStart[] = "TAP TO START";
};

}  // namespace trilane
