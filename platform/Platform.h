#pragma once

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

// The outside facilities the game calls, one implementation of each per process: the app
// installs the real backends at start-up, tests install fakes. Game code reaches them
// here, never through a backend's own header. Pointers are not owned.
struct Platform {
  PreferenceStore* prefs = nullptr;
  FileSystem* files = nullptr;
  ObjectSerializer* serializer = nullptr;
  HttpLoader* loader = nullptr;
  ApplicationFacts* app = nullptr;
  AudioDevice* audio = nullptr;
  AudioDecoder* decoder = nullptr;  // songs decoded for analysis
  OnsetAnalysis* onsets = nullptr;
  AdMediation* ads = nullptr;
  AnalyticsPlatform* analytics = nullptr;
  NotificationService* notifications = nullptr;
  Haptics* haptics = nullptr;
  PermissionService* permissions = nullptr;
  CameraEffects* cameraEffects = nullptr;
  DeviceBridge* bridge = nullptr;
  UrlOpener* urls = nullptr;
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
