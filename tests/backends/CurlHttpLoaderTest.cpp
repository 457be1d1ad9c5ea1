/*
 * Runs CurlHttpLoader against real servers on the loopback address and against local files. A test
 * asks the loader for a request, then drives it with PollUntil or Finish, because transfers move
 * only while the loader is polled on the test's own thread. The server's handlers run on another
 * thread, and a Gate orders the two sides where a test depends on timing. Failures of every kind
 * tried here are expected as an error on the request, which still reaches its done state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "backends/curl/CurlHttpLoader.h"
#include "backends/desktop/DesktopApplicationFacts.h"
#include "core/ConstraintsProperty.h"
#include "platform/Platform.h"
#include "tests/support/HostileContentServer.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

using namespace std::chrono_literals;
using test_support::ClosedPort;
using test_support::LoopbackServer;
using test_support::TempFolder;

// A one-shot signal between the server thread and the test.
class Gate {
 public:
  // Sets the flag under the lock, so a waiter cannot miss the change between testing the flag and
  // going to sleep.
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Returns at once when the gate was opened earlier, since the flag is tested before any waiting.
  // False means the limit passed with the gate still closed.
  bool WaitOpen(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  // Never set back to false: once open, the gate stays open for every later wait.
  bool open_ = false;
};

// Polls the way the frame loop does until `done` holds; false when the network took longer
// than a generous limit.
template <typename Condition>
bool PollUntil(CurlHttpLoader& loader, Condition done) {
  // The limit keeps a stuck transfer from hanging the whole test run; callers assert on the
  // result.
  const auto limit = std::chrono::steady_clock::now() + 20s;
  // The condition is tested before the first poll and again after each one, so a condition that
  // records values sees the state every poll left behind.
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    loader.WaitForActivity(50ms);
    loader.Poll();
  }
  return true;
}

bool Finish(CurlHttpLoader& loader, HttpRequest& request) {
  return PollUntil(loader, [&] { return request.isDone(); });
}

TEST(CurlHttpLoaderTest, GetsATextBody) {
  LoopbackServer http;
  http.server.Get("/song.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("\xEF\xBB\xBF{\"noteDatas\":[]}", "application/json");
  });
  CurlHttpLoader loader;
  auto request = loader.Get(http.Url("/song.json"));
  EXPECT_FALSE(request->isDone()) << "nothing moves before the loader is polled";
  ASSERT_TRUE(Finish(loader, *request));
  EXPECT_FALSE(request->hasError()) << request->error();
  EXPECT_EQ(request->responseCode(), 200);
  // text() drops the three-byte byte order mark in front, while bytes() keeps it: 3 + 16 = 19.
  EXPECT_EQ(request->text(), "{\"noteDatas\":[]}");
  EXPECT_EQ(request->bytes().size(), 19u);
  EXPECT_EQ(request->progress(), 1.0f);
  EXPECT_EQ(loader.ActiveCount(), 0u);
}

TEST(CurlHttpLoaderTest, SpacesInServerPathsAreSentEncoded) {
  LoopbackServer http;
  // Echoes the path as httplib decoded it. A raw space would break the HTTP request line, and a
  // path encoded twice would come back with percent signs in it.
  http.server.Get("/(.*)", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.path, "text/plain");
  });
  CurlHttpLoader loader;
  auto request = loader.Get(http.Url("/My Song é.mp3"));
  ASSERT_TRUE(Finish(loader, *request));
  EXPECT_FALSE(request->hasError()) << request->error();
  EXPECT_EQ(request->text(), "/My Song é.mp3");
}

// A body over its limit, a length announced above it, or bytes past the announced length
// fail the request, and the bytes kept never pass the limit; a body at the limit is fine.
// No leftover of one answer is read as the next one.
TEST(CurlHttpLoaderTest, BodiesAreHeldToTheirLimitAndTheirAnnouncedLength) {
  using Answer = test_support::HostileContentServer::Answer;
  constexpr std::uint64_t kLimit = 1 << 20;
  const std::string chunk(10000, 'x');
  test_support::HostileContentServer server;
  // The cases share one loader and run in this order, so that surplus bytes of an earlier answer
  // would have a chance to turn up in a later one. An empty error text marks a case that must
  // succeed.
  const std::vector<std::tuple<std::string, Answer, std::string>> cases = {
      {"/claims", Answer::Claiming(std::uint64_t{10} << 30, chunk), "the announced length is above"},
      {"/endless", Answer::Endless(chunk), "the body grew past the download's limit of 1048576 bytes"},
      {"/longer", Answer::Longer(chunk, "and then some"), "the server sent more than the 10000 bytes it announced"},
      {"/exact", Answer::Whole(std::string(kLimit, 'z')), ""},
      {"/after", Answer::Whole("the next answer"), ""},
  };
  CurlHttpLoader loader;
  HttpGetOptions options;
  options.maxBytes = kLimit;
  for (const auto& [path, answer, error] : cases) {
    SCOPED_TRACE(path);
    server.Script(path, {answer});
    // The leading slash is dropped because the base address is joined to a bare name.
    auto request = loader.Get(server.BaseUrl() + path.substr(1), options);
    ASSERT_TRUE(Finish(loader, *request));
    EXPECT_EQ(request->hasError(), !error.empty()) << request->error();
    // Compares only the start of the message, as long as the expected text. For the empty text
    // this holds for any message, so those cases rest on the hasError check above.
    EXPECT_EQ(request->error().substr(0, error.size()), error);
    EXPECT_LE(request->bytes().size(), kLimit);
    EXPECT_LE(request->bytesReceived(), kLimit);
  }
}

TEST(CurlHttpLoaderTest, ABodySentToAFileKeepsOnlyItsStartInMemory) {
  const std::string body = [] {
    std::string b(3 << 20, '\0');
    // The pattern repeats every 253 bytes, which fits no power-of-two block size, so a block lost,
    // doubled or swapped changes the content.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i * 7 % 253);
    return b;
  }();
  test_support::HostileContentServer server;
  server.Script("/song.mp3", {test_support::HostileContentServer::Answer::Whole(body)});
  TempFolder folder;
  CurlHttpLoader loader;
  HttpGetOptions options;
  options.bodyFile = folder / "song.part";
  options.headBytes = 1000;
  // The file already exists when the transfer starts, so appending to it instead of starting over
  // would show in the final comparison.
  folder.Write("song.part", "an older start that must not stay in front");
  auto request = loader.Get(server.BaseUrl() + "song.mp3", options);
  ASSERT_TRUE(Finish(loader, *request));
  EXPECT_FALSE(request->hasError()) << request->error();
  EXPECT_EQ(request->bytes(), body.substr(0, 1000));
  // The count covers the whole body of 3145728 bytes, although only 1000 of them stay in memory.
  EXPECT_EQ(request->bytesReceived(), body.size());
  EXPECT_EQ(test_support::ReadWhole(folder / "song.part"), body);
}

TEST(CurlHttpLoaderTest, ProgressRisesToOneOnALargeBody) {
  constexpr std::size_t kSize = 4 << 20;
  const std::string body = [] {
    std::string b(kSize, '\0');
    // The first term repeats every 256 bytes; the second adds one per 4096-byte block, so
    // neighbouring blocks differ and a mix-up between them shows.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i * 31 + (i >> 12));
    return b;
  }();
  // Declared before the server, and so destroyed after it, because the server's handler refers to
  // it.
  Gate secondHalf;
  LoopbackServer http;
  http.server.Get("/big.mp3", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(kSize, "audio/mpeg", [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
      // The second half is held back until the test opens the gate. Returning false after the time
      // limit ends the answer, so the server thread does not wait for ever.
      if (offset >= kSize / 2 && !secondHalf.WaitOpen(20s)) return false;
      // Writes just up to the next half: from offset 0 that is 2097152 bytes, which puts the
      // following call exactly at the point where it waits.
      const std::size_t half = offset < kSize / 2 ? kSize / 2 - offset : kSize - offset;
      return sink.write(body.data() + offset, half);
    });
  });
  CurlHttpLoader loader;
  auto request = loader.Get(http.Url("/big.mp3"));
  std::vector<float> seen;
  // Half the body is all the server has sent, so progress can reach 0.5 here but not pass it. Each
  // poll adds a sample for the check that progress never falls.
  ASSERT_TRUE(PollUntil(loader, [&] {
    seen.push_back(request->progress());
    return request->progress() >= 0.5f;
  }));
  EXPECT_FALSE(request->isDone());
  EXPECT_LT(request->progress(), 1.0f) << "the second half has not been sent";
  secondHalf.Open();
  ASSERT_TRUE(PollUntil(loader, [&] {
    seen.push_back(request->progress());
    return request->isDone();
  }));
  EXPECT_FALSE(request->hasError()) << request->error();
  EXPECT_EQ(request->progress(), 1.0f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both bodies of 4 MiB on a mismatch.
  EXPECT_TRUE(request->bytes() == body);
}

TEST(CurlHttpLoaderTest, ErrorStatusesAreErrors) {
  LoopbackServer http;
  http.server.Get("/boom", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("it broke", "text/plain");
  });
  // The first path has no handler, so httplib answers 404 by itself. The expected error is the
  // status line, not the body the server sent.
  const std::pair<std::string, std::string> cases[] = {{"/missing.mp3", "HTTP/1.1 404 Not Found"},
                                                       {"/boom", "HTTP/1.1 500 Internal Server Error"}};
  CurlHttpLoader loader;
  for (const auto& [path, error] : cases) {
    auto request = loader.Get(http.Url(path));
    ASSERT_TRUE(Finish(loader, *request));
    EXPECT_TRUE(request->hasError()) << path;
    EXPECT_EQ(request->error(), error);
    // The status code follows the nine characters of "HTTP/1.1 ", so it is read from the expected
    // text: 404 from the first case.
    EXPECT_EQ(request->responseCode(), std::stoi(error.substr(9, 3)));
  }
}

TEST(CurlHttpLoaderTest, NetworkFailuresAndRefusedSchemesAreErrors) {
  CurlHttpLoader loader;
  // One address nobody listens on, one scheme the loader does not take, and one text that is no
  // address. Get still returns a request for each, and the failure is read from it.
  const std::string urls[] = {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/a.mp3",
                              "ftp://127.0.0.1/a.mp3", "not a url at all"};
  for (const std::string& url : urls) {
    auto request = loader.Get(url);
    ASSERT_TRUE(Finish(loader, *request)) << url;
    EXPECT_TRUE(request->hasError()) << url;
    EXPECT_FALSE(request->error().empty()) << url;
    EXPECT_TRUE(request->bytes().empty());
  }
}

TEST(CurlHttpLoaderTest, RedirectsAreFollowedButNeverIntoLocalFiles) {
  TempFolder folder;
  const std::string secret = folder.Write("secret.txt", "private");
  LoopbackServer http;
  http.server.Get("/moved", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(http.Url("/here")); });
  http.server.Get("/here", [](const httplib::Request&, httplib::Response& res) { res.set_content("here", "text/plain"); });
  http.server.Get("/sneaky", [&](const httplib::Request&, httplib::Response& res) {
    // A file address is accepted when the caller asks for it directly, as FileUrlsReadPlainPaths
    // shows, but a server must not be able to send the loader to one.
    res.set_redirect("file://" + secret);
  });
  CurlHttpLoader loader;
  auto moved = loader.Get(http.Url("/moved"));
  auto sneaky = loader.Get(http.Url("/sneaky"));
  // Both requests are under way on the same loader, so polling for the first also moves the
  // second.
  ASSERT_TRUE(Finish(loader, *moved));
  ASSERT_TRUE(Finish(loader, *sneaky));
  EXPECT_FALSE(moved->hasError()) << moved->error();
  EXPECT_EQ(moved->text(), "here");
  EXPECT_TRUE(sneaky->hasError());
  EXPECT_EQ(sneaky->bytes().find("private"), std::string::npos);
}

TEST(CurlHttpLoaderTest, FileUrlsReadPlainPaths) {
  TempFolder folder;
  const std::string name = "My Song #1 (été) 100%.mp3";
  // The length is given because the zero byte would otherwise end the string. The \x escape takes
  // in the b as well, so there are ten bytes.
  const std::string path = folder.Write(name, std::string("ID3\0\x01binary", 10));
  CurlHttpLoader loader;
  auto present = loader.Get("file://" + path);
  auto missing = loader.Get("file://" + folder.path() + "/nothing here.mp3");
  ASSERT_TRUE(Finish(loader, *present));
  ASSERT_TRUE(Finish(loader, *missing));
  EXPECT_FALSE(present->hasError()) << present->error();
  EXPECT_EQ(present->bytes(), std::string("ID3\0\x01binary", 10));
  EXPECT_EQ(present->progress(), 1.0f);
  EXPECT_TRUE(missing->hasError());
  EXPECT_FALSE(missing->error().empty());
}

TEST(CurlHttpLoaderTest, PackagedDataIsReadThroughTheStreamingPath) {
  TempFolder folder;
  // The space in the folder's name checks that the streaming path and the loader agree on how a
  // file address is written.
  folder.Write("assets dir/tutorial.json", "{\"noteDatas\":[{\"timeAppear\":1}]}");
  DesktopApplicationFacts app(folder / "data", folder / "assets dir", DesktopApplicationFacts::kDefaultContentUrl);
  CurlHttpLoader loader;
  Platform platform;
  platform.app = &app;
  platform.loader = &loader;
  // Declared after the application facts and the loader it points to, so the platform is
  // uninstalled before they are destroyed.
  ScopedPlatform installed{platform};
  auto request = GetPlatform().loader->Get(ConstraintsProperty::GetStreamingPath() + "tutorial.json");
  ASSERT_TRUE(Finish(loader, *request));
  EXPECT_FALSE(request->hasError()) << request->url() << ": " << request->error();
  EXPECT_EQ(request->text(), "{\"noteDatas\":[{\"timeAppear\":1}]}");
}

TEST(CurlHttpLoaderTest, AReleasedRequestStopsItsTransfer) {
  Gate clientGone;
  LoopbackServer http;
  http.server.Get("/endless.mp3", [&](const httplib::Request&, httplib::Response& res) {
    // Announces 16 GiB, far more than the test reads, so the transfer can end early only by the
    // client leaving.
    res.set_content_provider(std::size_t{1} << 34, "audio/mpeg", [&](std::size_t, std::size_t, httplib::DataSink& sink) {
      static const std::string chunk(64 << 10, 'x');
      // A failed write is how the server learns that the client closed the connection; only then
      // does the gate open.
      if (sink.write(chunk.data(), chunk.size())) return true;
      clientGone.Open();
      return false;
    });
  });
  CurlHttpLoader loader;
  auto request = loader.Get(http.Url("/endless.mp3"));
  // Waits for more than four of the server's 64 KiB chunks, so the release falls in the middle of
  // a running transfer.
  ASSERT_TRUE(PollUntil(loader, [&] { return request->bytes().size() > (256u << 10); }));
  EXPECT_FALSE(request->isDone());
  request.reset();
  // The count drops on release itself, without another poll.
  EXPECT_EQ(loader.ActiveCount(), 0u);
  EXPECT_TRUE(clientGone.WaitOpen(20s)) << "the server kept sending to a released request";
}

TEST(CurlHttpLoaderTest, RequestsOutlivingTheLoaderEndAsErrors) {
  LoopbackServer http;
  http.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
  auto loader = std::make_unique<CurlHttpLoader>();
  auto request = loader->Get(http.Url("/slow"));
  // The request was never polled, so it is unfinished when its loader goes. The loader must settle
  // it, as nobody is left who could.
  loader.reset();
  EXPECT_TRUE(request->isDone());
  EXPECT_TRUE(request->hasError());
  request.reset();  // releasing it afterwards is harmless
}

}  // namespace
}  // namespace trilane
