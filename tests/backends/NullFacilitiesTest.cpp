/*
 * Checks the facilities that a default-constructed Platform holds. Each pointer is set, so callers
 * need no null checks, but the objects behind them store and reach nothing. Writes and lookups
 * report failure or give back the caller's default, permissions are refused, and callbacks still
 * run. A failed download shows only after Poll, so a request has to be polled before its outcome
 * can be read.
 */
#include <gtest/gtest.h>

#include "platform/AudioDevice.h"
#include "platform/DeviceBridge.h"
#include "platform/HttpLoader.h"
#include "platform/PermissionService.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"
#include "platform/UrlOpener.h"

namespace trilane {
namespace {

TEST(NullFacilities, APlatformStartsWithEveryFacilityInstalled) {
  const Platform platform;
  const void* const facilities[] = {platform.prefs,     platform.files,   platform.serializer,    platform.loader,
                                    platform.app,       platform.audio,   platform.decoder,       platform.onsets,
                                    platform.ads,       platform.analytics, platform.notifications, platform.haptics,
                                    platform.permissions, platform.cameraEffects, platform.bridge, platform.urls};
  for (const void* facility : facilities) EXPECT_NE(facility, nullptr);
  EXPECT_EQ(GetPlatform().audio, platform.audio) << "the process starts on the null versions too";
}

// A request to a loader that reaches nothing fails as a refused one does: on the next poll,
// not while it is being made, so the game's routines see it as they see a real failure.
TEST(NullFacilities, TheLoaderFailsEachRequestAtTheNextPoll) {
  // The temporary Platform is gone after this statement while the reference lives on, so the
  // loader must not be owned by the struct.
  HttpLoader& loader = *Platform{}.loader;
  std::unique_ptr<HttpRequest> first = loader.Get("http://songs/a.mp3");
  std::unique_ptr<HttpRequest> dropped = loader.Get("http://songs/b.mp3");
  EXPECT_FALSE(first->isDone());
  // Destroying a request that is still waiting must leave Poll able to run and to fail the
  // remaining one.
  dropped.reset();
  loader.Poll();
  ASSERT_TRUE(first->isDone());
  EXPECT_TRUE(first->hasError());
  EXPECT_NE(first->error().find("http://songs/a.mp3"), std::string::npos) << first->error();
  std::unique_ptr<HttpRequest> later = loader.Get("file:///music/c.mp3");
  EXPECT_FALSE(later->isDone()) << "a request made after a poll waits for the next one";
}

TEST(NullFacilities, NothingIsKeptGrantedOrReached) {
  const Platform platform;
  EXPECT_FALSE(platform.prefs->SetInt("Music", 1).ok());
  EXPECT_FALSE(platform.prefs->HasKey("Music"));
  EXPECT_EQ(platform.prefs->GetInt("Music", 7), 7);
  int batched = 0;
  // The body runs once even though the batch reports failure, so work done inside it is not
  // skipped when nothing can be stored.
  EXPECT_FALSE(platform.prefs->Batch([&] { ++batched; }).ok());
  EXPECT_EQ(batched, 1);

  std::optional<bool> granted;
  platform.permissions->RequestPermission("storage", [&](bool answer) { granted = answer; });
  EXPECT_EQ(granted, std::optional<bool>(false));
  EXPECT_FALSE(platform.permissions->HasPermission("storage"));

  EXPECT_FALSE(platform.bridge->GetStaticField("Activity", "currentActivity"));
  const std::optional<Status> opened = platform.urls->OpenUrl("https://store/app")->Answer();
  ASSERT_TRUE(opened.has_value());
  EXPECT_FALSE(opened->ok());
}

}  // namespace
}  // namespace trilane
