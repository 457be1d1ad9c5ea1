#pragma once

namespace trilane {

class GameObject;
class RemoteConfig;
class World;

// The long-lived services, each on an object of its own that survives scene loads. The
// loading scene creates them once; every later scene reaches them through their instance.

// "SoundController": the sound effects on their three channels.
GameObject* BuildSoundController(World& world);

// "RemoteConfig", "AnalyticHelper" and "ServicesInitialize", in that order: once the
// service answers its dependency check, the remote values are fetched (at most 10 s) and
// RemoteConfig::instance()->loaded() turns true, also when nothing could be fetched.
RemoteConfig* BuildRemoteConfigServices(World& world);

// "NotificationManager": registers the reminder channels when created and, on the first
// launch after installation, schedules the five reminders when it starts.
GameObject* BuildNotificationManager(World& world);

}  // namespace trilane
