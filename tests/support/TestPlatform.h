#pragma once
#include <type_traits>

#include "platform/AdMediation.h"
#include "platform/AnalyticsPlatform.h"
#include "platform/ApplicationFacts.h"
#include "platform/AudioDecoder.h"
#include "platform/AudioDevice.h"
#include "platform/CameraEffects.h"
#include "platform/DeviceBridge.h"
#include "platform/FileSystem.h"
#include "platform/Haptics.h"
#include "platform/HttpLoader.h"
#include "platform/NotificationService.h"
#include "platform/ObjectSerializer.h"
#include "platform/OnsetAnalysis.h"
#include "platform/PermissionService.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"
#include "platform/UrlOpener.h"

namespace trilane {

// The platform a test runs on, for as long as it lives: the null version of every facility
// but the ones the test swaps in, each put in the place its interface has. The facilities
// installed before come back afterwards.
//
//   TestPlatform platform{prefs, loader};  // the rest stays null
class TestPlatform {
 public:
  template <typename... Facilities>
  explicit TestPlatform(Facilities&... facilities) : installed_(With(Platform{}, facilities...)) {}

  // `start` with the given facilities swapped in.
  template <typename... Facilities>
  [[nodiscard]] static Platform With(Platform start, Facilities&... facilities) {
    (Put(start, facilities), ...);
    return start;
  }

 private:
  template <typename Facility>
  static constexpr bool kIsFacility =
      std::is_base_of_v<PreferenceStore, Facility> || std::is_base_of_v<FileSystem, Facility> ||
      std::is_base_of_v<ObjectSerializer, Facility> || std::is_base_of_v<HttpLoader, Facility> ||
      std::is_base_of_v<ApplicationFacts, Facility> || std::is_base_of_v<AudioDevice, Facility> ||
      std::is_base_of_v<AudioDecoder, Facility> || std::is_base_of_v<OnsetAnalysis, Facility> ||
      std::is_base_of_v<AdMediation, Facility> || std::is_base_of_v<AnalyticsPlatform, Facility> ||
      std::is_base_of_v<NotificationService, Facility> || std::is_base_of_v<Haptics, Facility> ||
      std::is_base_of_v<PermissionService, Facility> || std::is_base_of_v<CameraEffects, Facility> ||
      std::is_base_of_v<DeviceBridge, Facility> || std::is_base_of_v<UrlOpener, Facility>;

  template <typename Facility>
  static void Put(Platform& platform, Facility& facility) {
    static_assert(kIsFacility<Facility>, "not a facility of the platform");
    const auto place = [&]<typename Interface>(Interface*& slot) {
      if constexpr (std::is_base_of_v<Interface, Facility>) slot = &facility;
    };
    place(platform.prefs);
    place(platform.files);
    place(platform.serializer);
    place(platform.loader);
    place(platform.app);
    place(platform.audio);
    place(platform.decoder);
    place(platform.onsets);
    place(platform.ads);
    place(platform.analytics);
    place(platform.notifications);
    place(platform.haptics);
    place(platform.permissions);
    place(platform.cameraEffects);
    place(platform.bridge);
    place(platform.urls);
  }

  ScopedPlatform installed_;
};

}  // namespace trilane
