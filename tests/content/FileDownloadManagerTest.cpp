/*
 * Runs song downloads from request to stored file and checks the callbacks, the progress, the song
 * folder and the log. Most tests use the real curl loader against a scripted loopback server; the
 * stall watch test uses a fake loader instead. Two clocks are kept apart: stepping the World moves
 * game time, which the stall watch and the success delay run on, while Network() polls the loader
 * in real time with the game clock standing still. A typical test scripts an answer, calls Start,
 * waits in Network() until the server has reached a known point, then steps frames until outcome_
 * holds a callback.
 */
#include "content/FileDownloadManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "backends/curl/CurlHttpLoader.h"
#include "backends/desktop/DesktopApplicationFacts.h"
#include "tests/fakes/FakeHttpLoader.h"
#include "backends/desktop/LocalFileSystem.h"
#include "backends/audio/Mpg123Decoder.h"
#include "core/ConstraintsProperty.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/HttpLoader.h"
#include "platform/Platform.h"
#include "tests/support/HostileContentServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToneAudio.h"

namespace trilane {

namespace {

using namespace std::chrono_literals;
using test_support::ReadWhole;
using test_support::TempFolder;
namespace fs = std::filesystem;

using test_support::HostileContentServer;
using Answer = HostileContentServer::Answer;
// Thirty such frames are 3 s of game time, below the 5 s that trigger a retry, so a test that
// waits 30 frames cannot be ended by the stall watch.
constexpr float kFrame = 0.1f;
// Compared with whole log lines through Contains and Count, so it must match the logged text
// exactly.
constexpr char kServerError[] = "Đã xảy ra lỗi từ máy chủ.";

// A song as the content server holds one: an MP3 with its info frame, `seconds` long.
std::string Song(float seconds = 3, float frequency = 440) {
  return test_support::AsText(test_support::ToneMp3({.seconds = seconds, .frequency = frequency}));
}

std::string LogText(const CapturingLogSink& log) {
  std::string text;
  for (const CapturingLogSink::Line& line : log.Lines()) text += line.text + "\n";
  return text;
}

// The Platform keeps the addresses of its arguments, so all four objects must outlive it and
// whatever it is installed for.
Platform Facilities(FileSystem& files, HttpLoader& loader, ApplicationFacts& app, AudioDecoder& decoder) {
  Platform platform;
  platform.files = &files;
  platform.loader = &loader;
  platform.app = &app;
  platform.decoder = &decoder;
  return platform;
}

// What the caller of a download saw.
struct Outcome {
  // A list rather than a flag, so a second callBack shows: comparing with {false} asks for exactly
  // one call, and that one a success.
  std::vector<bool> done;  // each callBack(err)
  std::vector<float> progress;
  // Stays -1 until a callBack comes; the check for a negative value is what keeps the first time
  // from being overwritten.
  double doneAt = -1;           // game time of the first callBack
  bool fileAtCallback = false;  // the file was there when success was reported
};

// A download manager in a World, on the real curl loader, against a scripted server.
class Download : public ::testing::Test {
 protected:
  // The initialisers read data_, server_ and, through Installed(), the files, loader and decoder,
  // which works because those are declared earlier. The manager is created in the body, when the
  // platform is already in place.
  Download() : app_(data_.path(), data_.path() + "/assets", server_.BaseUrl()), scope_(Installed()) {
    manager_ = world_.CreateObject("FileDownloadManager")->AddComponent<FileDownloadManager>();
    world_.Step(kFrame);  // a first frame, so the clock has a frame duration
  }

  Platform Installed() { return Facilities(files_, loader_, app_, decoder_); }

  [[nodiscard]] std::string SongFile(const std::string& name) const { return ConstraintsProperty::PathSong() + name; }

  // The extension follows isFileBin, .json for a chart and .mp3 for audio. The file's path is
  // worked out here and kept by the callback, so it looks for the file of this download even if
  // another has been started since.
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
    // The condition is tested before the deadline, so one that already holds returns without
    // polling. Polling goes straight to the loader and not through World::Step, so the stall watch
    // sees no time pass. After 10 s of real time the result is false; callers assert on it.
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (!ready()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      loader_.WaitForActivity(5ms);
      loader_.Poll();
    }
    return true;
  }
  // Returns at once if outcome_ already holds a callback, so a test that downloads several times
  // must clear outcome_ before each start. The limit is in game time: 60 frames of 0.25 s allow 15
  // s.
  bool FramesUntilDone(int maxFrames, float seconds = kFrame) {
    for (int i = 0; i < maxFrames && outcome_.done.empty(); ++i) Frame(seconds);
    return !outcome_.done.empty();
  }
  // Runs the first attempt into its stall: the start counts the 0.1 s frame before it, so
  // with 0.25 s frames the stall passes 5 s on the 20th. Returns the game time then, once
  // the retry's request has reached the server.
  double StallUntilRetry(const std::string& url) {
    // After 19 frames the watch has counted 0.1 + 4.75 = 4.85 s, after the 20th 5.1 s, which is
    // the first value above five.
    for (int i = 0; i < 20; ++i) Frame(0.25f);
    EXPECT_EQ(outcome_.progress.size(), 21u) << "progress from the start and from each of the 20 frames";
    // Two requests mean the first attempt and its retry. Waiting here moves no game time, so the
    // time returned is still that of the 20th frame.
    EXPECT_TRUE(Network([&] { return server_.Requests(url) == 2; }));
    return world_.time().time;
  }
  // A folder that does not exist counts as empty, so an empty list also fits a download that never
  // created it. Both lists are sorted because a directory is walked in no set order.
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
  // The first check asks for exactly one callBack, with err true. Being an ASSERT in a helper, it
  // leaves only the helper when it fails, and the calling test runs on.
  void ExpectFailedCleanly(const std::string& name) {
    ASSERT_EQ(outcome_.done, std::vector<bool>{true});
    // The manager shows -1 whenever no download is running; the tests expect it after a success
    // and after a stop as well.
    EXPECT_EQ(manager_->progressDownload, -1);
    EXPECT_FALSE(fs::exists(SongFile(name)));
    EXPECT_TRUE(SongFolderHoldsOnly({})) << "a partial or temporary file was left behind";
  }

  // The order of these members matters. Each is built after those it uses, and destruction runs
  // backwards, so world_ with its manager goes before the platform scope, the loader, the server
  // and the folder.
  TempFolder data_;
  HostileContentServer server_;
  LocalFileSystem files_;
  CurlHttpLoader loader_;
  Mpg123Decoder decoder_;
  DesktopApplicationFacts app_;
  ScopedPlatform scope_;
  ScopedLogCapture log_;
  World world_;
  FileDownloadManager* manager_ = nullptr;
  Outcome outcome_;
};

}  // namespace

TEST_F(Download, StoresTheBodyReportingProgressAndSucceedsHalfASecondAfterTheFileExists) {
  const std::string body = Song();
  // Byte offsets at which the server stops sending, so that progress can be compared with an exact
  // fraction of the body at each stop.
  const std::vector<std::size_t> quarters{body.size() / 4, body.size() / 2, body.size() * 3 / 4};
  server_.Script("/Song.mp3", {Answer::Held(body, quarters)});
  Start("Song", false);
  // Progress is 0 as soon as the download has been asked for, before any frame has run.
  EXPECT_EQ(manager_->progressDownload, 0);
  for (const std::size_t hold : quarters) {
    const float quarter = static_cast<float>(hold) / static_cast<float>(body.size());
    ASSERT_TRUE(Network([&] { return server_.Paused("/Song.mp3", 0); }));
    // Progress reaches the callback in a frame, so frames are stepped until it catches up with
    // what the loader has received. Twenty of them are 2 s at most, too short for a stall. The
    // empty check comes first because back() needs an element.
    for (int i = 0; i < 20 && (outcome_.progress.empty() || outcome_.progress.back() < quarter); ++i) Frame();
    EXPECT_FLOAT_EQ(outcome_.progress.back(), quarter);
    EXPECT_FLOAT_EQ(manager_->progressDownload, quarter);
    server_.Release();
  }
  // The whole body is in before the frames below are timed, so network speed has no part in the
  // measured delay.
  ASSERT_TRUE(Network([&] { return server_.Finished("/Song.mp3", 0); }));
  double storedAt = -1;
  for (int i = 0; i < 40 && outcome_.done.empty(); ++i) {
    Frame();
    // Notes the first frame after which the file exists; the success delay is measured from there.
    if (storedAt < 0 && fs::exists(SongFile("Song.mp3"))) storedAt = world_.time().time;
  }
  ASSERT_EQ(outcome_.done, std::vector<bool>{false});
  EXPECT_TRUE(outcome_.fileAtCallback);
  // The margin is half a frame plus a little for rounding, about 0.051 s. Five frames of 0.1 s
  // pass, while four (0.4 s) or six (0.6 s) miss by 0.1 s and fail.
  EXPECT_NEAR(outcome_.doneAt - storedAt, 0.5, kFrame / 2 + 1e-3) << "success is reported half a second after the file is written";
  EXPECT_EQ(ReadWhole(SongFile("Song.mp3")), body);
  // Equal neighbours count as sorted, so a value may be repeated from frame to frame but progress
  // may not fall back.
  EXPECT_TRUE(std::is_sorted(outcome_.progress.begin(), outcome_.progress.end()));
  EXPECT_EQ(manager_->progressDownload, -1);
  EXPECT_TRUE(SongFolderHoldsOnly({"Song.mp3"}));
  for (const std::string& line : {"path " + server_.BaseUrl() + "Song.mp3", std::string("Done Song"),
                                  "Save In " + SongFile("Song.mp3")})
    EXPECT_TRUE(log_->Contains(line)) << line;
}

// With isFileBin true both the request and the file get .json. The Archer prefix is simply part of
// the name passed in, and a chart with an empty note list is stored like any other.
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
    // Without this reset the callback of the previous pass would still be there, and
    // FramesUntilDone would return before the new download had run.
    outcome_ = {};
    log_->Clear();
    const std::string url = "/Status" + std::to_string(status) + ".mp3";
    server_.Script(url, {Answer::Status(status)});
    // Strips the leading slash and the four characters of the extension: "/Status404.mp3" has 14
    // characters, and 9 from position 1 give "Status404".
    Start(url.substr(1, url.size() - 5), false);
    ASSERT_TRUE(Network([&] { return server_.Finished(url, 0); }));
    ASSERT_TRUE(FramesUntilDone(30));
    ExpectFailedCleanly(url.substr(1));
    // The log was cleared for this pass, so a count of one means the failure is logged once per
    // download.
    EXPECT_EQ(log_->Count(kServerError), 1);
  }
}

// Does without the fixture, because that one keeps a server listening. Each step is only a
// millisecond of game time, so the 5 s stall watch would need some 5000 steps and the failure
// comes from the refused connection. The loop itself is bounded by 10 s of real time.
TEST(DownloadRefused, AClosedPortFailsWithTheServerErrorLine) {
  TempFolder data;
  LocalFileSystem files;
  CurlHttpLoader loader;
  int port = 0;
  {
    HostileContentServer closed;  // bound and released again: nothing listens there now
    port = closed.port();
  }
  DesktopApplicationFacts app(data.path(), data.path(), "http://127.0.0.1:" + std::to_string(port) + "/");
  Mpg123Decoder decoder;
  ScopedPlatform scope(Facilities(files, loader, app, decoder));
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
  // The connection closes after 12000 bytes, so the song has to be longer than that for the body
  // to fall short. What did arrive must be thrown away too, which ExpectFailedCleanly checks by
  // looking for leftovers in the folder.
  server_.Script("/Short.mp3", {Answer::Cut(Song(), 12000)});
  Start("Short", false);
  ASSERT_TRUE(Network([&] { return server_.Finished("/Short.mp3", 0); }));
  ASSERT_TRUE(FramesUntilDone(30));
  ExpectFailedCleanly("Short.mp3");
  EXPECT_TRUE(log_->Contains(kServerError));
}

// The first 100 bytes are far less than the gain in progress that the watch takes for an advance,
// so its time runs on from the start. The second answer gets much further, which gives the retry
// real progress it could wrongly pass on.
TEST_F(Download, AStallIsRetriedOnceAndTheRetryReportsNoProgress) {
  const std::string body = Song();
  // The first answer stops at 0.2 %; the retry's pauses halfway, then goes on.
  server_.Script("/Slow.mp3", {Answer::Held(body, {100}), Answer::Held(body, {body.size() / 2})});
  Start("Slow", false);
  ASSERT_TRUE(Network([&] { return server_.Paused("/Slow.mp3", 0); }));
  StallUntilRetry("/Slow.mp3");
  ASSERT_TRUE(Network([&] { return server_.Paused("/Slow.mp3", 1); }));
  // Half the body has reached the loader by now, and five frames give the manager the chance to
  // report it. The count must stay at the 21 values of the first attempt.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(outcome_.progress.size(), 21u) << "the retry passed progress on";
  server_.Release();
  ASSERT_TRUE(Network([&] { return server_.Finished("/Slow.mp3", 1); }));
  ASSERT_TRUE(FramesUntilDone(30));
  EXPECT_EQ(outcome_.done, std::vector<bool>{false});
  EXPECT_EQ(outcome_.progress.size(), 21u);
  EXPECT_EQ(ReadWhole(SongFile("Slow.mp3")), body);
  EXPECT_TRUE(log_->Contains("Done Song Again"));
  // Both this and the line above can hold because Contains compares whole lines; a substring
  // search would find "Done Song" inside "Done Song Again".
  EXPECT_FALSE(log_->Contains("Done Song"));
  EXPECT_TRUE(SongFolderHoldsOnly({"Slow.mp3"}));
}

TEST_F(Download, ARetryThatStallsTooFailsAfterTenSecondsWithoutALogLine) {
  // One scripted answer serves both requests, since later requests get the last one. The retry
  // therefore stops at byte 100 as well.
  server_.Script("/Stuck.mp3", {Answer::Held(Song(), {100})});
  Start("Stuck", false);
  ASSERT_TRUE(Network([&] { return server_.Paused("/Stuck.mp3", 0); }));
  const double retryAt = StallUntilRetry("/Stuck.mp3");
  ASSERT_TRUE(Network([&] { return server_.Paused("/Stuck.mp3", 1); }));
  // Sixty frames allow 15 s, enough for the ten expected. Counting the frame at its start, the
  // retry has 10.0 s after 39 frames, not yet more than ten, and 10.25 s after the 40th, which
  // comes 40 x 0.25 = 10 s after retryAt.
  ASSERT_TRUE(FramesUntilDone(60, 0.25f));
  // The retry's start counts its frame too, so it gives up on the 40th frame after it.
  EXPECT_NEAR(outcome_.doneAt - retryAt, 10.0, 1e-3);
  ExpectFailedCleanly("Stuck.mp3");
  EXPECT_FALSE(log_->Contains(kServerError));
}

TEST_F(Download, AFileAlreadyThereIsDeletedAndFetchedAgain) {
  fs::create_directories(ConstraintsProperty::PathSong());
  // The old and new songs differ in pitch and so in bytes, and the final comparison can tell a
  // replaced file from one left in place. "Song" under data_ has to be the folder that PathSong()
  // names.
  data_.Write("Song/Again.mp3", Song(3, 220));
  const std::string fresh = Song(3, 880);
  // A hold at byte 0 keeps the whole body back until Release().
  server_.Script("/Again.mp3", {Answer::Held(fresh, {0})});
  Start("Again", false);
  EXPECT_FALSE(fs::exists(SongFile("Again.mp3"))) << "the old file goes at once";
  ASSERT_TRUE(Network([&] { return server_.Paused("/Again.mp3", 0); }));
  server_.Release();
  ASSERT_TRUE(Network([&] { return server_.Finished("/Again.mp3", 0); }));
  ASSERT_TRUE(FramesUntilDone(30));
  EXPECT_EQ(outcome_.done, std::vector<bool>{false});
  EXPECT_EQ(ReadWhole(SongFile("Again.mp3")), fresh);
}

TEST_F(Download, ANewDownloadStopsTheFirstWhoseCallbacksNeverCome) {
  server_.Script("/First.mp3", {Answer::Held(Song(), {0})});
  server_.Script("/Second.mp3", {Answer::Whole(Song())});
  std::vector<bool> firstDone;
  // Has its own list of results, apart from outcome_, so a callback from the stopped download
  // cannot be mistaken for one from the second.
  manager_->DownloadSongData("First", false, [&](bool err) { firstDone.push_back(err); }, nullptr);
  ASSERT_TRUE(Network([&] { return server_.Paused("/First.mp3", 0); }));
  Start("Second", false);
  server_.Release();
  ASSERT_TRUE(Network([&] { return server_.Finished("/Second.mp3", 0); }));
  ASSERT_TRUE(FramesUntilDone(30));
  // One more second of game time, so a late callback or file from the first download would have
  // come to light.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(outcome_.done, std::vector<bool>{false});
  EXPECT_TRUE(firstDone.empty());
  EXPECT_TRUE(SongFolderHoldsOnly({"Second.mp3"}));
}

TEST_F(Download, ABodyThatCannotBeStoredIsAFailureNotASuccess) {
  // A plain file takes the name the folder needs, so creating the folder fails. The download still
  // has to report through its callback, and with no request made.
  data_.Write("Song", "a file where the song folder should be");
  server_.Script("/Blocked.mp3", {Answer::Whole(Song())});
  Start("Blocked", false);
  ASSERT_TRUE(FramesUntilDone(30));
  EXPECT_EQ(outcome_.done, std::vector<bool>{true});
  EXPECT_EQ(manager_->progressDownload, -1);
  EXPECT_TRUE(log_->ContainsSubstring("cannot create folder"));
  EXPECT_EQ(server_.Requests("/Blocked.mp3"), 0) << "a body with nowhere to go is not fetched";
}

TEST_F(Download, ANameLeadingOutOfTheSongFolderIsNeverWritten) {
  // From the song folder "../Escape" would land in the data folder, which is where the check below
  // looks. The length 9 keeps the zero byte and "Short" in the second name; without it the string
  // would end at "Cut", the name a C-style path would be cut to.
  for (const std::string& name : {std::string("../Escape"), std::string("Cut\0Short", 9)}) {
    SCOPED_TRACE(name);
    outcome_ = {};
    log_->Clear();
    Start(name, false);
    ASSERT_TRUE(FramesUntilDone(30));
    EXPECT_EQ(outcome_.done, std::vector<bool>{true});
    EXPECT_FALSE(fs::exists(data_ / "Escape.mp3"));
    EXPECT_FALSE(fs::exists(SongFile("Cut")));
    EXPECT_TRUE(log_->ContainsSubstring("outside the song folder"));
  }
  // Targets are gathered over both passes, so neither name was ever asked of the server.
  EXPECT_TRUE(server_.Targets().empty());
}

// What a broken or hostile server can send in place of a song: each is a failed download
// that leaves nothing behind, for a reason the log names, and none is held in memory.
TEST_F(Download, WhatIsNotAWholeSongIsRefused) {
  const std::string chunk(64 << 10, 'x');
  const std::string song = Song(10);
  // Each answer is paired with the part of the log line that names its reason, so a case cannot
  // pass by being refused on other grounds. The 10 is made 64 bits wide because 10 << 30 does not
  // fit an int. The last case cuts the song before it is scripted as a whole answer, so the
  // transfer completes and only the content shows the loss.
  const std::vector<std::pair<Answer, std::string>> cases = {
      {Answer::Claiming(std::uint64_t{10} << 30, chunk), "the announced length is above the download's limit"},
      {Answer::Endless(chunk), "the body grew past the download's limit"},
      {Answer::Longer(Song(), std::string(5000, 'y')), "the server sent more than the"},
      {Answer::Cut(Song(), 20000), "partial file"},
      {Answer::Page("<!DOCTYPE html><html><body>Not here</body></html>"), "is not a song: it is not an MP3"},
      {Answer::Whole(""), "is not a song: it is empty"},
      {Answer::Whole(test_support::AsText(test_support::ToneWav({.seconds = 3}))), "is not a song"},
      {Answer::Whole(song.substr(0, song.size() * 6 / 10)), "it was cut short"},
  };
  int n = 0;
  for (const auto& [answer, why] : cases) {
    // A fresh name for each case keeps the server's counts apart, so the single request expected
    // below belongs to this case alone.
    const std::string name = "Hostile" + std::to_string(n++);
    SCOPED_TRACE(name + ": " + why);
    outcome_ = {};
    log_->Clear();
    server_.Script("/" + name + ".mp3", {answer});
    Start(name, false);
    // Short frames: the stall watch must not step in before the body shows what it is.
    ASSERT_TRUE(FramesUntilDone(3000, 0.001f));
    ExpectFailedCleanly(name + ".mp3");
    EXPECT_TRUE(log_->ContainsSubstring(why)) << LogText(log_.sink());
    // One request means that a refused body is not asked for again, unlike a stalled one.
    EXPECT_EQ(server_.Requests("/" + name + ".mp3"), 1);
    // The 8 << 20 bytes, 8 MiB, leave room for data already sent on its way before the client
    // stopped reading.
    EXPECT_LT(server_.Sent("/" + name + ".mp3", 0), DownloadLimits::kSong + (8 << 20))
        << "the transfer went on past its limit";
  }
}

TEST_F(Download, NamesAreSentEscaped) {
  const std::string body = Song();
  // Unescaped, "?" would start a query, "#" a fragment and "%" an escape. The script is filed
  // under the plain name, while Targets() gives the request as it was sent.
  const std::pair<std::string, std::string> cases[] = {
      {"What?", "/What%3F.mp3"}, {"Track #1", "/Track%20%231.mp3"}, {"100%", "/100%25.mp3"}};
  for (const auto& [name, target] : cases) {
    SCOPED_TRACE(name);
    outcome_ = {};
    server_.Script("/" + name + ".mp3", {Answer::Whole(body)});
    Start(name, false);
    ASSERT_TRUE(FramesUntilDone(30));
    EXPECT_EQ(outcome_.done, std::vector<bool>{false});
    ASSERT_FALSE(server_.Targets().empty());
    EXPECT_EQ(server_.Targets().back(), target);
    // Only the address is escaped; the file on disk keeps the plain name.
    EXPECT_EQ(ReadWhole(SongFile(name + ".mp3")), body);
    EXPECT_TRUE(log_->Contains("path " + server_.BaseUrl() + target.substr(1)));
  }
}

// Has nothing of its own; it only gives a download a component to belong to.
struct AskingScreen : Component {};

// A screen that asked for a download and is then hidden or destroyed takes its download
// with it: the transfer stops, nothing is stored, and no callback comes.
TEST_F(Download, LeavingTheScreenThatAskedStopsItsDownload) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "hidden");
    outcome_ = {};
    log_->Clear();
    const std::string body = Song();
    const std::string path = destroy ? "/Destroyed.mp3" : "/Hidden.mp3";
    server_.Script(path, {Answer::Held(body, {body.size() / 2})});
    GameObject* screen = world_.CreateObject("HomePanel");
    auto* asker = screen->AddComponent<AskingScreen>();
    // The last argument ties the download to the component that asked; Start passes none.
    manager_->DownloadSongData(path.substr(1, path.size() - 5), false, [&](bool err) { outcome_.done.push_back(err); },
                               nullptr, asker);
    ASSERT_TRUE(Network([&] { return server_.Paused(path, 0); }));
    Frame();
    // Shows the transfer is running before the screen goes, so the zero below is the result of its
    // leaving.
    EXPECT_EQ(loader_.ActiveCount(), 1u);
    if (destroy)
      world_.Destroy(*screen);
    else
      screen->SetActive(false);
    Frame();
    Frame();  // a destroy lands at the end of its frame
    EXPECT_EQ(loader_.ActiveCount(), 0u) << "the transfer goes on without its screen";
    EXPECT_EQ(manager_->progressDownload, -1);
    // Lets the held half of the body go. The 2 s of frames that follow outlast the half-second
    // success delay, so a download still alive would call back or leave a file.
    server_.Release();
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(outcome_.done.empty());
    EXPECT_TRUE(SongFolderHoldsOnly({}));
    EXPECT_TRUE(log_->ContainsSubstring("Download stopped, its screen is gone"));
  }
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
  // The answer never completes, so a second request can only come from the stall watch.
  hanging.hangs = true;
  loader.Set("http://content.test/Song.mp3", hanging);
  Mpg123Decoder decoder;
  ScopedPlatform scope(Facilities(files, loader, app, decoder));
  World world;
  auto* manager = world.CreateObject("FileDownloadManager")->AddComponent<FileDownloadManager>();
  world.Step(1.0f / 3);
  manager->DownloadSongData("Song", false, nullptr, nullptr);
  // Frame k shows progress step k (then 0.03 for ever); the start itself counts a frame.
  int retryFrame = 0;
  // Zero means no retry yet. The loop ends on the first frame that shows two requested addresses,
  // the first attempt and the retry, or gives up after 30 frames, which is 10 s.
  for (int frame = 1; frame <= 30 && retryFrame == 0; ++frame) {
    world.Step(1.0f / 3);
    if (loader.requestedUrls().size() == 2) retryFrame = frame;
  }
  // Reset at frame 3 (0.03), then more than 5 s of 1/3 s frames: the 16th frame after it.
  EXPECT_EQ(retryFrame, 3 + 15);
  EXPECT_EQ(loader.requestedUrls().back(), "http://content.test/Song.mp3");
}

}  // namespace trilane
