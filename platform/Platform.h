#pragma once
#include "platform/NullFacility.h"

namespace trilane {

class PreferenceStore;
class FileSystem;
class ObjectSerializer;
class HttpLoader;
class ApplicationFacts;
class AudioDevice;
class AudioDecoder;
class OnsetAnalysis;
class AdMediation;
class AnalyticsPlatform;
class NotificationService;
class Haptics;
class PermissionService;
class CameraEffects;
class DeviceBridge;
class UrlOpener;

// The outside facilities the game calls, one implementation of each per process. A
// facility is never null: a Platform starts with the null versions, the app installs the
// real backends at start-up, and a test swaps in only the ones it checks. Game code
// reaches them here, never through a backend's own header. Pointers are not owned.
struct Platform {
  PreferenceStore* prefs = NullFacility<PreferenceStore>();
  FileSystem* files = NullFacility<FileSystem>();
  ObjectSerializer* serializer = NullFacility<ObjectSerializer>();
  HttpLoader* loader = NullFacility<HttpLoader>();
  ApplicationFacts* app = NullFacility<ApplicationFacts>();
  AudioDevice* audio = NullFacility<AudioDevice>();
  AudioDecoder* decoder = NullFacility<AudioDecoder>();  // songs decoded for analysis
  OnsetAnalysis* onsets = NullFacility<OnsetAnalysis>();
  AdMediation* ads = NullFacility<AdMediation>();
  AnalyticsPlatform* analytics = NullFacility<AnalyticsPlatform>();
  NotificationService* notifications = NullFacility<NotificationService>();
  Haptics* haptics = NullFacility<Haptics>();
  PermissionService* permissions = NullFacility<PermissionService>();
  CameraEffects* cameraEffects = NullFacility<CameraEffects>();
  DeviceBridge* bridge = NullFacility<DeviceBridge>();
  UrlOpener* urls = NullFacility<UrlOpener>();
};

inline Platform& GetPlatform() {
  static Platform platform;
  return platform;
}

// Swaps in a set of facilities for a scope (tests), restoring the previous set after.
class ScopedPlatform {
 public:
  explicit ScopedPlatform(const Platform& replacement) : previous_(GetPlatform()) { GetPlatform() = replacement; }
  ~ScopedPlatform() { GetPlatform() = previous_; }
  ScopedPlatform(const ScopedPlatform&) = delete;
  ScopedPlatform& operator=(const ScopedPlatform&) = delete;

 private:
  Platform previous_;
};

}  // namespace trilane
