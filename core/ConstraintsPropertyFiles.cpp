/*
 * Reads text, audio and packaged files for callers and rewrites existing text files. The three
 * routines take their arguments by value because their frames outlive the starting call. Each owns
 * its request across the wait and checks hasError() before using the data. LoadFile leaves the
 * loader out for plain paths.
 */
#include <cstdint>
#include <vector>

#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "platform/FileSystem.h"
#include "platform/HttpLoader.h"

namespace trilane {

namespace {

bool IsUrl(const std::string& path) { return path.find("://") != std::string::npos; }

// The loader's file URLs carry the plain path after "file://".
std::string FileUrl(const std::string& path) { return "file://" + (path.starts_with('/') ? path : "/" + path); }

// Starts a GET and waits, a frame at a time, until the loader has answered.
Routine WaitForAnswer(const HttpRequest& request) { co_await Until{[&request] { return request.isDone(); }}; }

std::string LoadFailure(const HttpRequest& request) { return "Cannot load " + request.url() + ": " + request.error(); }

}  // namespace

Status ConstraintsProperty::WriteFileText(const std::string& path, std::string_view content) {
  FileSystem& files = Files();
  // Checked first because WriteFile also creates files, which CopyFileToPathSong relies on.
  if (!files.FileExists(path)) return Status::Failure("cannot write " + path + ": no such file");
  return files.WriteFile(path, content);
}

Routine ConstraintsProperty::LoadFile(std::string filePath, std::function<void(std::string)> callback) {
  if (!IsUrl(filePath)) {
    Result<std::string> text = Files().ReadFile(filePath);
    if (!text) {
      Log::Error(text.error());
      co_return;
    }
    if (callback) callback(std::move(text).value());
    co_return;
  }
  HttpGetOptions options;
  // Caps the size of the answer; the other two routines pass no options.
  options.maxBytes = DownloadLimits::kCatalogue;
  const std::unique_ptr<HttpRequest> request = Loader().Get(filePath, options);
  co_await WaitForAnswer(*request);
  if (request->hasError()) {
    Log::Error(LoadFailure(*request));
    co_return;
  }
  // Copied, since the request that holds the text dies with this routine.
  if (callback) callback(std::string(request->text()));
}

Routine ConstraintsProperty::LoadFileClip(std::string filePath,
                                          std::function<void(std::shared_ptr<AudioClip>)> callback) {
  const std::unique_ptr<HttpRequest> request = Loader().Get(FileUrl(filePath));
  co_await WaitForAnswer(*request);
  if (request->hasError()) {
    Log::Error(LoadFailure(*request));
    co_return;
  }
  const std::string& bytes = request->bytes();
  std::shared_ptr<AudioClip> clip = AudioClip::Load(std::vector<uint8_t>(bytes.begin(), bytes.end()), filePath);
  if (callback) callback(std::move(clip));
}

Routine ConstraintsProperty::CopyFileToPathSong(std::string fileName, std::function<void()> callback) {
  const std::unique_ptr<HttpRequest> request = Loader().Get(GetStreamingPath() + fileName);
  co_await WaitForAnswer(*request);
  if (request->hasError()) {
    Log::Info("ERRORRR");
  } else {
    FileSystem& files = Files();
    // The folder must exist before the write. If creating it fails, the write is skipped and its
    // error is the one logged.
    Status copied = files.CreateDirectory(PathSong());
    if (copied) copied = files.WriteFile(PathSong() + fileName, request->bytes());
    if (!copied) Log::Error("Cannot copy " + fileName + " into the song folder: " + copied.error());
  }
  // Outside both branches, so a failure still resumes the caller.
  if (callback) callback();
}

}  // namespace trilane
