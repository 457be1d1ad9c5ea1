/*
 * Fetches a song's MP3 or JSON chart over HTTP into the song folder and reports the outcome
 * through a callback whose argument is true on failure. DownloadSongData starts the DownloadSong
 * routine, which polls its request frame by frame and hands over to LoadSongDataAgain when
 * progress stalls. Both write the body to a temporary file owned by a PartFile and end in
 * Conclude, which checks the result and moves the file to its final name. The routines share
 * progressDownload, which is -1 when nothing is under way, and contentServerReached.
 */
#include "content/FileDownloadManager.h"

#include "content/SongFileCheck.h"
#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/StringUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/World.h"
#include "platform/FileSystem.h"
#include "platform/HttpLoader.h"

namespace trilane {

namespace {
constexpr char kServerError[] = "Đã xảy ra lỗi từ máy chủ.";
}  // namespace

// A download started without a screen has `any` false and so runs to its end. With one, a
// destroyed screen and an inactive one count alike as gone.
bool FileDownloadManager::Asker::Left() const {
  const Component* asking = screen.Get();
  return any && (!asking || !asking->gameObject().activeInHierarchy());
}

// An empty path means MoveTo has handed the file over. Otherwise the partial body is deleted here,
// whichever way the routine ended.
FileDownloadManager::PartFile::~PartFile() {
  if (path_.empty()) return;
  if (Status removed = Files().DeleteFile(path_); !removed) Log::Error(removed.error());
}

bool FileDownloadManager::PartFile::MoveTo(const std::string& target) {
  if (Status moved = Files().MoveFile(path_, target); !moved) {
    Log::Error(moved.error());
    return false;
  }
  // Without this the destructor would try to delete the path just moved. After a failed move the
  // path stays set, so the temporary file is still cleaned up.
  path_.clear();
  return true;
}

void FileDownloadManager::Awake() { instance = this; }

// A newer manager may already have taken `instance` in its Awake; it must not be cleared by the
// old one's end.
void FileDownloadManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::string FileDownloadManager::Extension(bool isFileBin) {
  return isFileBin ? StringUtility::ExtendJson : StringUtility::ExtendMp3;
}

void FileDownloadManager::DownloadSongData(std::string songPath, bool isFileBin, DoneCallback callBack,
                                           ProgressCallback callBackProgress, Component* screen) {
  progressDownload = -1;
  StopCoroutine(_threadDownLoad);
  // The wrappers let the routines call both callbacks without testing for empty ones.
  DoneCallback done = [callBack = std::move(callBack)](bool err) {
    if (callBack) callBack(err);
  };
  ProgressCallback progress = [callBackProgress = std::move(callBackProgress)](float p) {
    if (callBackProgress) callBackProgress(p);
  };
  _threadDownLoad = StartCoroutine(DownloadSong(std::move(songPath), isFileBin, std::move(done), std::move(progress),
                                                Asker{WeakRef<Component>(screen), screen != nullptr}));
}

bool FileDownloadManager::CanStore(const std::string& fileName) {
  const std::string folder = ConstraintsProperty::PathSong();
  const std::string file = folder + fileName;
  // The name comes from the catalogue: it must not lead the file out of the song folder,
  // nor end early at a NUL and name another file.
  if (fileName.find('\0') != std::string::npos || !FileSystem::IsInside(folder, file)) {
    Log::Error("Cannot save " + file + ": outside the song folder");
    return false;
  }
  if (Status made = Files().CreateDirectory(folder); !made) {
    Log::Error(made.error());
    return false;
  }
  return true;
}

// The body goes to the part file, so for a song the first kHeadBytes are also asked for in memory,
// where Acceptable inspects them. A chart needs none.
std::unique_ptr<HttpRequest> FileDownloadManager::Request(const PartFile& part, bool isFileBin) const {
  HttpGetOptions options;
  options.maxBytes = isFileBin ? DownloadLimits::kChart : DownloadLimits::kSong;
  options.bodyFile = part.path();
  options.headBytes = isFileBin ? 0 : SongFileCheck::kHeadBytes;
  return Loader().Get(_path, options);
}

bool FileDownloadManager::Acceptable(const HttpRequest& request, bool isFileBin) {
  if (isFileBin) return true;  // a chart is read, and dropped when it does not read, before a level
  const Status song = SongFileCheck::Check(request.bytes(), request.bytesReceived());
  if (!song) Log::Error("The download of " + request.url() + " is not a song: " + song.error());
  return song.ok();
}

void FileDownloadManager::Fail(const DoneCallback& callBack) {
  callBack(true);
  progressDownload = -1;
}

// The callback is deliberately left uncalled, since the screen that would receive it is gone.
void FileDownloadManager::Abandon() {
  Log::Info("Download stopped, its screen is gone: " + _path);
  progressDownload = -1;
}

// `request` and `part` are references into the calling routine's frame, so the caller must await
// this before it returns. A 404 leaves contentServerReached true; an error with response code 0
// makes it false.
Routine FileDownloadManager::Conclude(const HttpRequest& request, PartFile& part, std::string fileName,
                                      bool isFileBin, std::vector<std::string> doneLines, DoneCallback callBack) {
  // An error status is an answer; only a request that got none says the server is out of reach.
  contentServerReached = !request.hasError() || request.responseCode() != 0;
  if (request.hasError()) {
    Log::Error(kServerError);
    Log::Error("The download of " + request.url() + " failed: " + request.error());
  } else if (Acceptable(request, isFileBin)) {
    for (const std::string& line : doneLines) Log::Error(line);
    // The body gets its final name only after passing the check, and it is already in place during
    // the pause before the callback.
    if (part.MoveTo(ConstraintsProperty::PathSong() + fileName)) {
      co_await Seconds{kPauseBeforeSuccess};
      callBack(false);
      progressDownload = -1;
      co_return;
    }
  }
  // A body that could not be kept is a failed download, never a success.
  Fail(callBack);
}

Routine FileDownloadManager::DownloadSong(std::string songPath, bool isFileBin, DoneCallback callBack,
                                          ProgressCallback callBackProgress, Asker asker) {
  const std::string fileName = songPath + Extension(isFileBin);
  const std::string file = ConstraintsProperty::PathSong() + fileName;
  // Only the URL uses the escaped name; the file on disk keeps the plain one.
  _path = ConstraintsProperty::PathDownloadSong() + HttpLoader::EscapePath(fileName);
  // Must come before the deletion below, which would otherwise act on a path outside the song
  // folder.
  if (!CanStore(fileName)) {
    Fail(callBack);
    co_return;
  }
  if (Files().FileExists(file)) {
    if (Status deleted = Files().DeleteFile(file); !deleted) Log::Error(deleted.error());
  }
  float rememberedPercent = 0;
  float stallSeconds = 0;
  Log::Error("path " + _path);
  // Declared before the request, so it is destroyed after it: the request ends first, then its
  // file is deleted.
  PartFile part(Files().TemporaryPathFor(file));
  const std::unique_ptr<HttpRequest> request = Request(part, isFileBin);
  for (;;) {
    // Checked before completion, so a body that finishes after the screen has gone is dropped.
    if (asker.Left()) {
      Abandon();
      co_return;
    }
    if (request->isDone() || request->hasError()) {
      std::vector<std::string> doneLines{"Done Song", "Save In " + file};
      co_await Conclude(*request, part, fileName, isFileBin, std::move(doneLines), callBack);
      co_return;
    }
    progressDownload = request->progress();
    callBackProgress(progressDownload);
    const float percent = progressDownload * 100;
    // Compared with the last remembered percentage, not the previous frame's, so slow progress
    // adds up until it passes kAdvancePoints and restarts the stall clock.
    if (percent - rememberedPercent > kAdvancePoints) {
      rememberedPercent = percent;
      stallSeconds = 0;
    }
    stallSeconds += world().time().deltaTime;
    if (stallSeconds > kStallSeconds) {
      // The retry owns the callback from here; this request and its file go with the routine.
      StopCoroutine(_threadDownLoadAgain);
      // The retry gets no progress callback; from here progress shows only in progressDownload.
      _threadDownLoadAgain = StartCoroutine(LoadSongDataAgain(songPath, isFileBin, callBack, nullptr, asker));
      co_return;
    }
    co_await NextFrame{};
  }
}

Routine FileDownloadManager::LoadSongDataAgain(std::string songName, bool isFileBin, DoneCallback callBack,
                                               ProgressCallback callBackProgress, Asker asker) {
  const std::string fileName = songName + Extension(isFileBin);
  PartFile part(Files().TemporaryPathFor(ConstraintsProperty::PathSong() + fileName));
  const std::unique_ptr<HttpRequest> request = Request(part, isFileBin);
  float elapsed = 0;
  for (;;) {
    if (asker.Left()) {
      Abandon();
      co_return;
    }
    if (request->isDone() || request->hasError()) {
      std::vector<std::string> doneLines{"Done Song Again"};
      co_await Conclude(*request, part, fileName, isFileBin, std::move(doneLines), callBack);
      co_return;
    }
    progressDownload = request->progress();
    if (callBackProgress) callBackProgress(progressDownload);
    elapsed += world().time().deltaTime;
    // Unlike the first attempt's stall clock, this limits the whole retry, even while bytes are
    // still arriving.
    if (elapsed > kRetrySeconds) {
      contentServerReached = false;
      Fail(callBack);
      co_return;
    }
    co_await NextFrame{};
  }
}

}  // namespace trilane
