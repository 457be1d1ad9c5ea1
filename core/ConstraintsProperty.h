#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ItemGame.h"
#include "core/NoteData.h"
#include "engine/Result.h"
#include "engine/Routine.h"

namespace trilane {

class AudioClip;
class GameObject;

// The process-wide state that carries the chosen song, its chart and the play mode from the
// menus into a level, the game's tuning constants, where its files live, its preference
// accessors and a few small text and folder helpers. Nothing here is reset on a scene
// change.
class ConstraintsProperty {
 public:
  // --- Play state: written by the menus before a level scene loads; the level only reads.
  inline static std::shared_ptr<ItemGame> CurrentSong;
  // The chart of CurrentSong for the current mode, in file order. Loading a chart installs
  // a new list; whoever holds the previous one keeps it unchanged.
  inline static std::shared_ptr<std::vector<NoteData>> CurrentNote;
  inline static std::shared_ptr<std::vector<NoteData>> PreviousNote;
  inline static bool isSlashGame = false;
  // The level plays CurrentNote as the Easy chart made from the song's Normal chart.
  inline static bool isEasyGame = false;
  inline static bool isMakeNoteAndSaving = false;
  inline static int themeNumber = 1;

  // --- Tuning.
  static constexpr float OffTimeAffterContinue = 2.0f;
  static constexpr int TotalTimeCanContinue = 3;
  static constexpr float TimeMoveArrow = 0.2f;
  static constexpr int TimeOutData = 10;
  static constexpr int CurrencyBase = 250;
  inline static bool isAdmin = false;  // developer switch: instant rewards, logged analytics
  static constexpr int layerDefault = 0;
  static constexpr int layerTuto = 9;

  // --- Where files live. Built from the application facts, which are fixed for the life
  // of the process, so each of these answers the same text every time.
  [[nodiscard]] static std::string GetPersistentPath();  // persistent folder + "/"
  [[nodiscard]] static std::string GetStreamingPath();   // URL prefix of the packaged data, ends in "/"
  [[nodiscard]] static std::string PathDownloadSong();   // content server base URL, ends in "/"
  [[nodiscard]] static std::string PathSong();           // persistent + "Song/"
  [[nodiscard]] static std::string PathSongStreaming();  // = GetStreamingPath()
  [[nodiscard]] static std::string PathData();           // persistent + "Data/"
  static constexpr char PathToSaveSongData[] = "Assets/Game/Data/";
  [[nodiscard]] static std::string PathLocalSong();  // PathData() + "localsong.json"
  // The device's storage roots, "|"-separated (through the storage plug-in, in menus/).
  [[nodiscard]] static std::string GetAndroidExternalStoragePath();

  // --- Preferences. A switch is on while its key holds 0; a flag is set when it holds 1.
  [[nodiscard]] static int GetCurrency();
  static void SetCurrency(int value);
  [[nodiscard]] static bool IsMusicOn();
  [[nodiscard]] static bool IsSoundOn();
  [[nodiscard]] static bool IsVibrateOn();
  // The player's audio offset in milliseconds, kept within +-kMaxAudioOffsetMs.
  static constexpr int kMaxAudioOffsetMs = 1000;
  [[nodiscard]] static int GetAudioOffsetMs();
  static void SetAudioOffsetMs(int milliseconds);
  // The difficulty the mode choice offers first: the one the player chose last.
  [[nodiscard]] static bool GetEasyChosen();
  static void SetEasyChosen(bool easy);
  // The best-score key of a song name on a difficulty.
  [[nodiscard]] static std::string BestScoreKey(const std::string& songName, bool easy);
  [[nodiscard]] static bool GetHadUpLoadSong();
  static void SetUpLoadSong();
  [[nodiscard]] static bool GetIntroTuto();
  static void SetIntroTuto();
  [[nodiscard]] static bool GetTutoSlash();
  static void SetTutoSlash();
  [[nodiscard]] static bool GetTutoArcher();
  static void SetTutoArcher();
  [[nodiscard]] static bool GetNotification();
  static void SetNotification();

  // --- Files.
  // Replaces the text of an existing file (UTF-8, no byte-order mark). The new text goes to
  // a temporary file beside it that is then renamed over the old one, so a crash leaves
  // the whole old list or the whole new one. A missing file is an error, as is any failed
  // write; the old file is then untouched.
  static Status WriteFileText(const std::string& path, std::string_view content);
  // The routines below run on the component that starts them and end by calling back.
  // A URL (anything with "://") goes through the HTTP/file loader and calls back on a
  // later frame with the text; a plain path is read at once and calls back before the
  // starting call returns. A failure is logged and there is no callback.
  static Routine LoadFile(std::string filePath, std::function<void(std::string)> callback);
  // Loads a local audio file through the loader and calls back with its clip, which the
  // audio device then decodes (poll the clip's load state). A failure is logged and there
  // is no callback.
  static Routine LoadFileClip(std::string filePath, std::function<void(std::shared_ptr<AudioClip>)> callback);
  // Copies a packaged file into the song folder under the same name, replacing any file
  // there. Calls back in every case: a failed copy is only logged ("ERRORRR" when the
  // packaged file cannot be loaded), and the caller finds the file missing.
  static Routine CopyFileToPathSong(std::string fileName, std::function<void()> callback);

  // --- Charts of imported songs (implemented with the note generator, in content/).
  // Sets CurrentNote to a new empty list and raises isMakeNoteAndSaving, then fills in
  // `song`'s chart: the one in the save record when there is one, else the one generated
  // from its audio. A generated chart is added to the save record whenever the analysis
  // found a strong onset, even if every one of them fell in the lead-in (the song then
  // keeps an empty chart). In every case the routine ends with CurrentSong = `song` and
  // isMakeNoteAndSaving lowered; a file that cannot be decoded or has no strong onset is
  // only logged, stores nothing and leaves CurrentNote empty. `percentProcessed` (may be
  // empty) hears the analysis progress, 0 to 1, once per frame.
  static Routine MakeNoteAndSave(std::shared_ptr<ItemGame> song, std::function<void(float)> percentProcessed);

  // --- Text and folder helpers.
  // `path` with every ".mp3" removed (case-sensitive, one left-to-right pass).
  [[nodiscard]] static std::string PathDefine(std::string_view path);
  // A device file name made readable: extension ".mp3"/".MP3" dropped, "-", "_" and ","
  // turned into spaces, then cut to `length` characters.
  [[nodiscard]] static std::string FileNameToTitle(std::string_view name, int length);
  // `str` when it is at most `length` characters (UTF-16 units) long, else its first
  // `length` characters followed by "...".
  [[nodiscard]] static std::string TruncateString(std::string_view str, int length);
  // False when the folder does not exist or listing its subfolders fails.
  [[nodiscard]] static bool CanReadDirectory(const std::string& directory);
  // The render layer of `object` and of every descendant, hidden ones included.
  static void SetLayerRecursively(GameObject* object, int layerNumber);
};

}  // namespace trilane
