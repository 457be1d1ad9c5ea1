/*
 * Pins down the behaviour that other tests can rely on when they use FakeHttpLoader in place of a
 * network. Answers are registered by address, Get returns an unfinished request, and each Poll
 * moves the requests on by one step. Nothing depends on time, so a test can count polls exactly.
 */
#include <gtest/gtest.h>

#include "tests/fakes/FakeHttpLoader.h"

namespace trilane {
namespace {

TEST(FakeHttpLoaderTest, AnswersOnTheFirstPollAfterTheRequest) {
  FakeHttpLoader loader;
  loader.Serve("http://c/a.json", "{}");
  auto request = loader.Get("http://c/a.json");
  EXPECT_FALSE(request->isDone());
  loader.Poll();
  ASSERT_TRUE(request->isDone());
  EXPECT_FALSE(request->hasError());
  EXPECT_EQ(request->text(), "{}");
  EXPECT_EQ(request->progress(), 1.0f);
  EXPECT_EQ(request->responseCode(), 200);
}

TEST(FakeHttpLoaderTest, ShowsProgressStepsOnePollEachBeforeAnswering) {
  FakeHttpLoader loader;
  FakeHttpLoader::Response slow;
  slow.body = "mp3";
  slow.progressSteps = {0.0f, 0.01f, 0.03f};
  loader.Set("http://c/a.mp3", slow);
  auto request = loader.Get("http://c/a.mp3");
  // Three steps take three polls, and the body arrives with the fourth.
  for (const float step : slow.progressSteps) {
    loader.Poll();
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->progress(), step);
  }
  loader.Poll();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->bytes(), "mp3");
}

TEST(FakeHttpLoaderTest, FailuresHangsAndUnknownUrls) {
  FakeHttpLoader loader;
  loader.ServeError("http://c/down", "Could not connect to server");
  FakeHttpLoader::Response stuck;
  stuck.progressSteps = {0.01f};
  stuck.hangs = true;
  loader.Set("http://c/stuck", stuck);
  auto down = loader.Get("http://c/down");
  auto hung = loader.Get("http://c/stuck");
  auto unknown = loader.Get("http://c/unknown");
  // Far more polls than an ordinary answer needs, so what is unfinished afterwards really hangs.
  for (int frame = 0; frame < 50; ++frame) loader.Poll();
  EXPECT_TRUE(down->isDone() && down->hasError());
  EXPECT_EQ(down->error(), "Could not connect to server");
  EXPECT_FALSE(hung->isDone());
  EXPECT_EQ(hung->progress(), 0.01f);
  EXPECT_TRUE(unknown->hasError());
  EXPECT_EQ(unknown->error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(unknown->responseCode(), 404);
  // Only the hanging request still counts; failed ones leave the list as finished ones do.
  EXPECT_EQ(loader.ActiveCount(), 1u);
}

TEST(FakeHttpLoaderTest, ReleasedRequestsLeaveAndEveryUrlIsRecorded) {
  FakeHttpLoader loader;
  loader.Serve("http://c/a", "a");
  auto first = loader.Get("http://c/a");
  auto second = loader.Get("http://c/b");
  first.reset();
  EXPECT_EQ(loader.ActiveCount(), 1u);
  loader.Poll();
  EXPECT_TRUE(second->isDone());
  // Addresses are recorded when Get is called, so the released request and the one with no answer
  // registered both appear, in order.
  EXPECT_EQ(loader.requestedUrls(), (std::vector<std::string>{"http://c/a", "http://c/b"}));
  // The temporary loader is destroyed at the end of this statement. Unlike CurlHttpLoader, the
  // fake leaves such a request unfinished instead of ending it with an error.
  auto orphan = std::make_unique<FakeHttpLoader>()->Get("http://c/a");  // loader gone first
  EXPECT_FALSE(orphan->isDone());
}

}  // namespace
}  // namespace trilane
