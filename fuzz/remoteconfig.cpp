// The remote configuration is whatever the content server answers: any body must end the
// fetch (a success or a failure) and fill the game's remote values or keep their defaults,
// never crash.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "backends/desktop/DesktopAnalyticsPlatform.h"
#include "tests/fakes/FakeHttpLoader.h"
#include "backends/desktop/LocalFileSystem.h"
#include "engine/Log.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trilane;
  static CapturingLogSink quiet;
  Log::SetSink(&quiet);
  quiet.Clear();
  const std::string base = "http://127.0.0.1:8765/";
  FakeHttpLoader loader;
  loader.Serve(base + DesktopAnalyticsPlatform::kRemoteConfigFile, std::string(reinterpret_cast<const char*>(data), size));
  LocalFileSystem files;
  DesktopAnalyticsPlatform service(loader, files, base, "/nonexistent");
  std::optional<AnalyticsPlatform::TaskOutcome> outcome;
  service.FetchRemoteConfig([&](AnalyticsPlatform::TaskOutcome answer) { outcome = answer; });
  for (int frame = 0; frame < 10 && !outcome; ++frame) {
    loader.Poll();
    service.Poll(0.1f);
  }
  if (!outcome) std::abort();
  service.ActivateFetched();
  RemoteConfig config;
  RemoteConfigUtils::MergeFields(config, service);
  return 0;
}
