/*
 * Checks how DesktopUrlOpener starts an outside program with an address and turns that program's
 * fate into a Status. Each test gives it a small shell script as handler, calls OpenUrl and then
 * asks the returned opening for its answer until there is one. An empty answer means the handler
 * is still running within its grace.
 */
#include "backends/desktop/DesktopUrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

using test_support::ReadWhole;
using test_support::TempFolder;

// Stands in for the desktop's handler: a shell script that does what `body` says.
class DesktopUrlOpenerTest : public ::testing::Test {
 protected:
  std::string Handler(const std::string& name, const std::string& body) const {
    const std::string path = folder_.Write(name, "#!/bin/sh\n" + body + "\n");
    // Without the execute permission the script could not be started as a program.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  }
  // Polls as the game does, once a frame, until the handler answers.
  static Status AnswerOf(UrlOpening& opening) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      if (std::optional<Status> answer = opening.Answer()) return *answer;
      // A missing answer becomes a failure after ten seconds, so the test fails instead of
      // hanging.
      if (std::chrono::steady_clock::now() > giveUp) return Status::Failure("no answer");
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }

  TempFolder folder_;
  ScopedLogCapture log_;
};

TEST_F(DesktopUrlOpenerTest, TheHandlerGetsTheAddressAsItsOneArgumentAndItsExitIsTheAnswer) {
  // Holds a space, quotes, a semicolon and a command substitution, so passing it through a shell
  // would split or change it.
  const std::string url = "https://store.example.test/app?id=x&y=1 2;echo gone'$(touch hacked)'";
  // The script records its argument count and its first argument; "1|" in front of the unchanged
  // address proves both.
  DesktopUrlOpener opener(Handler("records", "printf '%s|%s' \"$#\" \"$1\" > '" + folder_ / "got" + "'"));
  const Status opened = AnswerOf(*opener.OpenUrl(url));
  EXPECT_TRUE(opened.ok()) << opened.error();
  EXPECT_EQ(ReadWhole(folder_ / "got"), "1|" + url);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "hacked"));
}

TEST_F(DesktopUrlOpenerTest, NoBrowserOrNoHandlerIsAFailureThatSaysWhy) {
  struct Case {
    std::string handler;
    std::string why;
  };
  // Three ways to fail: an exit code other than zero, an end by signal, as the script kills its
  // own shell, and a program that does not exist.
  const Case cases[] = {
      {Handler("no-browser", "exit 3"), "could not open it (exit code 3)"},
      {Handler("killed", "kill -9 $$"), "could not open it (it was killed)"},
      {folder_ / "no-such-handler", "no program opens web addresses here"},
  };
  for (const Case& c : cases) {
    DesktopUrlOpener opener(c.handler);
    const Status opened = AnswerOf(*opener.OpenUrl("https://store.example.test/"));
    ASSERT_FALSE(opened.ok()) << c.handler;
    EXPECT_NE(opened.error().find(c.why), std::string::npos) << opened.error();
  }
}

// A handler that runs the browser in its own foreground only ends with the browser.
TEST_F(DesktopUrlOpenerTest, AHandlerStillRunningAfterTheGraceHasOpenedTheAddress) {
  // The script sleeps for two seconds, well past the grace of 0.2, so it is still running when the
  // grace ends.
  DesktopUrlOpener opener(Handler("foreground", "sleep 2"), 0.2);
  auto opening = opener.OpenUrl("https://store.example.test/");
  EXPECT_EQ(opening->Answer(), std::nullopt) << "no answer before the grace";
  const Status opened = AnswerOf(*opening);
  EXPECT_TRUE(opened.ok()) << opened.error();
}

}  // namespace
}  // namespace trilane
