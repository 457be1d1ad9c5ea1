#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"

namespace trilane {

class HttpRequest;

// Fetches an official song's audio or chart from the content server into the song folder:
// one download at a time, progress every frame, a stall watch that retries once, and a
// success-or-failure callback. The body streams into a temporary file beside its place,
// within the limit of its kind; a song is checked to be one, and only a whole, checked
// body is moved into place (atomically), so a file under a song's name is always a whole
// download. A download asked for by a screen ends, without a callback, when that screen
// is hidden or gone.
class FileDownloadManager : public Component {
 public:
  using DoneCallback = std::function<void(bool err)>;         // err true: the download failed
  using ProgressCallback = std::function<void(float progress)>;  // 0..1

  // The screen a download is for; none for a download nobody leaves (a command line's).
  struct Asker {
    WeakRef<Component> screen;
    bool any = false;
    // The screen that asked is gone or hidden.
    [[nodiscard]] bool Left() const;
  };

  inline static FileDownloadManager* instance = nullptr;  // the last one to wake

  static constexpr float kAdvancePoints = 2;     // percentage points that count as progress
  static constexpr float kStallSeconds = 5;      // first attempt: time without progress before the retry
  static constexpr float kRetrySeconds = 10;     // the retry's whole time limit
  static constexpr float kPauseBeforeSuccess = 0.5f;

  float progressDownload = -1;  // the download in flight, 0..1; -1 when none
  // Whether the content server answered the game's last request to it (a download here, the
  // remote configuration at start-up): a phone in a tunnel, or the server down, leaves the
  // official songs not yet in the song folder unplayable, and the home rows say so. Until a
  // request goes unanswered the server counts as reached.
  bool contentServerReached = true;

  // Starts fetching `songPath` + extension (".json" when isFileBin, else ".mp3"); a first
  // attempt still running is stopped and never calls back. With a `screen`, the download
  // stops when that screen is hidden or destroyed.
  void DownloadSongData(std::string songPath, bool isFileBin, DoneCallback callBack, ProgressCallback callBackProgress,
                        Component* screen = nullptr);

  // The first attempt and the retry, as routines.
  Routine DownloadSong(std::string songPath, bool isFileBin, DoneCallback callBack, ProgressCallback callBackProgress,
                       Asker asker);
  Routine LoadSongDataAgain(std::string songName, bool isFileBin, DoneCallback callBack,
                            ProgressCallback callBackProgress, Asker asker);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The temporary file a body streams into; removed with the attempt unless moved into place.
  class PartFile {
   public:
    explicit PartFile(std::string path) : path_(std::move(path)) {}
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }
    // Moves the file to `target`; false (logged) when it could not.
    [[nodiscard]] bool MoveTo(const std::string& target);

   private:
    std::string path_;
  };

  // The end of an attempt whose request has finished: the body is checked and moved into
  // place and success reported half a second later; an error, or a body that cannot be
  // kept, fails.
  Routine Conclude(const HttpRequest& request, PartFile& part, std::string fileName, bool isFileBin,
                   std::vector<std::string> doneLines, DoneCallback callBack);
  // Starts the request of one attempt at `_path`, its body streaming into `part`.
  [[nodiscard]] std::unique_ptr<HttpRequest> Request(const PartFile& part, bool isFileBin) const;
  // Ends an attempt whose screen has gone: no callback, nothing stored.
  void Abandon();
  void Fail(const DoneCallback& callBack);
  [[nodiscard]] static std::string Extension(bool isFileBin);
  // Whether a name from the catalogue may be stored: inside the song folder, no NUL. Says
  // why not in the log.
  [[nodiscard]] static bool CanStore(const std::string& fileName);
  // Whether the finished body is what its kind must be; says why not in the log.
  [[nodiscard]] static bool Acceptable(const HttpRequest& request, bool isFileBin);

  Coroutine _threadDownLoad;
  Coroutine _threadDownLoadAgain;
  std::string _path;
};

}  // namespace trilane
