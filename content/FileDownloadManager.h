#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Routine.h"

namespace trilane {

class HttpRequest;

// Fetches an official song's audio or chart from the content server into the song folder:
// one download at a time, progress every frame, a stall watch that retries once, and a
// success-or-failure callback. The body is stored only once it has fully arrived, through
// the file system's atomic write (a temporary file in the song folder renamed into place),
// so a file under a song's name is always a whole download.
class FileDownloadManager : public Component {
 public:
  using DoneCallback = std::function<void(bool err)>;         // err true: the download failed
  using ProgressCallback = std::function<void(float progress)>;  // 0..1

  inline static FileDownloadManager* instance = nullptr;  // the last one to wake

  static constexpr float kAdvancePoints = 2;     // percentage points that count as progress
  static constexpr float kStallSeconds = 5;      // first attempt: time without progress before the retry
  static constexpr float kRetrySeconds = 10;     // the retry's whole time limit
  static constexpr float kPauseBeforeSuccess = 0.5f;

  float progressDownload = -1;  // the download in flight, 0..1; -1 when none

  // Starts fetching `songPath` + extension (".json" when isFileBin, else ".mp3"); a first
  // attempt still running is stopped and never calls back.
  void DownloadSongData(std::string songPath, bool isFileBin, DoneCallback callBack, ProgressCallback callBackProgress);

  // The first attempt and the retry, as routines.
  Routine DownloadSong(std::string songPath, bool isFileBin, DoneCallback callBack, ProgressCallback callBackProgress);
  Routine LoadSongDataAgain(std::string songName, bool isFileBin, DoneCallback callBack, ProgressCallback callBackProgress);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The end of an attempt whose request has finished: the body is stored and success
  // reported half a second later; an error, or a body that cannot be stored, fails.
  Routine Conclude(const HttpRequest& request, std::string fileName, std::vector<std::string> doneLines,
                   DoneCallback callBack);
  [[nodiscard]] static std::string Extension(bool isFileBin);
  // Writes the finished request's body under the song folder; false when it could not.
  [[nodiscard]] static bool Store(const HttpRequest& request, const std::string& fileName);

  Coroutine _threadDownLoad;
  Coroutine _threadDownLoadAgain;
  std::string _path;
};

}  // namespace trilane
