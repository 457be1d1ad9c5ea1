/*
 * Runs a download as a coroutine that polls its request once a frame. DownloadSongData starts
 * DownloadSong, which reports progress and, when the transfer stalls, hands the callback to
 * LoadSongDataAgain and ends. A finished request from either attempt goes through Conclude, which
 * stores the body and reports the outcome. The attempts share _path, set by the first and reused
 * by the second, and progressDownload, which outside code can read at any time.
 */
#include "content/FileDownloadManager.h"

#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/StringUtility.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/World.h"
#include "platform/FileSystem.h"
#include "platform/HttpLoader.h"

namespace trilane {

namespace {
constexpr char kServerError[] = "Đã xảy ra lỗi từ máy chủ.";
}  // namespace

void FileDownloadManager::Awake() { instance = this; }

void FileDownloadManager::OnDestroy() {
  // A newer manager may have taken over the pointer in its Awake; it must stay registered when an
  // older one goes.
  if (instance == this) instance = nullptr;
}

std::string FileDownloadManager::Extension(bool isFileBin) {
  return isFileBin ? StringUtility::ExtendJson : StringUtility::ExtendMp3;
}

void FileDownloadManager::DownloadSongData(std::string songPath, bool isFileBin, DoneCallback callBack,
                                           ProgressCallback callBackProgress) {
  progressDownload = -1;
  StopCoroutine(_threadDownLoad);
  // Wrapping turns an empty callback into a no-op, so DownloadSong and Conclude can call theirs
  // without a check.
  DoneCallback done = [callBack = std::move(callBack)](bool err) {
    if (callBack) callBack(err);
  };
  ProgressCallback progress = [callBackProgress = std::move(callBackProgress)](float p) {
    if (callBackProgress) callBackProgress(p);
  };
  _threadDownLoad = StartCoroutine(DownloadSong(std::move(songPath), isFileBin, std::move(done), std::move(progress)));
}

bool FileDownloadManager::Store(const HttpRequest& request, const std::string& fileName) {
  const std::string folder = ConstraintsProperty::PathSong();
  const std::string file = folder + fileName;
  // The name comes from the catalogue: it must not lead the file out of the song folder.
  if (!FileSystem::IsInside(folder, file)) {
    Log::Error("Cannot save " + file + ": outside the song folder");
    return false;
  }
  if (Status made = Files().CreateDirectory(folder); !made) {
    Log::Error(made.error());
    return false;
  }
  if (Status written = Files().WriteFile(file, request.bytes()); !written) {
    Log::Error(written.error());
    return false;
  }
  return true;
}

// The request is taken by reference: the awaiting routine owns it and stays suspended until this
// one ends. Success returns early; a request error and a failed Store both fall through to the
// failure call at the bottom.
Routine FileDownloadManager::Conclude(const HttpRequest& request, std::string fileName,
                                      std::vector<std::string> doneLines, DoneCallback callBack) {
  if (!request.hasError()) {
    for (const std::string& line : doneLines) Log::Error(line);
    if (Store(request, fileName)) {
      co_await Seconds{kPauseBeforeSuccess};
      callBack(false);
      progressDownload = -1;
      co_return;
    }
  } else {
    Log::Error(kServerError);
  }
  // A body that could not be stored is a failed download, never a success.
  callBack(true);
  progressDownload = -1;
}

Routine FileDownloadManager::DownloadSong(std::string songPath, bool isFileBin, DoneCallback callBack,
                                          ProgressCallback callBackProgress) {
  const std::string fileName = songPath + Extension(isFileBin);
  const std::string file = ConstraintsProperty::PathSong() + fileName;
  // The old copy goes before the fetch starts, so a failed download leaves no earlier file behind.
  // The folder check keeps a name that leads elsewhere from deleting a file there. A failed delete
  // is logged and the download goes on.
  if (FileSystem::IsInside(ConstraintsProperty::PathSong(), file) && Files().FileExists(file)) {
    if (Status deleted = Files().DeleteFile(file); !deleted) Log::Error(deleted.error());
  }
  float rememberedPercent = 0;
  float stallSeconds = 0;
  _path = ConstraintsProperty::PathDownloadSong() + fileName;
  Log::Error("path " + _path);
  const std::unique_ptr<HttpRequest> request = Loader().Get(_path);
  for (;;) {
    if (request->isDone() || request->hasError()) {
      std::vector<std::string> doneLines{"Done Song", "Save In " + file};
      co_await Conclude(*request, fileName, std::move(doneLines), callBack);
      co_return;
    }
    progressDownload = request->progress();
    callBackProgress(progressDownload);
    const float percent = progressDownload * 100;
    // Compares with the last remembered point, not the last frame, so slow progress adds up. From
    // 10 percent, 12 does not reset the watch, but 12.5 does and becomes the new mark.
    if (percent - rememberedPercent > kAdvancePoints) {
      rememberedPercent = percent;
      stallSeconds = 0;
    }
    stallSeconds += world().time().deltaTime;
    if (stallSeconds > kStallSeconds) {
      // The retry owns the callback from here; this request is dropped with the routine.
      StopCoroutine(_threadDownLoadAgain);
      _threadDownLoadAgain = StartCoroutine(LoadSongDataAgain(songPath, isFileBin, callBack, nullptr));
      co_return;
    }
    co_await NextFrame{};
  }
}

Routine FileDownloadManager::LoadSongDataAgain(std::string songName, bool isFileBin, DoneCallback callBack,
                                               ProgressCallback callBackProgress) {
  const std::string fileName = songName + Extension(isFileBin);
  // Relies on the _path that DownloadSong set before handing over.
  const std::unique_ptr<HttpRequest> request = Loader().Get(_path);
  float elapsed = 0;
  for (;;) {
    // Tested before the time limit, so a request that finishes on the last frame still counts.
    if (request->isDone() || request->hasError()) {
      std::vector<std::string> doneLines{"Done Song Again"};
      co_await Conclude(*request, fileName, std::move(doneLines), callBack);
      co_return;
    }
    progressDownload = request->progress();
    // DownloadSong passes a null callback, so during its retry progress shows in progressDownload
    // alone.
    if (callBackProgress) callBackProgress(progressDownload);
    elapsed += world().time().deltaTime;
    // Counts total time whatever the progress: a retry at 95 percent after 10 seconds still fails,
    // and no further attempt follows.
    if (elapsed > kRetrySeconds) {
      callBack(true);
      progressDownload = -1;
      co_return;
    }
    co_await NextFrame{};
  }
}

}  // namespace trilane
