#include "content/FileDownloadManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "backends/curl/CurlHttpLoader.h"
#include "backends/desktop/DesktopApplicationFacts.h"
#include "tests/fakes/FakeHttpLoader.h"
#include "backends/desktop/LocalFileSystem.h"
#include "core/ConstraintsProperty.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/Platform.h"
#include "tests/content/FaultyContentServer.h"
#include "tests/support/TempFolder.h"

namespace trilane {

namespace {

using namespace std::chrono_literals;
using test_support::ReadWhole;
using test_support::TempFolder;
namespace fs = std::filesystem;

using Answer = FaultyContentServer::Answer;
constexpr float kFrame = 0.1f;
constexpr char kServerError[] = "Đã xảy ra lỗi từ máy chủ.";

std::string Body(std::size_t size) {
  std::string body(size, '\0');
  for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 131 + 7) % 251);
  return body;
}

Platform Facilities(FileSystem& files, HttpLoader& loader, ApplicationFacts& app) {
  Platform platform;
  platform.files = &files;
  platform.loader = &loader;
  platform.app = &app;
  return platform;
}

// What the caller of a download saw.
struct Outcome {
  std::vector<bool> done;  // each callBack(err)
  std::vector<float> progress;
  double doneAt = -1;           // game time of the first callBack
  bool fileAtCallback = false;  // the file was there when success was reported
};

// A download manager in a World, on the real curl loader, against a scripted server.
class Download : public ::testing::Test {
 protected:
  Download() : app_(data_.path(), data_.path() + "/assets", server_.BaseUrl()), scope_(Installed()) {
    manager_ = world_.CreateObject("FileDownloadManager")->AddComponent<FileDownloadManager>();
    world_.Step(kFrame);  // a first frame, so the clock has a frame duration
  }

  Platform Installed() { return Facilities(files_, loader_, app_); }

  [[nodiscard]] std::string SongFile(const std::string& name) const { return ConstraintsProperty::PathSong() + name; }

  void Start(const std::string& songPath, bool isFileBin) {
    manager_->DownloadSongData(
        songPath, isFileBin,
        [this, file = SongFile(songPath + (isFileBin ? ".json" : ".mp3"))](bool err) {
          outcome_.done.push_back(err);
          if (outcome_.doneAt < 0) outcome_.doneAt = world_.time().time;
          outcome_.fileAtCallback = fs::exists(file);
        },
        [this](float p) { outcome_.progress.push_back(p); });
  }

  // One game frame (the World polls the loader first). A frame takes a little real time,
  // as a real one does, so the transfers move on between frames.
  void Frame(float seconds = kFrame) {
    loader_.WaitForActivity(20ms);
    world_.Step(seconds);
  }
  // Lets the network catch up in real time without any game time passing.
  bool Network(const std::function<bool()>& ready) {
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (!ready()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      loader_.WaitForActivity(5ms);
      loader_.Poll();
    }
    return true;
  }
  bool FramesUntilDone(int maxFrames, float seconds = kFrame) {
    for (int i = 0; i < maxFrames && outcome_.done.empty(); ++i) Frame(seconds);
    return !outcome_.done.empty();
  }
  // Runs the first attempt into its stall: the start counts the 0.1 s frame before it, so
  // with 0.25 s frames the stall passes 5 s on the 20th. Returns the game time then, once
  // the retry's request has reached the server.
  double StallUntilRetry(const std::string& url) {
    for (int i = 0; i < 20; ++i) Frame(0.25f);
    EXPECT_EQ(outcome_.progress.size(), 21u) << "progress from the start and from each of the 20 frames";
    EXPECT_TRUE(Network([&] { return server_.Requests(url) == 2; }));
    return world_.time().time;
  }
  [[nodiscard]] bool SongFolderHoldsOnly(const std::vector<std::string>& names) const {
    std::vector<std::string> found;
    if (fs::exists(ConstraintsProperty::PathSong()))
      for (const auto& entry : fs::directory_iterator(ConstraintsProperty::PathSong()))
        found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    std::vector<std::string> wanted = names;
    std::sort(wanted.begin(), wanted.end());
    return found == wanted;
  }
  void ExpectFailedCleanly(const std::string& name) {
    ASSERT_EQ(outcome_.done, std::vector<bool>{true});
    EXPECT_EQ(manager_->progressDownload, -1);
    EXPECT_FALSE(fs::exists(SongFile(name)));
    EXPECT_TRUE(SongFolderHoldsOnly({})) << "a partial or temporary file was left behind";
  }

  TempFolder data_;
  FaultyContentServer server_;
  LocalFileSystem files_;
  CurlHttpLoader loader_;
  DesktopApplicationFacts app_;
  ScopedPlatform scope_;
  ScopedLogCapture log_;
  World world_;
  FileDownloadManager* manager_ = nullptr;
  Outcome outcome_;
};

}  // namespace

TEST_F(Download, StoresTheBodyReportingProgressAndSucceedsHalfASecondAfterTheFileExists) {
  const std::string body = Body(40000);
  server_.Script("/Song.mp3", {Answer::Held(body, {10000, 20000, 30000})});
  Start("Song", false);
  EXPECT_EQ(manager_->progressDownload, 0);
  std::vector<float> seen;
  for (float quarter : {0.25f, 0.5f, 0.75f}) {
    ASSERT_TRUE(Network([&] { return server_.Paused("/Song.mp3", 0); }));
    for (int i = 0; i < 20 && (outcome_.progress.empty() || outcome_.progress.back() < quarter); ++i) Frame();
    EXPECT_FLOAT_EQ(outcome_.progress.back(), quarter);
    EXPECT_FLOAT_EQ(manager_->progressDownload, quarter);
    server_.Release();
  }
  ASSERT_TRUE(Network([&] { return server_.Finished("/Song.mp3", 0); }));
  double storedAt = -1;
  for (int i = 0; i < 40 && outcome_.done.empty(); ++i) {
    Frame();
    if (storedAt < 0 && fs::exists(SongFile("Song.mp3"))) storedAt = world_.time().time;
  }
  ASSERT_EQ(outcome_.done, std::vector<bool>{false});
  EXPECT_TRUE(outcome_.fileAtCallback);
  EXPECT_NEAR(outcome_.doneAt - storedAt, 0.5, kFrame / 2 + 1e-3) << "success is reported half a second after the file is written";
  EXPECT_EQ(ReadWhole(SongFile("Song.mp3")), body);
  EXPECT_TRUE(std::is_sorted(outcome_.progress.begin(), outcome_.progress.end()));
  EXPECT_EQ(manager_->progressDownload, -1);
  EXPECT_TRUE(SongFolderHoldsOnly({"Song.mp3"}));
  for (const std::string& line : {"path " + server_.BaseUrl() + "Song.mp3", std::string("Done Song"),
                                  "Save In " + SongFile("Song.mp3")})
    EXPECT_TRUE(log_->Contains(line)) << line;
}

TEST_F(Download, ArcherChartIsRequestedAndStoredUnderItsOwnName) {
  server_.Script("/ArcherSong.json", {Answer::Whole(R"({"noteDatas":[]})")});
  Start("ArcherSong", true);
  ASSERT_TRUE(Network([&] { return server_.Finished("/ArcherSong.json", 0); }));
  ASSERT_TRUE(FramesUntilDone(30));
  EXPECT_EQ(outcome_.done, std::vector<bool>{false});
  EXPECT_EQ(ReadWhole(SongFile("ArcherSong.json")), R"({"noteDatas":[]})");
}

TEST_F(Download, ServerErrorsFailWithTheServerErrorLine) {
  for (int status : {404, 500}) {
    SCOPED_TRACE(status);
    outcome_ = {};
    log_->Clear();
    const std::string url = "/Status" + std::to_string(status) + ".mp3";
    server_.Script(url, {Answer::Status(status)});
    Start(url.substr(1, url.size() - 5), false);
    ASSERT_TRUE(Network([&] { return server_.Finished(url, 0); }));
    ASSERT_TRUE(FramesUntilDone(30));
    ExpectFailedCleanly(url.substr(1));
    EXPECT_EQ(log_->Count(kServerError), 1);
  }
}

TEST(DownloadRefused, AClosedPortFailsWithTheServerErrorLine) {
  TempFolder data;
  LocalFileSystem files;
  CurlHttpLoader loader;
  int port = 0;
  {
    FaultyContentServer closed;  // bound and released again: nothing listens there now
    port = closed.port();
  }
  DesktopApplicationFacts app(data.path(), data.path(), "http://127.0.0.1:" + std::to_string(port) + "/");
  ScopedPlatform scope(Facilities(files, loader, app));
  ScopedLogCapture log;
  World world;
  auto* manager = world.CreateObject("FileDownloadManager")->AddComponent<FileDownloadManager>();
  std::vector<bool> done;
  manager->DownloadSongData("Song", false, [&](bool err) { done.push_back(err); }, nullptr);
  const auto limit = std::chrono::steady_clock::now() + 10s;
  while (done.empty() && std::chrono::steady_clock::now() < limit) {
    loader.WaitForActivity(5ms);
    world.Step(0.001f);
  }
  EXPECT_EQ(done, std::vector<bool>{true});
  EXPECT_EQ(manager->progressDownload, -1);
  EXPECT_TRUE(log->Contains(kServerError));
  EXPECT_FALSE(fs::exists(ConstraintsProperty::PathSong() + "Song.mp3"));
}

TEST_F(Download, ABodyCutShortOfItsLengthFailsAndStoresNothing) {
  server_.Script("/Short.mp3", {Answer::Cut(Body(20000), 12000)});
  Start("Short", false);
  ASSERT_TRUE(Network([&] { return server_.Finished("/Short.mp3", 0); }));
  ASSERT_TRUE(FramesUntilDone(30));
  ExpectFailedCleanly("Short.mp3");
  EXPECT_TRUE(log_->Contains(kServerError));
}

TEST_F(Download, AStallIsRetriedOnceAndTheRetryReportsNoProgress) {
  const std::string body = Body(20000);
  // The first answer stops at 0.5 %; the retry's pauses halfway, then goes on.
  server_.Script("/Slow.mp3", {Answer::Held(body, {100}), Answer::Held(body, {10000})});
  Start("Slow", false);
  ASSERT_TRUE(Network([&] { return server_.Paused("/Slow.mp3", 0); }));
  StallUntilRetry("/Slow.mp3");
  ASSERT_TRUE(Network([&] { return server_.Paused("/Slow.mp3", 1); }));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(outcome_.progress.size(), 21u) << "the retry passed progress on";
  server_.Release();
  ASSERT_TRUE(Network([&] { return server_.Finished("/Slow.mp3", 1); }));
  ASSERT_TRUE(FramesUntilDone(30));
  EXPECT_EQ(outcome_.done, std::vector<bool>{false});
  EXPECT_EQ(outcome_.progress.size(), 21u);
  EXPECT_EQ(ReadWhole(SongFile("Slow.mp3")), body);
  EXPECT_TRUE(log_->Contains("Done Song Again"));
  EXPECT_FALSE(log_->Contains("Done Song"));
  EXPECT_TRUE(SongFolderHoldsOnly({"Slow.mp3"}));
}

TEST_F(Download, ARetryThatStallsTooFailsAfterTenSecondsWithoutALogLine) {
  server_.Script("/Stuck.mp3", {Answer::Held(Body(20000), {100})});
  Start("Stuck", false);
  ASSERT_TRUE(Network([&] { return server_.Paused("/Stuck.mp3", 0); }));
  const double retryAt = StallUntilRetry("/Stuck.mp3");
  ASSERT_TRUE(Network([&] { return server_.Paused("/Stuck.mp3", 1); }));
  ASSERT_TRUE(FramesUntilDone(60, 0.25f));
  // The retry's start counts its frame too, so it gives up on the 40th frame after it.
  EXPECT_NEAR(outcome_.doneAt - retryAt, 10.0, 1e-3);
  ExpectFailedCleanly("Stuck.mp3");
  EXPECT_FALSE(log_->Contains(kServerError));
}

TEST_F(Download, AFileAlreadyThereIsDeletedAndFetchedAgain) {
  fs::create_directories(ConstraintsProperty::PathSong());
  data_.Write("Song/Again.mp3", "old bytes");
  server_.Script("/Again.mp3", {Answer::Held("new bytes", {0})});
  Start("Again", false);
  EXPECT_FALSE(fs::exists(SongFile("Again.mp3"))) << "the old file goes at once";
  ASSERT_TRUE(Network([&] { return server_.Paused("/Again.mp3", 0); }));
  server_.Release();
  ASSERT_TRUE(Network([&] { return server_.Finished("/Again.mp3", 0); }));
  ASSERT_TRUE(FramesUntilDone(30));
  EXPECT_EQ(outcome_.done, std::vector<bool>{false});
  EXPECT_EQ(ReadWhole(SongFile("Again.mp3")), "new bytes");
}

TEST_F(Download, ANewDownloadStopsTheFirstWhoseCallbacksNeverCome) {
  server_.Script("/First.mp3", {Answer::Held("first", {0})});
  server_.Script("/Second.mp3", {Answer::Whole("second")});
  std::vector<bool> firstDone;
  manager_->DownloadSongData("First", false, [&](bool err) { firstDone.push_back(err); }, nullptr);
  ASSERT_TRUE(Network([&] { return server_.Paused("/First.mp3", 0); }));
  Start("Second", false);
  server_.Release();
  ASSERT_TRUE(Network([&] { return server_.Finished("/Second.mp3", 0); }));
  ASSERT_TRUE(FramesUntilDone(30));
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(outcome_.done, std::vector<bool>{false});
  EXPECT_TRUE(firstDone.empty());
  EXPECT_TRUE(SongFolderHoldsOnly({"Second.mp3"}));
}

TEST_F(Download, ABodyThatCannotBeStoredIsAFailureNotASuccess) {
  data_.Write("Song", "a file where the song folder should be");
  server_.Script("/Blocked.mp3", {Answer::Whole("bytes")});
  Start("Blocked", false);
  ASSERT_TRUE(Network([&] { return server_.Finished("/Blocked.mp3", 0); }));
  ASSERT_TRUE(FramesUntilDone(30));
  EXPECT_EQ(outcome_.done, std::vector<bool>{true});
  EXPECT_EQ(manager_->progressDownload, -1);
  EXPECT_TRUE(log_->ContainsSubstring("cannot create folder"));
}

TEST_F(Download, ANameLeadingOutOfTheSongFolderIsNeverWritten) {
  // Whatever the server makes of the dots, it has something to send.
  server_.Script("/Escape.mp3", {Answer::Whole("x")});
  server_.Script("/../Escape.mp3", {Answer::Whole("x")});
  Start("../Escape", false);
  ASSERT_TRUE(Network([&] { return server_.Finished("/Escape.mp3", 0) || server_.Finished("/../Escape.mp3", 0); }));
  ASSERT_TRUE(FramesUntilDone(30));
  EXPECT_EQ(outcome_.done, std::vector<bool>{true});
  EXPECT_FALSE(fs::exists(data_ / "Escape.mp3"));
  EXPECT_TRUE(log_->ContainsSubstring("outside the song folder"));
}

// The stall watch counts an advance only when progress gains more than two points, so with
// progress 0.00, 0.01, 0.03 and then nothing, the five seconds run from the 0.03 frame.
TEST(DownloadStallWatch, AdvancesAtThreePointsNotAtOne) {
  TempFolder data;
  LocalFileSystem files;
  FakeHttpLoader loader;
  DesktopApplicationFacts app(data.path(), data.path(), "http://content.test/");
  FakeHttpLoader::Response hanging;
  hanging.progressSteps = {0.00f, 0.01f, 0.03f};
  hanging.hangs = true;
  loader.Set("http://content.test/Song.mp3", hanging);
  ScopedPlatform scope(Facilities(files, loader, app));
  World world;
  auto* manager = world.CreateObject("FileDownloadManager")->AddComponent<FileDownloadManager>();
  world.Step(1.0f / 3);
  manager->DownloadSongData("Song", false, nullptr, nullptr);
  // Frame k shows progress step k (then 0.03 for ever); the start itself counts a frame.
  int retryFrame = 0;
  for (int frame = 1; frame <= 30 && retryFrame == 0; ++frame) {
    world.Step(1.0f / 3);
    if (loader.requestedUrls().size() == 2) retryFrame = frame;
  }
  // Reset at frame 3 (0.03), then more than 5 s of 1/3 s frames: the 16th frame after it.
  EXPECT_EQ(retryFrame, 3 + 15);
  EXPECT_EQ(loader.requestedUrls().back(), "http://content.test/Song.mp3");
}

}  // namespace trilane
