/*
 * Checks that the remote configuration finishes loading whatever the server does, and which values
 * it then holds. One group of tests runs the loading-scene services over real HTTP against a local
 * server, the other against a fake analytics platform that sets the dependency status and counts
 * requests. In both, control passes through world steps: the dependency check comes first, then
 * the fetch, then the merge of its values and the loaded event. Results are read from the
 * configuration's public fields and the captured log, because a failed fetch and a server that
 * sends the defaults leave the same numbers. The last tests cover the logging of analytics events
 * and the stored app instance id.
 */
#include "services/RemoteConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/curl/CurlHttpLoader.h"
#include "backends/desktop/DesktopAnalyticsPlatform.h"
#include "tests/fakes/FakeAnalyticsPlatform.h"
#include "backends/desktop/LocalFileSystem.h"
#include "content/FileDownloadManager.h"
#include "core/ConstraintsProperty.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/Platform.h"
#include "scenes/ServiceObjects.h"
#include "services/AnalyticHelper.h"
#include "services/ServicesInitialize.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

namespace trilane {
namespace {

using namespace std::chrono_literals;
using test_support::LoopbackServer;
using test_support::LoopbackSocket;

// Sixty frames make one second of the world's clock, whatever real time they take.
constexpr float kFrame = 1.0f / 60;

// A flat copy of the settings the tests compare, so that an expected outcome fits on one line. The
// order of the members matters, as the tables below fill them by position.
struct Values {
  int forceUpdate;
  bool enable;
  int delayFirst;
  int delayBetween;
  int minor;
};
// What the configuration holds when no fetch succeeds. It serves as the expected result of each
// failure below.
constexpr Values kDefaults{0, true, 70, 30, 10};

Values Read(const RemoteConfig& config) {
  return {config.ForceUpdate, config.Inter_Ad_Configs.Enable, config.Inter_Ad_Configs.DelayFirst,
          config.Inter_Ad_Configs.DelayBetween, config.Minor};
}

// The label is added to each failure message, since many cases share these five comparisons.
void ExpectValues(const RemoteConfig& config, Values expected, const std::string& label) {
  const Values got = Read(config);
  EXPECT_EQ(got.forceUpdate, expected.forceUpdate) << label;
  EXPECT_EQ(got.enable, expected.enable) << label;
  EXPECT_EQ(got.delayFirst, expected.delayFirst) << label;
  EXPECT_EQ(got.delayBetween, expected.delayBetween) << label;
  EXPECT_EQ(got.minor, expected.minor) << label;
}

// The game's loading-scene services against the desktop service, fetching over real HTTP
// from a content server at `contentUrl`.
class RemoteConfigRun {
 public:
  // analytics_ takes the loader, the files and the folder, so those are declared above it.
  // installed_ comes after it and is ready before this body runs, which means the world is built
  // with the platform already in place.
  explicit RemoteConfigRun(const std::string& contentUrl)
      : analytics_(loader_, files_, contentUrl, folder_.path()) {
    world.Build([this] {
      downloads = world.CreateObject("FileDownloadManager")->AddComponent<FileDownloadManager>();
      config = BuildRemoteConfigServices(world);
    });
  }

  // Frames until the configuration is loaded, each waiting a little for the network when
  // `network` holds; false when `maxFrames` went by first.
  bool RunUntilLoaded(int maxFrames, bool network = true) {
    // With the network on, a frame waits 20 ms at most, so 300 frames take up to about six real
    // seconds but just five on the frame clock. That stays below the ten seconds after which a
    // fetch gives up. If the configuration is loaded already, the loop still runs one frame before
    // returning.
    for (int i = 0; i < maxFrames; ++i) {
      if (network) loader_.WaitForActivity(20ms);
      world.Step(kFrame);
      if (config->loaded()) return true;
    }
    return false;
  }
  // The world's own time, which advances by kFrame a step and does not depend on how long the test
  // really takes.
  [[nodiscard]] float seconds() const { return world.time().time; }

  ScopedLogCapture log;
  World world;
  RemoteConfig* config = nullptr;
  FileDownloadManager* downloads = nullptr;  // keeps whether the content server answered

 private:
  test_support::TempFolder folder_;
  LocalFileSystem files_;
  CurlHttpLoader loader_;
  DesktopAnalyticsPlatform analytics_;
  // Declared after the services it is given, so it is destroyed before them.
  TestPlatform installed_{files_, loader_, analytics_};
};

struct Answer {
  const char* name;
  int status;
  std::string body;
  Values expected;
  std::vector<std::string> lines;  // log lines that must be there (a trailing "*" matches a prefix)
};

// Without the star the text goes to the exact lookup. With it, the rest is searched for as a
// substring, which suits lines that end in a time or a parser's message.
bool HasLine(const CapturingLogSink& log, const std::string& line) {
  if (line.ends_with("*")) return log.ContainsSubstring(line.substr(0, line.size() - 1));
  return log.Contains(line);
}

// Inter_Ad_Configs is a string that itself contains JSON, hence the escaped quotes: it is parsed
// once as part of the answer and once more on its own.
const std::string kGiven = R"({"ForceUpdate":3,"Inter_Ad_Configs":"{\"Enable\":false,\"DelayFirst\":60,\"DelayBetween\":20}","Minor":12})";

TEST(RemoteConfig, EachAnswerOfTheServerEndsLoadedWithTheValuesItGave) {
  // The rows separate three outcomes. A number missing from a successful answer reads 0, a value
  // that does not convert keeps its default, and a failed fetch keeps them all. Within the ad
  // pacing each member stands alone: with DelayFirst as "soon" it stays 70, while Enable and
  // DelayBetween still change. The last body has over 2097152 bytes, twice the limit of 1048576.
  const Answer answers[] = {
      {"all three", 200, kGiven, {3, false, 60, 20, 12},
       {"Fetching data...", "Fetch completed successfully!", "Remote data loaded and ready (last fetch time *"}},
      {"no Minor: a number the service does not hold is 0", 200, R"({"ForceUpdate":1})", {1, true, 70, 30, 0}, {}},
      {"Minor not a number", 200, R"({"Minor":"abc"})", {0, true, 70, 30, 10},
       {"Invalid key: Minor--'abc' is not a whole number"}},
      {"a member of the ad pacing that does not convert", 200,
       R"({"Inter_Ad_Configs":"{\"Enable\":false,\"DelayFirst\":\"soon\",\"DelayBetween\":20}"})", {0, false, 70, 20, 0},
       {"RemoteConfig dont have Key DelayFirst on InterAdConfigs \n 'soon' is not a number"}},
      {"a member of the ad pacing missing", 200, R"({"Inter_Ad_Configs":"{\"Enable\":false,\"DelayFirst\":60}"})",
       {0, false, 60, 30, 0}, {"RemoteConfig dont have Key DelayBetween on InterAdConfigs \n the given key was not present"}},
      {"the ad pacing empty", 200, R"({"Inter_Ad_Configs":"","Minor":4})", {0, true, 70, 30, 4}, {}},
      {"the ad pacing malformed", 200, R"({"Inter_Ad_Configs":"{oops","Minor":4})", {0, true, 70, 30, 4},
       {"Invalid key: Inter_Ad_Configs--*"}},
      {"not found", 404, "missing", kDefaults, {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
      {"not JSON", 200, "<html>", kDefaults, {"Fetch encountered an error."}},
      {"throttled", 429, "slow down", kDefaults, {"Fetch encountered an error.", "Fetch throttled until *"}},
      {"over the limit of a configuration", 200, R"({"Minor":4,"pad":")" + std::string(2 << 20, 'x') + R"("})",
       kDefaults, {"Fetch failed for unknown reason", "the download's limit of 1048576 bytes*"}},
  };
  for (const Answer& answer : answers) {
    // Each case gets a new server and a new run, so no stored answer or throttling from one case
    // reaches the next.
    LoopbackServer http;
    http.server.Get("/remote-config.json", [&](const httplib::Request&, httplib::Response& res) {
      res.status = answer.status;
      res.set_content(answer.body, "application/json");
    });
    RemoteConfigRun run(http.Url("/"));
    // The assertion covers failures too: an error status or a broken body must still end the load
    // and not leave the game waiting.
    ASSERT_TRUE(run.RunUntilLoaded(300)) << answer.name;
    ExpectValues(*run.config, answer.expected, answer.name);
    for (const std::string& line : answer.lines) EXPECT_TRUE(HasLine(run.log.sink(), line)) << answer.name << ": " << line;
    // A status of 429 alone may be reported as throttling; the 404 and the other errors must not
    // be mistaken for it.
    if (answer.status != 429) {
      EXPECT_FALSE(run.log->ContainsSubstring("Fetch throttled")) << answer.name;
    }
    EXPECT_TRUE(run.downloads->contentServerReached) << answer.name << ": an error status is still an answer";
  }
}

// What trilane-content writes for the content server is the game's own defaults, fetched
// successfully.
TEST(RemoteConfig, TheGeneratedFileHoldsTheDefaults) {
  std::ifstream file(std::string(TRILANE_BIN_DIR) + "/../content/remote-config.json");
  // Checked before the server starts, because an empty body would otherwise look like a failed
  // fetch, which also ends with the defaults.
  ASSERT_TRUE(file) << "the build generates the content";
  std::stringstream generated;
  generated << file.rdbuf();
  LoopbackServer http;
  http.server.Get("/remote-config.json", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(generated.str(), "application/json");
  });
  RemoteConfigRun run(http.Url("/"));
  ASSERT_TRUE(run.RunUntilLoaded(300));
  // The values alone prove nothing here, as they would be the same after a failure; this line
  // shows that they came from the file.
  EXPECT_TRUE(run.log->Contains("Fetch completed successfully!"));
  // A key that was rejected would fall back to its default and pass the comparison below, so the
  // log must be free of such complaints.
  EXPECT_FALSE(run.log->ContainsSubstring("Invalid key")) << generated.str();
  EXPECT_FALSE(run.log->ContainsSubstring("dont have Key")) << generated.str();
  ExpectValues(*run.config, kDefaults, "generated");
}

TEST(RemoteConfig, ARefusedConnectionEndsLoadedWithTheDefaults) {
  // No server listens on this port, so the connection is refused at once and no time limit is
  // involved.
  RemoteConfigRun run("http://127.0.0.1:" + std::to_string(test_support::ClosedPort()) + "/");
  ASSERT_TRUE(run.RunUntilLoaded(300));
  ExpectValues(*run.config, kDefaults, "refused");
  EXPECT_TRUE(run.log->Contains("Fetch failed for unknown reason"));
  // Unlike an error status, a refused connection means that no answer came at all, and the flag
  // must stay false.
  EXPECT_FALSE(run.downloads->contentServerReached);
}

// A server that takes the connection and never answers: the fetch gives up after ten
// seconds of the frame clock, however fast the frames go.
TEST(RemoteConfig, ASilentServerIsGivenUpOnAfterTenSecondsOfFrames) {
  LoopbackSocket silent;
  silent.ListenSilently();
  RemoteConfigRun run("http://127.0.0.1:" + std::to_string(silent.port()) + "/");
  // 9.9 seconds are about 594 frames, run without waiting for the network. Nothing may end the
  // load before then, so a limit that is too short fails here.
  EXPECT_FALSE(run.RunUntilLoaded(static_cast<int>(9.9f / kFrame), false));
  // Twenty more frames, a third of a second, must be enough to cross the ten-second mark.
  ASSERT_TRUE(run.RunUntilLoaded(20, false));
  // Two frames of leeway cover the start of the fetch, which does not fall on time zero, and the
  // frame in which the load ends.
  EXPECT_NEAR(run.seconds(), 10.0f, 2 * kFrame);
  ExpectValues(*run.config, kDefaults, "silent");
  EXPECT_FALSE(run.downloads->contentServerReached);
  EXPECT_TRUE(run.log->Contains("Fetch encountered an error."));
  EXPECT_TRUE(run.log->Contains("Fetch failed for unknown reason"));
}

// A second fetch asked while the first runs cancels the first: the configuration loads on
// that answer (a pending fetch still merges what is active: nothing yet, so the numbers
// read 0), the values come with the second.
TEST(RemoteConfig, AFetchOvertakenByAnotherIsCancelledAndStillEndsTheLoad) {
  LoopbackServer http;
  http.server.Get("/remote-config.json",
                  [&](const httplib::Request&, httplib::Response& res) { res.set_content(kGiven, "application/json"); });
  RemoteConfigRun run(http.Url("/"));
  run.world.Step(kFrame);  // the dependency check answers and the first fetch starts
  // Asked for while the first request is still under way, which is what cancels it.
  run.config->FetchDataAsync();
  ASSERT_TRUE(run.RunUntilLoaded(300));
  EXPECT_TRUE(run.log->Contains("Fetch canceled."));
  EXPECT_TRUE(run.log->Contains("Latest Fetch call still pending."));
  // ForceUpdate and Minor read 0 as numbers the service does not hold, so Minor differs from its
  // default of 10. The ad pacing keeps its defaults, as there is no text to parse.
  ExpectValues(*run.config, {0, true, 70, 30, 0}, "before the second answer");
  // The configuration counts as loaded by now, so RunUntilLoaded(1) serves just to run one frame
  // with its wait for the network. The loop ends on the log line, or after 300 frames if the
  // second answer fails to come.
  for (int i = 0; i < 300 && !run.log->Contains("Fetch completed successfully!"); ++i) run.RunUntilLoaded(1);
  // The second answer still changes the values although the load has already ended.
  ExpectValues(*run.config, {3, false, 60, 20, 12}, "after the second answer");
}

// The loading-scene services against the fake service.
class RemoteConfigServices : public ::testing::Test {
 protected:
  ScopedLogCapture log;
  FakeAnalyticsPlatform service;
  World world;
  RemoteConfig* config = nullptr;
  FileDownloadManager* downloads = nullptr;  // keeps whether the content server answered

  // Must be called before Frames, since it builds the world. With a null argument the platform
  // keeps its default analytics entry, which stands for a game without the service.
  void Start(AnalyticsPlatform* platformService) {
    Platform p;
    if (platformService) p.analytics = platformService;
    // Kept in a member because the platform has to stay installed after Start returns, while the
    // test steps the world.
    installed_ = std::make_unique<ScopedPlatform>(p);
    world.Build([this] {
      downloads = world.CreateObject("FileDownloadManager")->AddComponent<FileDownloadManager>();
      config = BuildRemoteConfigServices(world);
    });
  }
  // Steps without waiting, since the fake needs no network; a test can therefore say in which
  // frame something has to happen.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }

 private:
  std::unique_ptr<ScopedPlatform> installed_;
};

TEST_F(RemoteConfigServices, UnavailableDependenciesSkipTheFetchAndLoadTheDefaults) {
  struct Case {
    AnalyticsPlatform::DependencyStatus status;
    const char* line;
  };
  for (const Case c : {Case{AnalyticsPlatform::DependencyStatus::UnavailableDisabled,
                            "Could not resolve all services dependencies: UnavailableDisabled"},
                       Case{AnalyticsPlatform::DependencyStatus::UnavailableUpdating,
                            "Could not resolve all services dependencies: UnavailableUpdating"}}) {
    service.dependencyStatus = c.status;
    log->Clear();
    // A new world for each status, because the dependency check belongs to the start of the
    // services and the fixture's world could show it once. The fixture's Start is left unused for
    // that reason.
    World fresh;
    Platform p;
    p.analytics = &service;
    ScopedPlatform installed(p);
    RemoteConfig* loaded = nullptr;
    fresh.Build([&] { loaded = BuildRemoteConfigServices(fresh); });
    fresh.Step(kFrame);
    fresh.Step(kFrame);
    EXPECT_TRUE(loaded->loaded()) << c.line;
    EXPECT_TRUE(log->Contains(c.line));
    EXPECT_EQ(ServicesInitialize::instance()->dependencyStatus, c.status);
    ExpectValues(*loaded, kDefaults, c.line);
  }
  // Counted over both cases: an unavailable dependency leads straight to the end of the load
  // without asking the server.
  EXPECT_EQ(service.fetches(), 0);
}

TEST_F(RemoteConfigServices, WithoutAServiceTheDefaultsLoadAtOnce) {
  Start(nullptr);
  // A single frame is enough, as there is no answer to wait for.
  Frames(1);
  EXPECT_TRUE(config->loaded());
  EXPECT_TRUE(log->Contains("Could not resolve all services dependencies: UnavailableMissing"));
}

TEST_F(RemoteConfigServices, AListenerThatFailsIsLoggedAndTheLoadEndsAllTheSame) {
  Start(&service);
  int later = 0;
  // The exception must not leave the event: it is logged with its text, and the configuration
  // still becomes loaded.
  config->onLoaded.AddListener([] { throw std::runtime_error("no network for the listener"); });
  Frames(3);
  EXPECT_TRUE(config->loaded());
  EXPECT_TRUE(log->Contains("A listener of the remote configuration failed: no network for the listener"));
  config->onLoaded.AddListener([&] { ++later; });
  // Ending the load again has no effect once it has ended, so a listener added late is not called;
  // it would have to look at loaded() instead.
  config->EndLoad(true);
  EXPECT_EQ(later, 0);  // once per start
}

TEST_F(RemoteConfigServices, TheAnalyticsAskForTheAppInstanceIdOnceLoaded) {
  Start(&service);
  Frames(1);
  // The first frame does not finish the load, so a request here would mean that the analytics did
  // not wait for it.
  EXPECT_EQ(service.instanceIdRequests(), 0);
  Frames(2);
  ASSERT_TRUE(config->loaded());
  EXPECT_EQ(service.instanceIdRequests(), 1);
}

TEST(AnalyticHelperLog, EventsAreLoggedOnlyWithTheDeveloperSwitchOn) {
  struct Case {
    bool admin;
    std::map<std::string, std::string> param;
    // The parameters come from a std::map, so they are logged in the order of their keys, "song"
    // before "stars", whatever order the caller used.
    std::vector<CapturingLogSink::Line> lines;
  };
  const Case cases[] = {
      {false, {}, {}},
      {true, {}, {{LogLevel::Info, "AnalyticsEvent: rad_request"}}},
      {true, {{"song", "Neon"}, {"stars", "3"}}, {{LogLevel::Info, R"(AnalyticsEvent: rad_request {song:"Neon", stars:"3"})"}}},
  };
  for (const Case& c : cases) {
    ScopedLogCapture log;
    ConstraintsProperty::isAdmin = c.admin;
    AnalyticHelper::LogEvent("rad_request", 1, c.param);
    // The switch is static and shared by all tests in the process. It is reset before the
    // assertion, which would leave the test early on a failure.
    ConstraintsProperty::isAdmin = false;
    const auto lines = log->Lines();
    ASSERT_EQ(lines.size(), c.lines.size()) << c.admin;
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].text, c.lines[i].text);
  }
}

TEST(DesktopAnalytics, TheAppInstanceIdIsARandomUuidKeptInTheDataFolder) {
  test_support::TempFolder folder;
  LocalFileSystem files;
  CurlHttpLoader loader;
  // Creates a new service on each call, as a restart would, so an id that stays the same must have
  // been kept in the data folder.
  auto idOf = [&](const std::string& dataFolder) {
    DesktopAnalyticsPlatform service(loader, files, "http://127.0.0.1:1/", dataFolder);
    std::string id;
    // The callback writes to a local variable by reference, which works because the answer comes
    // during the Poll below, before the lambda returns.
    service.GetAppInstanceId([&](const std::string& answer) { id = answer; });
    EXPECT_TRUE(id.empty()) << "answered from the call";
    service.Poll(kFrame);
    return id;
  };
  const std::string first = idOf(folder.path());
  // The pattern fixes the form of a random UUID: the third group starts with the version digit 4,
  // and the fourth with 8, 9, a or b for the variant.
  EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << first;
  EXPECT_EQ(idOf(folder.path()), first);
  test_support::TempFolder other;
  // A second folder must give a different id, which rules out a constant or one derived from the
  // machine.
  EXPECT_NE(idOf(other.path()), first);
}

}  // namespace
}  // namespace trilane
